/*
 * Follows an error from the native that raises it to what settles it: a substitute from the error
 * block, a retry, the default, a BREAK caught by a sequence, or a quit with message and exit code.
 * divide() is the usual source, an error that allows a substitute. The error block and the exit
 * code are global state, so the fixture saves and resets them, and ErrorBlockScope installs a
 * block for the length of one test. BREAK and quit travel as C++ exceptions, which is why the
 * tests catch them or look at an Outcome.
 */
#include "xbase/error.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/object.hpp"
#include "xbase/set.hpp"
#include "xbase/stack.hpp"
#include "xbase/symbols.hpp"

namespace xb {
namespace {

// Each test starts without an error block and with exit code 0, and leaves them so.
class ErrorBlock : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = set_error_block({}); }
  void TearDown() override {
    set_error_block(saved_);
    set_error_level(0);
  }
  static int gen_code(const Value& e) { return static_cast<int>(send(e, "GENCODE").as_int()); }

 private:
  Value saved_;
};

// What a native does with a zero divisor.
Value divide(const Value& a, const Value& b) {
  if (b.as_double() == 0) {
    ErrorInfo e;
    e.gen_code = EG_ZERODIV;
    e.sub_code = 1340;
    e.operation = "/";
    e.args = Value::array({a, b});
    e.can_substitute = true;
    // Comes back here just when the block answers with a substitute, which then serves as the
    // quotient. A BREAK or a quit leaves raise() as an exception.
    return raise(e).value;
  }
  return a.as_double() / b.as_double();
}

TEST_F(ErrorBlock, ZeroDivisorTakesTheBlocksSubstitute) {
  Value seen;
  ErrorBlockScope scope(Block([&](Args a) {
    // Keeps the error object beyond the block, so its fields can be examined after the error has
    // been settled.
    seen = a[0];
    return gen_code(a[0]) == EG_ZERODIV ? Value(0) : Value(false);
  }));
  EXPECT_EQ(divide(7, 0).as_int(), 0);
  EXPECT_EQ(divide(8, 2).as_double(), 4.0);
  ASSERT_TRUE(seen.is_object());
  EXPECT_EQ(class_name(seen), "ERROR");
  EXPECT_EQ(send(seen, "DESCRIPTION").as_string(), "Zero divisor");
  EXPECT_EQ(send(seen, "SUBSYSTEM").as_string(), "BASE");
  EXPECT_EQ(Array::of(send(seen, "ARGS"))->item(1).as_int(), 7);
  EXPECT_EQ(send(seen, "TRIES").as_int(), 0);  // no retry allowed: not counted
  EXPECT_EQ(error_message(seen), "Error BASE/1340 Zero divisor: /");
}

TEST_F(ErrorBlock, LockIsRetriedThreeTimesThenDefaults) {
  std::vector<int> tries;
  ErrorBlockScope scope(Block([&](Args a) {
    tries.push_back(static_cast<int>(send(a[0], "TRIES").as_int()));
    // Allows a retry while TRIES is at most 3. The first attempt and three retries fail, making
    // four attempts; the fourth error has TRIES 4, the block answers false, and retry_until gives
    // up with false.
    return send(a[0], "TRIES").as_int() <= 3;
  }));
  ErrorInfo lock{.gen_code = EG_LOCK, .sub_code = 1021, .can_default = true, .can_retry = true};
  int attempts = 0;
  EXPECT_FALSE(retry_until(lock, [&] { return ++attempts > 10; }));
  EXPECT_EQ(attempts, 4);
  EXPECT_EQ(tries, (std::vector<int>{1, 2, 3, 4}));

  // A lock that comes free on the second retry.
  attempts = 0;
  tries.clear();
  // Attempts 1 and 2 fail and the third succeeds, so the block is asked twice.
  EXPECT_TRUE(retry_until(lock, [&] { return ++attempts == 3; }));
  EXPECT_EQ(tries, (std::vector<int>{1, 2}));
}

TEST_F(ErrorBlock, BreakLeavesNestedEvaluationsAndRestoresTheStack) {
  ErrorBlockScope scope(Block([](Args a) { break_sequence(a[0]); }));
  const Block inner = [] { return divide(1, 0); };
  // The BREAK passes through two blocks and the FrameScope between them. The frame has to be
  // popped during unwinding, or top_frame() would still point at "OUTER" afterwards.
  const Block outer = [&] {
    FrameScope frame("OUTER");
    return inner();
  };
  const Frame* before = top_frame();
  // The second function receives the value of the BREAK, here the error object, and its answer
  // becomes the result of the whole sequence.
  const Value recovered =
      sequence([&] { return outer(); }, [](Value e) { return send(e, "OPERATION"); });
  EXPECT_EQ(recovered.as_string(), "/");
  EXPECT_EQ(top_frame(), before);

  // The error machinery is whole again: a second error is raised normally.
  EXPECT_EQ(sequence([&] { return divide(2, 0); }, [](Value e) { return e; }).type_letter(), 'O');
  // BREAK() by name unwinds the same way, with its value.
  EXPECT_EQ(sequence([] { return call("BREAK", 42); }, [](Value v) { return v; }).as_int(), 42);
}

TEST_F(ErrorBlock, ErrorInsideTheErrorBlockIsRaisedThroughItToo) {
  std::vector<int> codes;
  ErrorBlockScope scope(Block([&](Args a) -> Value {
    codes.push_back(gen_code(a[0]));
    // The nested error calls this block again while the first call is still running. That call
    // sees EG_ARG, skips this line and answers 99, which ends the recursion and travels back
    // through both errors.
    if (gen_code(a[0]) == EG_ZERODIV) return argument_error(1081, "+", Value::array({1, "a"}));
    return 99;  // the argument error's substitute becomes the zero divisor's
  }));
  EXPECT_EQ(divide(1, 0).as_int(), 99);
  EXPECT_EQ(codes, (std::vector<int>{EG_ZERODIV, EG_ARG}));
}

TEST_F(ErrorBlock, UnrecoverableErrorsQuitWithTheMessage) {
  struct Case {
    const char* what;
    Value block;
    const char* message;
  };
  // The block of the last case divides by zero itself, so each error would raise another without
  // end; the error system has to stop this and quit. A null message marks the case that raises a
  // lock error instead.
  const Case cases[] = {
      {"no error block", Value(), "Error BASE/1340 Zero divisor: /"},
      {"an answer that allows nothing", Block([](Args) { return Value(); }).value(), nullptr},
      {"an error block that keeps failing",
       Block([](Args a) { return divide(1, 0).as_int() + send(a[0], "GENCODE").as_int(); }).value(),
       "Error BASE/1340 Zero divisor: /"},
  };
  // The internal log of SET 112 gets each as well.
  std::random_device random;
  // The random part of the name keeps test runs at the same time from writing to each other's log.
  const std::string log = (std::filesystem::temp_directory_path() /
                           ("xbase_internal_" + std::to_string(random()) + ".log"))
                              .string();
  std::filesystem::remove(log);
  set_value(SetId::OutLog, log);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_error_level(0);
    set_error_block(c.block);
    ::testing::internal::CaptureStderr();
    // Stays -1 if no Quit arrives, so a normal return cannot pass for exit code 1.
    int code = -1;
    // Sets no sub_code, hence the 0 in the expected "BASE/0".
    ErrorInfo lock{.gen_code = EG_LOCK, .can_default = false, .can_retry = true};
    try {
      if (c.message)
        divide(1, 0);
      else
        raise(lock);  // NIL answers neither retry nor default
    } catch (const Quit& q) {
      code = q.exit_code;
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(error_level(), 1);
    EXPECT_NE(err.find(c.message ? c.message : "Error BASE/0 Lock Failure"), std::string::npos)
        << err;
    // The log is not removed between cases, so its opening words are checked at the start and the
    // message is searched from the end.
    std::ifstream in(log, std::ios::binary);
    const std::string logged((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(logged.starts_with("Application Internal Error - ")) << logged;
    EXPECT_NE(logged.rfind(c.message ? c.message : "Error BASE/0 Lock Failure"), std::string::npos)
        << logged;
  }
  set_value(SetId::OutLog, "");
  std::filesystem::remove(log);
}

TEST_F(ErrorBlock, FieldsMayHoldAnythingTheBlockWrites) {
  ErrorBlockScope scope(Block([](Args a) {
    // The block may write any type into the fields of the error object, so code that reads them
    // back must not expect a number or a string.
    send(a[0], "_SUBCODE", Value());
    send(a[0], "_SUBSYSTEM", 7);
    send(a[0], "_CARGO", "note");
    return Value(-1);
  }));
  const Value e = make_error_object({.gen_code = EG_ARG, .can_substitute = true, .operation = "X"});
  EXPECT_EQ(raise_object(e).value.as_int(), -1);
  EXPECT_EQ(error_message(e),
            "Error ???"
            "/??? Argument error: X");
  const ErrorInfo back = error_info(e);
  // The NIL that the block wrote reads back as 0.
  EXPECT_EQ(back.sub_code, 0);
  EXPECT_EQ(back.cargo.as_string(), "note");
  EXPECT_TRUE(back.can_substitute);

  const Value fresh = call("ERRORNEW");
  EXPECT_EQ(send(fresh, "SUBSYSTEM").as_string(), "");
  EXPECT_EQ(send(fresh, "SEVERITY").as_int(), ES_ERROR);
  EXPECT_FALSE(send(fresh, "CANRETRY").as_bool());
  EXPECT_TRUE(send(fresh, "ARGS").is_nil());
  EXPECT_TRUE(send(fresh, "ISDERIVEDFROM", "error").as_bool());
}

TEST_F(ErrorBlock, CatchErrorsTrapsWithoutReachingTheHandler) {
  int handler_calls = 0;
  ErrorBlockScope scope(Block([&](Args) {
    ++handler_calls;
    return Value(0);
  }));
  // A number cannot be evaluated, which raises an error. catch_errors takes the place of the
  // installed block while it runs, so handler_calls stays 0.
  const Outcome failed = catch_errors([] { return eval_value(Value(1)); });
  EXPECT_TRUE(failed.broke);
  EXPECT_EQ(error_message(failed.error), "Error BASE/1004 No exported method: EVAL");
  const Outcome fine = catch_errors([] { return 5; });
  EXPECT_FALSE(fine.broke);
  EXPECT_EQ(fine.value.as_int(), 5);
  EXPECT_EQ(handler_calls, 0);
  // The same block answers again once catch_errors is done, which shows that it was put back.
  EXPECT_EQ(divide(1, 0).as_int(), 0);  // the program's block is back
  EXPECT_EQ(handler_calls, 1);
}

TEST_F(ErrorBlock, ExportedFunctions) {
  const Value block = Block([](Args) { return Value(0); }).value();
  // Setting a block answers the one before it, NIL here because the fixture had cleared it.
  EXPECT_TRUE(call("ERRORBLOCK", block).is_nil());
  EXPECT_TRUE(call("ERRORBLOCK").identical(block));
  EXPECT_TRUE(call("ERRORBLOCK", 5).identical(block));  // a non-block changes nothing
  // Like ERRORBLOCK, sets the new value and answers the old; the 3 is then the exit code that
  // __QUIT carries.
  EXPECT_EQ(call("ERRORLEVEL", 3).as_int(), 0);
  EXPECT_EQ(call("ERRORLEVEL").as_int(), 3);
  try {
    call("__QUIT");
    FAIL() << "__QUIT returned";
  } catch (const Quit& q) {
    EXPECT_EQ(q.exit_code, 3);
  }
  EXPECT_EQ(gen_code_text(EG_NOVAR), "Variable does not exist");
  EXPECT_EQ(gen_code_text(EG_UNLOCKED), "Lock required");
  // An unknown code has no text and is not an error in itself.
  EXPECT_EQ(gen_code_text(9999), "");
}

}  // namespace
}  // namespace xb
