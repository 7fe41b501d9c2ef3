#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "gui/program.h"

namespace {

// One QApplication for every test, made after the test list is known (listing needs no windows),
// on the offscreen platform unless the environment names another.
class QtEnvironment : public ::testing::Environment {
 public:
  QtEnvironment(int argc, char** argv) : argc_(argc), argv_(argv) {}

  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qt_ = std::make_unique<QApplication>(argc_, argv_);
    virdal::PrepareLook(*qt_);
  }
  void TearDown() override { qt_.reset(); }

 private:
  int argc_;
  char** argv_;
  std::unique_ptr<QApplication> qt_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new QtEnvironment(argc, argv));
  return RUN_ALL_TESTS();
}
