#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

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

// The save dialog asks in Japanese, with its own buttons, before it replaces a file: No keeps the
// dialog open for another name, Yes takes the file.
TEST(QtFileDialogsTest, TheSaveDialogAsksBeforeReplacingAFileAndNoKeepsItOpen) {
  DialogFixture f;
  f.dialog.Flags = CommonDialog::kOverwritePrompt;
  std::vector<QString> asked;
  std::vector<QStringList> buttons;
  QString title;
  bool open_after_no = false;
  // Answers the question that shows over the chooser once it is drawn, and tells what it showed.
  const auto answer = [&](QFileDialog& chooser, QMessageBox::StandardButton with) {
    QTimer::singleShot(0, &chooser, [&, with] {
      auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(question, nullptr);
      for (const QLabel* label : question->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty()) asked.push_back(label->text());
      QStringList shown;
      for (const QAbstractButton* button : question->buttons())
        if (button->isVisible()) shown << button->text();
      buttons.push_back(shown);
      title = question->windowTitle();
      EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::No));
      question->button(with)->click();
    });
  };
  f.WhenShown([&](QFileDialog& chooser) {
    chooser.selectFile("a.cfg");
    answer(chooser, QMessageBox::No);
    static_cast<QDialog&>(chooser).accept();
    open_after_no = chooser.isVisible();
    answer(chooser, QMessageBox::Yes);
    static_cast<QDialog&>(chooser).accept();
  });
  EXPECT_EQ(f.dialog.ShowSave(), DialogOutcome::Chosen);
  EXPECT_TRUE(open_after_no);
  const QString question = QStringLiteral("a.cfg は既に存在します。\n上書きしますか?");
  EXPECT_EQ(asked, (std::vector<QString>{question, question}));
  const QStringList yes_no{QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)")};
  EXPECT_EQ(buttons, (std::vector<QStringList>{yes_no, yes_no}));
  EXPECT_FALSE(title.isEmpty());
  EXPECT_EQ(f.dialog.FileName, f.scratch.filePath("a.cfg").toStdString());
}

// Without the flag, and for a new name, nothing is asked.
TEST(QtFileDialogsTest, TheSaveDialogAsksNothingForANewNameOrWithoutTheFlag) {
  for (const auto& [flags, name] : {std::pair{CommonDialog::kOverwritePrompt, "new.cfg"}, std::pair{0, "a.cfg"}}) {
    DialogFixture f;
    f.dialog.Flags = flags;
    f.WhenShown([name = QString::fromUtf8(name)](QFileDialog& chooser) {
      chooser.selectFile(name);
      static_cast<QDialog&>(chooser).accept();
    });
    EXPECT_EQ(f.dialog.ShowSave(), DialogOutcome::Chosen) << name;
    EXPECT_EQ(f.dialog.FileName, f.scratch.filePath(QString::fromUtf8(name)).toStdString());
  }
}

// A folder whose name is CP932 bytes ("データ"), which Qt's text cannot carry: the dialog opens in
// it, showing its name as text, and the chosen file is named by the folder's own bytes, a file
// chosen in the folder and a new name typed there alike.
TEST(QtFileDialogsTest, AFolderNamedInCp932IsOpenedAndTheChoiceKeepsItsBytes) {
  const struct {
    DialogOutcome (CommonDialog::*show)();
    QString typed;
  } cases[] = {{&CommonDialog::ShowOpen, QStringLiteral("a.cfg")}, {&CommonDialog::ShowSave, QStringLiteral("新.cfg")}};
  for (const auto& c : cases) {
    DialogFixture f;
    const std::string folder = f.scratch.path().toStdString() + "/\x83\x66\x81\x5b\x83\x5e";
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "/a.cfg") << "x";
    f.dialog.InitDir = folder;
    QString listed;
    f.WhenShown([&](QFileDialog& chooser) {
      listed = chooser.directory().exists(QStringLiteral("a.cfg")) ? QStringLiteral("a.cfg") : QString();
      chooser.selectFile(c.typed);
      static_cast<QDialog&>(chooser).accept();
    });
    EXPECT_EQ((f.dialog.*c.show)(), DialogOutcome::Chosen) << c.typed.toStdString();
    EXPECT_TRUE(f.shown_folder.endsWith(QStringLiteral("/データ"))) << f.shown_folder.toStdString();
    EXPECT_EQ(listed, QStringLiteral("a.cfg"));
    EXPECT_EQ(f.dialog.FileName, folder + "/" + c.typed.toStdString());
    EXPECT_EQ(f.dialog.FileTitle, c.typed.toStdString());
  }
}

}  // namespace qt_file_dialogs_test
}  // namespace virdal
