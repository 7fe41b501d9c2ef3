#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

namespace virdal::test_support {

// With VIRDAL_SCREEN_PICTURES naming a folder, a picture of the window as it stands now, named after
// the test and `what`, for a person to look at.
inline void LeavePicture(QWidget& window, const QString& what) {
  const QString folder = qEnvironmentVariable("VIRDAL_SCREEN_PICTURES");
  if (folder.isEmpty()) return;
  const QString test = QString::fromStdString(testing::UnitTest::GetInstance()->current_test_info()->name());
  const QString file = QStringLiteral("%1/%2_%3.png").arg(folder, test.section(QLatin1Char('/'), -1), what);
  EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
}

}  // namespace virdal::test_support
