#include "gui/platform/folder_stand_in.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>

#include "common/text/path_text.h"
#include "gui/platform/qt_paths.h"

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
  if (!QtKeepsPath(folder)) return false;
  for (const std::string& name : EntryNames(folder))
    if (!QtKeepsPath(name)) return false;
  return true;
}

// The folder as named by its last name: one written with a final separator is its parent's.
fs::path Named(const std::string& folder) {
  const fs::path path = fs::path(folder).lexically_normal();
  return path.has_filename() ? path : path.parent_path();
}

// `text` cut at the start of a character to at most `size` bytes.
std::string CutText(const std::string& text, std::size_t size) {
  if (text.size() <= size) return text;
  while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
  return text.substr(0, size);
}

std::size_t LessOrNone(std::size_t size, std::size_t less) { return size > less ? size - less : 0; }

// The name a text is listed under in a folder that takes names of up to `longest` bytes: from
// `number` 2 on numbered before its extension; cut short with "…" before the number and the
// extension where the whole would be too long (a CP932 name's text is longer than its bytes, three
// for a half-width kana's one), so that the name fits and the filters still show it. An extension
// that would leave no room for the name is cut with the rest.
std::string ListedName(const std::string& text, int number, std::size_t longest) {
  static const std::string kCut = "…";
  const std::string numbered = number > 1 ? " (" + std::to_string(number) + ")" : "";
  const std::size_t dot = text.rfind('.');
  std::size_t stem = dot == std::string::npos || dot == 0 ? text.size() : dot;
  if (text.size() + numbered.size() <= longest) return text.substr(0, stem) + numbered + text.substr(stem);
  if (text.size() - stem + kCut.size() + numbered.size() >= longest) stem = text.size();
  const std::string tail = numbered + text.substr(stem);
  return CutText(text.substr(0, stem), LessOrNone(longest, kCut.size() + tail.size())) + kCut + tail;
}

std::string FolderNameText(const std::string& folder, std::size_t longest) {
  const std::string name = PathText(Named(folder).filename().string());
  return name.empty() ? "folder" : ListedName(name, 1, longest);
}

// The entry's listed name: numbered while another entry is listed so.
std::string UnusedName(const std::string& text, const std::map<std::string, std::string>& taken, std::size_t longest) {
  for (int number = 1;; ++number) {
    std::string name = ListedName(text, number, longest);
    if (!taken.contains(name)) return name;
  }
}

// Each entry of the folder by the name it is listed under: a name Qt keeps as it is, any other by
// its text where that is free.
std::map<std::string, std::string> ListedEntries(const std::string& folder, std::size_t longest) {
  std::map<std::string, std::string> listed;
  std::vector<std::string> others;
  for (std::string& name : EntryNames(folder)) {
    if (QtKeepsPath(name)) listed.emplace(name, name);
    else others.push_back(std::move(name));
  }
  std::sort(others.begin(), others.end());
  for (std::string& own : others) listed.emplace(UnusedName(PathText(own), listed, longest), std::move(own));
  return listed;
}

// The longest name, in bytes, the file system of `folder` takes.
std::size_t LongestName(const std::string& folder) {
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

std::error_code LastError() { return {errno, std::generic_category()}; }

}  // namespace

std::string StandInPlace() {
  const char* tmpdir = std::getenv("TMPDIR");
  return tmpdir && *tmpdir ? tmpdir : "/tmp";
}

FolderStandIns::~FolderStandIns() {
  for (const StandIn& stand_in : stand_ins_) {
    std::error_code ignored;
    fs::remove_all(stand_in.place, ignored);
  }
}

std::optional<QString> FolderStandIns::QtFolder(const std::string& folder, std::error_code& error) {
  if (const StandIn* stand_in = StandInOf(folder)) return QtPath(stand_in->shown);
  if (folder.empty() || QtListsWhole(folder)) return QtPath(folder);
  std::optional<StandIn> made = MakeStandIn(folder, error);
  if (!made) return std::nullopt;
  stand_ins_.push_back(std::move(*made));
  return QtPath(stand_ins_.back().shown);
}

bool FolderStandIns::IsStandIn(const QString& qt_folder) const {
  const std::string path = PathOfQt(qt_folder);
  for (const StandIn& stand_in : stand_ins_)
    if (stand_in.shown == path) return true;
  return false;
}

std::string FolderStandIns::PathOf(const QString& chosen) const {
  const std::string path = PathOfQt(chosen);
  for (const StandIn& stand_in : stand_ins_) {
    if (path == stand_in.place) return Named(stand_in.folder).parent_path().string();
    if (path == stand_in.shown) return stand_in.folder;
    if (!path.starts_with(stand_in.shown + '/')) continue;
    const std::string inside = path.substr(stand_in.shown.size() + 1);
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
  if (!::mkdtemp(place.data())) {
    error = LastError();
    return std::nullopt;
  }
  // Compared with the paths the dialog gives back, which are absolute and clean.
  const fs::path absolute_place = fs::absolute(place, error);
  const fs::path target = error ? fs::path() : fs::absolute(folder, error);
  const std::size_t longest = LongestName(place);
  StandIn stand_in{
      folder, error ? place : absolute_place.lexically_normal().string(), {}, ListedEntries(folder, longest)};
  stand_in.shown = Joined(stand_in.place, FolderNameText(folder, longest));
  if (!error) fs::create_directory(stand_in.shown, error);
  for (auto entry = stand_in.entries.begin(); !error && entry != stand_in.entries.end(); ++entry)
    fs::create_symlink(target / entry->second, Joined(stand_in.shown, entry->first), error);
  if (!error) return stand_in;
  std::error_code ignored;
  fs::remove_all(stand_in.place, ignored);
  return std::nullopt;
}

}  // namespace virdal
