/*
 * Checks the file layer through two doors: the functions of the language, run by name with call,
 * and the C++ functions such as file_open, directory and temp_file. Tests that touch the disk take
 * their paths from a scratch folder, while the tests of masks and of splitting names work on
 * strings alone. Within a test the steps build on each other, since the files, the file position
 * and the current folder carry over from line to line. A failure shows as a return value such as
 * -1, 0, false or an empty string, with FERROR telling the reason.
 */
#include "xbase/files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "scratch_folder.hpp"
#include "value_text.hpp"
#include "xbase/block.hpp"
#include "xbase/error.hpp"
#include "xbase/symbols.hpp"

namespace xb {
namespace {

using testing::text_of;

class Files : public testing::ScratchFolder {};

// Every byte value, a NUL and an end-of-file mark among them.
std::string all_bytes() {
  // 256 byte values plus the closing mark make 257 bytes, and the byte at offset i has the value
  // i. The tests count on both.
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes + "\x1A";
}

TEST_F(Files, HandlesReadAndWriteBytes) {
  const std::string name = path("data.bin");
  const FileHandle h = call("FCREATE", name).as_int();
  ASSERT_GE(h, 0);
  // 257 bytes and then the first 2 of "abcdef" put the end of the file at 259. The next seek goes
  // to offset 65, where the bytes are A, B, C and so on.
  EXPECT_EQ(call("FWRITE", h, all_bytes()).as_int(), 257);
  EXPECT_EQ(call("FWRITE", h, "abcdef", 2).as_int(), 2);
  EXPECT_EQ(call("FSEEK", h, 0, 2).as_int(), 259);
  EXPECT_EQ(call("FSEEK", h, 65).as_int(), 65);

  // FREAD fills the buffer through a reference, and the string's length is its capacity. Reading 3
  // bytes replaces the first three dots and leaves the fourth.
  Value buffer = make_reference(std::string(4, '.'));
  EXPECT_EQ(call("FREAD", h, buffer, 3).as_int(), 3);
  EXPECT_EQ(buffer.deref().as_string(), "ABC.");
  // The read ended at 68, so 2 back from the current position is 66.
  EXPECT_EQ(call("FSEEK", h, -2, 1).as_int(), 66);
  EXPECT_EQ(call("FREAD", h, buffer, 100).as_int(), 4);  // no more than the buffer holds
  EXPECT_EQ(call("FSEEK", h, 0).as_int(), 0);
  EXPECT_EQ(call("FREADSTR", h, 10).as_string(), "");  // stops at the NUL
  EXPECT_TRUE(call("FCLOSE", h).as_bool());
  EXPECT_EQ(call("FERROR").as_int(), 0);

  EXPECT_EQ(call("MEMOREAD", name).as_string(), all_bytes() + "ab");
  EXPECT_FALSE(call("FCLOSE", h).as_bool());  // closed already
  // A handle that is already closed is reported as error 6, and FCLOSE returns false.
  EXPECT_EQ(call("FERROR").as_int(), 6);
}

TEST_F(Files, MemoWriteAddsNothing) {
  const std::string name = path("memo.txt");
  // Both functions write to the same name, so the second pass also shows that an existing file is
  // replaced and not added to.
  for (std::string_view f : {"MEMOWRIT", "HB_MEMOWRIT"}) {
    EXPECT_TRUE(call(f, name, all_bytes()).as_bool());
    EXPECT_EQ(std::filesystem::file_size(name), 257u);
    EXPECT_EQ(read_file(name), all_bytes());
  }
  EXPECT_TRUE(write_file(name, ""));
  EXPECT_EQ(read_file(name), "");
  // A missing file and an empty one both read as an empty string; only the error, 2 here, tells
  // them apart.
  EXPECT_EQ(call("MEMOREAD", path("missing")).as_string(), "");
  EXPECT_EQ(call("FERROR").as_int(), 2);
}

TEST_F(Files, OpenModes) {
  const std::string name = path("modes.txt");
  EXPECT_EQ(call("FOPEN", name).as_int(), -1);
  EXPECT_EQ(call("FERROR").as_int(), 2);

  FileHandle h = call("FOPEN", name, 258).as_int();  // made, read-write
  ASSERT_GE(h, 0);
  file_write(h, "hello");
  file_close(h);
  h = call("FOPEN", name, 258).as_int();  // emptied
  // An end position of 0 shows that opening with this mode again dropped "hello".
  EXPECT_EQ(file_seek(h, 0, 2), 0);
  file_write(h, "again");
  file_close(h);

  h = call("FOPEN", name, 64).as_int();  // shared, read only
  ASSERT_GE(h, 0);
  // The write through a read-only handle reports 0 bytes and sets an error, and the read below
  // finds the contents unchanged.
  EXPECT_EQ(file_write(h, "x"), 0u);
  EXPECT_NE(file_error(), 0);
  EXPECT_EQ(file_read(h, 100), "again");
  file_close(h);

  // create_unique refuses a name that is taken, while create_keep below opens the same file with
  // its 5 bytes, "again", intact.
  EXPECT_EQ(file_open(name, file_mode::read_write | file_mode::create_unique), -1);
  EXPECT_EQ(file_error(), 80);
  h = file_open(name, file_mode::write | file_mode::create_keep);
  EXPECT_EQ(file_seek(h, 0, 2), 5);  // kept
  file_close(h);
  EXPECT_EQ(file_open(std::string("modes.txt\0x", 11)), -1);  // a NUL cuts no name short
}

// 0, 1 and 2 are the process's standard streams, which a program must not close or write to by
// passing a plain number. A string or an empty Value is refused in the same way, with error 6.
TEST_F(Files, HandlesThisLayerDidNotOpenAreRefused) {
  for (const Value& h : {Value(0), Value(1), Value(2), Value("1"), Value()}) {
    EXPECT_FALSE(call("FCLOSE", h).as_bool());
    EXPECT_EQ(call("FERROR").as_int(), 6);
    EXPECT_EQ(call("FWRITE", h, "must not reach standard output").as_int(), 0);
    EXPECT_EQ(call("FREADSTR", h, 1).as_string(), "");
  }
}

TEST_F(Files, EraseRenameCopy) {
  const std::string a = path("a.txt"), b = path("b.txt"), c = path("c.txt");
  write_file(a, "A");
  write_file(b, "B");
  // Renaming does not replace an existing file. After the refusal a is still there, so the rename
  // to c on the next line can succeed.
  EXPECT_EQ(call("FRENAME", a, b).as_int(), -1);  // the new name exists
  EXPECT_EQ(call("FRENAME", a, c).as_int(), 0);
  EXPECT_FALSE(file_exists(a));
  EXPECT_EQ(call("FERASE", c).as_int(), 0);
  EXPECT_EQ(call("FERASE", c).as_int(), -1);
  EXPECT_EQ(call("FERROR").as_int(), 2);

  call("__COPYFILE", b, a);
  EXPECT_EQ(read_file(a), "B");
  int raised = 0;
  // The block counts the errors and answers false. A count of 1 shows that the copy is not tried
  // again, and the last check that a missing source leaves the target's old contents alone.
  ErrorBlockScope scope(Block([&] {
    ++raised;
    return false;
  }));
  call("__COPYFILE", path("none"), a);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(read_file(a), "B");
}

TEST_F(Files, DirectoryAndFileMasks) {
  write_file(path("one.txt"), "1");
  write_file(path("two.txt"), "22");
  write_file(path("three"), "333");
  std::filesystem::create_directory(path("sub"));
  // Hidden is an attribute on Windows and a leading dot elsewhere.
  const bool dot_is_hidden = path_separator() == "/";
  if (dot_is_hidden) write_file(path(".hidden"), "");

  // Sorts the names, so the expected text does not depend on the order in which the system lists
  // them. Each name is followed by a space, the last one too.
  auto names = [&](std::string_view mask, std::string_view attributes = {}) {
    std::vector<std::string> found;
    for (const DirectoryEntry& e : directory(path(mask), attributes)) found.push_back(e.name);
    std::sort(found.begin(), found.end());
    std::string list;
    for (const std::string& n : found) list += n + " ";
    return list;
  };
  // "*.*" also takes a name without a dot, such as three. The folder and the hidden file are left
  // out until "DH" asks for them.
  EXPECT_EQ(names("*.*"), "one.txt three two.txt ");
  EXPECT_EQ(names("*.txt"), "one.txt two.txt ");
  EXPECT_EQ(names("t??ee"), "three ");
  EXPECT_EQ(names("*", "DH"),
            std::string(dot_is_hidden ? ".hidden " : "") + "one.txt sub three two.txt ");
  EXPECT_EQ(names("nothing*"), "");

  const Value rows = call("DIRECTORY", path("three"));
  ASSERT_EQ(Array::of(rows)->size(), 1u);
  // A row is an array counted from 1: name, size in bytes, date, and the time as 8 characters.
  const Array row = *Array::of(Array::of(rows)->item(1));
  EXPECT_EQ(row.item(1).as_string(), "three");
  EXPECT_EQ(row.item(2).as_int(), 3);
  EXPECT_TRUE(row.item(3).is_date());
  EXPECT_EQ(row.item(4).as_string().size(), 8u);

  EXPECT_TRUE(call("FILE", path("one.txt")).as_bool());
  EXPECT_TRUE(call("FILE", path("*.txt")).as_bool());
  EXPECT_FALSE(call("FILE", path("sub")).as_bool());  // a folder is no file
  EXPECT_FALSE(call("FILE", path("*.doc")).as_bool());
  EXPECT_FALSE(call("FILE", 12).as_bool());
}

// "*" stands for any run of characters, even none, and "?" for exactly one, so "a?c" does not
// match "ac". For "a*bcd" on "abcbcd" the matcher must give up its first try at "bc" and let the
// star take "bc" before the rest fits.
TEST(FileMasks, MatchingRules) {
  struct Case {
    std::string_view name, mask;
    bool ignore_case, match;
  };
  const Case cases[] = {
      {"abc", "*.*", false, true},      {"a.b.c", "*.c", false, true},
      {"abc", "a?c", false, true},      {"ac", "a?c", false, false},
      {"ABC.TXT", "*.txt", true, true}, {"ABC.TXT", "*.txt", false, false},
      {"", "*", false, true},           {"x", "", false, false},
      {"aaa", "a*a*a*a", false, false}, {"abcbcd", "a*bcd", false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matches_mask(c.name, c.mask, c.ignore_case), c.match) << c.name << " " << c.mask;
  // A mask that would make a backtracking matcher take exponential time.
  EXPECT_FALSE(matches_mask(std::string(5000, 'a'), std::string(50, '*') + "b", false));
}

TEST_F(Files, TempFilesAreNewAndMade) {
  const std::string a(call("TEMPFILE", folder(), "tmp").as_string());
  // The first call passes the folder without a separator and the extension without a dot, this one
  // passes both with them. Neither a missing nor a doubled dot may come out.
  const std::string b = temp_file(folder() + std::string(path_separator()), ".tmp");
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.starts_with(folder()));
  EXPECT_TRUE(a.ends_with(".tmp") && b.ends_with(".tmp"));
  EXPECT_EQ(b.find(".."), std::string::npos);
  EXPECT_TRUE(file_exists(a));
  EXPECT_EQ(std::filesystem::file_size(a), 0u);
  // A folder that does not exist gives an empty name and not an exception.
  EXPECT_EQ(temp_file(path("no/such/folder")), "");
  const std::string in_temp = temp_file();  // in the temporary folder
  EXPECT_TRUE(in_temp.starts_with(temp_folder()));
  EXPECT_TRUE(file_exists(in_temp));
  // This file was made in temp_folder() and not in the scratch folder, so the test removes it
  // itself.
  file_erase(in_temp);
}

// The extension starts at the last dot, so x.tar.gz splits into x.tar and .gz, but a dot that
// opens the name belongs to the name. Both slashes separate folders on every platform, and a drive
// is repeated at the front of the folder part.
TEST(FileNames, SplitAndMerge) {
  struct Case {
    std::string_view path, folder, name, extension, drive;
  };
  const Case cases[] = {
      {"C:\\App\\prog.exe", "C:\\App\\", "prog", ".exe", "C:"},
      {"prog.exe", "", "prog", ".exe", ""},
      {"/usr/lib/x.tar.gz", "/usr/lib/", "x.tar", ".gz", ""},
      {"C:name", "C:", "name", "", "C:"},
      {"dir/.hidden", "dir/", ".hidden", "", ""},
      {"dir\\noext", "dir\\", "noext", "", ""},
      {"dir/", "dir/", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    // HB_FNAMESPLIT returns its four parts through references, so each needs a variable of its
    // own.
    Value parts[4] = {make_reference(), make_reference(), make_reference(), make_reference()};
    call("HB_FNAMESPLIT", Value(c.path), parts[0], parts[1], parts[2], parts[3]);
    EXPECT_EQ(parts[0].deref().as_string(), c.folder) << c.path;
    EXPECT_EQ(parts[1].deref().as_string(), c.name) << c.path;
    EXPECT_EQ(parts[2].deref().as_string(), c.extension) << c.path;
    EXPECT_EQ(parts[3].deref().as_string(), c.drive) << c.path;
    // Rows with a folder or a drive must also merge back into exactly the path they came from.
    if (!c.drive.empty() || !c.folder.empty()) {
      EXPECT_EQ(merge_file_name(c.folder, c.name, c.extension), c.path);
    }
  }
  const std::string sep(path_separator());
  EXPECT_EQ(call("HB_FNAMEMERGE", "dir", "name", "txt").as_string(), "dir" + sep + "name.txt");
  // The separate drive is used only when the folder names none: "\App\" gets D: in front, while
  // "C:\App\" keeps its own.
  EXPECT_EQ(merge_file_name("\\App\\", "x", "", "D:"), "D:\\App\\x");
  EXPECT_EQ(merge_file_name("C:\\App\\", "x", ".y", "D:"), "C:\\App\\x.y");
}

TEST_F(Files, CurrentFolder) {
  const std::string before(call("HB_CWD").as_string());
  EXPECT_TRUE(before.ends_with(path_separator()));
  // With an argument HB_CWD changes the folder but returns the one that was current before.
  EXPECT_EQ(call("HB_CWD", folder()).as_string(), before);
  const std::string now = working_dir();
  // Compared as canonical paths: Wine's file identities do not tell two names of one folder.
  std::string trimmed = now;
  // Stopping at one character keeps the root folder "/" from being trimmed to an empty path.
  while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\'))
    trimmed.pop_back();
  EXPECT_EQ(std::filesystem::canonical(trimmed), std::filesystem::canonical(folder()))
      << now << " vs " << folder();
  // CURDIR gives the path without a separator at either end, so it is looked for inside the full
  // path and not compared with it.
  const std::string cur(call("CURDIR").as_string());
  EXPECT_FALSE(cur.starts_with(path_separator()) || cur.ends_with(path_separator()));
  EXPECT_TRUE(now.find(cur) != std::string::npos);
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  EXPECT_TRUE(change_dir(before));
  EXPECT_FALSE(change_dir(path("missing")));
  EXPECT_GT(call("DISKSPACE").as_int(), 0);
  EXPECT_GE(disk_space(folder(), 3), disk_space(folder(), 1));
}

}  // namespace
}  // namespace xb
