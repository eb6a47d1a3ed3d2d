#include "printing/print_state.hpp"

#include "core/registry.hpp"
#include "printing/print_texts.hpp"
#include "xbase/exports.hpp"
#include "xbase/memvar.hpp"
#include "xbase/set.hpp"

namespace velmora {
namespace {

constexpr const char* state_name = "_QVL_VOSPRA";
constexpr std::size_t state_size = 27;

std::string language_code() {
  if (registry_installed() && slot(Slot::lang_override).as_string() == "FI") return "FI";
  std::string code(xb::set_value(xb::SetId::Language).as_string().substr(0, 2));
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return code;
}

std::optional<xb::Array> state_array() {
  if (!xb::memvar_exists(state_name)) return std::nullopt;
  auto a = xb::Array::of(xb::memvar_get(state_name));
  if (a && a->size() >= state_size) return a;
  return std::nullopt;
}

}  // namespace

bool PrintState::exists() noexcept {
  try {
    return state_array().has_value();
  } catch (...) {
    return false;
  }
}

PrintState PrintState::current() {
  if (auto a = state_array()) return PrintState(*a);
  init_print_state();
  return PrintState(*state_array());
}

std::string PrintState::text(int n) const {
  const auto texts = xb::Array::of(messages());
  if (!texts || n < 1 || static_cast<std::size_t>(n) > texts->size()) return {};
  return texts->item(static_cast<std::size_t>(n)).to_std_string();
}

std::string PrintState::job_prefix() const { return job_file_prefix().to_std_string(); }

long long PrintState::number_or(const xb::Value& v, long long fallback) noexcept {
  return v.is_number() ? v.as_int() : fallback;
}

void init_print_state() {
  xb::Array state(state_size);
  state[0] = "";
  state[23] = false;
  state[24] = false;
  state[25] = 0;
  xb::Array texts;
  for (const std::string& t : print_texts_for(language_code())) texts.push_back(t);
  state[21] = texts;
  xb::declare_public(state_name);
  xb::memvar_set(state_name, state);
}

std::string print_job_name(const xb::Value& name) {
  return name.is_string() ? name.to_std_string() : std::string("QVLPrintSys");
}

namespace {
xb::Value job_name_export(const xb::Value& name) {
  // A name of any other kind comes back as it was given.
  return name.is_nil() ? xb::Value("QVLPrintSys") : name;
}
}  // namespace

const xb::Exports print_state_exports{
    xb::function<init_print_state>("_QVL_PRINTER_INITUSERMESSAGES"),
    xb::function<job_name_export>("_QVL_PRINTER_SETJOBNAME"),
};

}  // namespace velmora
