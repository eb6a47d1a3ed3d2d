// Writing a whole file so that a reader never sees half of it and a failure loses nothing.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

/// Writes `bytes` as the new content of `path`: into an exclusive temporary file beside it, which
/// is checked and then renamed over the target in one step. On any failure (a read-only target, a
/// missing folder, a full disk) the target is left as it was, the temporary file is removed, the
/// thread's last error tells why, and the answer is false.
bool replace_file(const std::string& path, std::string_view bytes);

}  // namespace velmora
