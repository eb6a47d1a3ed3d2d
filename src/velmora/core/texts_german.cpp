// German texts, shown in code page 1252.
#include "core/texts_format.hpp"

namespace velmora {
namespace {

// The framed messages join their lines to one literal: no comma is missing there.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)

constexpr std::string_view basic[] = {
    "Sind Sie sicher?",
    "Fenster schließen",
    "Schließen nicht erlaubt",
    "Programm läuft bereits",
    "Bearbeiten",
    "OK",
    "Abbrechen",
    "Übernehmen",
    "S.",
    "Achtung",
    "Information",
    "Stop",
};
constexpr std::string_view browse_buttons[] = {"Anfügen", "Bearbeiten", "&Abbrechen", "&OK"};
constexpr std::string_view errors[] = {
    "Fenster: ",
    " ist nicht definiert. Programm beendet",
    "Velmora Fehler",
    "Steuerelement: ",
    " von ",
    " ist bereits definiert. Programm beendet",
    "Browse: Typ nicht erlaubt. Programm beendet",
    "Browse: Die APPEND-Klausel ist mit Feldern außerhalb des Browse-Arbeitsbereichs nicht "
    "möglich.",
    "Der Datensatz wird von einem anderen Benutzer bearbeitet",
    "Warnung",
    "Ungültige Eingabe",
};
constexpr std::string_view delete_record[] = {"Sind Sie sicher?", "Datensatz löschen"};
constexpr std::string_view edit_dialog[] = {
    VELMORA_CR2("Datensatz löschen", "Sind Sie sicher?"),
    VELMORA_CR2("Indexdatei fehlt", "Suche nicht möglich"),
    VELMORA_CR2("Indexfeld nicht gefunden", "Suche nicht möglich"),
    VELMORA_CR2("Suche nach Memo- oder", "logischen Feldern nicht möglich"),
    VELMORA_CR1("Datensatz nicht gefunden"),
    VELMORA_CR2("Zu viele Spalten", "Der Bericht passt nicht auf die Seite"),
};
constexpr std::string_view edit_labels[] = {
    "Datensatz",
    "Anzahl Datensätze",
    "       (Neu)",
    "      (Bearbeiten)",
    "Datensatznummer eingeben",
    "Suchen",
    "Suchtext",
    "Suchdatum",
    "Suchzahl",
    "Berichtsdefinition",
    "Berichtsspalten",
    "Verfügbare Spalten",
    "Erster Datensatz",
    "Letzter Datensatz",
    "Bericht über ",
    "Datum:",
    "Erster Datensatz:",
    "Letzter Datensatz:",
    "Sortiert nach:",
    "Ja",
    "Nein",
    "Seite ",
    " von ",
};
constexpr std::string_view edit_buttons[] = {
    "Schließen", "Neu",        "Bearbeiten", "Löschen",  "Suchen",    "Gehe zu",
    "Bericht",   "Erster",     "Vorheriger", "Nächster", "Letzter",   "Speichern",
    "Abbrechen", "Hinzufügen", "Entfernen",  "Drucken",  "Schließen",
};
constexpr std::string_view edit_errors[] = {
    "EDIT, Name des Arbeitsbereichs fehlt",
    "EDIT, dieser Arbeitsbereich hat mehr als 16 Felder",
    "EDIT, Aktualisierungsmodus außerhalb des Bereichs (bitte Fehler melden)",
    "EDIT, Nummer des Hauptereignisses außerhalb des Bereichs (bitte Fehler melden)",
    "EDIT, Nummer des Listenereignisses außerhalb des Bereichs (bitte Fehler melden)",
};
constexpr std::string_view edit_ex_buttons[] = {
    "&Schließen",
    "&Neu",
    "&Ändern",
    "&Löschen",
    "S&uchen",
    "&Drucken",
    "&Abbrechen",
    "&OK",
    "&Kopieren",
    "&Filter aktivieren",
    "Filter &deaktivieren",
    "&Wiederherstellen",
    "&Wiederholen",
};
constexpr std::string_view edit_ex_labels[] = {
    "Keine",
    "Datensatz",
    "Gesamt",
    "Aktive Sortierung",
    "Optionen",
    "Neuer Datensatz",
    "Datensatz ändern",
    "Datensatz wählen",
    "Datensatz suchen",
    "Druckoptionen",
    "Verfügbare Felder",
    "Zu druckende Felder",
    "Verfügbare Drucker",
    "Erster zu druckender Datensatz",
    "Letzter zu druckender Datensatz",
    "Datensatz löschen",
    "Vorschau",
    "Seitenminiaturen anzeigen",
    "Filterbedingung: ",
    "Gefiltert: ",
    "Filteroptionen",
    "Datenbankfelder",
    "Vergleichsoperator",
    "Filterwert",
    "Feld zum Filtern wählen",
    "Vergleichsoperator wählen",
    "Gleich",
    "Ungleich",
    "Größer als",
    "Kleiner als",
    "Größer oder gleich",
    "Kleiner oder gleich",
};
constexpr std::string_view edit_ex_messages[] = {
    VELMORA_EOL2("Kein aktiver Arbeitsbereich gefunden.   ",
                 "Bitte vor dem Aufruf von EDIT einen Bereich wählen   "),
    "Feldwert eingeben (beliebiger Text)",
    "Feldwert eingeben (beliebige Zahl)",
    "Datum wählen",
    "Für den Wert wahr ankreuzen",
    "Feldwert eingeben",
    "Einen Datensatz wählen und OK drücken",
    VELMORA_EOL2("Sie löschen den aktiven Datensatz   ", "Sind Sie sicher?    "),
    VELMORA_EOL2("Es gibt keine aktive Sortierung   ", "Bitte eine wählen   "),
    VELMORA_EOL1("Suche nach Memo- oder logischen Feldern nicht möglich   "),
    VELMORA_EOL1("Datensatz nicht gefunden   "),
    "Feld zur Aufnahme in die Liste wählen",
    "Feld zum Entfernen aus der Liste wählen",
    "Drucker wählen",
    "Schaltfläche drücken, um das Feld aufzunehmen",
    "Schaltfläche drücken, um das Feld zu entfernen",
    "Schaltfläche drücken, um den ersten zu druckenden Datensatz zu wählen",
    "Schaltfläche drücken, um den letzten zu druckenden Datensatz zu wählen",
    VELMORA_EOL1("Keine weiteren Felder zum Aufnehmen   "),
    VELMORA_EOL1("Zuerst das aufzunehmende Feld wählen   "),
    VELMORA_EOL1("Keine weiteren Felder zum Entfernen   "),
    VELMORA_EOL1("Zuerst das zu entfernende Feld wählen   "),
    VELMORA_EOL2("Sie haben kein Feld gewählt   ", "Bitte die zu druckenden Felder wählen   "),
    VELMORA_EOL2("Zu viele Felder   ", "Bitte weniger Felder wählen   "),
    VELMORA_EOL1("Drucker nicht bereit   "),
    "Sortiert nach",
    "Von Datensatz",
    "Bis Datensatz",
    "Ja",
    "Nein",
    "Seite:",
    VELMORA_EOL1("Bitte einen Drucker wählen   "),
    "Gefiltert nach",
    VELMORA_EOL1("Es ist ein Filter aktiv    "),
    VELMORA_EOL1("Nach Memofeldern kann nicht gefiltert werden    "),
    VELMORA_EOL1("Feld zum Filtern wählen    "),
    VELMORA_EOL1("Einen Operator zum Filtern wählen    "),
    VELMORA_EOL1("Einen Wert zum Filtern eingeben    "),
    VELMORA_EOL1("Es ist kein Filter aktiv    "),
    VELMORA_EOL1("Filter deaktivieren?   "),
    VELMORA_EOL1("Datensatz von einem anderen Benutzer gesperrt    "),
    VELMORA_EOL2("Sie stellen den gelöschten Datensatz wieder her   ", "Sind Sie sicher?    "),
};

// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

extern const LanguageSource german_texts{
    "DE",
    1252,
    {basic, browse_buttons, errors, delete_record, edit_dialog, edit_labels, edit_buttons,
     edit_errors, edit_ex_buttons, edit_ex_labels, edit_ex_messages}};

}  // namespace velmora
