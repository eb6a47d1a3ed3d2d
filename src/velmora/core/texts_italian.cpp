// Italian texts, shown in code page 1252.
#include "core/texts_format.hpp"

namespace velmora {
namespace {

// The framed messages join their lines to one literal: no comma is missing there.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)

constexpr std::string_view basic[] = {
    "Sei sicuro ?",
    "Chiudi finestra",
    "Chiusura non consentita",
    "Programma già in esecuzione",
    "Modifica",
    "Ok",
    "Annulla",
    "Applica",
    "Pag.",
    "Attention",
    "Information",
    "Stop",
};
constexpr std::string_view browse_buttons[] = {"Aggiungi", "Modifica", "&Annulla", "&OK"};
constexpr std::string_view errors[] = {
    "Finestra: ",
    " non è definita. Programma terminato",
    "Errore Velmora",
    "Controllo: ",
    " di ",
    " già definito. Programma terminato",
    "Browse: tipo non consentito. Programma terminato",
    "Browse: la clausola APPEND non è utilizzabile con campi esterni all'area del browse.",
    "Il record è in modifica da parte di un altro utente",
    "Avviso",
    "Valore non valido",
};
constexpr std::string_view delete_record[] = {"Sei sicuro ?", "Cancella record"};
constexpr std::string_view edit_dialog[] = {
    VELMORA_CR2("Cancella record", "Sei sicuro ?"),
    VELMORA_CR2("File indice mancante", "Ricerca impossibile"),
    VELMORA_CR2("Campo indice non trovato", "Ricerca impossibile"),
    VELMORA_CR2("Ricerca impossibile per", "campi memo o logici"),
    VELMORA_CR1("Record non trovato"),
    VELMORA_CR2("Troppe colonne", "Il report non entra nel foglio"),
};
constexpr std::string_view edit_labels[] = {
    "Record",
    "Numero di record",
    "       (Nuovo)",
    "      (Modifica)",
    "Inserisci il numero del record",
    "Cerca",
    "Testo da cercare",
    "Data da cercare",
    "Numero da cercare",
    "Definizione del report",
    "Colonne del report",
    "Colonne disponibili",
    "Record iniziale",
    "Record finale",
    "Report di ",
    "Data:",
    "Record iniziale:",
    "Record finale:",
    "Ordinato per:",
    "Sì",
    "No",
    "Pagina ",
    " di ",
};
constexpr std::string_view edit_buttons[] = {
    "Chiudi",  "Nuovo",    "Modifica",   "Cancella",   "Cerca",  "Vai a",
    "Report",  "Primo",    "Precedente", "Successivo", "Ultimo", "Salva",
    "Annulla", "Aggiungi", "Rimuovi",    "Stampa",     "Chiudi",
};
constexpr std::string_view edit_errors[] = {
    "EDIT, manca il nome dell'area di lavoro",
    "EDIT, questa area di lavoro ha più di 16 campi",
    "EDIT, modo di aggiornamento fuori intervallo (segnalare l'errore)",
    "EDIT, numero dell'evento principale fuori intervallo (segnalare l'errore)",
    "EDIT, numero dell'evento di lista fuori intervallo (segnalare l'errore)",
};
constexpr std::string_view edit_ex_buttons[] = {
    "&Chiudi",           "&Nuovo",      "&Modifica", "C&ancella", "C&erca",
    "&Stampa",           "A&nnulla",    "&Ok",       "C&opia",    "A&ttiva filtro",
    "&Disattiva filtro", "&Ripristina", "R&iprova",
};
constexpr std::string_view edit_ex_labels[] = {
    "Nessuno",
    "Record",
    "Totale",
    "Ordine attivo",
    "Opzioni",
    "Nuovo record",
    "Modifica record",
    "Seleziona record",
    "Cerca record",
    "Opzioni di stampa",
    "Campi disponibili",
    "Campi da stampare",
    "Stampanti disponibili",
    "Primo record da stampare",
    "Ultimo record da stampare",
    "Cancella record",
    "Anteprima",
    "Mostra le miniature delle pagine",
    "Condizione del filtro: ",
    "Filtrato: ",
    "Opzioni di filtro",
    "Campi del database",
    "Operatore di confronto",
    "Valore del filtro",
    "Seleziona il campo da filtrare",
    "Seleziona l'operatore di confronto",
    "Uguale",
    "Diverso",
    "Maggiore di",
    "Minore di",
    "Maggiore o uguale a",
    "Minore o uguale a",
};
constexpr std::string_view edit_ex_messages[] = {
    VELMORA_EOL2("Nessuna area attiva trovata.   ", "Seleziona un'area prima di chiamare EDIT   "),
    "Inserisci il valore del campo (un testo)",
    "Inserisci il valore del campo (un numero)",
    "Seleziona la data",
    "Spunta per il valore vero",
    "Inserisci il valore del campo",
    "Seleziona un record e premi OK",
    VELMORA_EOL2("Stai per cancellare il record attivo   ", "Sei sicuro?    "),
    VELMORA_EOL2("Non c'è nessun ordine attivo   ", "Selezionane uno   "),
    VELMORA_EOL1("Ricerca impossibile per campi memo o logici   "),
    VELMORA_EOL1("Record non trovato   "),
    "Seleziona il campo da includere nella lista",
    "Seleziona il campo da escludere dalla lista",
    "Seleziona la stampante",
    "Premi il pulsante per includere il campo",
    "Premi il pulsante per escludere il campo",
    "Premi il pulsante per scegliere il primo record da stampare",
    "Premi il pulsante per scegliere l'ultimo record da stampare",
    VELMORA_EOL1("Nessun altro campo da includere   "),
    VELMORA_EOL1("Prima seleziona il campo da includere   "),
    VELMORA_EOL1("Nessun altro campo da escludere   "),
    VELMORA_EOL1("Prima seleziona il campo da escludere   "),
    VELMORA_EOL2("Non hai selezionato nessun campo   ",
                 "Seleziona i campi da includere nella stampa   "),
    VELMORA_EOL2("Troppi campi   ", "Riduci il numero di campi   "),
    VELMORA_EOL1("Stampante non pronta   "),
    "Ordinato per",
    "Dal record",
    "Al record",
    "Sì",
    "No",
    "Pagina:",
    VELMORA_EOL1("Seleziona una stampante   "),
    "Filtrato per",
    VELMORA_EOL1("C'è un filtro attivo    "),
    VELMORA_EOL1("Impossibile filtrare per campi memo    "),
    VELMORA_EOL1("Seleziona il campo da filtrare    "),
    VELMORA_EOL1("Seleziona un operatore per il filtro    "),
    VELMORA_EOL1("Inserisci un valore per il filtro    "),
    VELMORA_EOL1("Non c'è nessun filtro attivo    "),
    VELMORA_EOL1("Disattivare il filtro?   "),
    VELMORA_EOL1("Record bloccato da un altro utente    "),
    VELMORA_EOL2("Stai per ripristinare il record cancellato   ", "Sei sicuro?    "),
};

// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

extern const LanguageSource italian_texts{
    "IT",
    1252,
    {basic, browse_buttons, errors, delete_record, edit_dialog, edit_labels, edit_buttons,
     edit_errors, edit_ex_buttons, edit_ex_labels, edit_ex_messages}};

}  // namespace velmora
