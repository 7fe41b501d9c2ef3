#pragma once

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace virdal {

// Folders as Qt's file dialog is to show them. Qt keeps paths as text, into which a name that is
// not UTF-8 (a CP932 name unpacked from a Japanese archive) does not go: it cannot enter a folder
// so named, and its listing leaves out files so named. Such a folder is shown through a stand-in,
// a folder of the name's text in a private temporary folder that holds a symbolic link to each
// entry, named with the entry's text. A CP932 name whose text is already an entry's name beside it
// is listed with " (2)", " (3)" ... before its extension, so that both files can be chosen; a text
// too long for a name is cut short with "…" before the number and the extension. A path chosen
// through a stand-in is taken back to the file system's bytes. The stand-ins go when this
// object does.
class FolderStandIns {
 public:
  FolderStandIns() = default;
  FolderStandIns(const FolderStandIns&) = delete;
  FolderStandIns& operator=(const FolderStandIns&) = delete;
  ~FolderStandIns();

  // The folder as Qt is to show it: itself when Qt lists all of it, else its stand-in; nothing when
  // the stand-in cannot be made, `error` then telling why.
  std::optional<QString> QtFolder(const std::string& folder, std::error_code& error);
  // True when Qt is shown `qt_folder` through a stand-in.
  bool IsStandIn(const QString& qt_folder) const;
  // A path the dialog gave, as the file system's bytes; the private folder a stand-in stands in
  // (reached by going up from it) is the folder above the real one.
  std::string PathOf(const QString& chosen) const;
  // The name of a file in `folder` as the dialog lists it there.
  QString QtName(const std::string& folder, const std::string& name) const;

 private:
  struct StandIn {
    std::string folder;  // the real folder, as the file system's bytes
    std::string place;   // the private folder it stands in
    std::string shown;   // the stand-in: `place` / the folder's text
    std::map<std::string, std::string> entries;  // listed name -> the entry's own name
  };
  const StandIn* StandInOf(const std::string& folder) const;
  std::optional<StandIn> MakeStandIn(const std::string& folder, std::error_code& error) const;

  std::vector<StandIn> stand_ins_;
};

// The folder the stand-ins are made in: TMPDIR, or /tmp without it.
std::string StandInPlace();

}  // namespace virdal
