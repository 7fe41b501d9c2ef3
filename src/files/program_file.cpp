/*
 * Judges a program file by its raw bytes and turns a refusal into a message; the look itself shows
 * nothing, so its result has to be handed to the report.
 */
#include "files/program_file.h"

#include <optional>
#include <string>

#include "common/texts/program_file_messages.h"

namespace virdal {

ProgramFileLook LookIntoProgramFile(const std::filesystem::path& path) {
  using Verdict = ProgramFileLook::Verdict;
  std::error_code error;
  const std::optional<std::string> bytes = ReadFileBytes(path, error);
  if (!bytes) return {Verdict::kCannotRead, error};
  // An empty file is refused whatever the text test would say, and the error stays clear because
  // the reading succeeded.
  if (bytes->empty() || !IsTextFileUnder(*bytes, kProgramFileCode)) return {Verdict::kDamaged, {}};
  return {};
}

void ReportProgramFileLook(MessageBoxHost& host, const std::filesystem::path& path, const ProgramFileLook& look) {
  using Verdict = ProgramFileLook::Verdict;
  if (look.verdict == Verdict::kCannotRead) MsgProgramFileUnreadable(host, path.string(), look.error);
  if (look.verdict == Verdict::kDamaged) MsgProgramFileDamaged(host, path.string());
}

}  // namespace virdal
