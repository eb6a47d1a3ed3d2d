// The Windows registry for applications: the TReg32 class, which opens one key and converts
// values between xBase types and registry data, the one-call functions built on it, and thin
// wrappers of the registry calls.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "xbase/value.hpp"

namespace velmora {

/// The key a number stands for: the predefined roots (HKEY_CURRENT_USER...) as the
/// application writes them, or a handle an open call answered.
HKEY registry_key(const xb::Value& number);

/// ISWOW64: whether this process is a 32-bit one on 64-bit Windows; the registry is then used
/// in its 64-bit view throughout.
bool is_wow64();

/// ISREGISTRYKEY: whether the key can be opened.
bool is_registry_key(const xb::Value& root, std::string_view key);
/// CREATEREGISTRYKEY: whether the key was made or opened.
bool create_registry_key(const xb::Value& root, std::string_view key);
/// GETREGISTRYVALUE: the value as the type letter says (C, N, D or L); NIL when the key or
/// the value cannot be read.
xb::Value get_registry_value(const xb::Value& root, std::string_view key, std::string_view name,
                             std::string_view type);
/// SETREGISTRYVALUE: numbers as REG_DWORD, everything else as text; the key must exist.
bool set_registry_value(const xb::Value& root, std::string_view key, std::string_view name,
                        const xb::Value& value);
/// DELETEREGISTRYVAR and DELETEREGISTRYKEY.
bool delete_registry_value(const xb::Value& root, std::string_view key, std::string_view name);
bool delete_registry_key(const xb::Value& root, std::string_view key);

/// BIN2U: four little-endian bytes as an unsigned number.
double bytes_to_unsigned(std::string_view bytes);

}  // namespace velmora
