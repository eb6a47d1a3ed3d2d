// Naming the Windows version from the system's version record: a pure function, so that every
// branch (the 9x family, NT 4, servers, controllers) can be checked without running on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

/// What the system reports, as the version queries and the registry give it.
struct VersionRecord {
  bool available = true;  // false when neither version query answered
  bool extended = true;   // the extended record (product type, suite) was given
  enum Platform { Win9x = 1, NT = 2 } platform = NT;
  unsigned major = 0, minor = 0;
  std::uint32_t build = 0;
  std::string service_pack;  // the service-pack text
  enum Product { Workstation = 1, DomainController = 2, Server = 3 } product = Workstation;
  std::uint32_t suite = 0;  // VER_SUITE_* bits
  /// Without the extended record: the "ProductType" value of the product options key, none
  /// when it could not be read.
  std::optional<std::string> registry_product_type;
  /// NT 4 with Service Pack 6: whether the Q246009 hot fix key exists.
  bool hotfix_q246009 = false;
};

constexpr std::uint32_t suite_enterprise = 0x0002, suite_datacenter = 0x0080,
                        suite_personal = 0x0200, suite_blade = 0x0400;

/// WINVERSION: {name, service pack or release text, build, edition}.
struct WinVersion {
  std::string name, service_pack, build, edition;
};
WinVersion name_windows_version(const VersionRecord& r);

/// The values of "SOFTWARE\Microsoft\Windows NT\CurrentVersion" that WINDOWSVERSION reads;
/// missing ones stay empty.
struct CurrentVersionValues {
  std::optional<std::string> product_name, display_version, release_id, current_build;
  std::optional<std::int64_t> ubr;
};

/// WINDOWSVERSION: {name and edition, version or service pack, "Build " + build}. Windows 10
/// and 11 (`win10_or_later`, or an "11" in the name) take the registry's texts, where a missing
/// value reads as "" or 0.
struct WindowsVersion {
  std::string name, version, build;
};
WindowsVersion windows_version(const WinVersion& v, bool win10_or_later,
                               const CurrentVersionValues& registry);

}  // namespace velmora
