#include "settings/registry_keys.hpp"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/win32.hpp"
#include "velmora/message_boxes.hpp"
#include "xbase/class.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// KEY_QUERY_VALUE, KEY_SET_VALUE, KEY_CREATE_SUB_KEY, KEY_ENUMERATE_SUB_KEYS, KEY_NOTIFY,
// KEY_CREATE_LINK; and the mask of the retry on a key that grants no more than reading.
constexpr REGSAM full_access = 63;
constexpr REGSAM read_access = 25;

REGSAM view() { return is_wow64() ? KEY_WOW64_64KEY : 0; }

int status(LSTATUS s) { return s == ERROR_SUCCESS ? 0 : -1; }

xb::Value key_value(HKEY key) { return handle_value(key); }

// --- The key of a TReg32 object ---------------------------------------------------------------

xb::Value& member(const xb::Value& self, std::string_view name) {
  return *xb::instance_variable(self, name);
}

HKEY open_key(HKEY root, const std::string& subkey, REGSAM access, LSTATUS& result) {
  HKEY key = nullptr;
  result = RegOpenKeyExA(root, subkey.c_str(), 0, access | view(), &key);
  return result == ERROR_SUCCESS ? key : nullptr;
}

void show_failure(const xb::Value& show_error, const char* what, int result) {
  if (show_error.is_logical() && !show_error.as_bool()) return;
  msg_stop(xb::Value(std::string(what) + " TReg32 object (" + std::to_string(result) + ")"));
}

xb::Value reg_new(const xb::Value& self, const xb::Value& root, const xb::Value& subkey,
                  const xb::Value& show_error) {
  const std::string path(subkey.as_string());
  LSTATUS result = ERROR_SUCCESS;
  HKEY key = open_key(registry_key(root), path, full_access, result);
  if (!key) key = open_key(registry_key(root), path, read_access, result);
  member(self, "NERROR") = status(result);
  member(self, "LERROR") = key == nullptr;
  if (!key) {
    show_failure(show_error, "Error opening", status(result));
  } else {
    member(self, "CREGKEY") = path;
    member(self, "NHANDLE") = key_value(key);
  }
  return self;
}

xb::Value reg_create(const xb::Value& self, const xb::Value& root, const xb::Value& subkey,
                     const xb::Value& show_error) {
  const std::string path(subkey.as_string());
  HKEY created = nullptr;
  LSTATUS result = RegCreateKeyExA(registry_key(root), path.c_str(), 0, nullptr, 0,
                                   full_access | view(), nullptr, &created, nullptr);
  if (result == ERROR_SUCCESS) {
    RegCloseKey(created);
    // Opened again as New opens, in the same view, without the read-only retry.
    HKEY key = open_key(registry_key(root), path, full_access, result);
    member(self, "NERROR") = status(result);
    member(self, "LERROR") = key == nullptr;
    if (key) {
      member(self, "CREGKEY") = path;
      member(self, "NHANDLE") = key_value(key);
      return self;
    }
  }
  member(self, "NERROR") = status(result);
  member(self, "LERROR") = true;
  show_failure(show_error, "Error creating", status(result));
  return self;
}

bool object_open(const xb::Value& self) { return !member(self, "LERROR").as_bool(); }
HKEY object_key(const xb::Value& self) { return to_handle<HKEY>(member(self, "NHANDLE")); }

// The value's bytes whole, and its type; false when it cannot be read.
bool query_value(HKEY key, const std::string& name, DWORD& type, std::string& data) {
  DWORD size = 0;
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return false;
  for (;;) {
    std::vector<BYTE> buffer(size + 1);
    DWORD got = size;
    const LSTATUS s = RegQueryValueExA(key, name.c_str(), nullptr, &type, buffer.data(), &got);
    if (s == ERROR_MORE_DATA) {  // it grew in between
      size = got;
      continue;
    }
    if (s != ERROR_SUCCESS) return false;
    data.assign(reinterpret_cast<const char*>(buffer.data()), got);
    return true;
  }
}

// Text read back: the terminating NUL the registry keeps is not part of it.
std::string stored_text(std::string data) {
  while (!data.empty() && data.back() == '\0') data.pop_back();
  return data;
}

xb::Value converted(const std::string& data, const xb::Value& sample) {
  if (sample.is_number()) return xb::Value(bytes_to_unsigned(data));
  const std::string text = stored_text(data);
  if (sample.is_date()) return xb::Value(xb::ctod(text));
  if (sample.is_logical()) return xb::Value(xb::ascii_upper(text) == ".T.");
  return xb::Value(text);
}

xb::Value reg_get(const xb::Value& self, const xb::Value& name, const xb::Value& fallback) {
  if (!object_open(self)) return fallback;
  DWORD type = 0;
  std::string data;
  const bool read = query_value(object_key(self), std::string(name.as_string()), type, data);
  member(self, "NERROR") = read ? 0 : -1;
  return read ? converted(data, fallback) : fallback;
}

LSTATUS set_value(HKEY key, const std::string& name, const xb::Value& value) {
  if (value.is_number()) {
    // Cut to the 32 bits a DWORD holds.
    const auto dword = static_cast<DWORD>(static_cast<std::int64_t>(value.as_double()));
    return RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dword),
                          sizeof dword);
  }
  std::string text;
  if (value.is_date()) {
    text = xb::dtoc(value.as_date());
  } else if (value.is_logical()) {
    text = value.as_bool() ? ".T." : ".F.";
  } else {
    text = value.is_string() ? value.to_std_string() : xb::value_to_string(value);
  }
  return RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

void reg_set(const xb::Value& self, const xb::Value& name, const xb::Value& value) {
  if (!object_open(self)) return;
  member(self, "NERROR") = status(set_value(object_key(self), name.to_std_string(), value));
}

void reg_delete(const xb::Value& self, const xb::Value& name) {
  member(self, "NERROR") =
      status(RegDeleteValueA(object_key(self), std::string(name.as_string()).c_str()));
}

void reg_close(const xb::Value& self) {
  if (object_open(self) && object_key(self)) RegCloseKey(object_key(self));
  member(self, "NHANDLE") = 0;
}

const xb::Class& reg_class() {
  static const xb::Class& c = xb::ClassBuilder("TREG32")
                                  .data("CREGKEY", "")
                                  .data("NHANDLE", 0)
                                  .data("NERROR", 0)
                                  .data("LERROR", false)
                                  .method<reg_new>("NEW")
                                  .method<reg_create>("CREATE")
                                  .method<reg_get>("GET")
                                  .method<reg_set>("SET")
                                  .method<reg_delete>("DELETE")
                                  .method<reg_close>("CLOSE")
                                  .build();
  return c;
}

// An object on a key, opened quietly; closed when it goes.
class OpenedKey {
 public:
  OpenedKey(const xb::Value& root, std::string_view key, bool create)
      : object_(reg_class().instantiate()) {
    if (create) {
      reg_create(object_, root, xb::Value(key), false);
    } else {
      reg_new(object_, root, xb::Value(key), false);
    }
  }
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;
  ~OpenedKey() { reg_close(object_); }
  const xb::Value& object() const { return object_; }
  bool open() const { return object_open(object_); }
  int error() const { return static_cast<int>(member(object_, "NERROR").as_int()); }

 private:
  xb::Value object_;
};

}  // namespace

HKEY registry_key(const xb::Value& number) {
  std::int64_t n = number.as_int();
  // The predefined roots are 32-bit values that the system widens with their sign.
  if (n >= 0x80000000LL && n <= 0xFFFFFFFFLL) n = static_cast<std::int32_t>(n);
  return reinterpret_cast<HKEY>(static_cast<std::intptr_t>(n));
}

bool is_wow64() {
  using IsWow64 = BOOL(WINAPI*)(HANDLE, PBOOL);
  HMODULE kernel = GetModuleHandleA("kernel32");
  const auto fn = kernel ? proc_cast<IsWow64>(GetProcAddress(kernel, "IsWow64Process")) : nullptr;
  BOOL wow = FALSE;
  return fn && fn(GetCurrentProcess(), &wow) && wow;
}

double bytes_to_unsigned(std::string_view bytes) {
  std::uint32_t n = 0;
  std::memcpy(&n, bytes.data(), std::min<std::size_t>(bytes.size(), sizeof n));
  return static_cast<double>(n);
}

bool is_registry_key(const xb::Value& root, std::string_view key) {
  return OpenedKey(root, key, false).open();
}

bool create_registry_key(const xb::Value& root, std::string_view key) {
  return OpenedKey(root, key, true).open();
}

xb::Value get_registry_value(const xb::Value& root, std::string_view key, std::string_view name,
                             std::string_view type) {
  const OpenedKey k(root, key, false);
  if (!k.open()) return {};
  const std::string t = xb::ascii_upper(type);
  const xb::Value sample = t == "N"   ? xb::Value(0)
                           : t == "D" ? xb::Value(xb::Date{})
                           : t == "L" ? xb::Value(false)
                                      : xb::Value("");
  const xb::Value value = reg_get(k.object(), xb::Value(name), sample);
  return k.error() == 0 ? value : xb::Value();
}

bool set_registry_value(const xb::Value& root, std::string_view key, std::string_view name,
                        const xb::Value& value) {
  const OpenedKey k(root, key, false);
  if (!k.open()) return false;
  reg_set(k.object(), xb::Value(name), value);
  return k.error() == 0;
}

bool delete_registry_value(const xb::Value& root, std::string_view key, std::string_view name) {
  const OpenedKey k(root, key, false);
  if (!k.open()) return false;
  reg_delete(k.object(), xb::Value(name));
  return k.error() == 0;
}

bool delete_registry_key(const xb::Value& root, std::string_view key) {
  return RegDeleteKeyExA(registry_key(root), std::string(key).c_str(), view(), 0) == ERROR_SUCCESS;
}

namespace {

// --- Thin wrappers, with results by reference -------------------------------------------------

int reg_open_key_export(xb::Args a) {
  HKEY key = nullptr;
  const LSTATUS s = RegOpenKeyExA(registry_key(a[0]), std::string(a[1].as_string()).c_str(), 0,
                                  static_cast<REGSAM>(a[3].as_int()), &key);
  if (s == ERROR_SUCCESS && a.is_reference(4)) a.assign(4, key_value(key));
  return status(s);
}

int reg_create_key_export(xb::Args a) {
  HKEY key = nullptr;
  const LSTATUS s = RegCreateKeyExA(registry_key(a[0]), std::string(a[1].as_string()).c_str(), 0,
                                    nullptr, 0, full_access | view(), nullptr, &key, nullptr);
  if (s == ERROR_SUCCESS && a.is_reference(2)) a.assign(2, key_value(key));
  return status(s);
}

int reg_close_key_export(const xb::Value& key) { return status(RegCloseKey(registry_key(key))); }

int reg_query_value_export(xb::Args a) {
  DWORD type = 0;
  std::string data;
  if (!query_value(registry_key(a[0]), std::string(a[1].as_string()), type, data)) return -1;
  if (a.is_reference(3)) a.assign(3, static_cast<long long>(type));
  if (a.is_reference(4)) a.assign(4, xb::Value(data));
  if (a.is_reference(5)) a.assign(5, static_cast<long long>(data.size()));
  return 0;
}

int reg_set_value_export(xb::Args a) {
  const HKEY key = registry_key(a[0]);
  const std::string name(a[1].as_string());
  const auto type = static_cast<DWORD>(a[3].as_int());
  if (type == REG_DWORD) {
    const auto dword = static_cast<DWORD>(static_cast<std::int64_t>(a[4].as_double()));
    return status(RegSetValueExA(key, name.c_str(), 0, REG_DWORD,
                                 reinterpret_cast<const BYTE*>(&dword), sizeof dword));
  }
  const std::string text(a[4].as_string());
  return status(RegSetValueExA(key, name.c_str(), 0, type,
                               reinterpret_cast<const BYTE*>(text.c_str()),
                               static_cast<DWORD>(text.size() + 1)));
}

int reg_delete_value_export(const xb::Value& key, std::string_view name) {
  return status(RegDeleteValueA(registry_key(key), std::string(name).c_str()));
}

long long reg_delete_key_export(const xb::Value& key, std::string_view subkey) {
  return RegDeleteKeyExA(registry_key(key), std::string(subkey).c_str(), view(), 0);
}

// At most 255 characters a name; the lengths come back without the terminating NUL.
constexpr DWORD name_room = 256;

int reg_enum_key_export(xb::Args a) {
  char name[name_room] = {};
  char class_name[name_room] = {};
  DWORD name_length = name_room;
  DWORD class_length = name_room;
  FILETIME written{};
  const LSTATUS s = RegEnumKeyExA(registry_key(a[0]), static_cast<DWORD>(a[1].as_int()), name,
                                  &name_length, nullptr, class_name, &class_length, &written);
  if (s != ERROR_SUCCESS) return -1;
  if (a.is_reference(2)) a.assign(2, xb::Value(std::string_view(name, name_length)));
  if (a.is_reference(3)) a.assign(3, static_cast<long long>(name_length));
  if (a.is_reference(5)) a.assign(5, xb::Value(std::string_view(class_name, class_length)));
  if (a.is_reference(6)) a.assign(6, static_cast<long long>(class_length));
  return 0;
}

int reg_enum_value_export(xb::Args a) {
  char name[name_room] = {};
  DWORD name_length = name_room;
  DWORD type = 0;
  DWORD data_size = 0;
  const LSTATUS s = RegEnumValueA(registry_key(a[0]), static_cast<DWORD>(a[1].as_int()), name,
                                  &name_length, nullptr, &type, nullptr, &data_size);
  if (s != ERROR_SUCCESS) return -1;
  if (a.is_reference(2)) a.assign(2, xb::Value(std::string_view(name, name_length)));
  if (a.is_reference(3)) a.assign(3, static_cast<long long>(name_length));
  if (a.is_reference(5)) a.assign(5, static_cast<long long>(type));
  if (a.is_reference(7)) a.assign(7, static_cast<long long>(data_size));
  return 0;
}

int reg_connect_registry_export(xb::Args a) {
  HKEY key = nullptr;
  const std::string machine(a[0].as_string());
  const LSTATUS s =
      RegConnectRegistryA(machine.empty() ? nullptr : machine.c_str(), registry_key(a[1]), &key);
  if (s == ERROR_SUCCESS && a.is_reference(2)) a.assign(2, key_value(key));
  return status(s);
}

template <int (*F)(xb::Args)>
xb::Value number_result(xb::Args a) {
  return xb::Value(F(a));
}

xb::Value get_registry_value_export(const xb::Value& root, std::string_view key,
                                    std::string_view name, const xb::Value& type) {
  return get_registry_value(root, key, name, type.is_string() ? type.as_string() : "C");
}

double bin_to_unsigned_export(std::string_view bytes) { return bytes_to_unsigned(bytes); }

}  // namespace

const xb::Exports registry_exports{
    xb::class_function<reg_class>("TREG32"),
    xb::function<is_registry_key>("ISREGISTRYKEY"),
    xb::function<create_registry_key>("CREATEREGISTRYKEY"),
    xb::function<get_registry_value_export>("GETREGISTRYVALUE"),
    xb::function<set_registry_value>("SETREGISTRYVALUE"),
    xb::function<delete_registry_value>("DELETEREGISTRYVAR"),
    xb::function<delete_registry_key>("DELETEREGISTRYKEY"),
    xb::function<bin_to_unsigned_export>("BIN2U"),
    xb::function<is_wow64>("ISWOW64"),
    xb::raw("REGOPENKEYEXA", number_result<reg_open_key_export>),
    xb::raw("REGCREATEKEY", number_result<reg_create_key_export>),
    xb::function<reg_close_key_export>("REGCLOSEKEY"),
    xb::raw("REGQUERYVALUEEXA", number_result<reg_query_value_export>),
    xb::raw("REGSETVALUEEXA", number_result<reg_set_value_export>),
    xb::function<reg_delete_value_export>("REGDELETEVALUEA"),
    xb::function<reg_delete_key_export>("REGDELETEKEY"),
    xb::raw("REGENUMKEYEXA", number_result<reg_enum_key_export>),
    xb::raw("REGENUMVALUEA", number_result<reg_enum_value_export>),
    xb::raw("REGCONNECTREGISTRY", number_result<reg_connect_registry_export>),
};

}  // namespace velmora
