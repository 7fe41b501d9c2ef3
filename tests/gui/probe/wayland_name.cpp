// A plugin that only bears the name of Qt's Wayland platform, which a machine may have or lack: a
// test puts its folder where Qt looks for platform plugins, and no other, so that the start's
// display check finds a Wayland plugin installed whatever the machine has. Qt itself never takes it
// for a platform.

#include <QObject>
#include <QtPlugin>

namespace virdal::wayland_name {

class WaylandName : public QObject {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE "wayland_name.json")
};

}  // namespace virdal::wayland_name

#include "wayland_name.moc"
