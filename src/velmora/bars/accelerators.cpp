// Accelerator tables as xBase sees them: pointer values, and {fVirt, key, cmd} arrays.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "windows/message_loop.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// A number is taken as the handle value itself. Anything else, nil included, gives null, which the
// callers treat as "no table".
HACCEL table_of(const xb::Value& v) {
  if (v.is_pointer()) return static_cast<HACCEL>(v.as_pointer());
  return v.is_number() ? to_handle<HACCEL>(v) : nullptr;
}

xb::Value table_value(HACCEL table) { return xb::Value::pointer(table); }

std::vector<ACCEL> entries_of(HACCEL table) {
  if (!table) return {};
  // With a null destination the call copies nothing and returns the number of entries, which sizes
  // the vector for the second call.
  std::vector<ACCEL> entries(static_cast<std::size_t>(CopyAcceleratorTableA(table, nullptr, 0)));
  if (!entries.empty())
    CopyAcceleratorTableA(table, entries.data(), static_cast<int>(entries.size()));
  return entries;
}

void set_accelerator(HWND window, const xb::Value& table) {
  if (window && table_of(table)) set_loop_accelerator(window, table_of(table));
}

xb::Value accelerator_table_to_array(const xb::Value& table) {
  xb::Array list;
  for (const ACCEL& a : entries_of(table_of(table)))
    list.push_back(xb::Value::array(
        {static_cast<int>(a.fVirt), static_cast<int>(a.key), static_cast<int>(a.cmd)}));
  return list;
}

// An element that is not {fVirt, key, cmd} keeps its place as an empty entry.
xb::Value array_to_accelerator_table(const xb::Value& list) {
  auto items = xb::Array::of(list);
  if (!items || items->size() == 0) return table_value(nullptr);
  std::vector<ACCEL> entries(items->size());
  // The vector starts zeroed, so a skipped element leaves {0, 0, 0} and later entries keep their
  // index: a bad second element of three still gives a table of three.
  for (std::size_t i = 0; i < items->size(); ++i) {
    auto entry = xb::Array::of((*items)[i]);
    if (!entry || entry->size() != 3) continue;
    entries[i].fVirt = static_cast<BYTE>((*entry)[0].as_int());
    entries[i].key = static_cast<WORD>((*entry)[1].as_int());
    entries[i].cmd = static_cast<WORD>((*entry)[2].as_int());
  }
  return table_value(CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size())));
}

// The buffer handed to xBase: a count and the entries, freed by CREATEACCELERATORTABLE.
struct AcceleratorBuffer {
  std::vector<ACCEL> entries;
};

// Returns the number of entries. For an empty or missing table it returns 0 and leaves the
// caller's variable as it was, so there is then no buffer to hand back.
int copy_accelerator_table(const xb::Value& table, xb::Ref buffer) {
  std::vector<ACCEL> entries = entries_of(table_of(table));
  const auto count = static_cast<int>(entries.size());
  if (count == 0) return 0;
  buffer.set(xb::Value::pointer(new AcceleratorBuffer{std::move(entries)}));
  return count;
}

xb::Value create_accelerator_table(const xb::Value& buffer, int count) {
  auto* b = static_cast<AcceleratorBuffer*>(buffer.is_pointer() ? buffer.as_pointer() : nullptr);
  if (!b) return table_value(nullptr);
  // Ownership is taken before the count is looked at, so the buffer is freed even when no table
  // comes out of it. The xBase pointer is spent after this call and must not be passed again.
  const std::unique_ptr<AcceleratorBuffer> owned(b);
  // The count comes from xBase and may exceed what was copied: 10 asked of a buffer of 4 makes a
  // table of 4. Zero or less gives a null table.
  const int n = std::min(count, static_cast<int>(b->entries.size()));
  return table_value(n > 0 ? CreateAcceleratorTableA(b->entries.data(), n) : nullptr);
}

bool destroy_accelerator_table(const xb::Value& table) {
  return DestroyAcceleratorTable(table_of(table)) != 0;
}

// A numeric name is a resource id, cut to its low 16 bits, and any other value is used as a
// resource name. An instance that is not a number means the module from resource_module().
xb::Value load_accelerators(const xb::Value& instance, const xb::Value& name) {
  const HINSTANCE module =
      instance.is_number() ? to_handle<HINSTANCE>(instance) : resource_module();
  if (name.is_number())
    return table_value(
        LoadAcceleratorsA(module, MAKEINTRESOURCEA(static_cast<WORD>(name.as_int()))));
  const std::string text = name.to_std_string();
  if (text.empty()) return table_value(nullptr);
  return table_value(LoadAcceleratorsA(module, text.c_str()));
}

}  // namespace

const xb::Exports accelerator_exports{
    xb::function<set_accelerator>("SETACCELERATOR"),
    xb::function<accelerator_table_to_array>("ACCELERATORTABLE2ARRAY"),
    xb::function<array_to_accelerator_table>("ARRAY2ACCELERATORTABLE"),
    xb::function<copy_accelerator_table>("COPYACCELERATORTABLE"),
    xb::function<create_accelerator_table>("CREATEACCELERATORTABLE"),
    xb::function<destroy_accelerator_table>("DESTROYACCELERATORTABLE"),
    xb::function<load_accelerators>("LOADACCELERATORS"),
};

}  // namespace velmora
