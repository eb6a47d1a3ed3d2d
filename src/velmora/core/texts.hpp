// The toolkit's own texts and the code page of the user's language.
#pragma once

#include "xbase/value.hpp"

namespace velmora {

/// Selects the run time's code page from the user's language (INITCODEPAGE).
void init_code_page();
/// Loads the eleven text tables: English first, then the language of the two-letter code given,
/// of the override "FI", or of SET LANGUAGE (INITMESSAGES).
void init_messages(const xb::Value& language = {});

}  // namespace velmora
