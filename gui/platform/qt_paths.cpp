/*
 * Converts paths between byte strings and QString with QFile's name encoding, and reads a picture
 * file by its path's bytes.
 */
#include "gui/platform/qt_paths.h"

#include <QFile>
#include <optional>
#include <system_error>

#include "common/text/text_file.h"

namespace virdal {

QString QtPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string PathOfQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool QtKeepsPath(const std::string& path) { return PathOfQt(QtPath(path)) == path; }

QByteArray PictureBytes(const std::string& path) {
  std::error_code error;
  const std::optional<std::string> bytes = ReadFileBytes(path, error);
  // An empty file and a failed read both give an empty array.
  return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
}

}  // namespace virdal
