#include "gui/start/qt_platform_choice.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>
#include <cstdlib>
#include <string_view>

#include "gui/start/program_folder.h"

namespace virdal {

namespace {

// This build's default platform (Qt's QT_QPA_DEFAULT_PLATFORM_NAME), and what names a platform
// plugin in its metadata.
constexpr std::string_view kDefaultPlatform = "xcb";
const QString kPlatformPluginInterface =
    QStringLiteral("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3");

// Qt's list of platforms before its arguments are read.
std::string PlatformsOfEnvironment() {
  if (std::string chosen = Environment("QT_QPA_PLATFORM"); !chosen.empty()) return chosen;
  if (std::getenv("WAYLAND_DISPLAY") || Environment("XDG_SESSION_TYPE") == "wayland")
    return "wayland;" + std::string(kDefaultPlatform);
  return std::string(kDefaultPlatform);
}

// Each entry of a ';' list by its name: the first of its ':' parts that is not empty, in lower
// case.
std::vector<std::string> PlatformNames(const std::string& list) {
  std::vector<std::string> names;
  for (const QString& entry : QString::fromLocal8Bit(list).split(u';', Qt::SkipEmptyParts)) {
    const QStringList parts = entry.split(u':', Qt::SkipEmptyParts);
    if (!parts.isEmpty()) names.push_back(parts.front().toLower().toStdString());
  }
  return names;
}

// An argument with two leading dashes reads as with one.
std::string_view Option(std::string_view argument) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  return argument;
}

// The arguments the application reads for itself and takes away before its platform starts, each
// with the value after it. The window's geometry, title and icon also go by X's names while the
// platforms chosen so far begin with X.
bool TakesAValue(std::string_view option, const std::string& platforms) {
  for (const std::string_view own : {"-platformtheme", "-qwindowgeometry", "-qwindowtitle", "-qwindowicon"})
    if (option == own) return true;
  if (!platforms.starts_with(kDefaultPlatform)) return false;
  return option == "-geometry" || option == "-title" || option == "-icon";
}

// The X platform's own arguments among those the application left: the display, and two others
// that take a value. The last -display holds.
std::optional<std::string> XDisplayArgument(const std::vector<std::string>& left) {
  std::optional<std::string> display;
  for (std::size_t i = 0; i + 1 < left.size(); ++i) {
    const std::string_view option = Option(left[i]);
    if (option == "-display")
      display = left[++i];
    else if (option == "-name" || option == "-visual")
      ++i;
  }
  return display;
}

// The folders Qt searches for platform plugins.
QStringList PluginFolders(const QtPlatformChoice& choice) {
  QStringList folders;
  if (!choice.plugin_folder.empty()) {
    const QString named = QFile::decodeName(choice.plugin_folder.c_str());
    folders << named << named + QStringLiteral("/platforms");
  }
  for (const std::string& root : choice.plugin_roots) folders << QFile::decodeName(root.c_str()) + QStringLiteral("/platforms");
  return folders;
}

std::vector<std::string> PluginRoots() {
  QStringList roots = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
  roots << QLibraryInfo::path(QLibraryInfo::PluginsPath);
  std::vector<std::string> named;
  for (const QString& root : roots) named.emplace_back(QFile::encodeName(root).toStdString());
  named.push_back(ProgramFolder().string());
  return named;
}

bool NamesPlatform(const QString& file, const QString& platform) {
  if (!QLibrary::isLibrary(file)) return false;
  const QJsonObject metadata = QPluginLoader(file).metaData();
  if (metadata.value(QStringLiteral("IID")).toString() != kPlatformPluginInterface) return false;
  const QJsonArray keys = metadata.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
  for (const QJsonValue& key : keys)
    if (key.toString().compare(platform, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

QtPlatformChoice ReadQtPlatformChoice(int argc, char* argv[]) {
  QtPlatformChoice choice;
  choice.plugin_folder = Environment("QT_QPA_PLATFORM_PLUGIN_PATH");
  choice.plugin_roots = PluginRoots();
  choice.chosen = !Environment("QT_QPA_PLATFORM").empty();
  std::string platforms = PlatformsOfEnvironment();
  std::vector<std::string> left;
  for (int i = 1; i < argc; ++i) {
    if (!argv[i]) continue;
    if (argv[i][0] != '-') {
      left.emplace_back(argv[i]);
      continue;
    }
    const std::string_view option = Option(argv[i]);
    std::string* value = nullptr;
    if (option == "-platform") {
      value = &platforms;
      choice.chosen = choice.chosen || i + 1 < argc;
    } else if (option == "-platformpluginpath") {
      value = &choice.plugin_folder;
    } else if (!TakesAValue(option, platforms)) {
      left.emplace_back(argv[i]);
      continue;
    }
    // An option at the end goes without a value.
    if (++i < argc && value) *value = argv[i];
  }
  choice.platforms = PlatformNames(platforms);
  choice.x_display = XDisplayArgument(left);
  return choice;
}

bool PlatformPluginInstalled(const std::string& platform, const QtPlatformChoice& choice) {
  const QString name = QString::fromStdString(platform);
  for (const QString& folder : PluginFolders(choice))
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
      if (NamesPlatform(file.absoluteFilePath(), name)) return true;
  return false;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace virdal
