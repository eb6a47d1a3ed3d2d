// Reading values of the Windows registry: text and numbers, none when missing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

std::optional<std::string> registry_text(HKEY root, const char* key, const char* value);
std::optional<std::int64_t> registry_number(HKEY root, const char* key, const char* value);
bool registry_key_exists(HKEY root, const char* key);

}  // namespace velmora
