#include "core/file_names.hpp"

#include "xbase/exports.hpp"

namespace velmora {

FileNameParts split_file_name(std::string_view file) noexcept {
  const std::size_t cut = file.find_last_of("\\/:");
  const std::size_t name_start = cut == std::string_view::npos ? 0 : cut + 1;
  const std::string_view rest = file.substr(name_start);
  std::size_t dot = rest.rfind('.');
  if (dot == 0) dot = std::string_view::npos;  // ".profile" is a name, not an extension
  return {file.substr(0, name_start), rest.substr(0, dot),
          dot == std::string_view::npos ? std::string_view() : rest.substr(dot)};
}

std::string file_path(std::string_view file) {
  std::string_view path = split_file_name(file).path;
  if (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  return std::string(path);
}

std::string file_no_path(std::string_view file) {
  const FileNameParts p = split_file_name(file);
  return std::string(p.name) + std::string(p.extension);
}

std::string file_no_extension(std::string_view file) {
  return std::string(split_file_name(file).name);
}

const xb::Exports file_names_exports{
    xb::function<file_path>("CFILEPATH"),
    xb::function<file_no_path>("CFILENOPATH"),
    xb::function<file_no_extension>("CFILENOEXT"),
};

}  // namespace velmora
