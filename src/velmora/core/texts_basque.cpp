// Basque texts, shown in code page 1252. The basic, browse, error and record-edit dialog tables
// stay English.
#include "core/texts_format.hpp"

namespace velmora {
namespace {

// The framed messages join their lines to one literal: no comma is missing there.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)

constexpr std::string_view edit_ex_buttons[] = {
    "&Itxi",
    "&Berria",
    "&Aldatu",
    "&Ezabatu",
    "Bi&latu",
    "Inp&rimatu",
    "&Utzi",
    "&Ados",
    "&Kopiatu",
    "Iragazkia a&ktibatu",
    "Iragazkia &desaktibatu",
    "&Leheneratu",
    "&Berriro saiatu",
};
constexpr std::string_view edit_ex_labels[] = {
    "Bat ere ez",
    "Erregistroa",
    "Guztira",
    "Ordena aktiboa",
    "Aukerak",
    "Erregistro berria",
    "Erregistroa aldatu",
    "Erregistroa hautatu",
    "Erregistroa bilatu",
    "Inprimatze-aukerak",
    "Eremu erabilgarriak",
    "Inprimatzeko eremuak",
    "Inprimagailu erabilgarriak",
    "Inprimatzeko lehen erregistroa",
    "Inprimatzeko azken erregistroa",
    "Erregistroa ezabatu",
    "Aurrebista",
    "Orrien koadro txikiak ikusi",
    "Iragazki-baldintza: ",
    "Iragazita: ",
    "Iragazteko aukerak",
    "Datu-baseko eremuak",
    "Konparazio-eragilea",
    "Iragazki-balioa",
    "Iragazteko eremua hautatu",
    "Konparazio-eragilea hautatu",
    "Berdin",
    "Ez berdin",
    "Handiagoa",
    "Txikiagoa",
    "Handiagoa edo berdina",
    "Txikiagoa edo berdina",
};
constexpr std::string_view edit_ex_messages[] = {
    VELMORA_EOL2("Ez dago area aktiborik.   ", "Hautatu area bat EDIT deitu aurretik   "),
    "Idatzi eremuaren balioa (edozein testu)",
    "Idatzi eremuaren balioa (edozein zenbaki)",
    "Hautatu data",
    "Markatu egiazko baliorako",
    "Sartu eremuaren balioa",
    "Hautatu erregistro bat eta sakatu Ados",
    VELMORA_EOL2("Erregistro aktiboa ezabatzera zoaz   ", "Ziur zaude?    "),
    VELMORA_EOL2("Ez dago ordena aktiborik   ", "Hautatu bat   "),
    VELMORA_EOL1("Ezin da bilatu memo edo eremu logikoetan   "),
    VELMORA_EOL1("Ez da erregistroa aurkitu   "),
    "Hautatu zerrendan sartzeko eremua",
    "Hautatu zerrendatik kentzeko eremua",
    "Hautatu inprimagailua",
    "Sakatu botoia eremua sartzeko",
    "Sakatu botoia eremua kentzeko",
    "Sakatu botoia inprimatzeko lehen erregistroa hautatzeko",
    "Sakatu botoia inprimatzeko azken erregistroa hautatzeko",
    VELMORA_EOL1("Ez dago sartzeko eremu gehiagorik   "),
    VELMORA_EOL1("Hautatu lehenik sartzeko eremua   "),
    VELMORA_EOL1("Ez dago kentzeko eremu gehiagorik   "),
    VELMORA_EOL1("Hautatu lehenik kentzeko eremua   "),
    VELMORA_EOL2("Ez duzu eremurik hautatu   ", "Hautatu inprimatzeko eremuak   "),
    VELMORA_EOL2("Eremu gehiegi   ", "Gutxitu eremu kopurua   "),
    VELMORA_EOL1("Inprimagailua ez dago prest   "),
    "Ordena",
    "Erregistro honetatik",
    "Erregistro honetara",
    "Bai",
    "Ez",
    "Orria:",
    VELMORA_EOL1("Hautatu inprimagailu bat   "),
    "Iragazkia",
    VELMORA_EOL1("Iragazki bat dago aktibo    "),
    VELMORA_EOL1("Ezin da memo eremuen arabera iragazi    "),
    VELMORA_EOL1("Hautatu iragazteko eremua    "),
    VELMORA_EOL1("Hautatu iragazteko eragile bat    "),
    VELMORA_EOL1("Idatzi iragazteko balio bat    "),
    VELMORA_EOL1("Ez dago iragazki aktiborik    "),
    VELMORA_EOL1("Iragazkia desaktibatu?   "),
    VELMORA_EOL1("Beste erabiltzaile batek blokeatu du erregistroa    "),
    VELMORA_EOL2("Ezabatutako erregistroa leheneratzera zoaz   ", "Ziur zaude?    "),
};

// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

extern const LanguageSource basque_texts{
    "EU",
    1252,
    {{}, {}, {}, {}, {}, {}, {}, {}, edit_ex_buttons, edit_ex_labels, edit_ex_messages}};

}  // namespace velmora
