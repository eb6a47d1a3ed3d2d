// Finnish texts, shown in code page 1252.
#include "core/texts_format.hpp"

namespace velmora {
namespace {

// The framed messages join their lines to one literal: no comma is missing there.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)

constexpr std::string_view basic[] = {
    "Oletko varma ?",
    "Sulje ikkuna",
    "Sulkeminen ei ole sallittu",
    "Ohjelma on jo käynnissä",
    "Muokkaa",
    "Ok",
    "Peruuta",
    "Apply",
    "Siv.",
    "Attention",
    "Information",
    "Stop",
};
constexpr std::string_view browse_buttons[] = {"Lisää", "Muokkaa", "&Peruuta", "&OK"};
constexpr std::string_view errors[] = {
    "Ikkuna: ",
    " ei ole määritelty. Ohjelma lopetettu",
    "Velmora-virhe",
    "Ohjausobjekti: ",
    " / ",
    " on jo määritelty. Ohjelma lopetettu",
    "Browse: tyyppi ei ole sallittu. Ohjelma lopetettu",
    "Browse: APPEND-määrettä ei voi käyttää kenttien kanssa, jotka eivät kuulu browsen "
    "työalueeseen.",
    "Toinen käyttäjä muokkaa tietuetta",
    "Varoitus",
    "Virheellinen syöte",
};
constexpr std::string_view delete_record[] = {"Oletko varma ?", "Poista tietue"};
constexpr std::string_view edit_dialog[] = {
    VELMORA_CR2("Poista tietue", "Oletko varma ?"),
    VELMORA_CR2("Indeksitiedosto puuttuu", "Hakua ei voi tehdä"),
    VELMORA_CR2("Indeksikenttää ei löydy", "Hakua ei voi tehdä"),
    VELMORA_CR2("Hakua ei voi tehdä", "muistio- tai totuusarvokentistä"),
    VELMORA_CR1("Tietuetta ei löytynyt"),
    VELMORA_CR2("Liikaa sarakkeita", "Raportti ei mahdu sivulle"),
};
constexpr std::string_view edit_labels[] = {
    "Tietue",
    "Tietueita",
    "       (Uusi)",
    "      (Muokkaus)",
    "Anna tietueen numero",
    "Hae",
    "Haettava teksti",
    "Haettava päivämäärä",
    "Haettava luku",
    "Raportin määrittely",
    "Raportin sarakkeet",
    "Käytettävissä olevat sarakkeet",
    "Ensimmäinen tietue",
    "Viimeinen tietue",
    "Raportti: ",
    "Päivämäärä:",
    "Ensimmäinen tietue:",
    "Viimeinen tietue:",
    "Järjestys:",
    "Kyllä",
    "Ei",
    "Sivu ",
    " / ",
};
constexpr std::string_view edit_buttons[] = {
    "Sulje",    "Uusi",        "Muokkaa",   "Poista",   "Hae",       "Siirry",
    "Raportti", "Ensimmäinen", "Edellinen", "Seuraava", "Viimeinen", "Tallenna",
    "Peruuta",  "Lisää",       "Poista",    "Tulosta",  "Sulje",
};
constexpr std::string_view edit_errors[] = {
    "EDIT, työalueen nimi puuttuu",
    "EDIT, tällä työalueella on yli 16 kenttää",
    "EDIT, päivitystila sallitun alueen ulkopuolella (ilmoita virheestä)",
    "EDIT, päätapahtuman numero sallitun alueen ulkopuolella (ilmoita virheestä)",
    "EDIT, luettelotapahtuman numero sallitun alueen ulkopuolella (ilmoita virheestä)",
};
constexpr std::string_view edit_ex_buttons[] = {
    "&Sulje",
    "&Uusi",
    "&Muokkaa",
    "&Poista",
    "&Hae",
    "&Tulosta",
    "P&eruuta",
    "&Ok",
    "&Kopioi",
    "&Ota suodatin käyttöön",
    "Poista suodatin &käytöstä",
    "&Palauta",
    "&Yritä uudelleen",
};
constexpr std::string_view edit_ex_labels[] = {
    "Ei mitään",
    "Tietue",
    "Yhteensä",
    "Käytössä oleva järjestys",
    "Asetukset",
    "Uusi tietue",
    "Muokkaa tietuetta",
    "Valitse tietue",
    "Hae tietue",
    "Tulostusasetukset",
    "Käytettävissä olevat kentät",
    "Tulostettavat kentät",
    "Käytettävissä olevat tulostimet",
    "Ensimmäinen tulostettava tietue",
    "Viimeinen tulostettava tietue",
    "Poista tietue",
    "Esikatselu",
    "Näytä sivujen pienoiskuvat",
    "Suodatusehto: ",
    "Suodatettu: ",
    "Suodatusasetukset",
    "Tietokannan kentät",
    "Vertailuoperaattori",
    "Suodatusarvo",
    "Valitse suodatettava kenttä",
    "Valitse vertailuoperaattori",
    "Yhtä suuri",
    "Eri suuri",
    "Suurempi kuin",
    "Pienempi kuin",
    "Suurempi tai yhtä suuri kuin",
    "Pienempi tai yhtä suuri kuin",
};
constexpr std::string_view edit_ex_messages[] = {
    VELMORA_EOL2("Aktiivista työaluetta ei löydy.   ", "Valitse työalue ennen EDIT-kutsua   "),
    "Kirjoita kentän arvo (mikä tahansa teksti)",
    "Kirjoita kentän arvo (mikä tahansa luku)",
    "Valitse päivämäärä",
    "Valitse, jos arvo on tosi",
    "Anna kentän arvo",
    "Valitse tietue ja paina OK",
    VELMORA_EOL2("Olet poistamassa aktiivisen tietueen   ", "Oletko varma?    "),
    VELMORA_EOL2("Järjestystä ei ole valittu   ", "Valitse järjestys   "),
    VELMORA_EOL1("Hakua ei voi tehdä muistio- tai totuusarvokentistä   "),
    VELMORA_EOL1("Tietuetta ei löytynyt   "),
    "Valitse luetteloon lisättävä kenttä",
    "Valitse luettelosta poistettava kenttä",
    "Valitse tulostin",
    "Lisää kenttä painamalla painiketta",
    "Poista kenttä painamalla painiketta",
    "Valitse ensimmäinen tulostettava tietue painamalla painiketta",
    "Valitse viimeinen tulostettava tietue painamalla painiketta",
    VELMORA_EOL1("Lisättäviä kenttiä ei ole enää   "),
    VELMORA_EOL1("Valitse ensin lisättävä kenttä   "),
    VELMORA_EOL1("Poistettavia kenttiä ei ole enää   "),
    VELMORA_EOL1("Valitse ensin poistettava kenttä   "),
    VELMORA_EOL2("Et valinnut yhtään kenttää   ", "Valitse tulostettavat kentät   "),
    VELMORA_EOL2("Liikaa kenttiä   ", "Vähennä kenttien määrää   "),
    VELMORA_EOL1("Tulostin ei ole valmis   "),
    "Järjestys",
    "Tietueesta",
    "Tietueeseen",
    "Kyllä",
    "Ei",
    "Sivu:",
    VELMORA_EOL1("Valitse tulostin   "),
    "Suodatus",
    VELMORA_EOL1("Suodatin on käytössä    "),
    VELMORA_EOL1("Muistiokentillä ei voi suodattaa    "),
    VELMORA_EOL1("Valitse suodatettava kenttä    "),
    VELMORA_EOL1("Valitse suodatuksen operaattori    "),
    VELMORA_EOL1("Kirjoita suodatusarvo    "),
    VELMORA_EOL1("Suodatinta ei ole käytössä    "),
    VELMORA_EOL1("Poistetaanko suodatin käytöstä?   "),
    VELMORA_EOL1("Toinen käyttäjä on lukinnut tietueen    "),
    VELMORA_EOL2("Olet palauttamassa poistetun tietueen   ", "Oletko varma?    "),
};

// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

extern const LanguageSource finnish_texts{
    "FI",
    1252,
    {basic, browse_buttons, errors, delete_record, edit_dialog, edit_labels, edit_buttons,
     edit_errors, edit_ex_buttons, edit_ex_labels, edit_ex_messages}};

}  // namespace velmora
