#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace virdal {

// A folder handed to Qt's file dialog. Qt keeps paths as text, into which a folder name that is not
// UTF-8 (a CP932 name unpacked from a Japanese archive) does not go: such a folder is shown through
// a symbolic link of the name's text in a private temporary folder, and a path chosen through the
// link is taken back to the folder's own bytes. The link goes when the stand-in does.
class FolderStandIn {
 public:
  explicit FolderStandIn(const std::string& folder);

  // The folder as Qt is to open it.
  QString QtFolder() const { return qt_folder_; }
  // A path the dialog gave, as the file system's bytes.
  std::string PathOf(const QString& chosen) const;

 private:
  std::string folder_;
  QString qt_folder_;
  std::unique_ptr<QTemporaryDir> links_;
};

}  // namespace virdal
