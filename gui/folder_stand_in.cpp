#include "gui/folder_stand_in.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>

#include "common/text/path_text.h"
#include "gui/qt_paths.h"

namespace virdal {

namespace fs = std::filesystem;

namespace {

// The entries' own names, as the file system's bytes; none when the folder cannot be read.
std::vector<std::string> EntryNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    names.push_back(entry->path().filename().string());
  return names;
}

bool QtListsWhole(const std::string& folder) {
  // Looks at the path and one level of entries, not into subfolders. A folder that cannot be read
  // yields no names and so counts as whole.
  if (!QtKeepsPath(folder)) return false;
  for (const std::string& name : EntryNames(folder))
    if (!QtKeepsPath(name)) return false;
  return true;
}

// The folder as named by its last name: one written with a final separator is its parent's.
fs::path Named(const std::string& folder) {
  // "/a/b/" has an empty last name, so its parent path "/a/b" is used.
  const fs::path path = fs::path(folder).lexically_normal();
  return path.has_filename() ? path : path.parent_path();
}

std::string FolderNameText(const std::string& folder) {
  const std::string name = PathText(Named(folder).filename().string());
  // The root has no last name, yet the link folder needs one to lie below its place.
  return name.empty() ? "folder" : name;
}

// The entry's text, numbered before its extension while another entry is listed so.
std::string UnusedName(const std::string& text, const std::map<std::string, std::string>& taken) {
  if (!taken.contains(text)) return text;
  // With "a.txt" taken the result is "a (2).txt", then "a (3).txt". A leading dot starts no
  // extension, so ".rc" becomes ".rc (2)".
  const std::size_t dot = text.rfind('.');
  const std::size_t cut = dot == std::string::npos || dot == 0 ? text.size() : dot;
  for (int number = 2;; ++number) {
    std::string name = text.substr(0, cut) + " (" + std::to_string(number) + ")" + text.substr(cut);
    if (!taken.contains(name)) return name;
  }
}

// Each entry of the folder by the name it is listed under: a name Qt keeps as it is, any other by
// its text where that is free.
std::map<std::string, std::string> ListedEntries(const std::string& folder) {
  std::map<std::string, std::string> listed;
  std::vector<std::string> others;
  for (std::string& name : EntryNames(folder)) {
    // Names Qt keeps are entered first, so that no converted name can take one of them.
    if (QtKeepsPath(name)) listed.emplace(name, name);
    else others.push_back(std::move(name));
  }
  // A directory is read in no fixed order; sorting makes the numbering the same for the same
  // names.
  std::sort(others.begin(), others.end());
  // Names entered earlier in this loop count as taken too, so two entries with the same text both
  // stay listed.
  for (std::string& own : others) listed.emplace(UnusedName(PathText(own), listed), std::move(own));
  return listed;
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

// Must be called right after the failed call, before another one changes errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

}  // namespace

std::string StandInPlace() {
  const char* tmpdir = std::getenv("TMPDIR");
  return tmpdir && *tmpdir ? tmpdir : "/tmp";
}

FolderStandIns::~FolderStandIns() {
  for (const StandIn& stand_in : stand_ins_) {
    std::error_code ignored;
    // remove_all deletes symbolic links without following them, so the real entries stay
    // untouched.
    fs::remove_all(stand_in.place, ignored);
  }
}

std::optional<QString> FolderStandIns::QtFolder(const std::string& folder, std::error_code& error) {
  if (const StandIn* stand_in = StandInOf(folder)) return QtPath(stand_in->shown);
  // An empty path, or a folder Qt can show as it is, needs no links.
  if (folder.empty() || QtListsWhole(folder)) return QtPath(folder);
  std::optional<StandIn> made = MakeStandIn(folder, error);
  if (!made) return std::nullopt;
  stand_ins_.push_back(std::move(*made));
  return QtPath(stand_ins_.back().shown);
}

bool FolderStandIns::IsStandIn(const QString& qt_folder) const {
  // True only for the link folder itself, not for its parent or for paths inside it.
  const std::string path = PathOfQt(qt_folder);
  for (const StandIn& stand_in : stand_ins_)
    if (stand_in.shown == path) return true;
  return false;
}

std::string FolderStandIns::PathOf(const QString& chosen) const {
  const std::string path = PathOfQt(chosen);
  for (const StandIn& stand_in : stand_ins_) {
    // Going up from the link folder leads to its temporary parent, which stands for the real
    // folder's parent: for "/data/x" that is "/data".
    if (path == stand_in.place) return Named(stand_in.folder).parent_path().string();
    if (path == stand_in.shown) return stand_in.folder;
    // The added separator keeps a sibling such as "shown2" from matching "shown".
    if (!path.starts_with(stand_in.shown + '/')) continue;
    const std::string inside = path.substr(stand_in.shown.size() + 1);
    // Only the first name can be a link's. For "sub/x.txt", "sub" is replaced by the entry's own
    // name and "/x.txt" is kept. A name not listed, such as one typed for a new file, stays as it
    // is.
    const std::size_t end = inside.find('/');
    const std::string listed = inside.substr(0, end);
    const auto entry = stand_in.entries.find(listed);
    const std::string name = entry == stand_in.entries.end() ? listed : entry->second;
    return Joined(stand_in.folder, end == std::string::npos ? name : name + inside.substr(end));
  }
  return path;
}

QString FolderStandIns::QtName(const std::string& folder, const std::string& name) const {
  if (const StandIn* stand_in = StandInOf(folder))
    for (const auto& [listed, own] : stand_in->entries)
      if (own == name) return QtPath(listed);
  return QtPath(PathText(name));
}

const FolderStandIns::StandIn* FolderStandIns::StandInOf(const std::string& folder) const {
  for (const StandIn& stand_in : stand_ins_)
    if (stand_in.folder == folder) return &stand_in;
  return nullptr;
}

std::optional<FolderStandIns::StandIn> FolderStandIns::MakeStandIn(const std::string& folder,
                                                                   std::error_code& error) const {
  std::string place = Joined(StandInPlace(), "virdal-folder-XXXXXX");
  // mkdtemp replaces the X's in place, so from here on the string holds the real name.
  if (!::mkdtemp(place.data())) {
    error = LastError();
    return std::nullopt;
  }
  // Compared with the paths the dialog gives back, which are absolute and clean.
  const fs::path absolute_place = fs::absolute(place, error);
  // A relative link target would be resolved from the link's own folder, so the target is made
  // absolute.
  const fs::path target = error ? fs::path() : fs::absolute(folder, error);
  StandIn stand_in{folder, error ? place : absolute_place.lexically_normal().string(), {}, ListedEntries(folder)};
  stand_in.shown = Joined(stand_in.place, FolderNameText(folder));
  // Once error is set, each further step is skipped and the cleanup below runs.
  if (!error) fs::create_directory(stand_in.shown, error);
  for (auto entry = stand_in.entries.begin(); !error && entry != stand_in.entries.end(); ++entry)
    fs::create_symlink(target / entry->second, Joined(stand_in.shown, entry->first), error);
  if (!error) return stand_in;
  // A separate code, so that the cleanup does not overwrite the error the caller is to see.
  std::error_code ignored;
  fs::remove_all(stand_in.place, ignored);
  return std::nullopt;
}

}  // namespace virdal
