// Typed values that refuse an assignment of another type, any value as display text, and the
// entry points of the find and replace dialogs.
#include "controlcore/typed_values.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "controlcore/control_access.hpp"
#include "core/names_list.hpp"
#include "core/registry.hpp"
#include "xbase/block.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/object.hpp"
#include "xbase/text.hpp"

namespace velmora {

std::string display_text(const xb::Value& v) {
  switch (v.type()) {
    case xb::Type::String: return v.to_std_string();
    case xb::Type::Date: return xb::dtoc(v.as_date());
    case xb::Type::Timestamp: {
      const xb::Timestamp t = v.as_timestamp();
      if (t.julian != 0) return xb::ttoc(t);
      // A time without a date: only the time.
      std::string text = xb::ttoc(t, " ");
      return text.substr(std::min(text.find_first_not_of(' '), text.size()));
    }
    case xb::Type::Logical: return v.as_bool() ? "T" : "F";
    case xb::Type::Number: return xb::number_to_string(v);
    case xb::Type::Block: return "{|| ... }";
    case xb::Type::Array: return "{ ... }";
    case xb::Type::Object: return std::string(xb::class_name(v));
    case xb::Type::Hash: return "{=>}";
    case xb::Type::Pointer: {
      char text[32];
      std::snprintf(
          text, sizeof text, "0x%llX",
          static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(v.as_pointer())));
      return text;
    }
    default: return "";
  }
}

std::string short_number_text(double n) {
  if (!std::isfinite(n)) return xb::number_to_string(xb::Value(n));
  std::string sign;
  if (n < 0) {
    sign = "-";
    n = -n;
  }
  // Rounded to the 13 decimals shown first, so that 1.99999999999999 reads "2", not "1.".
  double whole = std::floor(n);
  double fraction = std::round((n - whole) * 1e13) / 1e13;
  if (fraction >= 1.0) {
    whole += 1.0;
    fraction = 0.0;
  }
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", whole);
  std::string text = sign + digits;
  if (fraction > 0.0) {
    std::snprintf(digits, sizeof digits, "%.13f", fraction);  // "0.xxxxxxxxxxxxx"
    std::string decimals(digits + 2);
    decimals.erase(decimals.find_last_not_of('0') + 1);
    if (!decimals.empty()) text += "." + decimals;
  }
  return text;
}

namespace {

xb::Value is_typed(const xb::Value& old_value, const xb::Value& new_value) {
  typed_ok(old_value, new_value);
  return new_value;
}

std::string cvaltochar(const xb::Value& v) { return display_text(v); }
std::string cnumtochar(double n) { return short_number_text(n); }
std::string no_quote(std::string_view text) { return without_quotes(text); }

// One find or replace dialog at a time: an open one is released before another opens.
void close_open_find_dialog() {
  if (xb::function_exists("FINDREPLACEDLGISRELEASE") &&
      !xb::call("FINDREPLACEDLGISRELEASE", xb::Args{}).as_bool())
    call_family("FINDREPLACEDLGRELEASE", true);
}

xb::Value empty_action() {
  return xb::Block([] { return xb::Value{}; });
}

xb::Value find_text_dialog(xb::Args a) {
  close_open_find_dialog();
  slot(Slot::find_replace_action) = a[0].is_block() ? a[0] : empty_action();
  const xb::Value down = a[5].is_logical() ? a[5] : xb::Value(true);
  const xb::Value match_case = a[6].is_logical() ? a[6] : xb::Value(false);
  const xb::Value whole_word = a[7].is_logical() ? a[7] : xb::Value(false);
  // (owner, no up/down, no match case, no whole word, down, match case, whole word, find,
  // replace, replace mode, title)
  return call_family("FINDREPLACEDLG", xb::Value{}, a[2], a[3], a[4], down, match_case, whole_word,
                     a[1], xb::Value{}, false, a[8]);
}

xb::Value replace_text_dialog(xb::Args a) {
  close_open_find_dialog();
  slot(Slot::find_replace_action) = a[0].is_block() ? a[0] : empty_action();
  const xb::Value match_case = a[5].is_logical() ? a[5] : xb::Value(false);
  const xb::Value whole_word = a[6].is_logical() ? a[6] : xb::Value(false);
  return call_family("FINDREPLACEDLG", xb::Value{}, xb::Value{}, a[3], a[4], xb::Value{},
                     match_case, whole_word, a[1], a[2], true, a[7]);
}

}  // namespace

const xb::Exports typed_value_exports{
    xb::function<is_typed>("_ISTYPED"),       xb::function<cvaltochar>("CVALTOCHAR"),
    xb::function<cnumtochar>("CNUMTOCHAR"),   xb::function<no_quote>("_NOQUOTE"),
    xb::raw("FINDTEXTDLG", find_text_dialog), xb::raw("REPLACETEXTDLG", replace_text_dialog),
};

}  // namespace velmora
