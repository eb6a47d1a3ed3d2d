#include "xbase/symbols.hpp"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "case_insensitive.hpp"
#include "xbase/error.hpp"
#include "xbase/stack.hpp"

namespace xb {
namespace {

using detail::CaseInsensitiveEqual;
using detail::CaseInsensitiveHash;

struct Table {
  std::unordered_map<std::string, std::unique_ptr<Symbol>, CaseInsensitiveHash,
                     CaseInsensitiveEqual>
      by_name;
  std::vector<const Symbol*> procedures;  // INIT and EXIT, in registration order
};

Table& table() {
  static Table t;  // made on first use: export tables register during static initialisation
  return t;
}

}  // namespace

const Symbol* find_symbol(std::string_view name) noexcept {
  auto& m = table().by_name;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second.get();
}

const Symbol& intern(std::string_view name) {
  auto& m = table().by_name;
  if (auto it = m.find(name); it != m.end()) return *it->second;
  auto sym = std::make_unique<Symbol>();
  sym->name = detail::upper_ascii(name);
  const Symbol& ref = *sym;
  m.emplace(sym->name, std::move(sym));
  return ref;
}

const Symbol& define_function(std::string_view name, Native fn, Symbol::Kind kind) {
  auto& sym = const_cast<Symbol&>(intern(name));
  sym.function = fn;
  sym.kind = kind;
  auto& procs = table().procedures;
  if (kind != Symbol::Kind::Function && std::find(procs.begin(), procs.end(), &sym) == procs.end())
    procs.push_back(&sym);  // registered again: keeps its first place
  return sym;
}

bool function_exists(std::string_view name) noexcept {
  const Symbol* s = find_symbol(name);
  return s && s->function;
}

Value call(const Symbol& symbol, Args args) {
  if (!symbol.function) {
    ErrorInfo e;
    e.gen_code = EG_NOFUNC;
    e.sub_code = 1001;
    e.operation = symbol.name;
    e.can_substitute = true;
    return raise(e).value;
  }
  FrameScope frame(symbol.name);
  return symbol.function(args);
}

Value call(std::string_view name, Args args) {
  if (const Symbol* s = find_symbol(name)) return call(*s, args);
  return call(intern(name), args);
}

std::vector<const Symbol*> procedures(Symbol::Kind kind) {
  std::vector<const Symbol*> list;
  for (const Symbol* s : table().procedures)
    if (s->kind == kind) list.push_back(s);
  return list;
}

Exports::Exports(std::initializer_list<Export> entries) {
  for (const Export& e : entries) define_function(e.name, e.function, e.kind);
}

}  // namespace xb
