#include "xbase/class.hpp"

#include <gtest/gtest.h>

#include "xbase/array.hpp"
#include "xbase/error.hpp"

namespace xb {
namespace {

// A small family: SHAPE keeps a protected name and a per-instance point array; BOX adds data,
// overrides DESCRIBE with a parent call, and answers unknown messages as keys of a bag.
Value shape_new(const Value& self, std::string_view name) {
  *instance_variable(self, "CNAME") = Value(name);
  return self;
}
std::string shape_describe(const Value& self) {
  return "shape " + instance_variable(self, "CNAME")->to_std_string();
}

const Class& shape_class() {
  static const Class& c = ClassBuilder("Shape")
                              .data("CNAME", "", Scope::Protected)
                              .data("APOINTS", Value::array({0, 0}))
                              .data("CARGO")
                              .method<shape_new>("NEW")
                              .method<shape_describe>("DESCRIBE")
                              .method("NAME",
                                      [](const Value& self, Args) {
                                        return send(self, "CNAME");  // protected, but from inside
                                      })
                              .build();
  return c;
}

const Class& box_class() {
  static const Class& c =
      ClassBuilder("Box", shape_class())
          .data("NWIDTH", 1)
          .data("BAG", Value::array())
          .method("DESCRIBE",
                  [](const Value& self, Args) {
                    const std::string base(shape_class().send(self, "DESCRIBE").as_string());
                    return Value(base + " wide " + std::to_string(send(self, "NWIDTH").as_int()));
                  })
          .on_unknown([](const Value& self, std::string_view message, Args args) -> Value {
            const Array bag = *Array::of(*instance_variable(self, "BAG"));
            if (args.count() == 0) return message;  // reads echo their name
            if (message[0] == '_' && args.count() == 1) {
              bag.push_back(Value::array({message.substr(1), args[0]}));
              return args[0];
            }
            return unknown_message(self, message, args);
          })
          .build();
  return c;
}

const Exports exports{class_function<box_class>("TESTBOX")};

class Classes : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = set_error_block(Block([](Args a) { break_sequence(a[0]); }));
  }
  void TearDown() override { set_error_block(saved_); }
  // The error a send raises, as "operation description", or "" when it raised none.
  static std::string error_of(const Value& receiver, std::string_view message, Args args = {}) {
    const Outcome o = catch_errors([&] { return send(receiver, message, args); });
    return o.broke ? send(o.error, "OPERATION").to_std_string() + " " +
                         send(o.error, "DESCRIPTION").to_std_string() + " " +
                         std::to_string(send(o.error, "SUBCODE").as_int())
                   : "";
  }

 private:
  Value saved_;
};

TEST_F(Classes, InheritanceParentCallsAndAssignments) {
  const Value box = send(call("TESTBOX"), "New", "b1");  // NEW answers self
  ASSERT_TRUE(box.is_object());
  EXPECT_EQ(class_name(box), "BOX");
  EXPECT_EQ(send(box, "describe").as_string(), "shape b1 wide 1");
  EXPECT_EQ(send(box, "_nWidth", 5).as_int(), 5);  // an assignment answers the value
  EXPECT_EQ(send(box, "DESCRIBE").as_string(), "shape b1 wide 5");
  EXPECT_EQ(send(box, "NAME").as_string(), "b1");
  EXPECT_TRUE(send(box, "IsDerivedFrom", "SHAPE").as_bool());
  EXPECT_TRUE(send(box, "ISDERIVEDFROM", "HBOBJECT").as_bool());
  EXPECT_FALSE(send(send(call("TESTBOX"), "NEW", "x"), "ISKINDOF", Value(1)).as_bool());
  EXPECT_TRUE(box_class().derived_from(shape_class()));
  EXPECT_FALSE(shape_class().derived_from(box_class()));
  EXPECT_EQ(box_class().data_names(),
            (std::vector<std::string>{"CNAME", "APOINTS", "CARGO", "NWIDTH", "BAG"}));
}

TEST_F(Classes, ProtectedDataAnswersOnlyInsideTheFamily) {
  const Value box = send(call("TESTBOX"), "NEW", "b2");
  EXPECT_EQ(error_of(box, "CNAME"), "BOX:CNAME Scope violation (protected) 41");
  Value v[] = {Value("x")};
  EXPECT_EQ(error_of(box, "_CNAME", Args(v, 1)), "BOX:_CNAME Scope violation (protected) 41");
  EXPECT_EQ(send(box, "NAME").as_string(), "b2");
}

TEST_F(Classes, UnknownMessagesReachTheHookWithTheirName) {
  const Value box = call("TESTBOX");
  EXPECT_EQ(send(box, "whatever").as_string(), "WHATEVER");
  EXPECT_EQ(send(box, "_Colour", 7).as_int(), 7);
  const Array bag = *Array::of(send(box, "BAG"));
  ASSERT_EQ(bag.size(), 1u);
  EXPECT_EQ(Array::of(bag[0])->item(1).as_string(), "COLOUR");
  // What the hook refuses, and what a class without a hook does not know, are errors.
  Value two[] = {Value(1), Value(2)};
  EXPECT_EQ(error_of(box, "pair", Args(two, 2)), "PAIR No exported method 1004");
  const Value shape = send(shape_class().instantiate(), "NEW", "s");
  EXPECT_EQ(error_of(shape, "Missing"), "MISSING No exported method 1004");
  EXPECT_EQ(error_of(shape, "_Missing", Args(two, 1)), "MISSING No exported variable 1005");
}

TEST_F(Classes, InitialArraysAreCopiedForEachInstance) {
  const Value a = call("TESTBOX");
  const Value b = call("TESTBOX");
  (*Array::of(send(a, "APOINTS")))[0] = 9;
  EXPECT_EQ(Array::of(send(b, "APOINTS"))->item(1).as_int(), 0);
  EXPECT_FALSE(send(a, "APOINTS").identical(send(b, "APOINTS")));
}

TEST_F(Classes, MessagesToOtherValues) {
  EXPECT_EQ(send(Value("abc"), "ClassName").as_string(), "CHARACTER");
  EXPECT_EQ(class_name(Value::array()), "ARRAY");
  EXPECT_EQ(class_name(Value()), "NIL");
  EXPECT_EQ(send(Block([](Args a) { return a[0]; }).value(), "EVAL", 4).as_int(), 4);
  EXPECT_EQ(error_of(Value(3), "LEN"), "LEN No exported method 1004");
  EXPECT_TRUE(has_message(Value(3), "CLASSNAME"));
  EXPECT_FALSE(has_message(Value(3), "LEN"));
}

}  // namespace
}  // namespace xb
