#include "support/x_server.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "support/real_time.h"

namespace virdal::test_support {

namespace x_server {

const QString kServer = QStringLiteral("Xvfb");

// This process's environment for a process that draws on `server`.
QProcessEnvironment EnvironmentOn(const VirtualXServer& server) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The one test runs whole in the new process, whatever share of the tests this one runs.
  for (const QString& name : environment.keys())
    if (name.startsWith(QStringLiteral("GTEST_"))) environment.remove(name);
  environment.insert(QStringLiteral("DISPLAY"), server.display());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  const QString leak_check = environment.value(QStringLiteral("LSAN_OPTIONS"));
  environment.insert(QStringLiteral("LSAN_OPTIONS"),
                     leak_check + (leak_check.isEmpty() ? "" : ":") + QStringLiteral("suppressions=" VIRDAL_X_PLATFORM_LEAKS));
  return environment;
}

}  // namespace x_server

VirtualXServer::VirtualXServer(Ending ending) {
  if (!Installed()) return;
  // The server takes the first free display number and writes it to the descriptor named.
  QStringList arguments{QStringLiteral("-displayfd"), QStringLiteral("1"),           QStringLiteral("-screen"),
                        QStringLiteral("0"),          QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")};
  if (ending == Ending::kWithItsLastClient) arguments << QStringLiteral("-terminate");
  server_.setStandardErrorFile(QProcess::nullDevice());
  server_.start(x_server::kServer, arguments);
  while (server_.state() != QProcess::NotRunning && !server_.canReadLine() && server_.waitForReadyRead(kHangGuardMs)) {
  }
  const QString number = QString::fromLatin1(server_.readLine()).trimmed();
  if (!number.isEmpty()) display_ = QLatin1Char(':') + number;
}

VirtualXServer::~VirtualXServer() {
  if (server_.state() == QProcess::NotRunning) return;
  server_.terminate();
  if (!server_.waitForFinished(kHangGuardMs)) server_.kill();
  server_.waitForFinished();
}

// Ended, not killed: the server closes its clients' connections either way, and only an ended one
// removes its lock files.
void VirtualXServer::Kill() {
  server_.terminate();
  if (!server_.waitForFinished(kHangGuardMs)) server_.kill();
  server_.waitForFinished();
}

bool VirtualXServer::Installed() { return !QStandardPaths::findExecutable(x_server::kServer).isEmpty(); }

TestRun RunCurrentTestOn(const VirtualXServer& server) {
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  QProcess run;
  run.setProcessEnvironment(x_server::EnvironmentOn(server));
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test.test_suite_name()), QString::fromUtf8(test.name()))});
  TestRun result;
  if (!run.waitForFinished(2 * kHangGuardMs)) run.kill();
  run.waitForFinished();
  result.output = QString::fromLocal8Bit(run.readAll());
  result.status = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
  return result;
}

bool OnXDisplay() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

}  // namespace virdal::test_support
