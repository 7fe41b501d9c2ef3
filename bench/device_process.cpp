/*
 * Runs the two kinds of process a benchmark needs: this executable again as the program under
 * measure, and virdal-devsim next to it. ChildOutput blocks until its child has ended and returns
 * what it printed, while a DeviceProcess runs in the background from its constructor until Stop or
 * destruction. Where both are used, the device comes first, because the child is given the link it
 * serves.
 */
#include "bench/device_process.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <stdexcept>

namespace virdal::bench {

namespace {

constexpr int kDeviceStartMs = 5000;

}  // namespace

std::string ChildOutput(const std::string& name, const QString& link, int limit_ms) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (!link.isEmpty()) environment.insert("VIRDAL_COM1", link);
  // Its file dialogs keep their history in settings of its own, not in the user's.
  const QTemporaryDir settings;
  if (!settings.isValid()) throw std::runtime_error("no folder for the program's settings");
  environment.insert("XDG_CONFIG_HOME", settings.path());
  child.setProcessEnvironment(environment);
  // Standard error passes straight through to the benchmark's own, so the returned text holds
  // standard output only.
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {"--child", QString::fromStdString(name)});
  // False on a timeout, and also when the child could not be started at all.
  if (!child.waitForFinished(limit_ms)) throw std::runtime_error("the program did not finish");
  std::string output = child.readAllStandardOutput().toStdString();
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
    throw std::runtime_error("the program failed: " + output);
  return output;
}

QStringList DeviceArguments(const std::string& family, const std::string& model, const QString& link) {
  return {"--family", QString::fromStdString(family), "--model", QString::fromStdString(model), "--link", link};
}

DeviceProcess::DeviceProcess(const QStringList& arguments) {
  process_.start(QCoreApplication::applicationDirPath() + "/virdal-devsim", arguments);
  // The first bytes on standard output count as ready, whatever they say. If the process exits
  // before printing, its standard error supplies the message.
  if (!process_.waitForReadyRead(kDeviceStartMs))
    throw std::runtime_error("virdal-devsim did not start: " + process_.readAllStandardError().trimmed().toStdString());
}

void DeviceProcess::Stop() {
  // Makes a second call harmless: the destructor calls Stop again after an explicit one.
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  process_.waitForFinished(kDeviceStartMs);
}

}  // namespace virdal::bench
