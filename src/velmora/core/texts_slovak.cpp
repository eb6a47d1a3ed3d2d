// Slovak texts, shown in code page 1250.
#include "core/texts_format.hpp"

namespace velmora {
namespace {

// The framed messages join their lines to one literal: no comma is missing there.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)

constexpr std::string_view basic[] = {
    "Ste si istý ?",   "Zatvoriť okno", "Zatvorenie nie je povolené",
    "Program už beží", "Upraviť",       "Ok",
    "Zrušiť",          "Použiť",        "Str.",
    "Attention",       "Information",   "Stop",
};
constexpr std::string_view browse_buttons[] = {"Pridať", "Upraviť", "&Zrušiť", "&OK"};
constexpr std::string_view errors[] = {
    "Okno: ",
    " nie je definované. Program ukončený",
    "Chyba Velmora",
    "Prvok: ",
    " okna ",
    " je už definovaný. Program ukončený",
    "Browse: nepovolený typ. Program ukončený",
    "Browse: klauzulu APPEND nemožno použiť s poľami mimo pracovnej oblasti browse.",
    "Záznam upravuje iný používateľ",
    "Upozornenie",
    "Neplatný vstup",
};
constexpr std::string_view delete_record[] = {"Ste si istý ?", "Zmazať záznam"};
constexpr std::string_view edit_dialog[] = {
    VELMORA_CR2("Zmazať záznam", "Ste si istý ?"),
    VELMORA_CR2("Chýba indexový súbor", "Nemožno hľadať"),
    VELMORA_CR2("Nemožno nájsť indexové pole", "Nemožno hľadať"),
    VELMORA_CR2("Nemožno hľadať podľa", "polí memo alebo logických"),
    VELMORA_CR1("Záznam sa nenašiel"),
    VELMORA_CR2("Príliš veľa stĺpcov", "Zostava sa nezmestí na hárok"),
};
constexpr std::string_view edit_labels[] = {
    "Záznam",
    "Počet záznamov",
    "       (Nový)",
    "      (Úprava)",
    "Zadajte číslo záznamu",
    "Hľadať",
    "Hľadaný text",
    "Hľadaný dátum",
    "Hľadané číslo",
    "Definícia zostavy",
    "Stĺpce zostavy",
    "Dostupné stĺpce",
    "Prvý záznam",
    "Posledný záznam",
    "Zostava ",
    "Dátum:",
    "Prvý záznam:",
    "Posledný záznam:",
    "Zoradené podľa:",
    "Áno",
    "Nie",
    "Strana ",
    " z ",
};
constexpr std::string_view edit_buttons[] = {
    "Zatvoriť", "Nový",   "Upraviť",        "Zmazať", "Hľadať",   "Prejsť",
    "Zostava",  "Prvý",   "Predchádzajúci", "Ďalší",  "Posledný", "Uložiť",
    "Zrušiť",   "Pridať", "Odobrať",        "Tlač",   "Zatvoriť",
};
constexpr std::string_view edit_errors[] = {
    "EDIT, chýba názov pracovnej oblasti",
    "EDIT, táto pracovná oblasť má viac než 16 polí",
    "EDIT, režim obnovenia mimo rozsahu (prosím nahláste chybu)",
    "EDIT, číslo hlavnej udalosti mimo rozsahu (prosím nahláste chybu)",
    "EDIT, číslo udalosti zoznamu mimo rozsahu (prosím nahláste chybu)",
};
constexpr std::string_view edit_ex_buttons[] = {
    "&Zatvoriť",
    "&Nový",
    "Z&meniť",
    "Z&mazať",
    "&Hľadať",
    "&Tlač",
    "Zr&ušiť",
    "&Ok",
    "&Kopírovať",
    "&Aktivovať filter",
    "&Deaktivovať filter",
    "&Obnoviť",
    "&Opakovať",
};
constexpr std::string_view edit_ex_labels[] = {
    "Žiadne",
    "Záznam",
    "Spolu",
    "Aktívne zoradenie",
    "Možnosti",
    "Nový záznam",
    "Zmeniť záznam",
    "Vybrať záznam",
    "Hľadať záznam",
    "Možnosti tlače",
    "Dostupné polia",
    "Polia na tlač",
    "Dostupné tlačiarne",
    "Prvý záznam na tlač",
    "Posledný záznam na tlač",
    "Zmazať záznam",
    "Ukážka",
    "Zobraziť miniatúry strán",
    "Podmienka filtra: ",
    "Filtrované: ",
    "Možnosti filtra",
    "Polia databázy",
    "Relačný operátor",
    "Hodnota filtra",
    "Vyberte pole pre filter",
    "Vyberte relačný operátor",
    "Rovná sa",
    "Nerovná sa",
    "Väčšie než",
    "Menšie než",
    "Väčšie alebo rovné",
    "Menšie alebo rovné",
};
constexpr std::string_view edit_ex_messages[] = {
    VELMORA_EOL2("Nenašla sa aktívna oblasť.   ", "Pred volaním EDIT vyberte oblasť   "),
    "Zadajte hodnotu poľa (ľubovoľný text)",
    "Zadajte hodnotu poľa (ľubovoľné číslo)",
    "Vyberte dátum",
    "Začiarknite pre hodnotu pravda",
    "Zadajte hodnotu poľa",
    "Vyberte záznam a stlačte OK",
    VELMORA_EOL2("Chystáte sa zmazať aktívny záznam   ", "Ste si istý?    "),
    VELMORA_EOL2("Nie je aktívne žiadne zoradenie   ", "Vyberte prosím jedno   "),
    VELMORA_EOL1("Nemožno hľadať podľa polí memo alebo logických   "),
    VELMORA_EOL1("Záznam sa nenašiel   "),
    "Vyberte pole, ktoré sa pridá do zoznamu",
    "Vyberte pole, ktoré sa odoberie zo zoznamu",
    "Vyberte tlačiareň",
    "Stlačte tlačidlo na pridanie poľa",
    "Stlačte tlačidlo na odobratie poľa",
    "Stlačte tlačidlo na výber prvého záznamu na tlač",
    "Stlačte tlačidlo na výber posledného záznamu na tlač",
    VELMORA_EOL1("Žiadne ďalšie polia na pridanie   "),
    VELMORA_EOL1("Najprv vyberte pole na pridanie   "),
    VELMORA_EOL1("Žiadne ďalšie polia na odobratie   "),
    VELMORA_EOL1("Najprv vyberte pole na odobratie   "),
    VELMORA_EOL2("Nevybrali ste žiadne pole   ", "Vyberte polia, ktoré sa majú tlačiť   "),
    VELMORA_EOL2("Príliš veľa polí   ", "Znížte počet polí   "),
    VELMORA_EOL1("Tlačiareň nie je pripravená   "),
    "Zoradené podľa",
    "Od záznamu",
    "Po záznam",
    "Áno",
    "Nie",
    "Strana:",
    VELMORA_EOL1("Vyberte prosím tlačiareň   "),
    "Filtrované podľa",
    VELMORA_EOL1("Je aktívny filter    "),
    VELMORA_EOL1("Nemožno filtrovať podľa polí memo    "),
    VELMORA_EOL1("Vyberte pole pre filter    "),
    VELMORA_EOL1("Vyberte operátor filtra    "),
    VELMORA_EOL1("Zadajte hodnotu filtra    "),
    VELMORA_EOL1("Nie je aktívny žiadny filter    "),
    VELMORA_EOL1("Deaktivovať filter?   "),
    VELMORA_EOL1("Záznam je zamknutý iným používateľom    "),
    VELMORA_EOL2("Chystáte sa obnoviť zmazaný záznam   ", "Ste si istý?    "),
};

// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

extern const LanguageSource slovak_texts{
    "SK",
    1250,
    {basic, browse_buttons, errors, delete_record, edit_dialog, edit_labels, edit_buttons,
     edit_errors, edit_ex_buttons, edit_ex_labels, edit_ex_messages}};

}  // namespace velmora
