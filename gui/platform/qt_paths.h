#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace virdal {

// Paths between the program, which keeps them as the file system's bytes, and Qt, which keeps them
// as text. A name that is not UTF-8 does not go into Qt's text and come back: such paths are read
// by their bytes here, or shown to Qt through a stand-in (gui/platform/folder_stand_in.h).

QString QtPath(const std::string& path);
std::string PathOfQt(const QString& path);
// True when the path comes back from Qt's text as the same bytes.
bool QtKeepsPath(const std::string& path);

// The bytes of a picture file, read by the path's bytes; empty when it cannot be read.
QByteArray PictureBytes(const std::string& path);

}  // namespace virdal
