#include "gui/folder_stand_in.h"

#include <filesystem>
#include <system_error>

#include "common/text/path_text.h"
#include "gui/qt_paths.h"

namespace virdal {

FolderStandIn::FolderStandIn(const std::string& folder) : folder_(folder), qt_folder_(QtPath(folder)) {
  if (folder.empty() || QtKeepsPath(folder)) return;
  auto links = std::make_unique<QTemporaryDir>();
  if (!links->isValid()) return;
  const std::filesystem::path target = std::filesystem::path(folder).lexically_normal();
  // A folder written with a final separator has an empty file name: its name is then its parent's.
  const std::filesystem::path named = target.has_filename() ? target : target.parent_path();
  std::string name = PathText(named.filename().string());
  if (name.empty()) name = "folder";
  const std::filesystem::path link = std::filesystem::path(PathOfQt(links->path())) / name;
  std::error_code error;
  std::filesystem::create_directory_symlink(std::filesystem::absolute(target, error), link, error);
  if (error) return;
  links_ = std::move(links);
  qt_folder_ = QtPath(link.string());
}

std::string FolderStandIn::PathOf(const QString& chosen) const {
  const std::string path = PathOfQt(chosen);
  if (!links_) return path;
  const std::string link = PathOfQt(qt_folder_);
  if (path == link) return folder_;
  if (!path.starts_with(link + '/')) return path;
  std::string inside = path.substr(link.size());
  return folder_.ends_with('/') ? folder_ + inside.substr(1) : folder_ + inside;
}

}  // namespace virdal
