#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "gui/qt_file_dialogs.h"
#include "support/front_end.h"

namespace virdal {
namespace qt_file_dialogs_test {

using test_support::FrontEnd;

TEST(QtFileDialogsTest, FiltersBecomeQtNameFiltersWithStarDotStarForEveryFile) {
  EXPECT_EQ(NameFilters("すべてのファイル (*.*)|*.*|設定 (*.cfg)|*.cfg|表 (*.csv;*.txt)|*.csv;*.txt|"),
            (QStringList{"すべてのファイル (*.*) (*)", "設定 (*.cfg) (*.cfg)", "表 (*.csv;*.txt) (*.csv *.txt)"}));
  EXPECT_TRUE(NameFilters("").isEmpty());
}

struct DialogFixture : FrontEnd {
  QTemporaryDir scratch;
  CommonDialog dialog{platform.files};
  QString shown_filter, shown_folder;

  DialogFixture() {
    QFile(scratch.filePath("a.cfg")).open(QIODevice::WriteOnly);
    dialog.InitDir = scratch.path().toStdString();
    dialog.Filter = "すべてのファイル (*.*)|*.*|設定 (*.cfg)|*.cfg|";
    dialog.FilterIndex = 2;
  }
  // Plays the user on the dialog once it is up.
  void WhenShown(std::function<void(QFileDialog&)> user) {
    QTimer::singleShot(0, [this, user] {
      auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(chooser, nullptr);
      shown_filter = chooser->selectedNameFilter();
      shown_folder = chooser->directory().path();
      user(*chooser);
    });
  }
};

TEST(QtFileDialogsTest, AChosenFileFillsTheDialogsProperties) {
  DialogFixture f;
  f.WhenShown([](QFileDialog& chooser) {
    chooser.selectFile("a.cfg");
    static_cast<QDialog&>(chooser).accept();
  });
  EXPECT_EQ(f.dialog.ShowOpen(), DialogOutcome::Chosen);
  // The second filter, shown as its description reads.
  EXPECT_EQ(f.shown_filter, QStringLiteral("設定 (*.cfg)"));
  EXPECT_EQ(f.shown_folder, f.scratch.path());
  EXPECT_EQ(f.dialog.FileName, f.scratch.filePath("a.cfg").toStdString());
  EXPECT_EQ(f.dialog.FileTitle, "a.cfg");
}

// The open dialog asks for no existing file: a typed name of a missing file is chosen, and OPEN
// reports it as not found.
TEST(QtFileDialogsTest, TheOpenDialogTakesATypedNameOfAMissingFile) {
  DialogFixture f;
  f.dialog.Flags = CommonDialog::kHideReadOnly;
  f.WhenShown([](QFileDialog& chooser) {
    chooser.selectFile("missing.cfg");
    // A dialog that refuses the name warns and stays up: the user then closes both.
    QTimer::singleShot(0, &chooser, [&chooser] {
      if (QWidget* warning = QApplication::activeModalWidget(); warning && warning != &chooser) warning->close();
      chooser.reject();
    });
    static_cast<QDialog&>(chooser).accept();
  });
  EXPECT_EQ(f.dialog.ShowOpen(), DialogOutcome::Chosen);
  EXPECT_EQ(f.dialog.FileName, f.scratch.filePath("missing.cfg").toStdString());
  EXPECT_EQ(f.dialog.FileTitle, "missing.cfg");
}

TEST(QtFileDialogsTest, ACancelledDialogLeavesTheFileNameAsItWas) {
  DialogFixture f;
  f.dialog.FileName = "/earlier/b.cfg";
  f.WhenShown([](QFileDialog& chooser) { chooser.reject(); });
  EXPECT_EQ(f.dialog.ShowSave(), DialogOutcome::Cancelled);
  EXPECT_EQ(f.dialog.FileName, "/earlier/b.cfg");
}

// The screens give the dialog the data folder beside the program, which the build makes: the
// dialog opens there, not in a folder of its own choosing.
TEST(QtFileDialogsTest, TheDialogStartsInTheDataFolderBesideTheProgram) {
  DialogFixture f;
  f.dialog.InitDir = VIRDAL_BUILD_DIR "/data";
  f.WhenShown([](QFileDialog& chooser) { chooser.reject(); });
  EXPECT_EQ(f.dialog.ShowSave(), DialogOutcome::Cancelled);
  EXPECT_EQ(f.shown_folder, QStringLiteral(VIRDAL_BUILD_DIR "/data"));
}

}  // namespace qt_file_dialogs_test
}  // namespace virdal
