// Polish texts, shown in code page 1250.
#include "core/texts_format.hpp"

namespace velmora {
namespace {

// The framed messages join their lines to one literal: no comma is missing there.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)

constexpr std::string_view basic[] = {
    "Czy jesteś pewien ?",
    "Zamknij okno",
    "Zamknięcie niedozwolone",
    "Program już działa",
    "Edycja",
    "Ok",
    "Anuluj",
    "Zastosuj",
    "Str.",
    "Attention",
    "Information",
    "Stop",
};
constexpr std::string_view browse_buttons[] = {"Dopisz", "Edycja", "&Anuluj", "&OK"};
constexpr std::string_view errors[] = {
    "Okno: ",
    " nie jest zdefiniowane. Program zakończony",
    "Błąd Velmora",
    "Kontrolka: ",
    " okna ",
    " już zdefiniowana. Program zakończony",
    "Browse: niedozwolony typ. Program zakończony",
    "Browse: klauzuli APPEND nie można użyć z polami spoza obszaru roboczego browse.",
    "Rekord jest edytowany przez innego użytkownika",
    "Ostrzeżenie",
    "Nieprawidłowa wartość",
};
constexpr std::string_view delete_record[] = {"Czy jesteś pewien ?", "Usuń rekord"};
constexpr std::string_view edit_dialog[] = {
    VELMORA_CR2("Usuń rekord", "Czy jesteś pewien ?"),
    VELMORA_CR2("Brak pliku indeksu", "Nie można szukać"),
    VELMORA_CR2("Nie znaleziono pola indeksu", "Nie można szukać"),
    VELMORA_CR2("Nie można szukać według", "pól memo lub logicznych"),
    VELMORA_CR1("Nie znaleziono rekordu"),
    VELMORA_CR2("Za dużo kolumn", "Raport nie mieści się na arkuszu"),
};
constexpr std::string_view edit_labels[] = {
    "Rekord",
    "Liczba rekordów",
    "       (Nowy)",
    "      (Edycja)",
    "Podaj numer rekordu",
    "Szukaj",
    "Szukany tekst",
    "Szukana data",
    "Szukana liczba",
    "Definicja raportu",
    "Kolumny raportu",
    "Dostępne kolumny",
    "Rekord początkowy",
    "Rekord końcowy",
    "Raport z ",
    "Data:",
    "Rekord początkowy:",
    "Rekord końcowy:",
    "Sortowanie według:",
    "Tak",
    "Nie",
    "Strona ",
    " z ",
};
constexpr std::string_view edit_buttons[] = {
    "Zamknij", "Nowy",     "Edycja",    "Usuń",     "Szukaj",  "Idź do",
    "Raport",  "Pierwszy", "Poprzedni", "Następny", "Ostatni", "Zapisz",
    "Anuluj",  "Dodaj",    "Usuń",      "Drukuj",   "Zamknij",
};
constexpr std::string_view edit_errors[] = {
    "EDIT, brak nazwy obszaru roboczego",
    "EDIT, ten obszar roboczy ma więcej niż 16 pól",
    "EDIT, tryb odświeżania poza zakresem (prosimy zgłosić błąd)",
    "EDIT, numer zdarzenia głównego poza zakresem (prosimy zgłosić błąd)",
    "EDIT, numer zdarzenia listy poza zakresem (prosimy zgłosić błąd)",
};
constexpr std::string_view edit_ex_buttons[] = {
    "&Zamknij", "&Nowy",   "&Modyfikuj",   "&Usuń",         "&Szukaj",   "&Drukuj", "&Anuluj",
    "&Ok",      "&Kopiuj", "&Włącz filtr", "Wyłącz &filtr", "&Przywróć", "Ponó&w",
};
constexpr std::string_view edit_ex_labels[] = {
    "Brak",
    "Rekord",
    "Razem",
    "Aktywny porządek",
    "Opcje",
    "Nowy rekord",
    "Modyfikuj rekord",
    "Wybierz rekord",
    "Znajdź rekord",
    "Opcje wydruku",
    "Dostępne pola",
    "Pola do wydruku",
    "Dostępne drukarki",
    "Pierwszy rekord do wydruku",
    "Ostatni rekord do wydruku",
    "Usuń rekord",
    "Podgląd",
    "Pokaż miniatury stron",
    "Warunek filtru: ",
    "Filtrowane: ",
    "Opcje filtrowania",
    "Pola bazy danych",
    "Operator porównania",
    "Wartość filtru",
    "Wybierz pole do filtrowania",
    "Wybierz operator porównania",
    "Równe",
    "Różne",
    "Większe niż",
    "Mniejsze niż",
    "Większe lub równe",
    "Mniejsze lub równe",
};
constexpr std::string_view edit_ex_messages[] = {
    VELMORA_EOL2("Nie znaleziono aktywnego obszaru.   ", "Wybierz obszar przed wywołaniem EDIT   "),
    "Wpisz wartość pola (dowolny tekst)",
    "Wpisz wartość pola (dowolna liczba)",
    "Wybierz datę",
    "Zaznacz dla wartości prawda",
    "Podaj wartość pola",
    "Wybierz rekord i naciśnij OK",
    VELMORA_EOL2("Zamierzasz usunąć aktywny rekord   ", "Czy jesteś pewien?    "),
    VELMORA_EOL2("Brak aktywnego porządku   ", "Wybierz jeden   "),
    VELMORA_EOL1("Nie można szukać według pól memo lub logicznych   "),
    VELMORA_EOL1("Nie znaleziono rekordu   "),
    "Wybierz pole do dodania do listy",
    "Wybierz pole do usunięcia z listy",
    "Wybierz drukarkę",
    "Naciśnij przycisk, aby dodać pole",
    "Naciśnij przycisk, aby usunąć pole",
    "Naciśnij przycisk, aby wybrać pierwszy rekord do wydruku",
    "Naciśnij przycisk, aby wybrać ostatni rekord do wydruku",
    VELMORA_EOL1("Nie ma więcej pól do dodania   "),
    VELMORA_EOL1("Najpierw wybierz pole do dodania   "),
    VELMORA_EOL1("Nie ma więcej pól do usunięcia   "),
    VELMORA_EOL1("Najpierw wybierz pole do usunięcia   "),
    VELMORA_EOL2("Nie wybrano żadnego pola   ", "Wybierz pola do wydruku   "),
    VELMORA_EOL2("Za dużo pól   ", "Zmniejsz liczbę pól   "),
    VELMORA_EOL1("Drukarka nie jest gotowa   "),
    "Sortowanie według",
    "Od rekordu",
    "Do rekordu",
    "Tak",
    "Nie",
    "Strona:",
    VELMORA_EOL1("Wybierz drukarkę   "),
    "Filtrowane według",
    VELMORA_EOL1("Aktywny jest filtr    "),
    VELMORA_EOL1("Nie można filtrować według pól memo    "),
    VELMORA_EOL1("Wybierz pole do filtrowania    "),
    VELMORA_EOL1("Wybierz operator filtrowania    "),
    VELMORA_EOL1("Wpisz wartość filtru    "),
    VELMORA_EOL1("Brak aktywnego filtru    "),
    VELMORA_EOL1("Wyłączyć filtr?   "),
    VELMORA_EOL1("Rekord zablokowany przez innego użytkownika    "),
    VELMORA_EOL2("Zamierzasz przywrócić usunięty rekord   ", "Czy jesteś pewien?    "),
};

// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

extern const LanguageSource polish_texts{
    "PL",
    1250,
    {basic, browse_buttons, errors, delete_record, edit_dialog, edit_labels, edit_buttons,
     edit_errors, edit_ex_buttons, edit_ex_labels, edit_ex_messages}};

}  // namespace velmora
