#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace virdal {

// Writes bytes to an open file descriptor. Saving takes one as a parameter so that a test can make
// the write fail part-way, as a full disk does.
using ChunkWriter = std::function<std::error_code(int fd, std::string_view bytes)>;

// Writes every byte, going on after short and interrupted writes.
std::error_code WriteAllBytes(int fd, std::string_view bytes);

// Replaces the whole content of the file, or leaves it untouched: the bytes go to a new file in the
// same folder (under a name that the folder's name limit allows whatever the file's name is), which
// is flushed to the disk and then renamed over the old one, so a failure part-way never destroys
// what was there. The new file takes the old one's permission bits; a link is followed to the file
// it names. A file that has no write permission at all, or that the user may not write, is refused
// with permission_denied before anything is created. On failure the new file is removed and the
// error is returned.
std::error_code WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                    const ChunkWriter& write = WriteAllBytes);

}  // namespace virdal
