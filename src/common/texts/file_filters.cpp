#include "common/texts/file_filters.h"

namespace virdal {

std::string FilterCsvFiles() { return "カンマ区切りのファイル (*.csv)|*.csv|"; }

std::string FilterCfgFiles() { return "VIRDALで作成されたテキストファイル (*.cfg)|*.cfg|"; }

// All files first, then configuration files, then definition files.
std::string FilterOpenFiles() {
  return "すべてのファイル (*.*)|*.*|" + FilterCfgFiles() + "プログラム管理ファイル (*.def)|*.def";
}

// A folder given with a trailing separator (the root folder, say) still gets exactly one
// separator before "system": path::operator/ adds none after an existing one.
std::filesystem::path ModelListPath(const std::filesystem::path& application_folder) {
  return application_folder / "system" / "MdlVEDIFx.jpn";
}

}  // namespace virdal
