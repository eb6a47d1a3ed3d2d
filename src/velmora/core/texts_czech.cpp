// Czech texts, shown in code page 1250. The browse buttons stay English.
#include "core/texts_format.hpp"

namespace velmora {
namespace {

constexpr std::string_view basic[] = {
    "Jste si jistý ?", "Zavřít okno", "Zavření není dovoleno", "Program již běží", "Upravit",
    "Ok", "Storno", "Apply", "Str.", "Attention", "Information", "Stop",
};
constexpr std::string_view errors[] = {
    "Okno: ",
    " není definováno. Program ukončen",
    "Chyba Velmora",
    "Prvek: ",
    " okna ",
    " je již definován. Program ukončen",
    "Browse: nepovolený typ. Program ukončen",
    "Browse: klauzuli APPEND nelze použít s poli mimo pracovní oblast browse.",
    "Záznam upravuje jiný uživatel",
    "Upozornění",
    "Neplatný vstup",
};
constexpr std::string_view delete_record[] = {"Jste si jistý ?", "Smazat záznam"};
constexpr std::string_view edit_dialog[] = {
    VELMORA_CR2("Smazat záznam", "Jste si jistý ?"),
    VELMORA_CR2("Chybí indexový soubor", "Nelze hledat"),
    VELMORA_CR2("Nelze najít indexové pole", "Nelze hledat"),
    VELMORA_CR2("Nelze hledat podle", "polí memo nebo logických"),
    VELMORA_CR1("Záznam nenalezen"),
    VELMORA_CR2("Příliš mnoho sloupců", "Sestava se nevejde na list"),
};
constexpr std::string_view edit_labels[] = {
    "Záznam", "Počet záznamů", "       (Nový)", "      (Úprava)", "Zadejte číslo záznamu",
    "Hledat", "Hledaný text", "Hledané datum", "Hledané číslo", "Definice sestavy",
    "Sloupce sestavy", "Dostupné sloupce", "První záznam", "Poslední záznam", "Sestava ",
    "Datum:", "První záznam:", "Poslední záznam:", "Řazeno podle:", "Ano", "Ne", "Strana ",
    " z ",
};
constexpr std::string_view edit_buttons[] = {
    "Zavřít", "Nový", "Upravit", "Smazat", "Hledat", "Přejít", "Sestava", "První",
    "Předchozí", "Další", "Poslední", "Uložit", "Storno", "Přidat", "Odebrat", "Tisk",
    "Zavřít",
};
constexpr std::string_view edit_errors[] = {
    "EDIT, chybí název pracovní oblasti",
    "EDIT, tato pracovní oblast má více než 16 polí",
    "EDIT, režim obnovení mimo rozsah (prosím nahlaste chybu)",
    "EDIT, číslo hlavní události mimo rozsah (prosím nahlaste chybu)",
    "EDIT, číslo události seznamu mimo rozsah (prosím nahlaste chybu)",
};
constexpr std::string_view edit_ex_buttons[] = {
    "&Zavřít", "&Nový", "Z&měnit", "&Smazat", "&Hledat", "&Tisk", "S&torno", "&Ok",
    "&Kopírovat", "&Aktivovat filtr", "&Deaktivovat filtr", "&Obnovit", "&Opakovat",
};
constexpr std::string_view edit_ex_labels[] = {
    "Žádné", "Záznam", "Celkem", "Aktivní řazení", "Volby", "Nový záznam", "Změnit záznam",
    "Vybrat záznam", "Hledat záznam", "Volby tisku", "Dostupná pole", "Pole k tisku",
    "Dostupné tiskárny", "První záznam k tisku", "Poslední záznam k tisku", "Smazat záznam",
    "Náhled", "Zobrazit miniatury stran", "Podmínka filtru: ", "Filtrováno: ",
    "Volby filtru", "Pole databáze", "Relační operátor", "Hodnota filtru",
    "Vyberte pole pro filtr", "Vyberte relační operátor", "Rovno", "Nerovno", "Větší než",
    "Menší než", "Větší nebo rovno", "Menší nebo rovno",
};
constexpr std::string_view edit_ex_messages[] = {
    VELMORA_EOL2("Nenalezena aktivní oblast.   ", "Před voláním EDIT vyberte oblast   "),
    "Zadejte hodnotu pole (libovolný text)",
    "Zadejte hodnotu pole (libovolné číslo)",
    "Vyberte datum",
    "Zaškrtněte pro hodnotu pravda",
    "Zadejte hodnotu pole",
    "Vyberte záznam a stiskněte OK",
    VELMORA_EOL2("Chystáte se smazat aktivní záznam   ", "Jste si jistý?    "),
    VELMORA_EOL2("Není aktivní žádné řazení   ", "Vyberte prosím jedno   "),
    VELMORA_EOL1("Nelze hledat podle polí memo nebo logických   "),
    VELMORA_EOL1("Záznam nenalezen   "),
    "Vyberte pole, které se přidá do seznamu",
    "Vyberte pole, které se odebere ze seznamu",
    "Vyberte tiskárnu",
    "Stiskněte tlačítko pro přidání pole",
    "Stiskněte tlačítko pro odebrání pole",
    "Stiskněte tlačítko pro výběr prvního záznamu k tisku",
    "Stiskněte tlačítko pro výběr posledního záznamu k tisku",
    VELMORA_EOL1("Žádná další pole k přidání   "),
    VELMORA_EOL1("Nejprve vyberte pole k přidání   "),
    VELMORA_EOL1("Žádná další pole k odebrání   "),
    VELMORA_EOL1("Nejprve vyberte pole k odebrání   "),
    VELMORA_EOL2("Nevybrali jste žádné pole   ", "Vyberte pole, která se mají tisknout   "),
    VELMORA_EOL2("Příliš mnoho polí   ", "Snižte počet polí   "),
    VELMORA_EOL1("Tiskárna není připravena   "),
    "Řazeno podle",
    "Od záznamu",
    "Do záznamu",
    "Ano",
    "Ne",
    "Strana:",
    VELMORA_EOL1("Vyberte prosím tiskárnu   "),
    "Filtrováno podle",
    VELMORA_EOL1("Je aktivní filtr    "),
    VELMORA_EOL1("Nelze filtrovat podle polí memo    "),
    VELMORA_EOL1("Vyberte pole pro filtr    "),
    VELMORA_EOL1("Vyberte operátor filtru    "),
    VELMORA_EOL1("Zadejte hodnotu filtru    "),
    VELMORA_EOL1("Není aktivní žádný filtr    "),
    VELMORA_EOL1("Deaktivovat filtr?   "),
    VELMORA_EOL1("Záznam je zamčen jiným uživatelem    "),
    VELMORA_EOL2("Chystáte se obnovit smazaný záznam   ", "Jste si jistý?    "),
};

}  // namespace

extern const LanguageSource czech_texts{
    "CS", 1250,
    {basic, {}, errors, delete_record, edit_dialog, edit_labels, edit_buttons, edit_errors,
     edit_ex_buttons, edit_ex_labels, edit_ex_messages}};

}  // namespace velmora
