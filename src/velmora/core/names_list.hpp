// The names list (form, control, font and activation keys to registry numbers) and the named
// globals: two stores whose string keys are upper-cased on every access.
#pragma once

#include <cstdint>
#include <string_view>

#include "xbase/value.hpp"

namespace velmora {

/// The number stored under a key of the names list; 0 when the key is absent.
int names_list_get(std::string_view key) noexcept;
/// A number that changes whenever a key is stored or removed, so that a cache of lookups knows
/// when it is stale.
std::uint64_t names_list_generation() noexcept;
/// Stores a number (or NIL) under a key of the names list.
void names_list_set(std::string_view key, xb::Value number);
/// Removes a key of the names list; nothing when absent.
void names_list_delete(std::string_view key);

/// The names-list key of a form: "_" + form name.
std::string form_key(std::string_view form);
/// The names-list key of a control: "_" + form name + "_" + control name.
std::string control_key(std::string_view form, std::string_view control);

/// A named global; NIL when not set.
xb::Value global_get(std::string_view name);
/// Sets a named global and returns the value it had.
xb::Value global_set(std::string_view name, xb::Value value);

/// Deletes a named global; nothing when it is not set.
void global_delete(std::string_view name);

/// The hashes behind the two stores, as _SETGETNAMESLIST and _SETGETGLOBAL hand them out.
xb::Value names_list_hash();
xb::Value globals_hash();

/// The store object _SETGETGLOBAL() answers: made once from the globals' hash by the maker the
/// keyed-store class registers; the hash itself until a maker is registered.
void set_store_object_maker(xb::Value (*make)(const xb::Value& hash));
xb::Value globals_store_object();

/// The text without any single or double quote (_NOQUOTE).
std::string without_quotes(std::string_view text);

}  // namespace velmora
