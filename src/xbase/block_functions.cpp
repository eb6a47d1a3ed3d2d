// EVAL and what a running block asks about its call: PCOUNT, HB_PVALUE, and the call stack.
#include "expr_tree.hpp"
#include "xbase/exports.hpp"
#include "xbase/stack.hpp"

namespace xb {
namespace {

Value eval_function(Args args) { return eval_value(args[0], args.from(1)); }

// By name, PCOUNT and HB_PVALUE answer for the innermost running block (a compiled block asks
// its own context directly).
int argument_count() {
  const detail::Ctx* c = detail::innermost_block();
  return c ? static_cast<int>(c->arg_count) : 0;
}

Value argument_value(int n) {
  const detail::Ctx* c = detail::innermost_block();
  if (!c || n < 1 || static_cast<std::size_t>(n) > c->local_count) return {};
  return c->locals[n - 1].deref();
}

// Level 0 is the caller of PROCNAME; the call itself has pushed a frame.
std::string caller_name(int level) { return std::string(proc_name(level + 1)); }
int caller_line(int level) { return proc_line(level + 1); }
std::string caller_file(int level) { return std::string(proc_file(level + 1)); }

}  // namespace

const Exports exports{
    function<eval_function>("EVAL"),       function<argument_count>("PCOUNT"),
    function<argument_value>("HB_PVALUE"), function<caller_name>("PROCNAME"),
    function<caller_line>("PROCLINE"),     function<caller_file>("PROCFILE"),
};

}  // namespace xb
