// Whole-file writes: the new content arrives in one step, and a failure leaves the old one.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "settings/file_replace.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_all(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// What lies in the folder besides the target: a failed or finished write leaves nothing behind.
int other_files(const fs::path& folder, const fs::path& target) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename() != target.filename()) ++count;
  return count;
}

class FileReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::current_path() / "replace";
    fs::create_directories(folder_);
    target_ = folder_ / "SETTINGS.INI";
  }
  void TearDown() override {
    SetFileAttributesA(target_.string().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(folder_);
  }
  fs::path folder_;
  fs::path target_;
};

TEST_F(FileReplace, CreatesAndReplacesWholeFilesWithNothingLeftBeside) {
  ASSERT_TRUE(replace_file(target_.string(), "first\r\n"));
  EXPECT_EQ(read_all(target_), "first\r\n");

  std::string big(3 << 20, 'x');
  big.back() = '\0';
  ASSERT_TRUE(replace_file(target_.string(), big));
  EXPECT_EQ(read_all(target_), big);

  ASSERT_TRUE(replace_file(target_.string(), ""));
  EXPECT_TRUE(fs::exists(target_));
  EXPECT_EQ(fs::file_size(target_), 0U);
  EXPECT_EQ(other_files(folder_, target_), 0);
}

TEST_F(FileReplace, AReadOnlyTargetIsLeftIntact) {
  write_all(target_, "kept");
  ASSERT_TRUE(SetFileAttributesA(target_.string().c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(replace_file(target_.string(), "lost"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(read_all(target_), "kept");
  EXPECT_EQ(other_files(folder_, target_), 0);
}

TEST_F(FileReplace, FailsCleanlyWhereNothingCanBeWritten) {
  // A missing folder, a folder as the target, an empty name.
  const fs::path missing = folder_ / "absent" / "SETTINGS.INI";
  EXPECT_FALSE(replace_file(missing.string(), "x"));
  EXPECT_FALSE(fs::exists(missing.parent_path()));

  fs::create_directories(folder_ / "SUB");
  EXPECT_FALSE(replace_file((folder_ / "SUB").string(), "x"));
  EXPECT_TRUE(fs::is_directory(folder_ / "SUB"));

  EXPECT_FALSE(replace_file("", "x"));
  EXPECT_EQ(other_files(folder_, target_), 1);  // SUB alone
}

TEST_F(FileReplace, ATargetHeldOpenByAReaderIsLeftIntact) {
  write_all(target_, "kept");
  // Another program reading the file without sharing delete: the rename cannot happen.
  HANDLE reader = CreateFileA(target_.string().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(replace_file(target_.string(), "lost"));
  CloseHandle(reader);
  EXPECT_EQ(read_all(target_), "kept");
  EXPECT_EQ(other_files(folder_, target_), 0);
}

}  // namespace
}  // namespace velmora
