// INI files: the block that _BEGININI opens, typed values in its sections, the comment kept at
// the top or the bottom of the file, and the profile functions of the system under them.
#pragma once

#include <string>
#include <string_view>

#include "xbase/args.hpp"
#include "xbase/array.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// _BEGININI: opens the block on the file (made when missing; a bare name is in the current
/// folder); 0, or -1 after a message box when the file cannot be opened or made.
int begin_ini(std::string_view file);
/// _ENDINI: closes the block.
void end_ini();
/// _GETINI: the entry read as the type of `variable` (the default's when not given).
xb::Value get_ini(std::string_view section, std::string_view entry, const xb::Value& fallback,
                  const xb::Value& variable);
/// _SETINI: writes the value's text; false without a block, or when the text cannot be kept
/// whole in an entry (a line break in it, an array too long to encode).
bool set_ini(std::string_view section, std::string_view entry, const xb::Value& value);
bool delete_ini_entry(std::string_view section, std::string_view entry);
bool delete_ini_section(std::string_view section);

/// GETBEGINCOMMENT, GETENDCOMMENT: the first / last non-empty line of the block's file when it
/// is a comment, without its first character; "" otherwise.
std::string begin_comment();
std::string end_comment();
/// SETBEGINCOMMENT, SETENDCOMMENT: puts the comment ("#" added) in place of the first / last
/// comment line, or before / after the first / last entry.
std::string set_begin_comment(std::string_view comment);
std::string set_end_comment(std::string_view comment);

/// The section names of any INI file, and the {entry, value} pairs of one of its sections.
xb::Array section_names(std::string_view file);
xb::Array section_pairs(std::string_view section, std::string_view file);

/// The name the profile functions take for a file: a bare name is in the current folder.
std::string profile_file_name(std::string_view file);

}  // namespace velmora
