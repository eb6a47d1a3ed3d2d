/*
 * Checks the slot registry's defaults and the form and control entries kept in its arrays. Each
 * test installs a new registry, so numbering starts again at 1. Forms and controls are light
 * views: an index into one array per property, with a deleted flag that decides whether allocate()
 * may reuse the number.
 */
#include "core/registry.hpp"

#include <gtest/gtest.h>

#include "core/slot_table.hpp"

namespace velmora {
namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { install_registry(make_registry()); }
};

TEST_F(RegistryTest, DefaultsOfAFreshRegistry) {
  EXPECT_EQ(registry().size(), 460u);
  EXPECT_TRUE(slot(Slot::error_log_active).as_bool());
  EXPECT_EQ(slot(Slot::interactive_close).as_int(), 1);
  EXPECT_EQ(xb::Array::of(slot(Slot::event_info_stack))->size(), 0u);
  const xb::Array scroll = *xb::Array::of(slot(Slot::scroll_step));
  EXPECT_EQ(scroll.size(), 2u);
  EXPECT_EQ(scroll[1].as_int(), 20);
  for (Slot s :
       {Slot::next_form_row, Slot::next_form_col, Slot::next_form_width, Slot::next_form_height})
    EXPECT_EQ(slot(s).as_int(), -1);
  const xb::Array display = *xb::Array::of(slot(Slot::error_display));
  ASSERT_EQ(display.size(), 3u);
  EXPECT_TRUE(display[0].is_nil());
  EXPECT_TRUE(display[2].is_logical());
  // The registry is indexed from 0 while slots are numbered from 1, so index 449 is slot 450.
  EXPECT_EQ(xb::Array::of(registry()[449])->size(), 165u);  // slot 450, reserved
  EXPECT_EQ(slot(Slot::error_log_file).as_string(), "");
}

TEST_F(RegistryTest, EveryEntryArrayIsAnArrayOfItsOwn) {
  std::vector<const xb::ArrayData*> seen;
  for (std::size_t i = 0; i < slot_table().size(); ++i) {
    const SlotKind kind = slot_table()[i].kind;
    if (kind != SlotKind::Form && kind != SlotKind::Control) continue;
    // Addresses are compared, not contents: if two properties shared an array, writing one would
    // change the other.
    const xb::ArrayData* a = registry()[i].array_data();
    ASSERT_NE(a, nullptr) << "slot " << i + 1;
    EXPECT_TRUE(a->items.empty());
    for (const xb::ArrayData* other : seen) EXPECT_NE(a, other) << "slot " << i + 1;
    seen.push_back(a);
  }
  EXPECT_EQ(seen.size(), 51u + 41u);
}

TEST_F(RegistryTest, FreedFormNumbersAreReusedLowestFirst) {
  Form f1 = Form::allocate();
  // Marked as in use before the next allocation, so that three numbers are taken when f2 is freed.
  f1.deleted() = false;
  Form f2 = Form::allocate();
  f2.deleted() = false;
  Form f3 = Form::allocate();
  f3.deleted() = false;
  EXPECT_EQ(f3.index(), 3);
  f2.name() = "F2";
  f2.events_stopped() = true;
  f2.free();
  EXPECT_EQ(f2.name().as_string(), "");
  EXPECT_TRUE(f2.back_color().is_nil());
  EXPECT_TRUE(f2.events_stopped().as_bool());  // kept across the free
  EXPECT_EQ(Form::allocate().index(), 2);
  // Reusing number 2 does not lengthen the arrays.
  EXPECT_EQ(Form::count(), 3);
}

TEST_F(RegistryTest, ControlsWithStoppedEventsAreNotReusedUntilFreedAgain) {
  Control c1 = Control::allocate();
  c1.deleted() = false;
  EXPECT_FALSE(c1.events_stopped().as_bool());
  EXPECT_TRUE(c1.name().is_nil());
  c1.events_stopped() = true;
  c1.deleted() = true;  // freed by hand, events still stopped
  // Number 1 is deleted but its events are still stopped, so it is passed over.
  EXPECT_EQ(Control::allocate().index(), 2);
  c1.free();  // a proper free clears the flag
  EXPECT_EQ(Control::allocate().index(), 1);
  EXPECT_EQ(xb::Array::of(slot(Slot::control_events_stopped))->size(), 2u);
}

TEST_F(RegistryTest, ViewsStaySafeWhenAnApplicationBreaksTheArrays) {
  // Program code can store anything in a slot; the views then count 0, drop writes and read NIL.
  slot(Slot::form_names) = "not an array";
  EXPECT_EQ(Form::count(), 0);
  Form(7).name() = "ignored";
  EXPECT_TRUE(Form(7).name().is_nil());
  EXPECT_FALSE(Form(7).in_use());
}

}  // namespace
}  // namespace velmora
