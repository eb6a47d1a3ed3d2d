/*
 * Builds small classes with ClassBuilder, sends messages to their instances and checks the
 * answers, the errors raised and the moments at which destructors run. A parent and child pair
 * covers inheritance, protected data and unknown messages; a third class makes objects that refer
 * to each other and counts its DESTROY runs in `destroyed`. The classes used by several tests sit
 * in function-local statics, built on first use and shared from then on. The counter and
 * `kept_alive` are shared too, so a test that reads the counter sets it to 0 first.
 */
#include "xbase/class.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "xbase/array.hpp"
#include "xbase/error.hpp"
#include "xbase/reentry.hpp"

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

// Shows two ways to give a method: a C++ function as template argument, with typed parameters such
// as the string_view of shape_new, or a callable that takes the raw Args. The array given for
// APOINTS is a pattern to copy, not the array the instances will hold.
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
                    // Sending through shape_class() starts the lookup at the parent while self
                    // stays the Box. A plain send(self, "DESCRIBE") would find this same method
                    // again and never end.
                    const std::string base(shape_class().send(self, "DESCRIBE").as_string());
                    return Value(base + " wide " + std::to_string(send(self, "NWIDTH").as_int()));
                  })
          .on_unknown([](const Value& self, std::string_view message, Args args) -> Value {
            // The handle shares its elements with the BAG variable, so what is pushed here can be
            // read later by sending BAG.
            const Array bag = *Array::of(*instance_variable(self, "BAG"));
            if (args.count() == 0) return message;  // reads echo their name
            // An assignment arrives as the name with a leading underscore and one argument:
            // "_COLOUR" with 7 is stored as {"COLOUR", 7}, and the 7 is answered as for ordinary
            // data.
            if (message[0] == '_' && args.count() == 1) {
              bag.push_back(Value::array({message.substr(1), args[0]}));
              return args[0];
            }
            // Calls that are neither a read nor an assignment go back to the default handling,
            // which raises the usual error; without this the hook would swallow mistakes such as a
            // call with two arguments.
            return unknown_message(self, message, args);
          })
          .build();
  return c;
}

// Makes call("TESTBOX") answer a new instance that has not been sent NEW; tests that need a name
// send NEW themselves.
const Exports exports{class_function<box_class>("TESTBOX")};

class Classes : public ::testing::Test {
 protected:
  // Turns a raised error into a BREAK that carries the error object, so an error the test did not
  // expect leaves it as an exception instead of going on with a substitute.
  void SetUp() override {
    saved_ = set_error_block(Block([](Args a) { break_sequence(a[0]); }));
  }
  void TearDown() override { set_error_block(saved_); }
  // The error a send raises, as "operation description", or "" when it raised none.
  static std::string error_of(const Value& receiver, std::string_view message, Args args = {}) {
    // With an error, the result joins three fields with blanks, for example "PAIR No exported
    // method 1004"; comparing one string thus checks operation, description and subcode together.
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
  // A literal 0 is an initial value, not a null maker.
  const Value counter = ClassBuilder("Counter").data("NCOUNT", 0).build().instantiate();
  EXPECT_TRUE(send(counter, "NCOUNT").is_number());
  const Value box = send(call("TESTBOX"), "New", "b1");  // NEW answers self
  ASSERT_TRUE(box.is_object());
  EXPECT_EQ(class_name(box), "BOX");
  // Message names ignore case. Box's method takes "shape b1" from the parent and adds " wide 1"
  // from NWIDTH's initial value.
  EXPECT_EQ(send(box, "describe").as_string(), "shape b1 wide 1");
  EXPECT_EQ(send(box, "_nWidth", 5).as_int(), 5);  // an assignment answers the value
  EXPECT_EQ(send(box, "DESCRIBE").as_string(), "shape b1 wide 5");
  EXPECT_EQ(send(box, "NAME").as_string(), "b1");
  EXPECT_TRUE(send(box, "IsDerivedFrom", "SHAPE").as_bool());
  // Shape names no parent, yet its family derives from HBOBJECT.
  EXPECT_TRUE(send(box, "ISDERIVEDFROM", "HBOBJECT").as_bool());
  // An argument that is neither a name nor an object answers false and raises nothing.
  EXPECT_FALSE(send(send(call("TESTBOX"), "NEW", "x"), "ISKINDOF", Value(1)).as_bool());
  EXPECT_TRUE(box_class().derived_from(shape_class()));
  EXPECT_FALSE(shape_class().derived_from(box_class()));
  // Inherited data come first, in the order declared, followed by the class's own.
  EXPECT_EQ(box_class().data_names(),
            (std::vector<std::string>{"CNAME", "APOINTS", "CARGO", "NWIDTH", "BAG"}));
}

TEST_F(Classes, ProtectedDataAnswersOnlyInsideTheFamily) {
  const Value box = send(call("TESTBOX"), "NEW", "b2");
  // The operation names the receiver's class, BOX, though it is Shape that declares CNAME.
  EXPECT_EQ(error_of(box, "CNAME"), "BOX:CNAME Scope violation (protected) 41");
  Value v[] = {Value("x")};
  EXPECT_EQ(error_of(box, "_CNAME", Args(v, 1)), "BOX:_CNAME Scope violation (protected) 41");
  // NAME still answers "b2": the refused assignment stored nothing, and a method of the family can
  // read the protected data.
  EXPECT_EQ(send(box, "NAME").as_string(), "b2");
}

TEST_F(Classes, UnknownMessagesReachTheHookWithTheirName) {
  const Value box = call("TESTBOX");
  // The hook echoes the message it was given, so the answer shows that names are made upper case
  // before they reach it.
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
  // With one argument and a leading underscore the message counts as an assignment, so the error
  // speaks of a variable, has its own subcode 1005 and drops the underscore from the name.
  EXPECT_EQ(error_of(shape, "_Missing", Args(two, 1)), "MISSING No exported variable 1005");
}

TEST_F(Classes, InitialArraysAreCopiedForEachInstance) {
  const Value a = call("TESTBOX");
  const Value b = call("TESTBOX");
  (*Array::of(send(a, "APOINTS")))[0] = 9;
  // If instances shared the array given to the builder, the 9 written through `a` would appear in
  // `b`.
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

// NODE: objects that hold each other (a peer, and a block closing over the object itself),
// freed only after an explicit Destroy; the destructor is Destroy too.
int destroyed = 0;
Value kept_alive;  // where a destructor may put its object

// Runs both for an explicit DESTROY and as the destructor, and counts each. LKEEP has to be read
// before the loop, since the loop clears it along with the rest. Clearing the variables drops the
// references to the peer and to the block, which is what opens the cycles.
Value node_destroy(const Value& self) {
  ++destroyed;
  if (send(self, "LKEEP").as_bool()) kept_alive = self;
  for (Value& v : self.object_data()->ivars) v = Value();
  return self;
}

// HBAG is given the function Value::hash and not a value: it is called for each new instance, so
// no two of them share a hash. The destructor is registered by the name of an ordinary method,
// which programs can also call.
const Class& node_class() {
  static const Class& c =
      ClassBuilder("NODE")
          .data("PEER")
          .data("BLOCK")
          .data("LKEEP", false)
          .data("HBAG", Value::hash)
          .method<node_destroy>("DESTROY")
          .method("SYNC", [](const Value&, Args a) { return a[0]; }, {.synchronized = true})
          .destructor("DESTROY")
          .build();
  return c;
}

TEST_F(Classes, DestroyBreaksCyclesAndTheDestructorMayRunAgain) {
  destroyed = 0;
  {
    const Value a = node_class().instantiate();
    const Value b = node_class().instantiate();
    send(a, "_PEER", b);
    send(b, "_PEER", a);
    send(a, "_BLOCK", Block([a] { return send(a, "PEER"); }));
    EXPECT_TRUE(send(a, "BLOCK").block_data()->eval({}).identical(b));
    // Clearing a's PEER and BLOCK leaves b held by its local variable alone. Locals go in reverse
    // order, so b is released first and its destructor makes the count 2; that drops b's hold on
    // a, whose own release makes it 3.
    send(a, "DESTROY");  // the explicit call; both cycles go through a
    EXPECT_EQ(destroyed, 1);
  }
  // a's destructor ran a second time at its last release, b's once: nothing leaked.
  EXPECT_EQ(destroyed, 3);
}

// At the closing brace the last reference goes, the destructor runs and stores its object in
// `kept_alive`, so the memory must not be freed. The runtime's own destructor call happens once
// per object: an explicit DESTROY does not use it up, as the test before shows, but this run does.
TEST_F(Classes, ADestructorThatKeepsItsObjectLeavesItAlive) {
  destroyed = 0;
  {
    const Value a = node_class().instantiate();
    send(a, "_LKEEP", true);
  }
  ASSERT_TRUE(kept_alive.is_object());
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(send(kept_alive, "PEER").is_nil());  // still a sound object
  kept_alive = Value();                            // freed now, without a second destructor
  EXPECT_EQ(destroyed, 1);
}

TEST_F(Classes, EachInstanceGetsItsOwnMadeValueAndSynchronisedMethodsRun) {
  const Value a = node_class().instantiate();
  const Value b = node_class().instantiate();
  EXPECT_TRUE(send(a, "HBAG").is_hash());
  EXPECT_FALSE(send(a, "HBAG").identical(send(b, "HBAG")));
  // The option given at registration has to reach the method's record, and the method must still
  // pass its argument through.
  EXPECT_TRUE(node_class().find("SYNC")->synchronized);
  EXPECT_EQ(send(a, "SYNC", 3).as_int(), 3);
}

TEST_F(Classes, WhatADestructorThrowsWaitsAsThePendingRequest) {
  static const Class& breaking =
      ClassBuilder("BREAKING")
          .method("END", [](const Value&, Args) -> Value { break_sequence("from destructor"); })
          .destructor("END")
          .build();
  // The temporary dies at the end of this statement. An exception cannot leave a noexcept function
  // without ending the program, so the BREAK is stored and the code here simply goes on.
  breaking.instantiate();  // released at once, in a noexcept release
  EXPECT_EQ(pending_request(), Request::Break);
  try {
    // Throws the stored request as an ordinary Break, with its value, and clears it; otherwise the
    // same request would surface again later.
    rethrow_pending();
  } catch (const Break& b) {
    EXPECT_EQ(b.value.as_string(), "from destructor");
  }
  EXPECT_EQ(pending_request(), Request::None);
}

TEST_F(Classes, CloneCopiesArraysDeeplyAndKeepsTheirShape) {
  const Value box = send(call("TESTBOX"), "NEW", "c");
  const Value inner = Value::array({1});
  const Value cyclic = Value::array({inner, inner});
  // The array is now {inner, inner, itself}. A copy that did not remember what it had already
  // copied would make two inner arrays and never finish with the third element.
  Array::of(cyclic)->push_back(cyclic);
  send(box, "_CARGO", cyclic);
  const Value copy = call("__OBJCLONE", box);
  EXPECT_EQ(class_name(copy), "BOX");
  EXPECT_EQ(send(copy, "NAME").as_string(), "c");
  const Array c = *Array::of(send(copy, "CARGO"));
  EXPECT_FALSE(c.value().identical(cyclic));
  EXPECT_TRUE(c[0].identical(c[1]));  // one inner array copied once
  EXPECT_FALSE(c[0].identical(inner));
  EXPECT_TRUE(c[2].identical(c.value()));  // the cycle points at the copy
  // Break both cycles, or the sanitizer reports them.
  Array::of(cyclic)->resize(2);
  c.resize(2);
}

TEST_F(Classes, ObjectFunctions) {
  const Value box = send(call("TESTBOX"), "NEW", "f");
  EXPECT_TRUE(call("__OBJHASMSG", box, "describe").as_bool());
  // A data item answers two messages, its name and the name with an underscore, so both count as
  // present.
  EXPECT_TRUE(call("__OBJHASMSG", box, "_NWIDTH").as_bool());
  EXPECT_FALSE(call("__OBJHASMSG", box, "NOPE").as_bool());
  EXPECT_TRUE(call("__OBJHASDATA", box, "nWidth").as_bool());
  EXPECT_FALSE(call("__OBJHASDATA", box, "DESCRIBE").as_bool());
  EXPECT_TRUE(call("__OBJHASMETHOD", box, "DESCRIBE").as_bool());
  EXPECT_TRUE(call("__OBJDERIVEDFROM", box, "shape").as_bool());
  // The class to test for may be given by name or as an instance of it.
  EXPECT_TRUE(call("__OBJDERIVEDFROM", box, shape_class().instantiate()).as_bool());
  // A plain array has the class name "ARRAY" but is not an object, so it derives from nothing.
  EXPECT_FALSE(call("__OBJDERIVEDFROM", Value::array(), "ARRAY").as_bool());
  EXPECT_EQ(call("CLASSNAME", Value(Date{1})).as_string(), "DATE");
  EXPECT_EQ(call("__OBJSENDMSG", box, "DESCRIBE").as_string(), "shape f wide 1");

  // The value list leaves protected data (CNAME) and the excepted names out.
  const Value except = Value::array({"bag", "APOINTS"});
  const Array values = *Array::of(call("__OBJGETVALUELIST", box, except));
  // Of the five data items CNAME is protected and BAG and APOINTS are excepted, the first of them
  // in lower case. CARGO and NWIDTH remain, each as a {name, value} pair, the shape that
  // __OBJSETVALUELIST takes back.
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(Array::of(values[0])->item(1).as_string(), "CARGO");
  EXPECT_EQ(Array::of(values[1])->item(2).as_int(), 1);
  call("__OBJSETVALUELIST", box, Value::array({Value::array({"NWIDTH", 8})}));
  EXPECT_EQ(send(box, "NWIDTH").as_int(), 8);
  const Array methods = *Array::of(call("__OBJGETMSGLIST", box));
  // CLASSNAME is declared by neither Box nor Shape, so finding it shows that the list includes
  // what every object answers.
  EXPECT_NE(std::find_if(methods.begin(), methods.end(),
                         [](const Value& v) { return v.as_string() == "CLASSNAME"; }),
            methods.end());
}

}  // namespace
}  // namespace xb
