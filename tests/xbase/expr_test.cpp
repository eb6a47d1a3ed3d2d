/*
 * Checks the expression evaluator by running short texts and comparing the resulting value, its
 * type or its error code with what the language promises. Most tests go through evaluate or
 * value_of, which turn a run-time error into a result that can be compared; tests of the error
 * block call eval or try_eval directly, because evaluate installs a block of its own. Variables
 * assigned in one text stay visible to the next, so within a test the order of the lines often
 * matters, and a PrivateScope at the top bounds many of them. A small class and a counting
 * function are exported from here so that texts can call them by name.
 */
#include "xbase/expr.hpp"

#include <gtest/gtest.h>

#include "expr_test_support.hpp"
#include "xbase/array.hpp"
#include "xbase/class.hpp"
#include "xbase/exports.hpp"
#include "xbase/hash.hpp"
#include "xbase/memvar.hpp"
#include "xbase/operators.hpp"
#include "xbase/stack.hpp"

namespace xb {
namespace {

using testing::evaluate;

// The check is not fatal: after an error the test goes on with a default Value, and the message
// names the text and the error that stopped it.
Value value_of(std::string_view text) {
  testing::Outcome out = evaluate(text);
  EXPECT_TRUE(out.value) << text << " stopped with " << out.error_code();
  return out.value.value_or(Value());
}

// The decimals come from the text, not the number: 12.50 keeps 2 although its value is 12.5, and
// "12." is a non-integer with 0. Twenty nines do not fit a 64-bit integer, so that literal becomes
// a double, 1e20, with 0 decimals.
TEST(Expr, NumberLiteralsKeepTheDecimalsWritten) {
  struct Case {
    const char* text;
    double value;
    bool integer;
    int decimals;  // NumberFormat::unset for integers
  };
  const Case cases[] = {
      {"12", 12, true, NumberFormat::unset},
      {"12.50", 12.5, false, 2},
      {"1.5", 1.5, false, 1},
      {".5", 0.5, false, 1},
      {"0x1F", 31, true, NumberFormat::unset},
      {"0XfF", 255, true, NumberFormat::unset},
      {"12.", 12, false, 0},
      {"99999999999999999999", 1e20, false, 0},
  };
  for (const Case& c : cases) {
    const Value v = value_of(c.text);
    EXPECT_DOUBLE_EQ(v.as_double(), c.value) << c.text;
    EXPECT_EQ(v.is_integer(), c.integer) << c.text;
    EXPECT_EQ(v.format().decimals, c.decimals) << c.text;
  }
}

// Backslash escapes are tested in the e"..." form. There \x41 (hex) and \101 (octal) are both the
// letter A and \0 is a NUL, so the expected bytes need an explicit length of 3.
TEST(Expr, StringLiteralsInEveryQuoting) {
  struct Case {
    const char* text;
    std::string_view bytes;
  };
  const Case cases[] = {
      {R"("a'b")", "a'b"},
      {R"('a"b')", "a\"b"},
      {R"([a"b'c])", "a\"b'c"},
      {R"(e"a\tb\\")", "a\tb\\"},
      {R"(e"q\"q\n")", "q\"q\n"},
      {R"(e"\x41\101\0")", std::string_view("AA\0", 3)},
      {R"("")", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(value_of(c.text).as_string(), c.bytes) << c.text;
}

TEST(Expr, DateTimestampLogicalAndNilLiterals) {
  EXPECT_EQ(value_of("0d20240229").as_date().julian, 2460370);
  EXPECT_TRUE(value_of("0d00000000").as_date().empty());
  const Timestamp ts = value_of(R"(t"2024-02-29 13:05:09.250")").as_timestamp();
  EXPECT_EQ(ts.julian, 2460370);
  // Milliseconds since midnight: 13:05:09.250 is 47,109 seconds and 250 ms, so 47,109,250. Parts
  // left out of the literal count as zero, as the next two checks show.
  EXPECT_EQ(ts.millis, ((13 * 60 + 5) * 60 + 9) * 1000 + 250);
  EXPECT_EQ(value_of(R"(t"2024-02-29 13:05")").as_timestamp().millis, (13 * 60 + 5) * 60000);
  EXPECT_EQ(value_of(R"(t"2024-02-29")").as_timestamp().millis, 0);
  for (const char* t : {".T.", ".t.", ".Y.", ".y."}) EXPECT_TRUE(value_of(t).as_bool()) << t;
  for (const char* t : {".F.", ".n."}) EXPECT_EQ(value_of(t).type_letter(), 'L') << t;
  EXPECT_TRUE(value_of("NIL").is_nil());
  EXPECT_TRUE(value_of("nil").is_nil());
}

TEST(Expr, ArraysHashesAndIndexes) {
  const Value a = value_of(R"({1, "a", .T., NIL, {2.50}})");
  ASSERT_TRUE(a.is_array());
  EXPECT_EQ(Array::of(a)->size(), 5u);
  // operator[] counts from 0 and item() from 1: [4] is the fifth element, {2.50}, and item(1) is
  // its first.
  EXPECT_EQ(Array::of((*Array::of(a))[4])->item(1).format().decimals, 2);
  // Nothing between two commas still makes an element, so the size is 3 and not 2.
  EXPECT_EQ(Array::of(value_of("{1,,3}"))->size(), 3u);
  EXPECT_EQ(Array::of(value_of("{}"))->size(), 0u);
  const Value h = value_of(R"({"k" => 1, "j" => {2}})");
  ASSERT_TRUE(h.is_hash());
  EXPECT_EQ(h.hash_data()->size(), 2u);
  EXPECT_EQ(h.hash_data()->entry(0).first.as_string(), "k");
  EXPECT_EQ(value_of("{=>}").hash_data()->size(), 0u);
  EXPECT_EQ(value_of("{1, {2, 3}}[2, 2]").as_int(), 3);
  EXPECT_EQ(value_of("{1, {2, 3}}[2][1]").as_int(), 2);
  EXPECT_EQ(value_of(R"({"k" => 7}["k"])").as_int(), 7);
  // a starts as {1, 2}, becomes {1, 5} and then {2, 5}, and 2 * 10 + 5 is 25.
  EXPECT_EQ(value_of("(a := {1, 2}, a[2] := 5, a[1] += 1, a[1] * 10 + a[2])").as_int(), 25);
  EXPECT_EQ(value_of(R"((h := {=>}, h["x"] := 4, h["x"]))").as_int(), 4);
}

// An unknown name is reported in upper case, however it was written. Array errors tell three cases
// apart: 1132 for reading an index or key that is not there, 1133 for assigning past the end, and
// 1068 for an index of the wrong type or a value that cannot be indexed.
TEST(Expr, ErrorsNameTheirOperation) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"nosuch", "BASE/1003 NOSUCH"},
      {"NoSuchFn()", "BASE/1001 NOSUCHFN"},
      {"nosuch->field", "BASE/1002 NOSUCH"},
      {"nosuch->(1)", "BASE/1002 NOSUCH"},
      {"{1, 2}[3]", "BASE/1132 array access"},
      {"{1, 2}[0]", "BASE/1132 array access"},
      {"{1}['x']", "BASE/1068 array access"},
      {"(1)[1]", "BASE/1068 array access"},
      {R"({"k" => 1}["z"])", "BASE/1132 array access"},
      {"(a := {1}, a[2] := 0)", "BASE/1133 array assign"},
      {".NOT. 1", "BASE/1077 .NOT."},
      {"1 .AND. .T.", "BASE/1078 .AND."},
      {".F. .OR. 'x'", "BASE/1079 .OR."},
      {"IIf(1, 2, 3)", "BASE/1066 conditional"},
      {"Eval(1)", "BASE/1004 EVAL"},
      {"&('1 + * 2')", "BASE/1449 &"},
      {"(v := 3, &v)", "BASE/1065 &"},
      {"(s := 'x', s++)", "BASE/1086 ++"},
  };
  for (const Case& c : cases) {
    testing::Outcome out = evaluate(c.text);
    EXPECT_FALSE(out.value) << c.text;
    EXPECT_EQ(out.error_code(), c.error) << c.text;
  }
}

// Besides broken grammar, the list has literals that are well shaped but impossible, such as 29
// February 2023 or 25:00, and assignments to something that is no variable, such as 1 := 2. These
// too must be refused as syntax errors.
TEST(Expr, MalformedTextIsTheSyntaxErrorOfTheMacroOperator) {
  for (const char* text :
       {"",          "1 +",  "1 + * 2",    "(1",         "{1, 2",  "f(1",      "'abc",
        "[abc",      "e\"x", "1 2",        "a :=",       "1 := 2", "f() := 1", "@",
        "{|a b| a}", ".X.",  "0d20230229", "t\"25:00\"", "a->",    "M->(1)",   "&",
        "x:",        "0x",   "\x01",       "}",          "{|| 1"}) {
    testing::Outcome out = evaluate(text);
    EXPECT_FALSE(out.value) << text;
    EXPECT_EQ(out.error_code(), "BASE/1449 &") << text;
  }
}

// NoSuchFn raises BASE/1001 when it is called, so getting a value at all proves that the skipped
// operand or branch was not evaluated.
TEST(Expr, ShortCircuitAndLazyBranches) {
  EXPECT_FALSE(value_of(".F. .AND. NoSuchFn()").as_bool());
  EXPECT_TRUE(value_of(".T. .OR. NoSuchFn()").as_bool());
  EXPECT_EQ(value_of("IIf(.T., 1, NoSuchFn())").as_int(), 1);
  EXPECT_EQ(value_of("If(.F., NoSuchFn(), 2)").as_int(), 2);
  EXPECT_EQ(value_of("(1, 2, 3)").as_int(), 3);
  EXPECT_TRUE(value_of(".NOT. .F. .AND. .T.").as_bool());
  EXPECT_TRUE(value_of("!.F.").as_bool());
}

TEST(Expr, AssignmentsAndTheirKin) {
  PrivateScope scope;
  EXPECT_EQ(value_of("(v := 1, v += 2, v++, v)").as_int(), 4);
  // The postfix form gives the old value: w takes 5, v drops to 4, and 5 * 10 + 4 is 54.
  EXPECT_EQ(value_of("(v := 5, w := v--, w * 10 + v)").as_int(), 54);
  EXPECT_EQ(value_of("(v := 5, ++v + 0)").as_int(), 6);
  EXPECT_EQ(value_of("(v := 2, v *= 3, v -= 1, v)").as_int(), 5);
  EXPECT_EQ(value_of("(a := b := 7, a + b)").as_int(), 14);
  // v is still 5 from the assignments two lines up (2 * 3 - 1). M-> and MEMVAR-> reach the same
  // variable as the bare name and as memvar_get.
  EXPECT_EQ(value_of("M->v").as_int(), 5);
  EXPECT_EQ(value_of("MEMVAR->v := 9").as_int(), 9);
  EXPECT_EQ(memvar_get("v").as_int(), 9);
}

// Adds args[0] to X by way of messages: "X" reads the data and "_X" assigns it. Returning self
// lets a text chain a further message, as in p:Move(10):x.
Value point_move(const Value& self, Args args) {
  send(self, "_X", add(send(self, "X"), args[0]));
  return self;
}
// The static reference makes build() run once, on the first call; later calls return the same
// class.
const Class& point_class() {
  static const Class& c =
      ClassBuilder("EXPR_TEST_POINT").data("X", 1).method("MOVE", point_move).build();
  return c;
}
// Makes the class function callable from expression text, which is how Expr_Test_Point() below
// gets its object.
const Exports class_exports{class_function<point_class>("EXPR_TEST_POINT")};

// One object lives in p through the whole test, so each line builds on the last: x is 5, then 5 +
// 2 + 1 = 8, then 18 after Move(10), then 1. Message names ignore case.
TEST(Expr, MessagesAndDataAssignment) {
  PrivateScope scope;
  EXPECT_EQ(value_of("(p := Expr_Test_Point(), p:x := 5, p:x)").as_int(), 5);
  EXPECT_EQ(value_of("(p:x += 2, p:X++, p:x)").as_int(), 8);
  EXPECT_EQ(value_of("p:Move(10):x").as_int(), 18);
  EXPECT_EQ(value_of("Eval({|o| o:x := 1, o}, p):x").as_int(), 1);
  EXPECT_EQ(testing::evaluate("p:nosuch").error_code(), "BASE/1004 NOSUCH");
}

// Assigning an array copies the reference and not the elements, so the write through w shows in v.
TEST(Expr, ArraysAreSharedByIdentity) {
  PrivateScope scope;
  const Value v = value_of("(v := {1}, w := v, w[1] := 2, v)");
  EXPECT_EQ(Array::of(v)->item(1).as_int(), 2);
}

TEST(Expr, BlocksTakeParametersAndExtraArgumentsAsLocals) {
  EXPECT_EQ(value_of("Eval({|a, b| a + b}, 1, 2)").as_int(), 3);
  EXPECT_TRUE(value_of("Eval({|a, b| b}, 1)").is_nil());
  // PCount gives the number of arguments passed, 3 here, not the one parameter declared; a passed
  // NIL counts.
  EXPECT_EQ(value_of("Eval({|a| PCount()}, 1, NIL, NIL)").as_int(), 3);
  EXPECT_EQ(value_of(R"(Eval({|| hb_PValue(2)}, "x", "y"))").as_string(), "y");
  // t gets no argument, so it starts as NIL and serves as a local: 5 * 2 is 10, plus 1 is 11.
  EXPECT_EQ(value_of("Eval({|a, t| t := a * 2, t + 1}, 5)").as_int(), 11);
  EXPECT_TRUE(value_of("Eval({||})").is_nil());
  const Block b = Block::of(value_of("{|x| x * 2}")).value();
  EXPECT_EQ(b(21).as_int(), 42);
  // The block keeps its own source text.
  EXPECT_EQ(b.data()->text(), "{|x| x * 2}");
}

TEST(Expr, InnerBlocksCaptureOuterVariablesByReference) {
  // The inner block sees a change the outer block makes after creating it.
  EXPECT_EQ(value_of("Eval({|a, b| b := {|| a}, a := 7, Eval(b)}, 1)").as_int(), 7);
  // And the outer block sees what the inner one assigns.
  EXPECT_EQ(value_of("Eval({|a| Eval({|| a := a + 1}), a}, 1)").as_int(), 2);
  // Two levels down, through a block that does not use the variable itself.
  EXPECT_EQ(value_of("Eval(Eval(Eval({|a| {|| {|| a * 3}}}, 2)))").as_int(), 6);
  // A block made by a block keeps its variables after the maker has returned.
  const Block counter = Block::of(value_of("Eval({|n| {|| ++n}}, 10)")).value();
  // The captured n starts at 10 and is raised before its value is returned. The second call gives
  // 12 because both share that one variable.
  EXPECT_EQ(counter().as_int(), 11);
  EXPECT_EQ(counter().as_int(), 12);
}

// With @ the parameter stands for the caller's variable, be it a memvar or a parameter of an outer
// block. An @ before a function name with empty parentheses instead gives the function's symbol,
// without calling it.
TEST(Expr, ByReferenceArgumentsWriteBack) {
  PrivateScope scope;
  EXPECT_EQ(value_of("(v := 1, Eval({|r| r := 9}, @v), v)").as_int(), 9);
  EXPECT_EQ(value_of("Eval({|a| Eval({|r| r += 1}, @a), a}, 1)").as_int(), 2);
  const Value fn = value_of("@Upper()");
  EXPECT_TRUE(fn.is_symbol());
  EXPECT_EQ(fn.as_symbol()->name, "UPPER");
}

TEST(Expr, MacrosCompileTextAtRunTime) {
  PrivateScope scope;
  EXPECT_EQ(value_of(R"((v := "1 + 1", &v))").as_int(), 2);
  // v + "y" is "xy", so the macro creates and assigns that memvar. The next two lines read it as 5
  // and raise it to 6, and so depend on this one.
  EXPECT_EQ(value_of(R"((v := "x", &(v + "y") := 5, xy))").as_int(), 5);
  EXPECT_EQ(value_of(R"((n := "x", &n.y))").as_int(), 5);  // &n.y is the name "xy"
  EXPECT_EQ(value_of(R"((n := "x", &n.y += 1, xy))").as_int(), 6);
  EXPECT_EQ(value_of(R"((f := "Eval", &f({|| 3})))").as_int(), 3);
  EXPECT_EQ(value_of(R"(Eval({|t| &t}, "2 * 4"))").as_int(), 8);
  // The getter-setter block a get compiles for a memvar.
  declare_private("GETVAR", 1);
  // Without an argument the block returns the variable; with one it assigns the argument and
  // returns it. The variable is declared as GETVAR, written GetVar here and read as getvar below,
  // since names ignore case.
  const Block get_set =
      Block::of(eval("{|| iif(PCount()==0, GetVar, GetVar:=hb_PValue(1))}")).value();
  EXPECT_EQ(get_set().as_int(), 1);
  EXPECT_EQ(get_set(7).as_int(), 7);
  EXPECT_EQ(memvar_get("getvar").as_int(), 7);
  // A macro does not see the block's parameters, only memvars and fields.
  testing::Outcome out = evaluate(R"(Eval({|q| &("q")}, 1))");
  EXPECT_EQ(out.error_code(), "BASE/1003 Q");
}

// Level 0 is the block's own frame, "(b)" plus the name of the frame it was compiled in, and level
// 1 is its caller. Here maker and caller are both MAIN.
TEST(Expr, CompiledBlocksPushAFrameNamedForTheirMaker) {
  FrameScope frame("MAIN");
  const Block b = compile("ProcName(0) + '/' + ProcName(1)");
  EXPECT_EQ(b().as_string(), "(b)MAIN/MAIN");
  const Block inner = Block::of(value_of("{|| ProcName()}")).value();
  EXPECT_EQ(inner().as_string(), "(b)MAIN");
  EXPECT_EQ(value_of("ProcName()").as_string(), "MAIN");  // eval itself pushes nothing
}

// "U" answers for an unknown variable, function or alias and for NIL, while "UE" answers for a
// syntax error or another run-time error, such as Eval(1). A block is "B" even if its body would
// fail, since the body is not run.
TEST(Expr, TypeAnswersWithoutRaising) {
  struct Case {
    const char* text;
    const char* type;
  };
  const Case cases[] = {
      {"1 + 2", "N"},      {"'a'", "C"},  {"nosuch", "U"},     {"1 + * 2", "UE"},
      {"NoSuchFn()", "U"}, {"{1}", "A"},  {"{|| 1}", "B"},     {"{|| NoSuchFn()}", "B"},
      {".T.", "L"},        {"NIL", "U"},  {"", "UE"},          {"nosuch->x", "U"},
      {"Eval(1)", "UE"},   {"{=>}", "H"}, {"0d20240229", "D"}, {"t\"2024-02-29\"", "T"},
      {"Type('x')", "C"},
  };
  for (const Case& c : cases) EXPECT_EQ(type_of(c.text), c.type) << c.text;
}

// Counts its own runs, so a count of 0 proves that type_of did not call it.
int calls_of_application_function = 0;
int application_function() { return ++calls_of_application_function; }
const Exports exports{function<application_function>("EXPR_TEST_APPLICATION")};

// Finding a call to a function that is not built in gives "UI" instead of running it. Inside a
// block the call is only compiled, so the answer is the ordinary "B".
TEST(Expr, TypeDoesNotRunFunctionsThatAreNotBuiltIn) {
  EXPECT_EQ(type_of("Expr_Test_Application() + 1"), "UI");
  EXPECT_EQ(calls_of_application_function, 0);
  EXPECT_EQ(type_of("{|| Expr_Test_Application()}"), "B");
  EXPECT_TRUE(is_built_in_function("upper"));
  EXPECT_FALSE(is_built_in_function("EXPR_TEST_APPLICATION"));
  EXPECT_EQ(value_of("Type('Expr_Test_Application()')").as_string(), "UI");
}

TEST(Expr, TryEvalTrapsErrorsWithoutTheErrorBlock) {
  int handler_calls = 0;
  // The block captures the local counter by reference, so the previous block must be back in place
  // before the test returns.
  Value previous = set_error_block(Block([&] {
    ++handler_calls;
    return Value();
  }));
  EXPECT_FALSE(try_eval("1 + * 2"));
  EXPECT_FALSE(try_eval("nosuch"));
  EXPECT_EQ(try_eval("{1, 2}").value().type_letter(), 'A');
  EXPECT_EQ(handler_calls, 0);
  set_error_block(previous);
}

// What the error block returns takes the place of the failed operation's result, be it an unknown
// variable, a bad index or a syntax error. evaluate would replace this block with its own, hence
// the direct calls to eval.
TEST(Expr, TheErrorBlockSubstitutes) {
  Value previous = set_error_block(Block([] { return Value(42); }));
  EXPECT_EQ(eval("nosuch").as_int(), 42);
  EXPECT_EQ(eval("{1}[5]").as_int(), 42);
  EXPECT_EQ(eval("1 + * 2").as_int(), 42);
  set_error_block(previous);
}

}  // namespace
}  // namespace xb
