// The array functions in typed C++. Positions are 1-based, as in xBase; a count that runs past
// the end stops at the end. Blocks run by these functions may change the array they work on:
// every step checks the array's size again, so nothing reads or writes outside it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "xbase/array.hpp"
#include "xbase/block.hpp"

namespace xb {

/// The most elements one array may have; ARRAY and ASIZE refuse more with a bound error.
inline constexpr std::size_t max_array_size = std::size_t{1} << 26;

/// ARRAY(n1, n2, ...): nested arrays of NILs. Answers nothing when a dimension is negative or
/// the whole would exceed max_array_size elements.
std::optional<Array> make_array(std::span<const std::int64_t> dimensions);

/// AINS: opens a NIL at pos, dropping the last element. HB_AINS with grow: the array grows
/// by one (pos may then be one past the end) and the value goes in.
void array_insert(const Array& a, std::size_t pos, Value v = {}, bool grow = false);
/// ADEL: removes the element at pos, adding a NIL at the end; with shrink the array shrinks.
void array_delete(const Array& a, std::size_t pos, bool shrink = false);
/// AFILL: sets count elements from start (all the rest without a count).
void array_fill(const Array& a, const Value& v, std::size_t start = 1,
                std::optional<std::size_t> count = {});
/// ACOPY: copies count elements of `from`, starting at start, into `to` from `to_pos`.
void array_copy(const Array& from, const Array& to, std::size_t start = 1,
                std::optional<std::size_t> count = {}, std::size_t to_pos = 1);
/// AEVAL: block(element, position) for count elements from start.
void array_eval(const Array& a, const Block& block, std::size_t start = 1,
                std::optional<std::size_t> count = {});

/// How ASCAN compares an element with what it looks for: strings by the SET EXACT rule (off:
/// the searched text is a prefix of the element) unless `exact`, arrays, hashes, blocks and
/// objects by identity, other kinds by value; values of different kinds never match.
bool scan_matches(const Value& element, const Value& wanted, bool exact = false);
/// ASCAN: the position of the first match (a block: the first element for which
/// block(element, position) answers .T.), or 0.
std::size_t array_scan(const Array& a, const Value& wanted, std::size_t start = 1,
                       std::optional<std::size_t> count = {}, bool exact = false);

/// ASORT: sorts count elements from start, ascending (strings by the code page's collation;
/// mixed kinds in a fixed order of kinds), or by block(a, b) answering whether a goes before
/// b. Stable, and safe with a block that answers inconsistently or changes the array.
void array_sort(const Array& a, std::size_t start = 1, std::optional<std::size_t> count = {},
                const std::optional<Block>& before = {});
/// The ascending order ASORT uses without a block: whether a goes before b.
bool sorts_before(const Value& a, const Value& b);

/// ACLONE and HB_HCLONE: a deep copy of nested arrays and hashes; a structure that contains
/// itself is copied into one that contains itself. Other values are returned as they are.
Value clone_value(const Value& v);

}  // namespace xb
