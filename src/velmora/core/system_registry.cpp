#include "core/system_registry.hpp"

namespace velmora {

std::optional<std::string> registry_text(HKEY root, const char* key, const char* value) {
  DWORD size = 0;
  if (RegGetValueA(root, key, value, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  std::string text(size, '\0');
  if (RegGetValueA(root, key, value, RRF_RT_REG_SZ, nullptr, text.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  text.resize(size > 0 ? size - 1 : 0);
  return text;
}

std::optional<std::int64_t> registry_number(HKEY root, const char* key, const char* value) {
  DWORD number = 0;
  DWORD size = sizeof number;
  if (RegGetValueA(root, key, value, RRF_RT_REG_DWORD, nullptr, &number, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return number;
}

bool registry_key_exists(HKEY root, const char* key) {
  HKEY k = nullptr;
  if (RegOpenKeyExA(root, key, 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  RegCloseKey(k);
  return true;
}

}  // namespace velmora
