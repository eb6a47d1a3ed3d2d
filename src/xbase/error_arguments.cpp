#include "error_arguments.hpp"

#include "xbase/array.hpp"
#include "xbase/error.hpp"

namespace xb::detail {

Value error_arguments(std::initializer_list<Value> values) {
  std::size_t n = values.size();
  while (n > 0 && values.begin()[n - 1].is_nil()) --n;
  Array a(n);
  for (std::size_t i = 0; i < n; ++i) a[i] = values.begin()[i];
  return a.value();
}

Value refuse(int sub_code, std::string_view operation, std::initializer_list<Value> values) {
  return argument_error(sub_code, operation, error_arguments(values));
}

Value string_overflow(int sub_code, std::string_view operation) {
  ErrorInfo e;
  e.gen_code = EG_STROVERFLOW;
  e.sub_code = sub_code;
  e.operation = std::string(operation);
  e.can_substitute = true;
  const Recovery r = raise(e);
  return r.action == Recovery::Substitute ? r.value : Value("");
}

}  // namespace xb::detail
