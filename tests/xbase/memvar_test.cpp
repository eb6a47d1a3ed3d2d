/*
 * Checks variables that are found by name at run time: publics, and privates that live as long as
 * the PrivateScope they were declared in. The tests open scopes as C++ blocks, so that leaving a
 * block releases its privates, and reach the variables through the C++ functions, eval, the __MV
 * functions and text macros. Names match without regard to case.
 */
#include "xbase/memvar.hpp"

#include <gtest/gtest.h>

#include "expr_test_support.hpp"
#include "xbase/expr.hpp"
#include "xbase/symbols.hpp"

namespace xb {
namespace {

std::vector<std::string> names(const std::vector<MemvarEntry>& list) {
  std::vector<std::string> out;
  for (const MemvarEntry& e : list) out.push_back(e.name);
  return out;
}

TEST(Memvar, PrivatesHideAndAreReleasedWithTheirScope) {
  declare_public("Mv_Shared");
  EXPECT_FALSE(memvar_get("mv_shared").as_bool());  // a new public holds .F.
  memvar_set("MV_SHARED", 1);
  {
    PrivateScope outer;
    declare_private("mv_shared", 2);
    EXPECT_EQ(memvar_get("mv_shared").as_int(), 2);
    EXPECT_EQ(memvar_scope("mv_shared"), MemvarScope::PrivateCurrent);
    {
      PrivateScope inner;
      // The inner scope has not declared the name yet, so it still sees the outer scope's
      // variable.
      EXPECT_EQ(memvar_scope("mv_shared"), MemvarScope::PrivateOuter);
      declare_private("mv_shared", 3);
      EXPECT_EQ(memvar_get("mv_shared").as_int(), 3);
    }
    EXPECT_EQ(memvar_get("mv_shared").as_int(), 2);
  }
  // The public was hidden, not overwritten, so the 1 set before the scopes shows again.
  EXPECT_EQ(memvar_get("mv_shared").as_int(), 1);
  EXPECT_EQ(memvar_scope("mv_shared"), MemvarScope::Public);
  EXPECT_EQ(memvar_scope("mv_never_made"), MemvarScope::NotFound);
}

TEST(Memvar, AssignmentInEvalMakesAPrivateOfTheCaller) {
  {
    PrivateScope caller;
    // The new private belongs to the scope of the caller, not to the eval, so the next eval can
    // still read it.
    eval("MemVarTESTALIASCUSTOMERNAME := 'x'");  // a computed name, far over ten characters
    EXPECT_TRUE(memvar_exists("memvartestaliascustomername"));
    EXPECT_EQ(eval("MemVarTestAliasCustomerName + 'y'").as_string(), "xy");
    EXPECT_EQ(eval("_mv_underscore := 4").as_int(), 4);
    EXPECT_EQ(memvar_get("_MV_UNDERSCORE").as_int(), 4);
  }
  EXPECT_FALSE(memvar_exists("memvartestaliascustomername"));
  EXPECT_FALSE(memvar_exists("_mv_underscore"));
}

TEST(Memvar, APrivateIsVisibleToBlocksRunInANestedScope) {
  PrivateScope caller;
  declare_private("ARESULT_TEST", Value::array(2));
  const Block fill = compile("ARESULT_TEST[1] := 'done'");
  {
    PrivateScope nested;
    // The nested scope declares no variable of this name, so the block changes the caller's array.
    fill();
  }
  EXPECT_EQ(eval("ARESULT_TEST[1]").as_string(), "done");
}

TEST(Memvar, ListingsGiveNamesAndValuesInOrder) {
  declare_public("MV_LIST_PUBLIC");
  const auto publics = names(public_memvars());
  // Only looked up, not counted: publics made by other tests may still be in the list.
  EXPECT_NE(std::find(publics.begin(), publics.end(), "MV_LIST_PUBLIC"), publics.end());
  PrivateScope scope;
  // Privates may exist already, so the new ones are checked from this position on.
  const std::size_t before = private_memvars().size();
  declare_private("mv_list_a", 1);
  declare_private("mv_list_b", "two");
  declare_private("mv_list_a", 3);  // again in the same scope: same variable, new value
  const auto privates = private_memvars();
  ASSERT_EQ(privates.size(), before + 2);
  EXPECT_EQ(privates[before].name, "MV_LIST_A");
  EXPECT_EQ(privates[before].value.as_int(), 3);
  EXPECT_EQ(privates[before + 1].value.as_string(), "two");
}

TEST(Memvar, FunctionsByName) {
  PrivateScope scope;
  // Names may be given as strings or in arrays, mixed in one call.
  call("__MVPRIVATE", "mv_fn_a", Value::array({"mv_fn_b"}));
  EXPECT_TRUE(call("__MVEXIST", "mv_fn_b").as_bool());
  call("__MVPUT", "mv_fn_a", 5);
  EXPECT_EQ(call("__MVGET", "mv_fn_a").as_int(), 5);
  EXPECT_EQ(call("__MVSCOPE", "mv_fn_a").as_int(), int(MemvarScope::PrivateCurrent));
  call("__MVXRELEASE", "mv_fn_a");
  // A released variable reads as NIL, while a name that was never made raises error 1003, as shown
  // below.
  EXPECT_TRUE(call("__MVGET", "mv_fn_a").is_nil());
  call("__MVPUBLIC", "mv_fn_public");
  EXPECT_EQ(call("__MVSCOPE", "mv_fn_public").as_int(), int(MemvarScope::Public));
  testing::Outcome missing = testing::evaluate("__MvGet('mv_fn_never_made')");
  EXPECT_EQ(missing.error_code(), "BASE/1003 MV_FN_NEVER_MADE");
  EXPECT_FALSE(testing::evaluate("__MvGet(1)").value);
}

TEST(Memvar, TextMacrosTakeStringVariables) {
  PrivateScope scope;
  declare_private("mv_who", "world");
  declare_private("mv_count", 3);
  EXPECT_EQ(expand_macros("hello &mv_who!"), "hello world!");
  EXPECT_EQ(expand_macros("&mv_who.ly &MV_WHO"), "worldly world");  // the dot ends the name
  // The text stays unchanged: no variable t is declared here, mv_count holds a number, a digit
  // cannot begin a name, and the last & has nothing after it.
  EXPECT_EQ(expand_macros("Cu&t &mv_count &1 & &"), "Cu&t &mv_count &1 & &");
}

TEST(Memvar, AReferenceKeepsAReleasedPrivateAlive) {
  // Declared outside the scope, so that the reference outlives the variable's name.
  Value ref;
  {
    PrivateScope scope;
    declare_private("mv_by_ref", 1);
    ref = eval("@mv_by_ref");
  }
  EXPECT_FALSE(memvar_exists("mv_by_ref"));
  EXPECT_EQ(ref.deref().as_int(), 1);
}

}  // namespace
}  // namespace xb
