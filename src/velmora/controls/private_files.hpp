// Files the rich controls make for themselves (GIF frames, check pictures): in a folder of
// this process's own inside the temporary folder, so that two running copies of a program
// never share, overwrite or delete each other's files.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

/// The process's own folder (with a trailing backslash), made on first use; "" when it cannot
/// be made.
const std::string& private_folder();
/// Writes bytes to a new file of that name in the private folder, made exclusively; false
/// when it exists already or cannot be written whole.
bool write_private_file(const std::string& path, std::string_view bytes);
/// A new file in the private folder ("stem_N.extension"), made exclusively and written whole;
/// "" on failure.
std::string new_private_file(std::string_view stem, std::string_view extension,
                             std::string_view bytes);

}  // namespace velmora
