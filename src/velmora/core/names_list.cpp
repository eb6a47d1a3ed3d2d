#include "core/names_list.hpp"

#include <string>

#include "xbase/hash.hpp"

namespace velmora {
namespace {

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return u;
}

xb::HashData& make_store(xb::Value& holder) {
  holder = xb::Value::hash();
  xb::HashData& h = *holder.hash_data();
  h.set_case_match(false);
  return h;
}

xb::HashData& names_store() {
  static xb::Value holder;
  static xb::HashData& store = make_store(holder);
  return store;
}

xb::HashData& globals_store() {
  static xb::Value holder;
  static xb::HashData& store = make_store(holder);
  return store;
}

}  // namespace

int names_list_get(std::string_view key) noexcept {
  const xb::Value* v = names_store().get(xb::Value(key));
  return v ? static_cast<int>(v->as_int()) : 0;
}

void names_list_set(std::string_view key, xb::Value number) {
  names_store().set(xb::Value(upper(key)), std::move(number));
}

void names_list_delete(std::string_view key) { names_store().erase(xb::Value(key)); }

std::string form_key(std::string_view form) {
  std::string key = "_";
  key += form;
  return key;
}

std::string control_key(std::string_view form, std::string_view control) {
  std::string key = "_";
  key += form;
  key += '_';
  key += control;
  return key;
}

xb::Value global_get(std::string_view name) {
  const xb::Value* v = globals_store().get(xb::Value(name));
  return v ? *v : xb::Value();
}

xb::Value global_set(std::string_view name, xb::Value value) {
  xb::Value key(upper(name));
  xb::HashData& store = globals_store();
  xb::Value old;
  if (const xb::Value* v = store.get(key)) old = *v;
  store.set(key, std::move(value));
  return old;
}

std::string without_quotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '"' && c != '\'') out += c;
  return out;
}

}  // namespace velmora
