// The toolkit's own texts, in the user's language, and the code page that goes with it.
#include "core/texts.hpp"

#include <string>

#include "core/registry.hpp"
#include "core/texts_languages.hpp"
#include "xbase/array.hpp"
#include "xbase/codepage.hpp"
#include "xbase/exports.hpp"
#include "xbase/set.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

xb::Value texts_array(const TextTable& table) {
  xb::Array a;
  for (std::string_view t : table) a.push_back(xb::Value(t));
  return a;
}

void store(const LanguageTexts& texts) {
  // Slot 262 keeps its array and is filled element by element; the others get new arrays.
  auto basic = xb::Array::of(slot(Slot::msg_basic));
  if (!basic) {
    slot(Slot::msg_basic) = xb::Value::array(12);
    basic = xb::Array::of(slot(Slot::msg_basic));
  }
  basic->resize(12);
  for (std::size_t i = 0; i < 12 && i < texts.basic.size(); ++i) (*basic)[i] = texts.basic[i];
  slot(Slot::msg_browse_buttons) = texts_array(texts.browse_buttons);
  slot(Slot::msg_errors) = texts_array(texts.errors);
  slot(Slot::msg_delete_record) = texts_array(texts.delete_record);
  slot(Slot::msg_edit_dialog) = texts_array(texts.edit_dialog);
  slot(Slot::msg_edit_labels) = texts_array(texts.edit_labels);
  slot(Slot::msg_edit_buttons) = texts_array(texts.edit_buttons);
  slot(Slot::msg_edit_errors) = texts_array(texts.edit_errors);
  slot(Slot::msg_edit_ex_buttons) = texts_array(texts.edit_ex_buttons);
  slot(Slot::msg_edit_ex_labels) = texts_array(texts.edit_ex_labels);
  slot(Slot::msg_edit_ex_messages) = texts_array(texts.edit_ex_messages);
}

std::string language_code(const xb::Value& requested) {
  if (requested.is_string()) return requested.to_std_string();
  if (slot(Slot::lang_override).as_string() == "FI") return "FI";
  std::string code(xb::set_value(xb::SetId::Language).as_string().substr(0, 2));
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return code;
}

}  // namespace

std::string_view code_page_for_language(std::string_view language) noexcept {
  if (language.empty()) return "EN";
  // Tested in this order, anywhere in the tag: "es" wins over a "de" later in the list.
  static constexpr std::pair<std::string_view, std::string_view> by_language[] = {
      {"es", "ESWIN"},  {"pt", "PT850"},  {"de", "DEWIN"}, {"el", "ELWIN"},
      {"ru", "RU1251"}, {"uk", "UA1251"}, {"pl", "PLWIN"}, {"sl", "SLWIN"},
      {"sr", "SRWIN"},  {"bg", "BGWIN"},  {"hu", "HUWIN"}, {"cs", "CSWIN"},
      {"sk", "SKWIN"},  {"nl", "NL850"},  {"fi", "FI850"}, {"sv", "SVWIN"},
  };
  for (const auto& [letters, codepage] : by_language)
    if (language.find(letters) != std::string_view::npos) return codepage;
  return {};
}

void init_code_page() {
  const xb::Value language =
      xb::function_exists("HB_USERLANG") ? xb::call("HB_USERLANG") : xb::Value("");
  const std::string_view codepage = code_page_for_language(language.as_string());
  if (!codepage.empty()) xb::select_codepage(codepage);
}

void init_messages(const xb::Value& language) {
  store(english_texts());
  if (const LanguageTexts* texts = language_texts(language_code(language))) store(*texts);
}

namespace {
void init_messages_export(const xb::Value& language) { init_messages(language); }
}  // namespace

const xb::Exports texts_exports{
    xb::function<init_code_page>("INITCODEPAGE"),
    xb::function<init_messages_export>("INITMESSAGES"),
};

}  // namespace velmora
