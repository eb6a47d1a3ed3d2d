#include "core/names_list.hpp"

#include <cstdint>
#include <string>

#include "xbase/hash.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

std::string upper(std::string_view s) { return xb::ascii_upper(s); }

xb::HashData& make_store(xb::Value& holder) {
  holder = xb::Value::hash();
  xb::HashData& h = *holder.hash_data();
  h.set_case_match(false);
  return h;
}

xb::Value& names_holder() {
  static xb::Value holder;
  if (holder.is_nil()) make_store(holder);
  return holder;
}

xb::Value& globals_holder() {
  static xb::Value holder;
  if (holder.is_nil()) make_store(holder);
  return holder;
}

xb::HashData& names_store() { return *names_holder().hash_data(); }
xb::HashData& globals_store() { return *globals_holder().hash_data(); }

xb::Value (*store_object_maker)(const xb::Value& hash) = nullptr;

}  // namespace

namespace {
std::uint64_t generation = 0;
}  // namespace

std::uint64_t names_list_generation() noexcept { return generation; }

int names_list_get(std::string_view key) noexcept {
  const xb::Value* v = names_store().get(xb::Value(key));
  return v ? static_cast<int>(v->as_int()) : 0;
}

void names_list_set(std::string_view key, xb::Value number) {
  ++generation;
  names_store().set(xb::Value(upper(key)), std::move(number));
}

void names_list_delete(std::string_view key) {
  ++generation;
  names_store().erase(xb::Value(key));
}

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

void global_delete(std::string_view name) { globals_store().erase(xb::Value(name)); }

xb::Value names_list_hash() { return names_holder(); }
xb::Value globals_hash() { return globals_holder(); }

void set_store_object_maker(xb::Value (*make)(const xb::Value& hash)) { store_object_maker = make; }

xb::Value globals_store_object() {
  if (!store_object_maker) return globals_holder();
  static xb::Value object = store_object_maker(globals_holder());
  return object;
}

std::string without_quotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '"' && c != '\'') out += c;
  return out;
}

}  // namespace velmora
