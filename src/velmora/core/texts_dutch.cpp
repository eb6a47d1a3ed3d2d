// Dutch texts, shown in code page 1252.
#include "core/texts_format.hpp"

namespace velmora {
namespace {

// The framed messages join their lines to one literal: no comma is missing there.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)

constexpr std::string_view basic[] = {
    "Weet u het zeker ?",
    "Venster sluiten",
    "Sluiten niet toegestaan",
    "Programma draait al",
    "Wijzigen",
    "Ok",
    "Annuleren",
    "Apply",
    "Pag.",
    "Let op",
    "Informatie",
    "Stop",
};
constexpr std::string_view browse_buttons[] = {"Toevoegen", "Wijzigen", "&Annuleren", "&OK"};
constexpr std::string_view errors[] = {
    "Venster: ",
    " is niet gedefinieerd. Programma beëindigd",
    "Velmora-fout",
    "Besturingselement: ",
    " van ",
    " is al gedefinieerd. Programma beëindigd",
    "Browse: type niet toegestaan. Programma beëindigd",
    "Browse: de APPEND-clausule kan niet samen met velden buiten het werkgebied van de browse.",
    "Het record wordt door een andere gebruiker gewijzigd",
    "Waarschuwing",
    "Ongeldige invoer",
};
constexpr std::string_view delete_record[] = {"Weet u het zeker ?", "Record verwijderen"};
constexpr std::string_view edit_dialog[] = {
    VELMORA_CR2("Record verwijderen", "Weet u het zeker ?"),
    VELMORA_CR2("Indexbestand ontbreekt", "Zoeken niet mogelijk"),
    VELMORA_CR2("Indexveld niet gevonden", "Zoeken niet mogelijk"),
    VELMORA_CR2("Zoeken op memo- of", "logische velden is niet mogelijk"),
    VELMORA_CR1("Record niet gevonden"),
    VELMORA_CR2("Te veel kolommen", "Het rapport past niet op het blad"),
};
constexpr std::string_view edit_labels[] = {
    "Record",
    "Aantal records",
    "       (Nieuw)",
    "      (Wijzigen)",
    "Recordnummer invoeren",
    "Zoeken",
    "Zoektekst",
    "Zoekdatum",
    "Zoekgetal",
    "Rapportdefinitie",
    "Rapportkolommen",
    "Beschikbare kolommen",
    "Eerste record",
    "Laatste record",
    "Rapport van ",
    "Datum:",
    "Eerste record:",
    "Laatste record:",
    "Gesorteerd op:",
    "Ja",
    "Nee",
    "Pagina ",
    " van ",
};
constexpr std::string_view edit_buttons[] = {
    "Sluiten",   "Nieuw",     "Wijzigen",    "Verwijderen", "Zoeken",  "Ga naar",
    "Rapport",   "Eerste",    "Vorige",      "Volgende",    "Laatste", "Opslaan",
    "Annuleren", "Toevoegen", "Verwijderen", "Afdrukken",   "Sluiten",
};
constexpr std::string_view edit_errors[] = {
    "EDIT, naam van het werkgebied ontbreekt",
    "EDIT, dit werkgebied heeft meer dan 16 velden",
    "EDIT, verversmodus buiten bereik (meld deze fout)",
    "EDIT, nummer van de hoofdgebeurtenis buiten bereik (meld deze fout)",
    "EDIT, nummer van de lijstgebeurtenis buiten bereik (meld deze fout)",
};
constexpr std::string_view edit_ex_buttons[] = {
    "&Sluiten",
    "&Nieuw",
    "&Wijzigen",
    "&Verwijderen",
    "&Zoeken",
    "&Afdrukken",
    "A&nnuleren",
    "&Ok",
    "&Kopiëren",
    "Filter a&ctiveren",
    "Filter &deactiveren",
    "&Herstellen",
    "&Opnieuw",
};
constexpr std::string_view edit_ex_labels[] = {
    "Geen",
    "Record",
    "Totaal",
    "Actieve volgorde",
    "Opties",
    "Nieuw record",
    "Record wijzigen",
    "Record kiezen",
    "Record zoeken",
    "Afdrukopties",
    "Beschikbare velden",
    "Af te drukken velden",
    "Beschikbare printers",
    "Eerste af te drukken record",
    "Laatste af te drukken record",
    "Record verwijderen",
    "Voorbeeld",
    "Paginaminiaturen bekijken",
    "Filtervoorwaarde: ",
    "Gefilterd: ",
    "Filteropties",
    "Databasevelden",
    "Vergelijkingsoperator",
    "Filterwaarde",
    "Kies het veld om te filteren",
    "Kies de vergelijkingsoperator",
    "Gelijk",
    "Niet gelijk",
    "Groter dan",
    "Kleiner dan",
    "Groter dan of gelijk aan",
    "Kleiner dan of gelijk aan",
};
constexpr std::string_view edit_ex_messages[] = {
    VELMORA_EOL2("Geen actief werkgebied gevonden.   ",
                 "Kies een werkgebied voordat u EDIT aanroept   "),
    "Typ de veldwaarde (willekeurige tekst)",
    "Typ de veldwaarde (willekeurig getal)",
    "Kies de datum",
    "Aanvinken voor de waarde waar",
    "Voer de veldwaarde in",
    "Kies een record en druk op OK",
    VELMORA_EOL2("U gaat het actieve record verwijderen   ", "Weet u het zeker?    "),
    VELMORA_EOL2("Er is geen actieve volgorde   ", "Kies er een   "),
    VELMORA_EOL1("Zoeken op memo- of logische velden is niet mogelijk   "),
    VELMORA_EOL1("Record niet gevonden   "),
    "Kies het veld dat in de lijst komt",
    "Kies het veld dat uit de lijst gaat",
    "Kies de printer",
    "Druk op de knop om het veld op te nemen",
    "Druk op de knop om het veld weg te laten",
    "Druk op de knop om het eerste af te drukken record te kiezen",
    "Druk op de knop om het laatste af te drukken record te kiezen",
    VELMORA_EOL1("Geen velden meer om op te nemen   "),
    VELMORA_EOL1("Kies eerst het veld om op te nemen   "),
    VELMORA_EOL1("Geen velden meer om weg te laten   "),
    VELMORA_EOL1("Kies eerst het veld om weg te laten   "),
    VELMORA_EOL2("U hebt geen veld gekozen   ", "Kies de velden om af te drukken   "),
    VELMORA_EOL2("Te veel velden   ", "Verminder het aantal velden   "),
    VELMORA_EOL1("Printer niet gereed   "),
    "Gesorteerd op",
    "Van record",
    "Tot record",
    "Ja",
    "Nee",
    "Pagina:",
    VELMORA_EOL1("Kies een printer   "),
    "Gefilterd op",
    VELMORA_EOL1("Er is een filter actief    "),
    VELMORA_EOL1("Filteren op memovelden is niet mogelijk    "),
    VELMORA_EOL1("Kies het veld om te filteren    "),
    VELMORA_EOL1("Kies een operator om te filteren    "),
    VELMORA_EOL1("Typ een waarde om te filteren    "),
    VELMORA_EOL1("Er is geen filter actief    "),
    VELMORA_EOL1("Filter deactiveren?   "),
    VELMORA_EOL1("Record vergrendeld door een andere gebruiker    "),
    VELMORA_EOL2("U gaat het verwijderde record herstellen   ", "Weet u het zeker?    "),
};

// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

extern const LanguageSource dutch_texts{
    "NL",
    1252,
    {basic, browse_buttons, errors, delete_record, edit_dialog, edit_labels, edit_buttons,
     edit_errors, edit_ex_buttons, edit_ex_labels, edit_ex_messages}};

}  // namespace velmora
