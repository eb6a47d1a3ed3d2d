// Splitting file names: folder, name and extension, as the run time's file-name split sees them
// ("\", "/" and a drive's ":" end the folder).
#pragma once

#include <string>
#include <string_view>

namespace velmora {

struct FileNameParts {
  std::string_view path;       // with its trailing separator ("C:\App\", "C:", "")
  std::string_view name;       // without the extension
  std::string_view extension;  // with its dot (".dbf"), or ""
};
FileNameParts split_file_name(std::string_view file) noexcept;

/// CFILEPATH: the folder without a trailing separator ("" for a bare name). A folder part that
/// ends in a drive's colon keeps it: "C:x" gives "C:".
std::string file_path(std::string_view file);
/// CFILENOPATH: name and extension.
std::string file_no_path(std::string_view file);
/// CFILENOEXT: the name without folder and extension.
std::string file_no_extension(std::string_view file);

}  // namespace velmora
