/*
 * Drives the tree control through the toolkit's functions and through real clicks and keys, then
 * compares the outcome with what the native TreeView reports. The fixture's helpers look up Tree_1
 * on Form_1 anew at each call, so they work only once a test has defined a tree under those names.
 * Most tests build the same five-item sample tree; the sort test defines its own. Items are named
 * by id or by position, and handle_of() turns either into the native handle that the TreeView
 * macros need.
 */
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/error.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
  }
  static HWND tree_window() { return to_handle<HWND>(control_named("Tree_1", "Form_1").handle()); }
  // Puts the tree and form names in front of the arguments. Functions that take a window handle
  // instead, such as TREEVIEW_GETITEM, go through xb::call directly.
  static xb::Value call(const char* name, std::initializer_list<xb::Value> extra) {
    std::vector<xb::Value> args{"Tree_1", "Form_1"};
    args.insert(args.end(), extra);
    return xb::call(name, xb::Args(args));
  }
  static long long value() {
    const Control c = control_named("Tree_1", "Form_1");
    return kind_of(c).get_value(c).as_int();
  }
  // A result that is not an array gives an empty vector, so a NIL answer has to be tested with
  // is_nil() instead.
  static std::vector<long long> numbers(const xb::Value& list) {
    std::vector<long long> n;
    if (auto a = xb::Array::of(list))
      for (const xb::Value& v : *a) n.push_back(v.as_int());
    return n;
  }
  static HTREEITEM handle_of(int item) {
    return to_handle<HTREEITEM>(call("TREEITEMGETHANDLE", {item}));
  }
  static std::string text_of(HTREEITEM item) {
    return xb::call("TREEVIEW_GETITEM", handle_value(tree_window()), handle_value(item))
        .to_std_string();
  }
  // Direct children only, in the order the control shows them; grandchildren are not visited.
  static std::vector<std::string> child_texts(HTREEITEM parent) {
    std::vector<std::string> texts;
    for (auto i = TreeView_GetChild(tree_window(), parent); i;
         i = TreeView_GetNextSibling(tree_window(), i))
      texts.push_back(text_of(i));
    return texts;
  }
  // A click on the point of an item: its text, or the expand button left of it.
  static void click_item(HTREEITEM item, bool on_button) {
    RECT r{};
    // TRUE limits the rectangle to the item's text. The control gives one only for a visible item,
    // so the parents must be expanded before a click.
    TreeView_GetItemRect(tree_window(), item, &r, TRUE);
    const LONG indent = static_cast<LONG>(TreeView_GetIndent(tree_window()));
    // With an indent of 19 the button point is 19 / 2 + 2 = 11 pixels left of the text.
    POINT p{on_button ? r.left - indent / 2 - 2 : r.left + 6, (r.top + r.bottom) / 2};
    ClientToScreen(tree_window(), &p);
    test::click(p);
  }
};

// Root "Fruit" (id 10) with items "pear" (11), "Berries" node (12) with "fig" (13); root "nut"
// (20).
void define_sample_tree(Action on_change, xb::Value value = {}, bool ids = true) {
  define_window({.name = "Form_1", .title = "Tree", .width = 320, .height = 300, .main = true});
  define_tree({.name = "Tree_1",
               .row = 10,
               .col = 10,
               .width = 280,
               .height = 240,
               .on_change = std::move(on_change),
               .value = std::move(value),
               .item_ids = ids});
  define_tree_node("Fruit", {}, 10, "fruit cargo");
  define_tree_item("pear", {}, 11);
  define_tree_node("Berries", {}, 12);
  define_tree_item("fig", {}, 13);
  end_tree_node();
  end_tree_node();
  // Both nodes are closed by now, so this item lands at the root beside "Fruit".
  define_tree_item("nut", {}, 20);
  end_tree();
  end_window();
}

TEST_F(TreeTest, ClicksExpandAndSelectAndOnChangeReportsTheId) {
  std::vector<long long> changes;
  define_sample_tree([&] {
    changes.push_back(xb::call("TREEVIEW_GETSELECTIONID", handle_value(tree_window())).as_int());
  });
  // With no_wait the call returns while the form is up, and the test pumps the messages itself.
  activate_window({"Form_1"}, /*no_wait=*/true);
  const HWND tree = tree_window();
  const HTREEITEM fruit = handle_of(10);
  ASSERT_TRUE(fruit);
  EXPECT_FALSE(call("TREEITEMISEXPAND", {10}).as_bool());
  // "pear" has no rectangle to click until its parent is open, so the expansion has to be waited
  // for first.
  click_item(fruit, /*on_button=*/true);
  ASSERT_TRUE(test::pump_until([&] { return call("TREEITEMISEXPAND", {10}).as_bool(); }));
  click_item(handle_of(11), /*on_button=*/false);
  // The empty check must come first, since back() on an empty vector is undefined. The later wait
  // can do without it.
  ASSERT_TRUE(test::pump_until([&] { return !changes.empty() && changes.back() == 11; }));
  EXPECT_EQ(value(), 11);
  // The click left the focus in the tree, so Down moves from "pear" to the next visible item,
  // "Berries".
  test::press_keys({VK_DOWN});
  ASSERT_TRUE(test::pump_until([&] { return changes.back() == 12; }));
  EXPECT_EQ(TreeView_GetSelection(tree), handle_of(12));
}

TEST_F(TreeTest, PositionsIdsCargoAndTheValueAtTheEnd) {
  define_sample_tree({}, 13);
  EXPECT_EQ(TreeView_GetSelection(tree_window()), handle_of(13));
  // Of the two roots, 10 and 20, the first one is reported.
  EXPECT_EQ(call("TREEITEMGETROOTVALUE", {}).as_int(), 10);
  EXPECT_EQ(call("TREEITEMGETPARENTVALUE", {13}).as_int(), 12);
  EXPECT_TRUE(call("TREEITEMGETPARENTVALUE", {10}).is_nil());
  // "fig" (13) is missing because it is a grandchild of 10.
  EXPECT_EQ(numbers(call("TREEITEMGETCHILDVALUES", {10})), (std::vector<long long>{11, 12}));
  // The item asked about is part of its own sibling list; a root gets NIL, even with a second root
  // beside it.
  EXPECT_EQ(numbers(call("TREEITEMGETSIBLINGVALUES", {12})), (std::vector<long long>{11, 12}));
  EXPECT_TRUE(call("TREEITEMGETSIBLINGVALUES", {10}).is_nil());
  // Depth first, in definition order: each node is followed by its whole subtree.
  EXPECT_EQ(numbers(call("TREEITEMGETALLVALUES", {})),
            (std::vector<long long>{10, 11, 12, 13, 20}));
  EXPECT_TRUE(call("TREEITEMISTRUENODE", {12}).as_bool());
  EXPECT_FALSE(call("TREEITEMISTRUENODE", {13}).as_bool());
  EXPECT_TRUE(call("TREEITEMGETNODEFLAG", {12}).as_bool());
  // Given a new cargo, the call stores it and answers with the old one; without one it only reads.
  EXPECT_EQ(call("TREENODEITEMCARGO", {10, "new"}).as_string(), "fruit cargo");
  EXPECT_EQ(call("TREENODEITEMCARGO", {10}).as_string(), "new");
  EXPECT_FALSE(handle_of(99));
  // Images without pictures: nodes 0 and 1, items 2 and 3.
  TVITEMA it{TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE, handle_of(13)};
  TreeView_GetItem(tree_window(), &it);
  EXPECT_EQ(it.iImage, 2);
  EXPECT_EQ(it.iSelectedImage, 3);
}

TEST_F(TreeTest, AnUnknownValueIdIsFatalAndAPositionValueSelectsByDefinitionOrder) {
  // Without ids, items are counted from 1 in definition order: Fruit 1, pear 2, Berries 3, fig 4,
  // nut 5. The 10 to 20 given to the items play no part.
  define_sample_tree({}, 3, /*ids=*/false);
  EXPECT_EQ(TreeView_GetSelection(tree_window()), handle_of(3));
  EXPECT_EQ(text_of(handle_of(3)), "Berries");
  EXPECT_EQ(value(), 3);
  const xb::Outcome out = xb::catch_errors([] {
    define_window({.name = "Form_2", .width = 200, .height = 200});
    // No item has id 7. The value is given before any item exists, so it cannot be matched until
    // the items are in.
    define_tree({.name = "Tree_2", .row = 0, .col = 0, .value = 7, .item_ids = true});
    define_tree_item("only", {}, 1);
    end_tree();
  });
  ASSERT_TRUE(out.broke);
  EXPECT_EQ(xb::error_info(out.error).description,
            "Value Property: Invalid TreeItem Reference. Program terminated.");
}

TEST_F(TreeTest, SortPutsFoldersFirstLastOrMixed) {
  define_window({.name = "Form_1", .width = 300, .height = 300, .main = true});
  define_tree({.name = "Tree_1", .row = 0, .col = 0, .item_ids = true});
  define_tree_node("Top", {}, 1);
  // The children start as b, A, a, an order that none of the cases expects, so a sort that did
  // nothing would show.
  define_tree_item("b", {}, 2);
  define_tree_node("A", {}, 3);
  end_tree_node();  // a node without children still sorts as a folder
  define_tree_item("a", {}, 4);
  end_tree_node();
  end_tree();
  end_window();
  const HTREEITEM top = handle_of(1);
  // Position 0 puts folders first and 1 puts them last. The direction applies within each group:
  // descending with folders last gives b, a and then the folder A.
  const struct {
    int node_position;
    bool ascending;
    std::vector<std::string> order;
  } cases[] = {
      {0, true, {"A", "a", "b"}},
      {1, true, {"a", "b", "A"}},
      {1, false, {"b", "a", "A"}},
  };
  for (const auto& c : cases) {
    call("TREEITEMSORT", {1, true, false, c.ascending, c.node_position});
    EXPECT_EQ(child_texts(top), c.order) << c.node_position << " " << c.ascending;
  }
  call("TREEITEMSORT", {1, true, false, false});  // mixed by default: "A" and "a" compare equal
  // Only the first child is checked, because "A" and "a" tie and may come in either order.
  EXPECT_EQ(child_texts(top).front(), "b");
}

TEST_F(TreeTest, DeletingASelectedSubtreeThenEverythingKeepsOnChangeSafe) {
  std::vector<xb::Value> seen;
  define_sample_tree(
      [&] {
        // The handler finds the tree itself, since the local variable of the same name is declared
        // only after the definition that receives this handler.
        const HWND tree = tree_window();
        const auto selected = TreeView_GetSelection(tree);
        seen.push_back(xb::call("TREEITEM_GETID", handle_value(tree), handle_value(selected)));
      },
      13);
  const HWND tree = tree_window();
  const xb::Value h = handle_value(tree);
  xb::call("TREEVIEW_DELETEITEM", h, handle_value(handle_of(12)));  // selected "fig" goes with it
  // Five items less "Berries" and its child "fig".
  EXPECT_EQ(TreeView_GetCount(tree), 3u);
  // Gives the coming delete a selected item to remove; clearing the list afterwards keeps only the
  // ids read during that delete.
  xb::call("TREEVIEW_SELECTITEM", h, handle_value(handle_of(11)));
  seen.clear();
  xb::call("TREEVIEW_DELETEALLITEMS", h, xb::Value::array());
  EXPECT_EQ(TreeView_GetCount(tree), 0u);
  EXPECT_EQ(xb::call("TREEVIEW_GETSELECTIONID", h).as_int(), 0);
  // Whatever ON CHANGE read while the items went, it was a record that was still there, or none.
  for (const xb::Value& id : seen)
    EXPECT_TRUE(id.is_nil() || id.as_int() == 11 || id.as_int() == 0 || id.as_int() == 10 ||
                id.as_int() == 20);
  // An item put in by hand has no record: no id, no node flag.
  TVINSERTSTRUCTA insert{};
  // Inserted through the native macro, past define_tree_item, so the toolkit keeps nothing for it
  // and the lookups below must cope with that.
  insert.hParent = TVI_ROOT;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<char*>("plain");
  const HTREEITEM plain = TreeView_InsertItem(tree, &insert);
  EXPECT_EQ(xb::call("TREEITEM_GETID", h, handle_value(plain)).as_int(), 0);
  EXPECT_FALSE(xb::call("TREEITEM_GETNODEFLAG", h, handle_value(plain)).as_bool());
  DestroyWindow(tree);  // the records still held go with the window
  EXPECT_FALSE(IsWindow(tree));
}

}  // namespace
}  // namespace velmora
