// Hungarian texts, shown in code page 1250.
#include "core/texts_format.hpp"

namespace velmora {
namespace {

// The framed messages join their lines to one literal: no comma is missing there.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)

constexpr std::string_view basic[] = {
    "Biztos benne ?",
    "Ablak bezárása",
    "A bezárás nem engedélyezett",
    "A program már fut",
    "Szerkesztés",
    "Ok",
    "Mégse",
    "Apply",
    "Old.",
    "Attention",
    "Information",
    "Stop",
};
constexpr std::string_view browse_buttons[] = {"Hozzáfűzés", "Szerkesztés", "&Mégse", "&OK"};
constexpr std::string_view errors[] = {
    "Ablak: ",
    " nincs definiálva. A program leáll",
    "Velmora hiba",
    "Vezérlő: ",
    " / ",
    " már definiálva van. A program leáll",
    "Browse: nem engedélyezett típus. A program leáll",
    "Browse: az APPEND záradék nem használható a browse munkaterületén kívüli mezőkkel.",
    "A rekordot egy másik felhasználó szerkeszti",
    "Figyelmeztetés",
    "Érvénytelen bevitel",
};
constexpr std::string_view delete_record[] = {"Biztos benne ?", "Rekord törlése"};
constexpr std::string_view edit_dialog[] = {
    VELMORA_CR2("Rekord törlése", "Biztos benne ?"),
    VELMORA_CR2("Hiányzik az indexfájl", "A keresés nem lehetséges"),
    VELMORA_CR2("Az indexmező nem található", "A keresés nem lehetséges"),
    VELMORA_CR2("Memo- vagy logikai mezők", "szerint nem lehet keresni"),
    VELMORA_CR1("A rekord nem található"),
    VELMORA_CR2("Túl sok oszlop", "A jelentés nem fér el a lapon"),
};
constexpr std::string_view edit_labels[] = {
    "Rekord",
    "Rekordok száma",
    "       (Új)",
    "      (Szerkesztés)",
    "Adja meg a rekord számát",
    "Keresés",
    "Keresett szöveg",
    "Keresett dátum",
    "Keresett szám",
    "Jelentés meghatározása",
    "Jelentés oszlopai",
    "Elérhető oszlopok",
    "Első rekord",
    "Utolsó rekord",
    "Jelentés: ",
    "Dátum:",
    "Első rekord:",
    "Utolsó rekord:",
    "Rendezés:",
    "Igen",
    "Nem",
    "Oldal ",
    " / ",
};
constexpr std::string_view edit_buttons[] = {
    "Bezárás",  "Új",        "Szerkesztés", "Törlés",    "Keresés", "Ugrás",
    "Jelentés", "Első",      "Előző",       "Következő", "Utolsó",  "Mentés",
    "Mégse",    "Hozzáadás", "Eltávolítás", "Nyomtatás", "Bezárás",
};
constexpr std::string_view edit_errors[] = {
    "EDIT, hiányzik a munkaterület neve",
    "EDIT, ezen a munkaterületen több mint 16 mező van",
    "EDIT, a frissítési mód tartományon kívül esik (kérjük, jelentse a hibát)",
    "EDIT, a fő esemény száma tartományon kívül esik (kérjük, jelentse a hibát)",
    "EDIT, a lista eseményszáma tartományon kívül esik (kérjük, jelentse a hibát)",
};
constexpr std::string_view edit_ex_buttons[] = {
    "&Bezárás",
    "Ú&j",
    "&Módosítás",
    "&Törlés",
    "&Keresés",
    "&Nyomtatás",
    "Még&se",
    "&Ok",
    "Más&olás",
    "Szűrő &bekapcsolása",
    "Szűrő ki&kapcsolása",
    "&Visszaállítás",
    "Ú&jra",
};
constexpr std::string_view edit_ex_labels[] = {
    "Nincs",
    "Rekord",
    "Összesen",
    "Aktív sorrend",
    "Beállítások",
    "Új rekord",
    "Rekord módosítása",
    "Rekord kiválasztása",
    "Rekord keresése",
    "Nyomtatási beállítások",
    "Elérhető mezők",
    "Nyomtatandó mezők",
    "Elérhető nyomtatók",
    "Első nyomtatandó rekord",
    "Utolsó nyomtatandó rekord",
    "Rekord törlése",
    "Előnézet",
    "Oldalminiatűrök megjelenítése",
    "Szűrési feltétel: ",
    "Szűrve: ",
    "Szűrési beállítások",
    "Adatbázis mezői",
    "Összehasonlító operátor",
    "Szűrési érték",
    "Válassza ki a szűrendő mezőt",
    "Válassza ki az összehasonlító operátort",
    "Egyenlő",
    "Nem egyenlő",
    "Nagyobb mint",
    "Kisebb mint",
    "Nagyobb vagy egyenlő",
    "Kisebb vagy egyenlő",
};
constexpr std::string_view edit_ex_messages[] = {
    VELMORA_EOL2("Nem található aktív munkaterület.   ",
                 "Válasszon munkaterületet az EDIT hívása előtt   "),
    "Írja be a mező értékét (tetszőleges szöveg)",
    "Írja be a mező értékét (tetszőleges szám)",
    "Válassza ki a dátumot",
    "Jelölje be az igaz értékhez",
    "Adja meg a mező értékét",
    "Válasszon rekordot, és nyomja meg az OK gombot",
    VELMORA_EOL2("Az aktív rekord törlésére készül   ", "Biztos benne?    "),
    VELMORA_EOL2("Nincs aktív sorrend   ", "Kérjük, válasszon egyet   "),
    VELMORA_EOL1("Memo- vagy logikai mezők szerint nem lehet keresni   "),
    VELMORA_EOL1("A rekord nem található   "),
    "Válassza ki a listába felveendő mezőt",
    "Válassza ki a listából eltávolítandó mezőt",
    "Válassza ki a nyomtatót",
    "Nyomja meg a gombot a mező felvételéhez",
    "Nyomja meg a gombot a mező eltávolításához",
    "Nyomja meg a gombot az első nyomtatandó rekord kiválasztásához",
    "Nyomja meg a gombot az utolsó nyomtatandó rekord kiválasztásához",
    VELMORA_EOL1("Nincs több felvehető mező   "),
    VELMORA_EOL1("Először válassza ki a felveendő mezőt   "),
    VELMORA_EOL1("Nincs több eltávolítható mező   "),
    VELMORA_EOL1("Először válassza ki az eltávolítandó mezőt   "),
    VELMORA_EOL2("Nem választott mezőt   ", "Válassza ki a nyomtatandó mezőket   "),
    VELMORA_EOL2("Túl sok mező   ", "Csökkentse a mezők számát   "),
    VELMORA_EOL1("A nyomtató nem áll készen   "),
    "Rendezés",
    "Rekordtól",
    "Rekordig",
    "Igen",
    "Nem",
    "Oldal:",
    VELMORA_EOL1("Kérjük, válasszon nyomtatót   "),
    "Szűrés",
    VELMORA_EOL1("Egy szűrő aktív    "),
    VELMORA_EOL1("Memomezők szerint nem lehet szűrni    "),
    VELMORA_EOL1("Válassza ki a szűrendő mezőt    "),
    VELMORA_EOL1("Válasszon szűrési operátort    "),
    VELMORA_EOL1("Írjon be egy szűrési értéket    "),
    VELMORA_EOL1("Nincs aktív szűrő    "),
    VELMORA_EOL1("Kikapcsolja a szűrőt?   "),
    VELMORA_EOL1("A rekordot egy másik felhasználó zárolta    "),
    VELMORA_EOL2("A törölt rekord visszaállítására készül   ", "Biztos benne?    "),
};

// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

extern const LanguageSource hungarian_texts{
    "HU",
    1250,
    {basic, browse_buttons, errors, delete_record, edit_dialog, edit_labels, edit_buttons,
     edit_errors, edit_ex_buttons, edit_ex_labels, edit_ex_messages}};

}  // namespace velmora
