#include "gui/start/program_folder.h"

#include <QCoreApplication>
#include <system_error>

#include "gui/platform/qt_paths.h"

namespace virdal {

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && program.is_absolute()) return program.parent_path();
  // Without /proc, Qt's answer: right for every folder whose name is UTF-8.
  return PathOfQt(QCoreApplication::applicationDirPath());
}

}  // namespace virdal
