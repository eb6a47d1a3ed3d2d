// Version naming by tables of version records, every family included.
#include "core/windows_version.hpp"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using R = VersionRecord;

// Product and suite default to a plain workstation, so a row states them just where they matter.
// Designated initializers must follow the order in which VersionRecord declares its fields.
VersionRecord nt(unsigned major, unsigned minor, std::uint32_t build,
                 R::Product product = R::Workstation, std::uint32_t suite = 0) {
  return {.major = major, .minor = minor, .build = build, .product = product, .suite = suite};
}

TEST(WindowsVersion, NamesAndEditions) {
  // The names and editions of these rows end in a space because windows_version joins them as they
  // are: "Windows 7 " and "Professional " become "Windows 7 Professional ".
  struct Case {
    VersionRecord record;
    std::string_view name, edition;
  };
  R nt4 = nt(4, 0, 1381);
  R nt4_server = nt(4, 0, 1381, R::Server, suite_enterprise);
  R home_xp = nt(5, 1, 2600, R::Workstation, suite_personal);
  // Windows 10 and 11 share version 10.0 and differ by build: 19045 is named 10, while 22000 and
  // 22631 are named 11. Servers do not follow that split, as 17763 and 20348 both come out as
  // "Windows Server 2016 ". For 5.2 and 5.0 servers the suite bits pick the edition, with a
  // standard name when none is set.
  const Case cases[] = {
      {nt(10, 0, 22000), "Windows 11 ", "Professional "},
      {nt(10, 0, 22631), "Windows 11 ", "Professional "},  // not only the first build
      {nt(10, 0, 19045), "Windows 10 ", "Professional "},
      {nt(6, 3, 9600), "Windows 8.1 ", "Professional "},
      {nt(6, 2, 9200), "Windows 8 ", "Professional "},
      {nt(6, 1, 7601), "Windows 7 ", "Professional "},
      {nt(6, 0, 6002), "Windows Vista ", "Professional "},
      {home_xp, "Windows XP ", "Home Edition "},
      {nt(5, 0, 2195), "Windows 2000 ", "Professional "},
      {nt4, "Windows NT ", "Workstation 4.0 "},
      {nt(10, 0, 17763, R::Server), "Windows Server 2016 ", ""},
      {nt(6, 3, 9600, R::Server), "Windows Server 2012 R2 ", ""},
      {nt(6, 2, 9200, R::Server), "Windows Server 2012 ", ""},
      {nt(6, 1, 7601, R::Server), "Windows Server 2008 R2 ", ""},
      {nt(6, 0, 6001, R::Server), "Windows Server 2008 ", ""},
      {nt(5, 2, 3790, R::Server, suite_datacenter), "Windows Server 2003 family ",
       "Datacenter Edition "},
      {nt(5, 2, 3790, R::Server, suite_enterprise), "Windows Server 2003 family ",
       "Enterprise Edition "},
      {nt(5, 2, 3790, R::Server, suite_blade), "Windows Server 2003 family ", "Web Edition "},
      {nt(5, 2, 3790, R::Server), "Windows Server 2003 family ", "Standard Edition "},
      {nt(5, 0, 2195, R::Server, suite_datacenter), "Windows 2000 ", "Datacenter Server "},
      {nt(5, 0, 2195, R::Server, suite_enterprise), "Windows 2000 ", "Advanced Server "},
      {nt(5, 0, 2195, R::Server), "Windows 2000 ", "Server "},
      {nt4_server, "Windows NT ", "Server 4.0, Enterprise Edition "},
      {nt(4, 0, 1381, R::Server), "Windows NT ", "Server 4.0 "},
      // Domain controllers are named as the servers they are.
      {nt(10, 0, 20348, R::DomainController), "Windows Server 2016 ", ""},
      {nt(6, 1, 7601, R::DomainController), "Windows Server 2008 R2 ", ""},
      {nt(5, 2, 3790, R::DomainController), "Windows Server 2003 family ", "Standard Edition "},
  };
  for (const Case& c : cases) {
    const WinVersion v = name_windows_version(c.record);
    // The version and build are printed with a failure, since several rows expect the same name
    // and it alone would not tell which row failed.
    EXPECT_EQ(v.name, c.name) << c.record.major << "." << c.record.minor << " " << c.record.build;
    EXPECT_EQ(v.edition, c.edition) << c.name;
    EXPECT_EQ(v.build, std::to_string(c.record.build)) << c.name;
  }
}

TEST(WindowsVersion, NineFamilyServicePacksAndOldRecords) {
  struct Case {
    VersionRecord record;
    std::string_view name, service_pack;
  };
  // The build carries the version in its high half, as Windows 9x reports it: 0x04000000 | 1111 is
  // 0x04000457, and the low 16 bits give back 1111. The service pack text holds the release letter
  // with a space before it.
  auto w9x = [](unsigned minor, std::string sp) {
    return R{.platform = R::Win9x,
             .major = 4,
             .minor = minor,
             .build = 0x04000000u | 1111u,
             .service_pack = std::move(sp)};
  };
  R nt4_sp6 = nt(4, 0, 1381);
  nt4_sp6.service_pack = "Service Pack 6";
  nt4_sp6.hotfix_q246009 = true;
  // The two records differ in the hotfix flag alone, so the "6a" can come from nothing else; the
  // service pack text is "Service Pack 6" in both.
  R nt4_sp6_plain = nt4_sp6;
  nt4_sp6_plain.hotfix_q246009 = false;
  // A record that is not extended takes its product from the registry's type text. With no such
  // text the system stays unknown, even though version 4.0 is filled in.
  auto old_nt = [](std::optional<std::string> type) {
    return R{.extended = false,
             .major = 4,
             .minor = 0,
             .build = 1381,
             .registry_product_type = std::move(type)};
  };
  // On 9x the letter goes into the name and the service pack field takes the release: " B" under
  // 4.0 gives "Windows 95 B" and "OSR2", " A" under 4.10 gives "Windows 98 A" and "Second
  // Edition". Unlike the extended NT names, these end without a space.
  const Case cases[] = {
      {w9x(0, " B"), "Windows 95 B", "OSR2"},
      {w9x(0, " C"), "Windows 95 C", "OSR2"},
      {w9x(0, ""), "Windows 95", "OSR1"},
      {w9x(10, " A"), "Windows 98 A", "Second Edition"},
      {w9x(10, ""), "Windows 98", "First Edition"},
      {w9x(90, ""), "Windows ME", ""},
      {nt4_sp6, "Windows NT ", "Service Pack 6a"},
      {nt4_sp6_plain, "Windows NT ", "Service Pack 6"},
      {old_nt("WinNT"), "Windows NT 4.0", ""},
      {old_nt(std::nullopt), "Unknown Operating System", ""},
      {R{.available = false}, "Unknown Operating System", ""},
  };
  for (const Case& c : cases) {
    const WinVersion v = name_windows_version(c.record);
    EXPECT_EQ(v.name, c.name);
    EXPECT_EQ(v.service_pack, c.service_pack) << c.name;
  }
  EXPECT_EQ(name_windows_version(w9x(10, "")).build, "1111");  // the low 16 bits
  // The type text decides the edition of an old NT. Its case does not count for the workstation:
  // "WINNT" here and "WinNT" in the table are both recognised.
  EXPECT_EQ(name_windows_version(old_nt("lanmannt")).edition, "Server ");
  EXPECT_EQ(name_windows_version(old_nt("SERVERNT")).edition, "Advanced Server ");
  EXPECT_EQ(name_windows_version(old_nt("WINNT")).edition, "Workstation ");
  EXPECT_EQ(name_windows_version(R{.available = false}).build, "");
}

TEST(WindowsVersion, TenAndElevenTakeTheRegistrysTextsMissingOnesEmpty) {
  // One set of registry values serves several calls, so differences between the results come from
  // the version record and the flag.
  const CurrentVersionValues full{.product_name = "Windows 10 Pro",
                                  .display_version = "23H2",
                                  .release_id = "2009",
                                  .current_build = "22631",
                                  .ubr = 3007};
  // The registry's product name says 10 even here; the record's build 22631 turns it into "Windows
  // 11 Pro". The build text joins current_build and ubr with a dot: 22631 and 3007 give "Build
  // 22631.3007".
  WindowsVersion w = windows_version(name_windows_version(nt(10, 0, 22631)), true, full);
  EXPECT_EQ(w.name, "Windows 11 Pro");
  EXPECT_EQ(w.version, "23H2");
  EXPECT_EQ(w.build, "Build 22631.3007");
  // With the same registry values, Windows 10 takes its version from release_id, "2009", where
  // Windows 11 took display_version, "23H2".
  w = windows_version(name_windows_version(nt(10, 0, 19045)), true, full);
  EXPECT_EQ(w.name, "Windows 10 Pro");
  EXPECT_EQ(w.version, "2009");
  // Nothing falls back to the record when the registry values are missing: its 19045 does not
  // appear, and the build text is left with the dot and a ubr of 0.
  w = windows_version(name_windows_version(nt(10, 0, 19045)), true, {});
  EXPECT_EQ(w.name, "");
  EXPECT_EQ(w.version, "");
  EXPECT_EQ(w.build, "Build .0");
  R seven = nt(6, 1, 7601);
  seven.service_pack = "Service Pack 1";
  // With the flag false the registry values are ignored although they are passed. The name is
  // joined from name and edition, the service pack stands in as the version, and the build is the
  // record's own 7601.
  w = windows_version(name_windows_version(seven), false, full);
  EXPECT_EQ(w.name, "Windows 7 Professional ");
  EXPECT_EQ(w.version, "Service Pack 1");
  EXPECT_EQ(w.build, "Build 7601");
}

}  // namespace
}  // namespace velmora
