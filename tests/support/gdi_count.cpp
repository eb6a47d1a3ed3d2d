// Counting this process's GDI objects, for leak checks.
#include <windows.h>

#include <winternl.h>

#include <cstdint>
#include <stdexcept>

#include "velmora/test/support.hpp"

namespace velmora::test {
namespace {

// An entry of the GDI handle table that the system maps into each process. On 64-bit Windows the
// entries have this 64-bit layout in both widths.
struct GdiHandleEntry {
  std::uint64_t kernel_object;
  std::uint16_t process_id;
  std::uint16_t count;
  std::uint16_t unique;
  std::uint8_t type;
  std::uint8_t flags;
  std::uint64_t user_object;
};
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr int gdi_table_entries = 0x10000;

const GdiHandleEntry* gdi_handle_table() {
  PROCESS_BASIC_INFORMATION process{};
  if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process,
                                sizeof process, nullptr) != 0) {
    return nullptr;
  }
  const auto* environment = reinterpret_cast<const unsigned char*>(process.PebBaseAddress);
  // The table's address in the process environment block (GdiSharedHandleTable).
  constexpr std::size_t offset = sizeof(void*) == 8 ? 0xF8 : 0x94;
  return *reinterpret_cast<const GdiHandleEntry* const*>(environment + offset);
}

// Entries in use that belong to this process, or to none (stock objects): the count moves only
// with this process's objects.
int count_in_table(const GdiHandleEntry* table) {
  const auto self = static_cast<std::uint16_t>(GetCurrentProcessId());
  int count = 0;
  for (int i = 0; i < gdi_table_entries; ++i) {
    const GdiHandleEntry& entry = table[i];
    if (entry.type != 0 && (entry.process_id == self || entry.process_id == 0)) ++count;
  }
  return count;
}

int count_by_system() {
  return static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
}

// Whether GetGuiResources counts at all: it must see a brush that is made for the question.
bool system_counts() {
  const int before = count_by_system();
  HBRUSH probe = CreateSolidBrush(RGB(1, 2, 3));
  const int with_probe = count_by_system();
  DeleteObject(probe);
  return with_probe > before;
}

}  // namespace

bool counts_gdi_objects() {
  static const bool counts = gdi_handle_table() != nullptr || system_counts();
  return counts;
}

int gdi_object_count() {
  if (const GdiHandleEntry* table = gdi_handle_table()) return count_in_table(table);
  static const bool counts = system_counts();
  if (!counts) throw std::runtime_error("this system gives no count of GDI objects");
  return count_by_system();
}

}  // namespace velmora::test
