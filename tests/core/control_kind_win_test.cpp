// A type's kind is the family's own and the control layer's accessors, merged.
#include "core/control_kind.hpp"

#include <gtest/gtest.h>

namespace velmora {
namespace {

xb::Value family_value(Control) { return "family"; }
xb::Value accessor_value(Control) { return "accessors"; }
void family_refresh(Control) {}
Answer family_command(Control, WPARAM, LPARAM) { return 7; }
void noop_set(Control, const xb::Value&) {}
xb::Value family_get(Control) { return 1; }
xb::Value accessor_get(Control) { return 2; }

// Registers at static initialization, before a test runs. KINDTEST is claimed here and by the
// accessors below, KINDTEST2 only here, so the tests can read both a merged and an unmerged kind.
const ControlKindRegistration family{ControlKind{
    .types = {"KINDTEST", "KINDTEST2"},
    .get_value = family_value,
    .refresh = family_refresh,
    .command = family_command,
    .properties = {{"SHARED", {noop_set, family_get}}, {"OWN", {nullptr, family_get}}},
}};
// Overlaps the family in get_value and SHARED only; refresh, command and OWN stay unfilled, so the
// family's must show through the merge.
const ControlKindAccessors accessors{ControlKind{
    .types = {"KINDTEST", "ACCESSORSONLY"},
    .get_value = accessor_value,
    .properties = {{"SHARED", {nullptr, accessor_get}}},
}};

TEST(ControlKind, TheAccessorsWinWhereBothFillAMemberAndTheFamilyFillsTheRest) {
  const ControlKind& k = kind_of("KINDTEST");
  EXPECT_EQ(k.get_value, accessor_value);
  EXPECT_EQ(k.refresh, family_refresh);
  EXPECT_EQ(k.command, family_command);
  ASSERT_NE(kind_property(k, "SHARED"), nullptr);
  EXPECT_EQ(kind_property(k, "SHARED")->get, accessor_get);
  ASSERT_NE(kind_property(k, "OWN"), nullptr);
  EXPECT_EQ(kind_property(k, "MISSING"), nullptr);

  // Merging leaves both halves as they were registered: each can still be read by itself, with its
  // own get_value.
  EXPECT_EQ(family_kind_of("KINDTEST").get_value, family_value);
  EXPECT_EQ(accessors_of("KINDTEST").get_value, accessor_value);
  EXPECT_EQ(kind_of("KINDTEST2").get_value, family_value);  // no accessors for this type
  EXPECT_EQ(kind_of("ACCESSORSONLY").get_value, accessor_value);
  EXPECT_EQ(kind_of("ACCESSORSONLY").command, nullptr);
  // An unknown type yields a kind with null members rather than a failure, so callers test the
  // member they need.
  EXPECT_EQ(kind_of("NOSUCHTYPE").get_value, nullptr);
  EXPECT_EQ(accessors_of("KINDTEST2").get_value, nullptr);
}

}  // namespace
}  // namespace velmora
