// Slovenian texts, shown in code page 1250. The record-edit errors stay English.
#include "core/texts_format.hpp"

namespace velmora {
namespace {

// The framed messages join their lines to one literal: no comma is missing there.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)

constexpr std::string_view basic[] = {
    "Ali ste prepričani ?",
    "Zapri okno",
    "Zapiranje ni dovoljeno",
    "Program že teče",
    "Uredi",
    "V redu",
    "Prekliči",
    "Apply",
    "Str.",
    "Attention",
    "Information",
    "Stop",
};
constexpr std::string_view browse_buttons[] = {"Dodaj", "Uredi", "&Prekliči", "&V redu"};
constexpr std::string_view errors[] = {
    "Okno: ",
    " ni definirano. Program končan",
    "Napaka Velmora",
    "Kontrolnik: ",
    " okna ",
    " je že definiran. Program končan",
    "Browse: tip ni dovoljen. Program končan",
    "Browse: določila APPEND ni mogoče uporabiti s polji zunaj delovnega področja browse.",
    "Zapis ureja drug uporabnik",
    "Opozorilo",
    "Neveljaven vnos",
};
constexpr std::string_view delete_record[] = {"Ali ste prepričani ?", "Briši zapis"};
constexpr std::string_view edit_dialog[] = {
    VELMORA_CR2("Briši zapis", "Ali ste prepričani ?"),
    VELMORA_CR2("Manjka indeksna datoteka", "Iskanje ni mogoče"),
    VELMORA_CR2("Indeksnega polja ni mogoče najti", "Iskanje ni mogoče"),
    VELMORA_CR2("Iskanje po poljih memo", "ali logičnih poljih ni mogoče"),
    VELMORA_CR1("Zapisa ni mogoče najti"),
    VELMORA_CR2("Preveč stolpcev", "Poročilo ne gre na list"),
};
constexpr std::string_view edit_labels[] = {
    "Zapis",
    "Število zapisov",
    "       (Nov)",
    "      (Urejanje)",
    "Vnesite številko zapisa",
    "Išči",
    "Iskano besedilo",
    "Iskani datum",
    "Iskano število",
    "Opis poročila",
    "Stolpci poročila",
    "Razpoložljivi stolpci",
    "Začetni zapis",
    "Končni zapis",
    "Poročilo o ",
    "Datum:",
    "Začetni zapis:",
    "Končni zapis:",
    "Urejeno po:",
    "Da",
    "Ne",
    "Stran ",
    " od ",
};
constexpr std::string_view edit_buttons[] = {
    "Zapri",    "Nov",   "Uredi",    "Briši",     "Išči",   "Pojdi na",
    "Poročilo", "Prvi",  "Prejšnji", "Naslednji", "Zadnji", "Shrani",
    "Prekliči", "Dodaj", "Odstrani", "Natisni",   "Zapri",
};
constexpr std::string_view edit_ex_buttons[] = {
    "&Zapri",           "&Nov",      "&Spremeni",      "&Briši",   "&Išči",
    "&Natisni",         "&Prekliči", "&V redu",        "&Kopiraj", "&Vključi filter",
    "Izklju&či filter", "&Obnovi",   "Poskusi &znova",
};
constexpr std::string_view edit_ex_labels[] = {
    "Brez",
    "Zapis",
    "Skupaj",
    "Aktivni vrstni red",
    "Možnosti",
    "Nov zapis",
    "Spremeni zapis",
    "Izberi zapis",
    "Poišči zapis",
    "Možnosti tiskanja",
    "Razpoložljiva polja",
    "Polja za tiskanje",
    "Razpoložljivi tiskalniki",
    "Prvi zapis za tiskanje",
    "Zadnji zapis za tiskanje",
    "Briši zapis",
    "Predogled",
    "Prikaži sličice strani",
    "Pogoj filtra: ",
    "Filtrirano: ",
    "Možnosti filtra",
    "Polja baze podatkov",
    "Primerjalni operator",
    "Vrednost filtra",
    "Izberite polje za filter",
    "Izberite primerjalni operator",
    "Enako",
    "Ni enako",
    "Večje kot",
    "Manjše kot",
    "Večje ali enako",
    "Manjše ali enako",
};
constexpr std::string_view edit_ex_messages[] = {
    VELMORA_EOL2("Aktivnega področja ni mogoče najti.   ", "Pred klicem EDIT izberite področje   "),
    "Vnesite vrednost polja (poljubno besedilo)",
    "Vnesite vrednost polja (poljubno število)",
    "Izberite datum",
    "Označite za vrednost res",
    "Vnesite vrednost polja",
    "Izberite zapis in pritisnite V redu",
    VELMORA_EOL2("Izbrisali boste aktivni zapis   ", "Ali ste prepričani?    "),
    VELMORA_EOL2("Ni aktivnega vrstnega reda   ", "Izberite enega   "),
    VELMORA_EOL1("Iskanje po poljih memo ali logičnih poljih ni mogoče   "),
    VELMORA_EOL1("Zapisa ni mogoče najti   "),
    "Izberite polje, ki ga dodate na seznam",
    "Izberite polje, ki ga odstranite s seznama",
    "Izberite tiskalnik",
    "Pritisnite gumb, da dodate polje",
    "Pritisnite gumb, da odstranite polje",
    "Pritisnite gumb, da izberete prvi zapis za tiskanje",
    "Pritisnite gumb, da izberete zadnji zapis za tiskanje",
    VELMORA_EOL1("Ni več polj za dodajanje   "),
    VELMORA_EOL1("Najprej izberite polje za dodajanje   "),
    VELMORA_EOL1("Ni več polj za odstranjevanje   "),
    VELMORA_EOL1("Najprej izberite polje za odstranjevanje   "),
    VELMORA_EOL2("Niste izbrali nobenega polja   ", "Izberite polja za tiskanje   "),
    VELMORA_EOL2("Preveč polj   ", "Zmanjšajte število polj   "),
    VELMORA_EOL1("Tiskalnik ni pripravljen   "),
    "Urejeno po",
    "Od zapisa",
    "Do zapisa",
    "Da",
    "Ne",
    "Stran:",
    VELMORA_EOL1("Izberite tiskalnik   "),
    "Filtrirano po",
    VELMORA_EOL1("Filter je vključen    "),
    VELMORA_EOL1("Filtriranje po poljih memo ni mogoče    "),
    VELMORA_EOL1("Izberite polje za filter    "),
    VELMORA_EOL1("Izberite operator za filter    "),
    VELMORA_EOL1("Vnesite vrednost za filter    "),
    VELMORA_EOL1("Noben filter ni vključen    "),
    VELMORA_EOL1("Izključim filter?   "),
    VELMORA_EOL1("Zapis je zaklenil drug uporabnik    "),
    VELMORA_EOL2("Obnovili boste izbrisani zapis   ", "Ali ste prepričani?    "),
};

// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

extern const LanguageSource slovenian_texts{"SL",
                                            1250,
                                            {basic,
                                             browse_buttons,
                                             errors,
                                             delete_record,
                                             edit_dialog,
                                             edit_labels,
                                             edit_buttons,
                                             {},
                                             edit_ex_buttons,
                                             edit_ex_labels,
                                             edit_ex_messages}};

}  // namespace velmora
