#pragma once

#include <string>
#include <system_error>

namespace virdal {

// The box text when a file could not be written: the file's path (shown as PathText gives it) on
// the first line, the reason on the second (lines joined with LF then CR).
std::string FileWriteFailedText(const std::string& file, const std::string& reason);

// The reason for a file-system error in Japanese; the system's own text for an error the catalogue
// has no text for.
std::string FileErrorReason(const std::error_code& error);

// The error of a folder that cannot be made because a symbolic link to nothing stands at its place or
// on its way, as a link to a drive no longer mounted does.
std::error_code LinkToNothingError();

// The reason why a folder could not be made, as FileErrorReason gives it except that a file where a
// folder belongs (not_a_directory) and a link to nothing say so.
std::string FolderErrorReason(const std::error_code& error);

// The box text when a file could not be read: the file's path (shown as PathText gives it) on the
// first line, the reason on the second.
std::string FileReadFailedText(const std::string& file, const std::string& reason);

// The reason why a file could not be read, as FileErrorReason gives it except that a file the user
// may not read, one that is not there, and a path that names no regular file (a named pipe, a
// device) say so.
std::string FileReadErrorReason(const std::error_code& error);

}  // namespace virdal
