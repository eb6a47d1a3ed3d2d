/*
 * Keeps a registry of pointers to the values of the static variables now alive, in order of
 * construction, and lets exported functions count them, copy them into an array or read one by
 * position.
 */
#include "xbase/statics.hpp"

#include <algorithm>
#include <vector>

#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace xb {
namespace {

std::vector<const Value*>& statics() {
  static std::vector<const Value*> list;  // made by the first static, so it outlives them all
  return list;
}

std::size_t vars_length() { return static_count(); }

Value vars_list() {
  Array list;
  for (const Value* v : statics()) list.push_back(*v);
  return list;
}

// An array answers from its own items, such as a list taken earlier by vars_list; anything else
// reads the live static at that position.
Value vars_get(const Value& list, std::size_t n) {
  if (const auto a = Array::of(list)) return a->item(n);
  return static_value(n);
}

}  // namespace

StaticVariable::StaticVariable(Value initial) : value_(std::move(initial)) {
  statics().push_back(&value_);
}

StaticVariable::~StaticVariable() {
  auto& list = statics();
  // Later entries move down, so positions hold only while no static is destroyed.
  list.erase(std::remove(list.begin(), list.end(), &value_), list.end());
}

std::size_t static_count() noexcept { return statics().size(); }

Value static_value(std::size_t n) {
  const auto& list = statics();
  return n >= 1 && n <= list.size() ? *list[n - 1] : Value();
}

const Exports exports{
    function<vars_length>("__DBGVMVARSLEN"),
    function<vars_list>("__DBGVMVARSLIST"),
    function<vars_get>("__DBGVMVARSGET"),
};

}  // namespace xb
