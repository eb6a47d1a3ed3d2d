// The toolkit's own texts and the code page of the user's language.
#pragma once

#include <string_view>

#include "xbase/value.hpp"

namespace velmora {

/// The run time's code page for a user-language tag: "EN" for an empty tag, the first of the
/// language tests that matches, or "" (leave the code page as it is).
std::string_view code_page_for_language(std::string_view language) noexcept;
/// Selects the run time's code page from the user's language (INITCODEPAGE).
void init_code_page();
/// Loads the eleven text tables: English first, then the language of the two-letter code given,
/// of the override "FI", or of SET LANGUAGE (INITMESSAGES).
void init_messages(const xb::Value& language = {});

}  // namespace velmora
