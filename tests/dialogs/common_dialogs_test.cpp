// The common dialogs with real keys: colour, font, folder, and open and save of files.
#include <windows.h>

#include <dlgs.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs_fixture.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using CommonDialogs = FormsTest;

// Runs the call while the steps answer its dialog; fails when a step never came.
xb::Value answered(const std::function<xb::Value()>& call, std::vector<Script::Step> steps) {
  // The script is set up before the call because a modal dialog keeps the call from returning
  // until a step has answered it.
  const Script script(std::move(steps));
  const xb::Value result = call();
  // A check that does not stop the test: the result is still returned, so the caller's own
  // expectations run and report as well.
  EXPECT_TRUE(script.done()) << "stuck after step " << script.steps_done();
  return result;
}

// The step waits for this thread's dialog to be in front before it sends the key. The key is
// captured by value because the step outlives this function.
Script::Step press(WORD key) {
  return {dialog_in_front, [key] { send_keys({key}); }};
}

// Writes a colour array as text with a space after each number, so {10, 20, 30} gives "10 20 30 ".
// A value that is no array of three gives "?", which fails the comparison in the test instead of
// reading past the end; a nil element shows as NIL.
std::string rgb_text(const xb::Value& v) {
  const auto a = xb::Array::of(v);
  if (!a || a->size() != 3) return "?";
  std::string text;
  for (std::size_t i = 0; i < 3; ++i)
    text += ((*a)[i].is_nil() ? std::string("NIL") : std::to_string((*a)[i].as_int())) + " ";
  return text;
}

TEST_F(CommonDialogs, ColoursChosenOrCancelledAndTheCustomOnesKept) {
  const xb::Value start = xb::Value::array({10, 20, 30});
  // Escape gives an array of three nils, neither a plain nil nor the starting colour.
  EXPECT_EQ(rgb_text(answered([&] { return xb::call("GETCOLOR", start); }, {press(VK_ESCAPE)})),
            "NIL NIL NIL ");
  // Custom colours may be given as {r, g, b} or as one number with red in its low byte: 0x00FF00
  // has 0 in the low byte and 255 in the next, hence "0 255 0 " below.
  const xb::Value custom = xb::Value::array({xb::Value::array({1, 2, 3}), 0x00FF00});
  EXPECT_EQ(
      rgb_text(answered([&] { return xb::call("GETCOLOR", start, custom); }, {press(VK_RETURN)})),
      "10 20 30 ");
  // The call changes the caller's array in place: two entries went in, and it comes back filled up
  // to the sixteen custom colours the system's dialog works with, all as arrays.
  const auto kept = xb::Array::of(custom);
  ASSERT_EQ(kept->size(), 16U);
  EXPECT_EQ(rgb_text((*kept)[0]), "1 2 3 ");
  EXPECT_EQ(rgb_text((*kept)[1]), "0 255 0 ");

  // The numbers form: -1 when cancelled, the custom colours come back as {r, g, b}.
  xb::Value by_reference = xb::make_reference(xb::Value::array({0x0000FF}));
  // The custom colours go in through a reference and are read back with deref() afterwards. Return
  // accepts the preset colour, so 0x123456 must come out unchanged.
  xb::Value args[] = {xb::Value(), 0x123456, by_reference};
  EXPECT_EQ(answered([&] { return xb::call("CHOOSECOLOR", xb::Args(args, 3)); }, {press(VK_RETURN)})
                .as_int(),
            0x123456);
  // item() counts from one, while the brackets used above count from zero. 0x0000FF has 255 in its
  // low byte, which is red.
  EXPECT_EQ(rgb_text(xb::Array::of(by_reference.deref())->item(1)), "255 0 0 ");
  EXPECT_EQ(answered([&] { return xb::call("CHOOSECOLOR", xb::Value(), 5); }, {press(VK_ESCAPE)})
                .as_int(),
            -1);
}

TEST_F(CommonDialogs, FontsChosenOrCancelled) {
  // Return accepts the dialog as it was preset, so the result has to repeat the arguments: face,
  // size, the two flags and the colour.
  const xb::Value chosen = answered(
      [] {
        return xb::call("GETFONT", "Tahoma", 12, true, false, xb::Value::array({255, 0, 0}));
      },
      {press(VK_RETURN)});
  const auto font = xb::Array::of(chosen);
  ASSERT_TRUE(font && font->size() == 8);
  EXPECT_EQ(font->item(1).as_string(), "Tahoma");
  EXPECT_EQ(font->item(2).as_int(), 12);
  EXPECT_TRUE(font->item(3).as_bool());
  EXPECT_FALSE(font->item(4).as_bool());
  EXPECT_EQ(rgb_text(font->item(5)), "255 0 0 ");
  const auto cancelled = xb::Array::of(
      answered([] { return xb::call("CHOOSEFONT", "Tahoma", 10); }, {press(VK_ESCAPE)}));
  // A cancelled dialog still gives eight items, but with an empty face, size 0 and the number 0
  // where the chosen font has a colour array.
  ASSERT_TRUE(cancelled && cancelled->size() == 8);
  EXPECT_EQ(cancelled->item(1).as_string(), "");
  EXPECT_EQ(cancelled->item(2).as_int(), 0);
  EXPECT_EQ(cancelled->item(5).as_int(), 0);
}

// The folder dialog's box that names the folder selected in its tree.
std::string folder_box_text() {
  // Looks among the dialog's direct children. With a null parent FindWindowExA would search the
  // top-level windows instead, so the step below tests dialog_in_front() first.
  const HWND box = FindWindowExA(own_dialog(), nullptr, "Edit", nullptr);
  return box ? test::window_text(box) : std::string();
}

TEST_F(CommonDialogs, AFolderOpensOnTheInitialOneUnderTheOwnersCaption) {
  test::TestWindow owner;
  SetWindowTextA(owner.handle(), "Pick a place");
  // The dialog is expected to carry the owner's caption, so the owner has to be the active window
  // before the call is made.
  ASSERT_TRUE(test::pump_until([&] { return GetActiveWindow() == owner.handle(); }));
  // Near the root: the system's dialog opens deep paths only part of the way.
  const fs::path folder = "C:\\Chosen";
  fs::create_directories(folder);
  // Removes the folder when the test's scope ends, whether or not a check has failed by then.
  struct Removed {
    fs::path p;
    ~Removed() { fs::remove_all(p); }
  } removed{folder};
  std::string title;
  // Being in front is not enough here: the step also waits until the box names the initial folder,
  // since Return pressed earlier could accept another selection. The title is read inside the step
  // because the dialog is gone once the call returns.
  const xb::Value path =
      answered([&] { return xb::call("GETFOLDER", "Where?", folder.string()); },
               {{[] { return dialog_in_front() && folder_box_text() == "Chosen"; },
                 [&] {
                   title = test::window_text(own_dialog());
                   send_keys({VK_RETURN});
                 }}});
  EXPECT_EQ(title, "Pick a place");
  // Compared as paths, so the kind of separator in the returned text does not matter.
  EXPECT_EQ(fs::path(path.to_std_string()), folder);
  EXPECT_EQ(
      answered([&] { return xb::call("GETFOLDER", "Where?", folder.string()); }, {press(VK_ESCAPE)})
          .as_string(),
      "");
}

// The file name box of an open or save dialog, filled as a user types.
Script::Step type_file_name(const std::string& names) {
  // The names are copied into the step, which runs after this function has returned.
  return {dialog_in_front, [names] {
            const HWND dlg = own_dialog();
            // The name box is a combo box (cmb13) in some forms of the dialog and a plain edit
            // (edt1) in others, so both identifiers are tried. The text is set in one go; Return
            // is the real key.
            HWND box = GetDlgItem(dlg, cmb13);
            if (!box) box = GetDlgItem(dlg, edt1);
            SetWindowTextA(box, names.c_str());
            send_keys({VK_RETURN});
          }};
}

TEST_F(CommonDialogs, OpeningTwoFilesOfAFolderGivesTheirFullNames) {
  const fs::path folder = fs::current_path() / "Files";
  fs::create_directories(folder);
  std::ofstream(folder / "a.txt") << "a";
  std::ofstream(folder / "b.txt") << "b";
  // The filter number goes in by reference, so that the test can read afterwards which filter was
  // in use.
  xb::Value index = xb::make_reference(xb::Value(1));
  xb::Value args[] = {
      xb::Value::array({xb::Value::array({"Text", "*.txt"}), xb::Value::array({"All", "*.*"})}),
      "Open",
      folder.string(),
      true,
      true,
      index};
  // Several files are entered as quoted names with a space between them. The result is then an
  // array of full paths in the order typed, not one string.
  const auto names = xb::Array::of(answered([&] { return xb::call("GETFILE", xb::Args(args, 6)); },
                                            {type_file_name("\"a.txt\" \"b.txt\"")}));
  ASSERT_TRUE(names);
  ASSERT_EQ(names->size(), 2U);
  EXPECT_EQ(fs::path((*names)[0].to_std_string()), folder / "a.txt");
  EXPECT_EQ(fs::path((*names)[1].to_std_string()), folder / "b.txt");
  // Nobody changed the filter, so the first one, "Text", is still reported.
  EXPECT_EQ(index.deref().as_int(), 1);

  // In a drive's root the folder ends in its separator already.
  std::ofstream("C:\\ra.txt") << "a";
  std::ofstream("C:\\rb.txt") << "b";
  const auto in_root =
      xb::Array::of(answered([&] { return xb::call("GETFILE", args[0], "Open", "C:\\", true); },
                             {type_file_name("\"ra.txt\" \"rb.txt\"")}));
  // The files are removed before the assertion, which would leave the test early and the files in
  // the root.
  fs::remove("C:\\ra.txt");
  fs::remove("C:\\rb.txt");
  ASSERT_TRUE(in_root && in_root->size() == 2);
  // Compared as plain text and not as paths, so that a doubled separator after the drive would
  // show.
  EXPECT_EQ((*in_root)[0].as_string(), "C:\\ra.txt");
  EXPECT_EQ((*in_root)[1].as_string(), "C:\\rb.txt");

  // Without the fourth argument the call gives a single string rather than an array.
  const xb::Value one =
      answered([&] { return xb::call("GETFILE", args[0], "Open", folder.string()); },
               {type_file_name("b.txt")});
  EXPECT_EQ(fs::path(one.to_std_string()), folder / "b.txt");
  // Cancelling gives an empty string.
  EXPECT_EQ(answered([&] { return xb::call("GETFILE", args[0], "Open", folder.string()); },
                     {press(VK_ESCAPE)})
                .as_string(),
            "");
}

TEST_F(CommonDialogs, SavingOverAFileAsksFirst) {
  const fs::path folder = fs::current_path() / "Save";
  fs::create_directories(folder);
  std::ofstream(folder / "old.txt") << "old";
  const xb::Value filters = xb::Value::array({xb::Value::array({"Text", "*.txt"})});
  std::string prompt;
  // Filled in by the first step and read by the test for the prompt; both lambdas hold it by
  // reference, so it is declared outside the call.
  HWND save_dialog = nullptr;
  // The prompt to replace has the same window class as the save dialog, "#32770", so the class
  // alone cannot tell them apart. The recorded handle does: the window in front must be a dialog,
  // but not that one.
  auto prompt_in_front = [&] {
    const HWND front = GetForegroundWindow();
    // Starts out as zeros, so it reads as an empty name if there is no window in front to ask.
    char name[16] = {};
    GetClassNameA(front, name, sizeof name);
    return front && front != save_dialog && std::string_view(name) == "#32770";
  };
  // Three steps in a fixed order: record the save dialog's handle, enter the name of the existing
  // file, then read the prompt and answer it. Without the first step the prompt's test would take
  // the save dialog itself for the prompt.
  const xb::Value saved = answered(
      [&] {
        return xb::call("PUTFILE", filters, "Save as", folder.string(), true, "old.txt",
                        xb::Value(), true);
      },
      {{dialog_in_front, [&] { save_dialog = own_dialog(); }},
       type_file_name("old.txt"),
       {prompt_in_front, [&] {
          // The box's texts, wherever the system puts them.
          for (HWND c = GetWindow(GetForegroundWindow(), GW_CHILD); c;
               c = GetWindow(c, GW_HWNDNEXT))
            prompt += test::window_text(c) + "|";
          // The texts are gathered before this key, because the answer closes the prompt.
          send_keys({'Y'});
        }}});
  // The wording belongs to the system, so a single word is looked for, and the gathered texts are
  // printed if it is absent.
  EXPECT_NE(prompt.find("replace"), std::string::npos) << prompt;
  EXPECT_EQ(fs::path(saved.to_std_string()), folder / "old.txt");
}

}  // namespace
}  // namespace velmora
