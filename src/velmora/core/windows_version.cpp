/*
 * Turns the system's version numbers into names in two stages. name_windows_version picks the 9x
 * or the NT branch by platform; the NT branch sets a name from the numbers first and lets the
 * workstation, server or registry step refine it or add the edition. Its result then goes into
 * windows_version, which either joins those texts or, for Windows 10 and 11, takes the registry's
 * values instead. Nothing here queries the system, so the same input gives the same answer.
 */
#include "core/windows_version.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace velmora {
namespace {

bool same_text(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
  });
}

void name_9x(const VersionRecord& r, WinVersion& v) {
  // The letter is looked for in the second character, so " B" gives B; a shorter text counts as no
  // letter.
  const char mark = r.service_pack.size() > 1 ? r.service_pack[1] : ' ';
  if (r.major == 4 && r.minor == 0) {
    if (mark == 'B' || mark == 'C') {
      v.name = mark == 'B' ? "Windows 95 B" : "Windows 95 C";
      v.service_pack = "OSR2";
    } else {
      v.name = "Windows 95";
      v.service_pack = "OSR1";
    }
  } else if (r.major == 4 && r.minor == 10) {
    v.name = mark == 'A' ? "Windows 98 A" : "Windows 98";
    v.service_pack = mark == 'A' ? "Second Edition" : "First Edition";
  } else if (r.major == 4 && r.minor == 90) {
    v.name = "Windows ME";
  }
}

void name_workstation(const VersionRecord& r, WinVersion& v) {
  // This test has to come first: Windows 11 also reports 10.0, so build 22631 would otherwise be
  // named Windows 10.
  if (r.major == 10 && r.build >= 22000)  // every Windows 11 build, not only the first
    v.name = "Windows 11 ";
  else if (r.major == 10 && r.minor == 0)
    v.name = "Windows 10 ";
  else if (r.major == 6 && r.minor == 3)
    v.name = "Windows 8.1 ";
  else if (r.major == 6 && r.minor == 2)
    v.name = "Windows 8 ";
  else if (r.major == 6 && r.minor == 1)
    v.name = "Windows 7 ";
  else if (r.major == 6 && r.minor == 0)
    v.name = "Windows Vista ";
  if (r.major == 4)
    v.edition = "Workstation 4.0 ";
  else
    v.edition = r.suite & suite_personal ? "Home Edition " : "Professional ";
}

// Servers, and domain controllers, which are servers too.
void name_server(const VersionRecord& r, WinVersion& v) {
  const auto is = [&](unsigned major, unsigned minor) {
    return r.major == major && r.minor == minor;
  };
  if (is(10, 0)) {
    v.name = "Windows Server 2016 ";
  } else if (is(6, 3)) {
    v.name = "Windows Server 2012 R2 ";
  } else if (is(6, 2)) {
    v.name = "Windows Server 2012 ";
  } else if (is(6, 1)) {
    v.name = "Windows Server 2008 R2 ";
  } else if (is(6, 0)) {
    v.name = "Windows Server 2008 ";
  } else if (is(5, 2)) {
    // The order decides when several bits are set: a suite of 0x0082 has both the datacenter and
    // the enterprise bit and is named Datacenter.
    v.edition = r.suite & suite_datacenter   ? "Datacenter Edition "
                : r.suite & suite_enterprise ? "Enterprise Edition "
                : r.suite & suite_blade      ? "Web Edition "
                                             : "Standard Edition ";
  } else if (is(5, 0)) {
    v.edition = r.suite & suite_datacenter   ? "Datacenter Server "
                : r.suite & suite_enterprise ? "Advanced Server "
                                             : "Server ";
  } else {
    v.edition = r.suite & suite_enterprise ? "Server 4.0, Enterprise Edition " : "Server 4.0 ";
  }
}

void name_from_registry(const VersionRecord& r, WinVersion& v) {
  if (!r.registry_product_type) {
    v.name = "Unknown Operating System";
    return;
  }
  v.name = fmt::format("Windows NT {}.{}", r.major, r.minor);
  const std::string& type = *r.registry_product_type;
  if (same_text(type, "SERVERNT"))
    v.edition = "Advanced Server ";
  else if (same_text(type, "LANMANNT"))
    v.edition = "Server ";
  else if (same_text(type, "WINNT"))
    v.edition = "Workstation ";
}

void name_nt(const VersionRecord& r, WinVersion& v) {
  if (r.major == 5 && r.minor == 2)
    v.name = "Windows Server 2003 family ";
  else if (r.major == 5 && r.minor == 1)
    v.name = "Windows XP ";
  else if (r.major == 5 && r.minor == 0)
    v.name = "Windows 2000 ";
  else if (r.major <= 4)
    v.name = "Windows NT ";
  // The registry's product type is the fallback for a system that gave no extended record, and
  // that step replaces the name set above.
  if (!r.extended)
    name_from_registry(r, v);
  else if (r.product == VersionRecord::Workstation)
    name_workstation(r, v);
  else
    name_server(r, v);
  v.service_pack = r.service_pack;
  // Service Packs 6 and 6a carry the same text, so the hot fix key tells them apart.
  if (r.major == 4 && r.service_pack == "Service Pack 6" && r.hotfix_q246009)
    v.service_pack = "Service Pack 6a";
}

}  // namespace

WinVersion name_windows_version(const VersionRecord& r) {
  WinVersion v;
  if (!r.available) {
    v.name = "Unknown Operating System";
    return v;
  }
  if (r.platform == VersionRecord::Win9x)
    name_9x(r, v);
  else
    name_nt(r, v);
  // The 9x family packs major and minor into the high word, so 0x040A08AE is build 2222.
  v.build = std::to_string(r.build & 0xFFFF);
  return v;
}

WindowsVersion windows_version(const WinVersion& v, bool win10_or_later,
                               const CurrentVersionValues& registry) {
  const bool eleven = v.name.find("11") != std::string::npos;
  if (!win10_or_later && !eleven) return {v.name + v.edition, v.service_pack, "Build " + v.build};
  std::string name = registry.product_name.value_or("");
  // The registry's product name can still say Windows 10 on Windows 11. Searching on from at + 2
  // steps past the text just put in: "Windows 10 Pro" becomes "Windows 11 Pro".
  if (eleven)
    for (auto at = name.find("10"); at != std::string::npos; at = name.find("10", at + 2))
      name.replace(at, 2, "11");
  const std::string version =
      (eleven ? registry.display_version : registry.release_id).value_or("");
  // Build "22631" with revision 3007 gives "22631.3007"; with both missing the text is ".0".
  const std::string build =
      fmt::format("{}.{}", registry.current_build.value_or(""), registry.ubr.value_or(0));
  return {name, version, "Build " + build};
}

}  // namespace velmora
