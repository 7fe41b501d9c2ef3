#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace virdal::bench {

// This benchmark run again as the program under measure (`--child NAME`), COM1 on `link` when one is
// named: what it printed once it finished within `limit_ms`; an error when it did not, or failed.
std::string ChildOutput(const std::string& name, const QString& link, int limit_ms);

// virdal-devsim's arguments for a model of a family, served on `link`.
QStringList DeviceArguments(const std::string& family, const std::string& model, const QString& link);

// virdal-devsim beside this program, started with `arguments` and ready once it has said so; ended
// with this object.
class DeviceProcess {
 public:
  explicit DeviceProcess(const QStringList& arguments);
  ~DeviceProcess() { Stop(); }
  DeviceProcess(const DeviceProcess&) = delete;
  DeviceProcess& operator=(const DeviceProcess&) = delete;

  void Stop();

 private:
  QProcess process_;
};

}  // namespace virdal::bench
