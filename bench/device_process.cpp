#include "bench/device_process.h"

#include <QCoreApplication>
#include <stdexcept>

namespace virdal::bench {

namespace {

constexpr int kDeviceStartMs = 5000;

}  // namespace

QStringList DeviceArguments(const std::string& family, const std::string& model, const QString& link) {
  return {"--family", QString::fromStdString(family), "--model", QString::fromStdString(model), "--link", link};
}

DeviceProcess::DeviceProcess(const QStringList& arguments) {
  process_.start(QCoreApplication::applicationDirPath() + "/virdal-devsim", arguments);
  if (!process_.waitForReadyRead(kDeviceStartMs))
    throw std::runtime_error("virdal-devsim did not start: " + process_.readAllStandardError().trimmed().toStdString());
}

void DeviceProcess::Stop() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  process_.waitForFinished(kDeviceStartMs);
}

}  // namespace virdal::bench
