#include "core/resource_module.hpp"

#include <array>

#include "core/win32.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

std::array<HMODULE, 256> ring{};
std::size_t ring_index = 0;
HINSTANCE current = nullptr;

LPCSTR resource_id(const xb::Value& v, WORD fallback) {
  if (v.is_string() && !v.as_string().empty()) return v.as_string().data();
  if (v.is_number()) return MAKEINTRESOURCEA(static_cast<WORD>(v.as_int()));
  return MAKEINTRESOURCEA(fallback);
}

struct Found {
  const void* bytes = nullptr;
  DWORD size = 0;
  int error = 0;  // -1 not found, -2 not loaded, -3 not locked
};

Found find_resource(const xb::Value& name, const xb::Value& type, HINSTANCE module) {
  if (!module) module = resource_module();
  const std::string text = name.is_string() ? name.to_std_string() : std::string();
  const LPCSTR id =
      name.is_string() ? text.c_str() : MAKEINTRESOURCEA(static_cast<WORD>(name.as_int()));
  HRSRC info = FindResourceA(module, id, resource_id(type, 10));
  if (!info) return {.error = -1};
  HGLOBAL loaded = LoadResource(module, info);
  if (!loaded) return {.error = -2};
  const void* bytes = LockResource(loaded);
  if (!bytes) return {.error = -3};
  return {bytes, SizeofResource(module, info), 0};
}

}  // namespace

HINSTANCE program_instance() noexcept { return GetModuleHandleA(nullptr); }

HINSTANCE resource_module() noexcept { return current ? current : program_instance(); }

HINSTANCE select_resource_module(const xb::Value& module) {
  if (module.is_string()) {
    ring_index = (ring_index + 1) % ring.size();
    if (HMODULE old = ring[ring_index]) FreeLibrary(old);  // even if it is still current
    ring[ring_index] = LoadLibraryExA(module.to_std_string().c_str(), nullptr, 0);
    current = ring[ring_index];
  } else if (module.is_number()) {
    current = to_handle<HINSTANCE>(module);
  }
  return current;
}

void free_resources() {
  for (std::size_t i = ring.size(); i-- > 0;) {
    if (ring[i]) FreeLibrary(ring[i]);
    ring[i] = nullptr;
  }
  current = nullptr;
}

xb::Value resource_to_string(const xb::Value& name, const xb::Value& type, HINSTANCE module) {
  const Found f = find_resource(name, type, module);
  if (f.error) return "";
  if (f.size == 0) return {};
  return std::string_view(static_cast<const char*>(f.bytes), f.size);
}

namespace {

HINSTANCE get_resources() { return resource_module(); }

int rcdata_to_file(const xb::Value& name, std::string_view file, const xb::Value& type,
                   HINSTANCE module) {
  const Found f = find_resource(name, type, module);
  if (f.error) return f.error;
  const std::string path(file);
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return -4;
  DWORD written = 0;
  const BOOL ok = WriteFile(h, f.bytes, f.size, &written, nullptr);
  CloseHandle(h);
  return ok && written == f.size ? static_cast<int>(written) : -5;
}

}  // namespace

const xb::Exports resource_module_exports{
    xb::function<get_resources>("GETRESOURCES"),
    xb::function<free_resources>("FREERESOURCES"),
    xb::function<rcdata_to_file>("RCDATATOFILE"),
};

}  // namespace velmora
