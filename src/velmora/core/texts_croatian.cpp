// Croatian texts, shown in code page 1250. Only the window texts of the basic table and the
// accelerated buttons are Croatian; the rest stays English.
#include "core/texts_format.hpp"

namespace velmora {
namespace {

constexpr std::string_view basic[] = {
    "Are you sure ?",
    "Zatvori prozor",
    "Zatvaranje nije dopušteno",
    "Program je već pokrenut",
    "Uredi",
    "U redu",
    "Odustani",
    "Apply",
    "Pag.",
    "Attention",
    "Information",
    "Stop",
};
constexpr std::string_view edit_ex_buttons[] = {
    "&Zatvori",         "&Novi",     "&Izmijeni",       "O&briši",  "&Traži",
    "Is&pis",           "&Odustani", "&U redu",         "&Kopiraj", "&Uključi filtar",
    "Isključi &filtar", "&Vrati",    "Pokušaj &ponovo",
};

}  // namespace

extern const LanguageSource croatian_texts{
    "HR", 1250, {basic, {}, {}, {}, {}, {}, {}, {}, edit_ex_buttons, {}, {}}};

}  // namespace velmora
