// TYPE(text): what an expression would give, found without letting an error escape.
#include <algorithm>
#include <array>

#include "case_insensitive.hpp"
#include "expr_trap.hpp"
#include "expr_tree.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"
#include "xbase/expr.hpp"

namespace xb {
namespace {

using detail::upper_ascii;

// The functions TYPE runs: the run time's own functions that only compute their answer from
// their arguments, the clock, the SETs, memvars or the selected table. Any other function an
// expression calls outside a block (the toolkit's, the application's, the run time's functions
// that change something) makes the answer "UI" without running the text.
constexpr std::string_view built_in[] = {
    "ABS",          "ACLONE",        "ALIAS",         "ALLTRIM",
    "ARRAY",        "ASC",           "ASCAN",         "AT",
    "ATAIL",        "BIN2I",         "BIN2L",         "BIN2W",
    "BOF",          "CDOW",          "CHR",           "CMONTH",
    "COS",          "CTOD",          "DATE",          "DAY",
    "DBFILTER",     "DBRELATION",    "DELETED",       "DESCEND",
    "DOW",          "DTOC",          "DTOS",          "EMPTY",
    "EOF",          "EOM",           "EVAL",          "EXP",
    "FCOUNT",       "FIELDGET",      "FIELDNAME",     "FIELDPOS",
    "FILE",         "FOUND",         "HB_ASCIIUPPER", "HB_AT",
    "HB_ATOKENS",   "HB_DATETIME",   "HB_HASH",       "HB_HEXTOSTR",
    "HB_HGET",      "HB_HGETDEF",    "HB_HHASKEY",    "HB_HKEYS",
    "HB_HPOS",      "HB_HVALUES",    "HB_ISARRAY",    "HB_ISBLOCK",
    "HB_ISCHAR",    "HB_ISDATE",     "HB_ISFUNCTION", "HB_ISHASH",
    "HB_ISLOGICAL", "HB_ISNIL",      "HB_ISNUMERIC",  "HB_ISOBJECT",
    "HB_ISSTRING",  "HB_JSONDECODE", "HB_JSONENCODE", "HB_NTOS",
    "HB_NUMTOHEX",  "HB_PVALUE",     "HB_STRTOHEX",   "HB_TSTOSTR",
    "HB_TTOC",      "HB_TTOD",       "HB_UAT",        "HB_VAL",
    "HB_VALTOEXP",  "HB_VALTOSTR",   "I2BIN",         "INDEXKEY",
    "INDEXORD",     "INT",           "ISALPHA",       "ISDIGIT",
    "ISLOWER",      "ISUPPER",       "L2BIN",         "LASTREC",
    "LEFT",         "LEN",           "LOG",           "LOWER",
    "LTRIM",        "MAX",           "MEMOLINE",      "MIN",
    "MLCOUNT",      "MOD",           "MONTH",         "NTOCDOW",
    "ORDKEYCOUNT",  "ORDKEYNO",      "PADC",          "PADL",
    "PADR",         "PCOUNT",        "PROCFILE",      "PROCLINE",
    "PROCNAME",     "RAT",           "RECCOUNT",      "RECNO",
    "REPLICATE",    "RIGHT",         "ROUND",         "RTRIM",
    "SECONDS",      "SELECT",        "SIN",           "SPACE",
    "SQRT",         "STOD",          "STR",           "STRTRAN",
    "STRZERO",      "STUFF",         "SUBSTR",        "TIME",
    "TRANSFORM",    "TRIM",          "TYPE",          "UPPER",
    "VAL",          "VALTYPE",       "YEAR",          "__MVEXIST",
    "__MVGET",
};
static_assert(std::is_sorted(std::begin(built_in), std::end(built_in)), "kept sorted");

// The verdict on the functions a text calls: "U" for one that does not exist, "UI" for one
// that is not built in, nothing when all may run.
std::string_view calls_verdict(const detail::Program& p) {
  bool foreign = false;
  for (const Symbol* s : p.calls) {
    if (!s->function) return "U";
    foreign = foreign || !is_built_in_function(s->name);
  }
  return foreign ? "UI" : "";
}

std::string type_function(const Value& text) {
  if (!text.is_string()) return argument_error(1121, "TYPE", Value::array({text})).to_std_string();
  return type_of(text.as_string());
}

}  // namespace

bool is_built_in_function(std::string_view name) noexcept {
  const std::string key = detail::upper_ascii(name);
  return std::binary_search(std::begin(built_in), std::end(built_in), std::string_view(key));
}

std::string type_of(std::string_view text) {
  Shared<detail::Program> p = detail::compiled(text);
  if (!p) return "UE";
  if (p->is_block_literal) return "B";
  if (std::string_view v = calls_verdict(*p); !v.empty()) return std::string(v);
  ErrorInfo error;
  std::optional<Value> v;
  try {
    v = detail::trapping(
        [&] {
          detail::Ctx top;
          return detail::Closure::run(p->main, top);
        },
        &error);
  } catch (const std::exception&) {
    return "UE";
  }
  if (!v) return error.gen_code == EG_NOVAR || error.gen_code == EG_NOALIAS ? "U" : "UE";
  return std::string(1, v->type_letter());
}

const Exports exports{
    function<type_function>("TYPE"),
};

}  // namespace xb
