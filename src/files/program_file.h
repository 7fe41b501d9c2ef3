#pragma once

#include <filesystem>
#include <system_error>

#include "common/text/text_file.h"

namespace virdal {

class MessageBoxHost;

// The program's own files beside it (the model list, the definition files) are CP932 as shipped,
// but a user may have saved one with a text editor: they are read by the rule of the configuration
// files, CP932 or UTF-8 with or without a byte-order mark.
inline constexpr TextFileCode kProgramFileCode = TextFileCode::kUtf8OrCp932;

// What a look at one of the program's files before its reading found.
struct ProgramFileLook {
  enum class Verdict {
    kReadable,
    kCannotRead,  // it cannot be opened or read; `error` says why
    kDamaged,     // it is empty, or its bytes are text in neither code page
  };
  Verdict verdict = Verdict::kReadable;
  std::error_code error;
};

ProgramFileLook LookIntoProgramFile(const std::filesystem::path& path);

// The one message for a file the look refused (nothing for a readable one), naming the path.
void ReportProgramFileLook(MessageBoxHost& host, const std::filesystem::path& path, const ProgramFileLook& look);

}  // namespace virdal
