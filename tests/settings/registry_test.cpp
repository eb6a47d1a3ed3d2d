// The registry under Wine, each test on a key of its own under HKEY_CURRENT_USER, removed after:
// TReg32 by message, the one-call functions, the read-only retry and the thin wrappers.
#include <windows.h>

#include <aclapi.h>
#include <gtest/gtest.h>

#include <string>

#include "core/startup.hpp"
#include "core/win32.hpp"
#include "forms_fixture.hpp"
#include "xbase/array.hpp"
#include "xbase/dates.hpp"
#include "xbase/object.hpp"
#include "xbase/set.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// HKEY_CURRENT_USER as an application writes it.
const xb::Value current_user(0x80000001LL);

// Each test works on a key path built from its own name, so tests do not meet in the registry.
// SetUp and TearDown both ask for its removal, and the tests count on starting without the key.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    // The date is stored as text (REG_SZ), so with a two-digit year the century would have to be
    // guessed when it is read back.
    xb::set_century(true);  // dates are kept in the date format
    key_ = std::string("Software\\VelmoraTests\\") +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // This clears what an interrupted run may have left. The result is ignored because the key is
    // normally absent.
    RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str());
  }
  void TearDown() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str());
    // RegDeleteKeyA refuses a key that still has subkeys, so the shared parent disappears only
    // once it is empty; the refusal is ignored.
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\VelmoraTests");
  }

  // Asks Windows directly instead of going through the toolkit, so a test sees how the value is
  // really stored. Null data pointers request the type alone, and type starts as 0 (REG_NONE),
  // which matches neither type the test expects.
  DWORD raw_type(const char* name) const {
    DWORD type = 0;
    RegGetValueA(HKEY_CURRENT_USER, key_.c_str(), name, RRF_RT_ANY, &type, nullptr, nullptr);
    return type;
  }

  std::string key_;
};

// The text of the message box the call shows, closed with Enter; "" when none showed.
std::string box_text_of(const std::function<void()>& call) {
  std::string text;
  // "#32770" is the window class of dialogs, message boxes included. The box is looked up anew at
  // each use because it does not exist until the call opens it.
  auto box = [] { return FindWindowA("#32770", nullptr); };
  // The script has to be in place before call() runs, since a message box holds its caller until
  // it is closed. Waiting for the foreground as well makes sure that Enter reaches the box.
  const Script script({{[&] { return box() && GetForegroundWindow() == box(); },
                        [&] {
                          // The text is read before Enter is sent, because closing the box
                          // destroys the control that holds it.
                          text = test::window_text(GetDlgItem(box(), 0xFFFF));
                          send_keys({VK_RETURN});
                        }}},
                      std::chrono::seconds(2));
  call();
  return text;
}

TEST_F(Registry, AnObjectWritesEachTypeAndReadsItBack) {
  const xb::Value date(xb::make_date(2024, 1, 31));
  // CREATE makes the missing key; NEW, used in later tests, only opens one and reports an error
  // when it is absent.
  const xb::Value reg = xb::send(xb::call("TREG32"), "CREATE", current_user, key_);
  ASSERT_FALSE(xb::send(reg, "LERROR").as_bool());
  EXPECT_EQ(xb::send(reg, "CREGKEY").as_string(), key_);
  xb::send(reg, "SET", "Count", 256);
  xb::send(reg, "SET", "Minus", -1);  // cut to the 32 bits of a DWORD
  xb::send(reg, "SET", "When", date);
  xb::send(reg, "SET", "On", true);
  xb::send(reg, "SET", "Name", "text");
  EXPECT_EQ(xb::send(reg, "NERROR").as_int(), 0);
  EXPECT_EQ(raw_type("Count"), static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(raw_type("When"), static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(xb::send(reg, "GET", "Count", 0).as_double(), 256);
  // The 32 bits of -1 are 0xFFFFFFFF and are read back unsigned, hence 4294967295. That does not
  // fit a 32-bit int, so the comparison uses doubles.
  EXPECT_EQ(xb::send(reg, "GET", "Minus", 0).as_double(), 4294967295.0);
  // The stored type REG_SZ cannot tell a date from other text; the default passed here is an empty
  // date, and a date comes back.
  EXPECT_EQ(xb::send(reg, "GET", "When", xb::Value(xb::Date{})).as_date(), date.as_date());
  EXPECT_TRUE(xb::send(reg, "GET", "On", false).as_bool());
  EXPECT_EQ(xb::send(reg, "GET", "Name", "").as_string(), "text");  // no NUL kept
  // A missing value leaves the default, and says so.
  EXPECT_EQ(xb::send(reg, "GET", "Missing", "dflt").as_string(), "dflt");
  EXPECT_EQ(xb::send(reg, "NERROR").as_int(), -1);
  xb::send(reg, "DELETE", "Name");
  // A successful DELETE puts NERROR back to 0 after the failed GET, so the number describes the
  // latest operation and has to be checked right after it.
  EXPECT_EQ(xb::send(reg, "NERROR").as_int(), 0);
  EXPECT_EQ(xb::send(reg, "GET", "Name", "gone").as_string(), "gone");
  xb::send(reg, "CLOSE");
}

TEST_F(Registry, OneCallFunctions) {
  // While the key is absent, checking and writing answer .F. and reading answers NIL.
  EXPECT_FALSE(xb::call("ISREGISTRYKEY", current_user, key_).as_bool());
  EXPECT_FALSE(xb::call("SETREGISTRYVALUE", current_user, key_, "x", 1).as_bool());
  EXPECT_TRUE(xb::call("GETREGISTRYVALUE", current_user, key_, "x", "N").is_nil());
  ASSERT_TRUE(xb::call("CREATEREGISTRYKEY", current_user, key_).as_bool());
  EXPECT_TRUE(xb::call("ISREGISTRYKEY", current_user, key_).as_bool());

  const xb::Value date(xb::make_date(2025, 12, 24));
  EXPECT_TRUE(xb::call("SETREGISTRYVALUE", current_user, key_, "Count", 256).as_bool());
  EXPECT_TRUE(xb::call("SETREGISTRYVALUE", current_user, key_, "On", true).as_bool());
  EXPECT_TRUE(xb::call("SETREGISTRYVALUE", current_user, key_, "When", date).as_bool());
  // A NIL name stands for the key's unnamed default value, which is read back below by leaving the
  // name out.
  EXPECT_TRUE(xb::call("SETREGISTRYVALUE", current_user, key_, xb::Value(), "default").as_bool());
  EXPECT_EQ(xb::call("GETREGISTRYVALUE", current_user, key_, "Count", "N").as_double(), 256);
  EXPECT_TRUE(xb::call("GETREGISTRYVALUE", current_user, key_, "On", "L").as_bool());
  EXPECT_EQ(xb::call("GETREGISTRYVALUE", current_user, key_, "When", "D").as_date(),
            date.as_date());
  // Without a type letter the stored text comes back: the logical written above is ".T.", while
  // "L" turns the same value into a logical.
  EXPECT_EQ(xb::call("GETREGISTRYVALUE", current_user, key_, "On").as_string(), ".T.");
  EXPECT_EQ(xb::call("GETREGISTRYVALUE", current_user, key_).as_string(), "default");
  // A missing value gives NIL even when a character value is asked for, so it can be told from a
  // stored empty text.
  EXPECT_TRUE(xb::call("GETREGISTRYVALUE", current_user, key_, "Missing", "C").is_nil());

  EXPECT_TRUE(xb::call("DELETEREGISTRYVAR", current_user, key_, "Count").as_bool());
  // Deleting the same value a second time answers .F., so a repeated deletion is not silently
  // taken as success.
  EXPECT_FALSE(xb::call("DELETEREGISTRYVAR", current_user, key_, "Count").as_bool());
  EXPECT_TRUE(xb::call("DELETEREGISTRYKEY", current_user, key_).as_bool());
  EXPECT_FALSE(xb::call("ISREGISTRYKEY", current_user, key_).as_bool());
}

TEST_F(Registry, AKeyThatCannotBeOpenedIsShownUnlessAskedNotTo) {
  xb::Value reg;
  const std::string shown = box_text_of(
      [&] { reg = xb::send(xb::call("TREG32"), "NEW", current_user, key_ + "\\absent"); });
  EXPECT_EQ(shown, "Error opening TReg32 object (-1)");
  EXPECT_TRUE(xb::send(reg, "LERROR").as_bool());
  // Nothing is read or written through it.
  EXPECT_EQ(xb::send(reg, "GET", "x", 7).as_int(), 7);
  // CLOSE is also called on an object whose key never opened; it must get through without a
  // run-time error.
  xb::send(reg, "CLOSE");

  // The extra .F. suppresses only the message box. LERROR is still set, so a quiet caller has to
  // check it.
  const std::string quiet = box_text_of(
      [&] { reg = xb::send(xb::call("TREG32"), "NEW", current_user, key_ + "\\absent", false); });
  EXPECT_EQ(quiet, "");
  EXPECT_TRUE(xb::send(reg, "LERROR").as_bool());
  // Under a root that does not exist, creating fails too, and says so.
  const std::string create_failed =
      box_text_of([&] { reg = xb::send(xb::call("TREG32"), "CREATE", 0x12345678LL, "x"); });
  EXPECT_EQ(create_failed, "Error creating TReg32 object (-1)");
  EXPECT_TRUE(xb::send(reg, "LERROR").as_bool());
}

TEST_F(Registry, AKeyThatGrantsOnlyReadingOpensForReading) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  // The value is written before the access list is narrowed, because a new handle should not be
  // able to write it afterwards.
  const DWORD five = 5;
  RegSetValueExA(key, "n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&five), sizeof five);
  // Everyone may read the key, nobody may change it.
  EXPLICIT_ACCESSA read_only{};
  BuildExplicitAccessWithNameA(&read_only, const_cast<char*>("EVERYONE"), KEY_READ, SET_ACCESS,
                               NO_INHERITANCE);
  PACL acl = nullptr;
  // With no old list to merge, the new one holds just this entry, and whatever it does not grant
  // is refused.
  ASSERT_EQ(SetEntriesInAclA(1, &read_only, nullptr, &acl), ERROR_SUCCESS);
  ASSERT_EQ(SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, acl,
                            nullptr),
            ERROR_SUCCESS);
  // The list from SetEntriesInAclA belongs to the caller. The key keeps its own copy, so it can be
  // freed here.
  LocalFree(acl);
  // An open handle keeps the rights it was opened with, so the key is closed and the checks below
  // open it afresh.
  RegCloseKey(key);
  // If write access is still granted, the system does not enforce the list, and the expectations
  // below would fail for a reason outside the toolkit.
  HKEY probe = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_SET_VALUE, &probe) == ERROR_SUCCESS) {
    RegCloseKey(probe);
    GTEST_SKIP() << "this system grants what the key's list refuses";
  }
  const xb::Value reg = xb::send(xb::call("TREG32"), "NEW", current_user, key_);
  EXPECT_FALSE(xb::send(reg, "LERROR").as_bool());
  EXPECT_EQ(xb::send(reg, "GET", "n", 0).as_int(), 5);
  // The refused write shows only in NERROR; the following GET proves that the stored 5 was left
  // alone.
  xb::send(reg, "SET", "n", 6);
  EXPECT_EQ(xb::send(reg, "NERROR").as_int(), -1);
  EXPECT_EQ(xb::send(reg, "GET", "n", 0).as_int(), 5);
  xb::send(reg, "CLOSE");
}

TEST_F(Registry, TheWrappersAnswerByReference) {
  ASSERT_TRUE(xb::call("CREATEREGISTRYKEY", current_user, key_).as_bool());
  // The wrapper stores the opened handle in this reference, and deref() reads it after the call.
  xb::Value handle = xb::make_reference();
  xb::Value open_args[] = {current_user, key_, xb::Value(), static_cast<long long>(KEY_ALL_ACCESS),
                           handle};
  ASSERT_EQ(xb::call("REGOPENKEYEXA", xb::Args(open_args, 5)).as_int(), 0);
  const xb::Value key = handle.deref();
  EXPECT_EQ(xb::call("REGSETVALUEEXA", key, "s", xb::Value(), REG_SZ, "abc").as_int(), 0);
  EXPECT_EQ(xb::call("REGSETVALUEEXA", key, "n", xb::Value(), REG_DWORD, 513).as_int(), 0);

  xb::Value type = xb::make_reference();
  xb::Value data = xb::make_reference();
  xb::Value size = xb::make_reference();
  xb::Value query_args[] = {key, "s", xb::Value(), type, data, size};
  ASSERT_EQ(xb::call("REGQUERYVALUEEXA", xb::Args(query_args, 6)).as_int(), 0);
  EXPECT_EQ(type.deref().as_int(), REG_SZ);
  // The length 4 is given explicitly because a view made from the literal alone would stop at the
  // NUL. REG_SZ data counts its terminator: three letters and one NUL.
  EXPECT_EQ(data.deref().as_string(), std::string_view("abc\0", 4));  // the raw bytes, NUL kept
  EXPECT_EQ(size.deref().as_int(), 4);
  // Only the name changes; the same references receive the second answer, so the results for "s"
  // had to be checked first.
  query_args[1] = "n";
  ASSERT_EQ(xb::call("REGQUERYVALUEEXA", xb::Args(query_args, 6)).as_int(), 0);
  // 513 is 0x0201, stored as the bytes 1, 2, 0, 0. BIN2U reads the low byte first: 1 + 2 * 256 =
  // 513, so a wrong byte order would show.
  EXPECT_EQ(xb::call("BIN2U", data.deref()).as_int(), 513);

  xb::Value name = xb::make_reference();
  xb::Value length = xb::make_reference();
  xb::Value enum_args[] = {key, 0, name, length, xb::Value(), type, xb::Value(), size};
  ASSERT_EQ(xb::call("REGENUMVALUEA", xb::Args(enum_args, 8)).as_int(), 0);
  // Both values have one-letter names, so the length is 1 whichever is listed first. The
  // terminator is not counted here, unlike in the data size above.
  EXPECT_EQ(length.deref().as_int(), 1);
  // The key holds two values, so index 5 lies past the end. The wrapper answers -1 there, whereas
  // REGDELETEKEY below passes on the Windows error code.
  enum_args[1] = 5;
  EXPECT_EQ(xb::call("REGENUMVALUEA", xb::Args(enum_args, 8)).as_int(), -1);

  EXPECT_EQ(xb::call("REGDELETEVALUEA", key, "s").as_int(), 0);
  EXPECT_EQ(xb::call("REGDELETEVALUEA", key, "s").as_int(), -1);
  EXPECT_EQ(xb::call("REGCLOSEKEY", key).as_int(), 0);
  EXPECT_EQ(xb::call("REGDELETEKEY", current_user, key_).as_int(), 0);
  EXPECT_EQ(xb::call("REGDELETEKEY", current_user, key_).as_int(), ERROR_FILE_NOT_FOUND);
  // Pointers of 4 bytes mean a 32-bit program, which a 64-bit Windows runs under WOW64.
  EXPECT_EQ(xb::call("ISWOW64").as_bool(), sizeof(void*) == 4);  // on a 64-bit system
}

}  // namespace
}  // namespace velmora
