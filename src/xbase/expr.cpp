// The compiled-text cache and the entry points: eval, compile, try_eval, expand_macros.
#include "xbase/expr.hpp"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "expr_trap.hpp"
#include "expr_tree.hpp"
#include "xbase/memvar.hpp"

namespace xb {
namespace detail {
namespace {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>{}(s);
  }
};

/// Compiled texts by their text, bounded: when full, the least recently used quarter goes.
class Cache {
 public:
  static constexpr std::size_t capacity = 512;
  static constexpr std::size_t longest_text = 4096;  // longer texts are compiled each time

  Shared<Program> get(std::string_view text) {
    if (auto it = entries_.find(text); it != entries_.end()) {
      it->second.used = ++clock_;
      return it->second.program;
    }
    Shared<Program> p = parse(text);
    if (!p || text.size() > longest_text) return p;
    if (entries_.size() >= capacity) evict();
    entries_.emplace(std::string(text), Entry{p, ++clock_});
    return p;
  }

 private:
  struct Entry {
    Shared<Program> program;
    std::uint64_t used;
  };

  void evict() {
    std::vector<std::uint64_t> ages;
    ages.reserve(entries_.size());
    for (const auto& [text, e] : entries_) ages.push_back(e.used);
    auto cut = ages.begin() + ages.size() / 4;
    std::nth_element(ages.begin(), cut, ages.end());
    const std::uint64_t oldest_kept = *cut;
    std::erase_if(entries_, [&](const auto& kv) { return kv.second.used < oldest_kept; });
  }

  std::unordered_map<std::string, Entry, TextHash, std::equal_to<>> entries_;
  std::uint64_t clock_ = 0;
};

Cache& cache() {
  static Cache* c = new Cache;  // never destroyed: blocks made from it may outlive statics
  return *c;
}

}  // namespace

Shared<Program> compiled(std::string_view text) { return cache().get(text); }

}  // namespace detail

Value eval(std::string_view text) {
  Shared<detail::Program> p = detail::compiled(text);
  if (!p) return detail::syntax_error(text);
  detail::Ctx top;
  return detail::Closure::run(p->main, top);
}

Block compile(std::string_view text) {
  Shared<detail::Program> p = detail::compiled(text);
  if (!p) {
    Value substitute = detail::syntax_error(text);
    return Block([substitute] { return substitute; });
  }
  const detail::BlockCode& code = p->main;
  return Block::adopt(new detail::Closure(std::move(p), code, {}));
}

std::string expand_macros(std::string_view text) {
  auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i + 1;
    if (text[i] != '&' || end >= text.size() ||
        std::isdigit(static_cast<unsigned char>(text[end])) || !ident(text[end])) {
      out += text[i++];
      continue;
    }
    while (end < text.size() && ident(text[end])) ++end;
    const std::string_view name = text.substr(i + 1, end - i - 1);
    const Value value = memvar_exists(name) ? memvar_get(name) : Value();
    if (!value.is_string()) {
      out += text.substr(i, end - i);
    } else {
      out += value.as_string();
      if (end < text.size() && text[end] == '.') ++end;
    }
    i = end;
  }
  return out;
}

std::optional<Value> try_eval(std::string_view text) {
  return detail::trapping([&] { return eval(text); });
}

}  // namespace xb
