#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMessageBox>
#include <QFileSystemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "common/text/path_text.h"
#include "common/texts/file_filters.h"
#include "gui/platform/qt_file_dialogs.h"
#include "support/front_end.h"
#include "support/pseudo_terminal.h"
#include "support/real_time.h"
#include "tests/support/scratch_folder.h"

namespace virdal {
namespace qt_file_dialogs_test {

using test_support::FrontEnd;
using test_support::ScratchFolder;
using test_support::WriteFileBytes;

// "データ" in CP932, as unzip leaves a folder of a Japanese archive: not UTF-8.
const std::string kCp932Folder = "\x83\x66\x81\x5b\x83\x5e";

TEST(QtFileDialogsTest, FiltersBecomeQtNameFiltersWithStarDotStarForEveryFile) {
  EXPECT_EQ(NameFilters("すべてのファイル (*.*)|*.*|設定 (*.cfg)|*.cfg|表 (*.csv;*.txt)|*.csv;*.txt|"),
            (QStringList{"すべてのファイル (*.*) (*)", "設定 (*.cfg) (*.cfg)", "表 (*.csv;*.txt) (*.csv *.txt)"}));
  EXPECT_TRUE(NameFilters("").isEmpty());
}

struct DialogFixture : FrontEnd {
  ScratchFolder scratch;
  CommonDialog dialog{platform.files};
  QString shown_filter, shown_folder;

  DialogFixture() {
    WriteFileBytes(scratch / "a.cfg", "");
    dialog.InitDir = scratch.path().string();
    dialog.Filter = "すべてのファイル (*.*)|*.*|設定 (*.cfg)|*.cfg|";
    dialog.FilterIndex = 2;
  }
  // Plays the user on the dialog once it is up. A message box shown instead fails the test and is
  // closed.
  void WhenShown(std::function<void(QFileDialog&)> user) {
    QTimer::singleShot(0, [this, user] {
      QWidget* modal = QApplication::activeModalWidget();
      auto* chooser = qobject_cast<QFileDialog*>(modal);
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        ADD_FAILURE() << "shown instead of the dialog: " << box->text().toStdString();
        box->close();
      }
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
  EXPECT_EQ(f.shown_folder, QString::fromStdString(f.scratch.path().string()));
  EXPECT_EQ(f.dialog.FileName, (f.scratch / "a.cfg").string());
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
  EXPECT_EQ(f.dialog.FileName, (f.scratch / "missing.cfg").string());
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
  EXPECT_EQ(f.dialog.FileName, (f.scratch / "a.cfg").string());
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
    EXPECT_EQ(f.dialog.FileName, (f.scratch / name).string());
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
    const std::string folder = (f.scratch / kCp932Folder).string();
    std::filesystem::create_directory(folder);
    WriteFileBytes(folder + "/a.cfg", "x");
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

// "設定.cfg" and "表.csv" named in CP932, as the archives that give CP932 folder names give their
// files; the second byte of "表" is a backslash.
const std::string kCp932Cfg = "\x90\xdd\x92\xe8.cfg";
const std::string kCp932Csv = "\x95\x5c.csv";

// "設定" and "ﾃﾞｰﾀ" in CP932, for names whose text is too long for a name.
const std::string kCp932Setting = "\x90\xdd\x92\xe8";
const std::string kCp932Data = "\xc3\xde\xb0\xc0";

std::string Repeated(const std::string& part, int times) {
  std::string whole;
  for (int i = 0; i < times; ++i) whole += part;
  return whole;
}

// A folder of 86 kanji in CP932 (172 bytes) and the text it is listed under: its own text (258
// bytes) cut short to the longest name a folder takes.
const std::string kLongCp932Folder = Repeated(kCp932Setting, 43);
const std::string kLongFolderListed = Repeated("設定", 42) + "…";

// The names the dialog lists in the folder it shows, once the listing holds `neighbour`, a name Qt
// lists in any folder: a small folder's listing comes in one piece. Sorted, one text.
std::string ListedOnceLoaded(QFileDialog& chooser, const QString& neighbour) {
  auto* model = chooser.findChild<QFileSystemModel*>();
  if (!model) return "";
  const auto listed = [&] {
    QStringList names;
    const QModelIndex folder = model->index(model->rootPath());
    for (int row = 0; row < model->rowCount(folder); ++row) {
      const QModelIndex entry = model->index(row, 0, folder);
      if (model->flags(entry) & Qt::ItemIsEnabled) names << model->fileName(entry);
    }
    return names;
  };
  // A name never listed shows in the comparison that follows.
  static_cast<void>(QTest::qWaitFor([&] { return listed().contains(neighbour); }, test_support::kHangGuardMs));
  QStringList names = listed();
  names.sort();
  return names.join(QStringLiteral(" | ")).toStdString();
}

// The user clicks a file the dialog lists.
void ClickListed(QFileDialog& chooser, const QString& name) {
  auto* model = chooser.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  const QModelIndex entry = model->index(model->rootPath() + QLatin1Char('/') + name);
  if (!entry.isValid()) {
    ADD_FAILURE() << "not listed: " << name.toStdString();
    return;
  }
  for (QAbstractItemView* view : chooser.findChildren<QAbstractItemView*>()) {
    if (!view->isVisible() || view->model() != model) continue;
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    return;
  }
  ADD_FAILURE() << "no view lists " << name.toStdString();
}

// The user types a name into the dialog's name box.
void TypeName(QFileDialog& chooser, const QString& name) {
  auto* box = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(box, nullptr);
  box->setText(name);
}

// The user takes what the name box holds, as the dialog's button does: a dialog that stays open
// fails the test and is closed.
void TakeChoice(QFileDialog& chooser) {
  static_cast<QDialog&>(chooser).accept();
  if (!chooser.isVisible()) return;
  ADD_FAILURE() << "the dialog took nothing: " << chooser.selectedFiles().join(QStringLiteral(", ")).toStdString();
  chooser.reject();
}

// Answers Yes to the question whether to replace a file, once it shows over the chooser, and
// keeps its text.
void AnswerYesWhenAsked(QFileDialog& chooser, QString& asked) {
  QTimer::singleShot(0, &chooser, [&asked] {
    auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(question, nullptr);
    asked = question->text();
    question->button(QMessageBox::Yes)->click();
  });
}

// A CP932 name whose text is the name of a UTF-8 file beside it: the UTF-8 file keeps its name,
// the CP932 one is listed with a number before its extension, and each name chooses its own file.
TEST(QtFileDialogsTest, ACp932NameWhoseTextIsTakenBesideItIsListedNumbered) {
  for (const auto& [choice, own] : {std::pair{QStringLiteral("設定.cfg"), std::string("設定.cfg")},
                                    std::pair{QStringLiteral("設定 (2).cfg"), kCp932Cfg}}) {
    DialogFixture f;
    WriteFileBytes(f.scratch / "設定.cfg", "utf-8");
    WriteFileBytes(f.scratch / kCp932Cfg, "cp932");
    std::string listed;
    f.WhenShown([&, choice = choice](QFileDialog& chooser) {
      listed = ListedOnceLoaded(chooser, QStringLiteral("設定.cfg"));
      ClickListed(chooser, choice);
      TakeChoice(chooser);
    });
    EXPECT_EQ(f.dialog.ShowOpen(), DialogOutcome::Chosen) << own;
    EXPECT_EQ(listed, "a.cfg | 設定 (2).cfg | 設定.cfg") << own;
    EXPECT_EQ(f.dialog.FileName, (f.scratch / own).string()) << own;
  }
}

// The user goes up from a CP932 folder and into it again: up leads to the real folder above
// (listing the CP932 folder under its text, shortened where the text is too long for a name), not
// to the private folder the dialog shows it through, and back inside, its CP932 file is listed and
// chosen by its bytes.
TEST(QtFileDialogsTest, TheUserGoesUpFromACp932FolderAndBackIntoIt) {
  for (const auto& [folder_name, listed] :
       {std::pair{kCp932Folder, std::string("データ")}, std::pair{kLongCp932Folder, kLongFolderListed}}) {
    DialogFixture f;
    const std::string folder = (f.scratch / folder_name).string();
    std::filesystem::create_directory(folder);
    WriteFileBytes(folder + "/b.cfg", "");
    WriteFileBytes(folder + "/" + kCp932Cfg, "");
    f.dialog.InitDir = folder;
    QString above;
    std::string listed_above, listed_inside;
    f.WhenShown([&, listed = listed](QFileDialog& chooser) {
      ListedOnceLoaded(chooser, QStringLiteral("b.cfg"));
      if (auto* up = chooser.findChild<QToolButton*>(QStringLiteral("toParentButton"))) up->click();
      listed_above = ListedOnceLoaded(chooser, QStringLiteral("a.cfg"));
      above = chooser.directory().dirName();
      // The folder's name typed and taken, as Enter in the name box does.
      TypeName(chooser, QString::fromStdString(listed));
      static_cast<QDialog&>(chooser).accept();
      listed_inside = ListedOnceLoaded(chooser, QStringLiteral("b.cfg"));
      ClickListed(chooser, QStringLiteral("設定.cfg"));
      TakeChoice(chooser);
    });
    EXPECT_EQ(f.dialog.ShowOpen(), DialogOutcome::Chosen) << listed;
    EXPECT_EQ(above.toStdString(), f.scratch.path().filename().string()) << listed;
    EXPECT_EQ(listed_above, "a.cfg | " + listed);
    EXPECT_EQ(listed_inside, "b.cfg | 設定.cfg") << listed;
    EXPECT_EQ(f.dialog.FileName, folder + "/" + kCp932Cfg) << listed;
  }
}

// A file whose own name is CP932 bytes, in a CP932 folder, a UTF-8 one and one whose CP932 name is
// too long for its text, with the filters of the configuration and the table dialogs: the open
// dialog lists it beside the other files and choosing it gives its own bytes; the save dialog, given
// the file as the last one chosen (as after OPEN of it), proposes its listed name, takes it as the
// file that is there, asks before replacing it and keeps its bytes, so the save writes the file
// that is there and no other. A name whose text passes the longest name a folder takes (255
// bytes), as a Japanese archive may hold (86 kanji: 172 bytes, their text 258; 84 half-width kana:
// 84 bytes, their text 252 and the extension), is listed with its text cut short by "…" before the
// extension, so the filters still show it.
TEST(QtFileDialogsTest, AFileNamedInCp932IsListedAndChosenByItsOwnBytes) {
  const struct {
    std::string file, listed;
    std::string open_filter, save_filter;
    int open_filter_index;
  } files[] = {
      {kCp932Cfg, "設定.cfg", FilterOpenFiles(), FilterCfgFiles(), 2},
      {kCp932Csv, "表.csv", FilterCsvFiles(), FilterCsvFiles(), 1},
      {Repeated(kCp932Setting, 43) + ".cfg", Repeated("設定", 41) + "….cfg", FilterOpenFiles(), FilterCfgFiles(), 2},
      {Repeated(kCp932Data, 21) + ".csv", Repeated("ﾃﾞｰﾀ", 20) + "ﾃﾞ….csv", FilterCsvFiles(), FilterCsvFiles(), 1}};
  for (const auto& [folder_name, folder_listed] :
       {std::pair{kCp932Folder, std::string("データ")}, std::pair{std::string("データ"), std::string("データ")},
        std::pair{kLongCp932Folder, kLongFolderListed}})
    for (const auto& file : files)
      for (const bool save : {false, true}) {
        const std::string where = file.listed + " in " + folder_listed + (save ? " save" : " open");
        DialogFixture f;
        const std::string folder = (f.scratch / folder_name).string();
        std::filesystem::create_directory(folder);
        const QString neighbour = QStringLiteral("a") + QString::fromStdString(file.file.substr(file.file.rfind('.')));
        WriteFileBytes(folder + "/" + neighbour.toStdString(), "x");
        WriteFileBytes(folder + "/" + file.file, "old");
        f.dialog.InitDir = folder;
        f.dialog.Flags = save ? CommonDialog::kOverwritePrompt : CommonDialog::kHideReadOnly;
        f.dialog.Filter = save ? file.save_filter : file.open_filter;
        f.dialog.FilterIndex = save ? 1 : file.open_filter_index;
        if (save) f.dialog.FileName = folder + "/" + file.file;
        const QString listed_name = QString::fromStdString(file.listed);
        std::string listed;
        QString asked, proposed;
        f.WhenShown([&](QFileDialog& chooser) {
          listed = ListedOnceLoaded(chooser, neighbour);
          if (save) {
            if (auto* box = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) proposed = box->text();
            AnswerYesWhenAsked(chooser, asked);
          } else {
            ClickListed(chooser, listed_name);
          }
          TakeChoice(chooser);
        });
        EXPECT_EQ(save ? f.dialog.ShowSave() : f.dialog.ShowOpen(), DialogOutcome::Chosen) << where;
        EXPECT_EQ(f.shown_folder.section(QLatin1Char('/'), -1).toStdString(), folder_listed) << where;
        EXPECT_EQ(listed, (neighbour + QStringLiteral(" | ") + listed_name).toStdString()) << where;
        EXPECT_EQ(f.dialog.FileName, folder + "/" + file.file) << where;
        EXPECT_EQ(f.dialog.FileTitle, file.file) << where;
        EXPECT_EQ(asked, save ? listed_name + QStringLiteral(" は既に存在します。\n上書きしますか?") : QString())
            << where;
        EXPECT_EQ(proposed, save ? listed_name : QString()) << where;
      }
}

// Two long CP932 names whose texts begin alike are cut to the same name: the second in byte order
// is listed numbered, its text cut shorter to leave room for the number, and each chooses its own
// file.
TEST(QtFileDialogsTest, LongCp932NamesCutToTheSameTextAreListedNumbered) {
  const std::string first = Repeated(kCp932Setting, 43) + ".cfg";
  const std::string second = Repeated(kCp932Setting, 42) + "\x90\xdd\x95\x5c.cfg";  // ... "設表.cfg"
  const std::string listed_first = Repeated("設定", 41) + "….cfg";
  const std::string listed_second = Repeated("設定", 40) + "設… (2).cfg";
  for (const auto& [choice, own] : {std::pair{listed_first, first}, std::pair{listed_second, second}}) {
    DialogFixture f;
    WriteFileBytes(f.scratch / second, "second");
    WriteFileBytes(f.scratch / first, "first");
    std::string listed;
    f.WhenShown([&, choice = QString::fromStdString(choice)](QFileDialog& chooser) {
      listed = ListedOnceLoaded(chooser, QStringLiteral("a.cfg"));
      ClickListed(chooser, choice);
      TakeChoice(chooser);
    });
    EXPECT_EQ(f.dialog.ShowOpen(), DialogOutcome::Chosen) << choice;
    EXPECT_EQ(listed, "a.cfg | " + listed_second + " | " + listed_first) << choice;
    EXPECT_EQ(f.dialog.FileName, (f.scratch / own).string()) << choice;
  }
}

// When the folder the dialog shows a CP932 name through cannot be made (TMPDIR names no folder it
// can write in), the open and save dialogs say so with the folder, the temporary folder and the
// reason, and do not open: no file is chosen in a folder other than the one asked for.
TEST(QtFileDialogsTest, AFolderThatCannotBeShownWithoutAStandInThatCannotBeMadeIsRefused) {
  for (const std::string& folder_name : {kCp932Folder, std::string("データ")})
    for (const bool save : {false, true}) {
      DialogFixture f;
      const std::string folder = (f.scratch / folder_name).string();
      std::filesystem::create_directory(folder);
      WriteFileBytes(folder + "/" + kCp932Cfg, "");
      f.dialog.InitDir = folder;
      f.dialog.FileName = "/earlier/b.cfg";
      const std::string missing = (f.scratch / "missing").string();
      const test_support::ScopedEnv tmpdir("TMPDIR", missing);
      QString said, title;
      bool chooser_shown = false;
      QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
          said = box->text();
          title = box->windowTitle();
          box->button(QMessageBox::Ok)->click();
        } else if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
          chooser_shown = true;
          chooser->reject();
        }
      });
      const std::string where = folder_name + (save ? " save" : " open");
      EXPECT_EQ(save ? f.dialog.ShowSave() : f.dialog.ShowOpen(), DialogOutcome::Failed) << where;
      EXPECT_FALSE(chooser_shown) << where;
      EXPECT_EQ(said.toStdString(), "フォルダ " + f.scratch.path().string() +
                                        "/データ を開けませんでした。\nファイル名を表示するための作業用フォルダを一時フォルダ " +
                                        missing + " に作成できません。\nフォルダが見つかりません。")
          << where;
      EXPECT_EQ(title, save ? QStringLiteral("ﾌｧｲﾙに保存") : QStringLiteral("ﾌｧｲﾙを開く")) << where;
      EXPECT_EQ(f.dialog.FileName, "/earlier/b.cfg") << where;
    }
}

// A folder the user goes to that holds a CP932 name, while its stand-in cannot be made: the dialog
// says so and goes back to the folder it showed.
TEST(QtFileDialogsTest, TheDialogGoesBackFromAFolderItCannotShow) {
  DialogFixture f;
  const std::string folder = (f.scratch / "データ").string();
  std::filesystem::create_directory(folder);
  WriteFileBytes(folder + "/" + kCp932Cfg, "");
  const std::string missing = (f.scratch / "missing").string();
  const test_support::ScopedEnv tmpdir("TMPDIR", missing);
  QString said, folder_after;
  f.WhenShown([&](QFileDialog& chooser) {
    ListedOnceLoaded(chooser, QStringLiteral("a.cfg"));
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        said = box->text();
        box->button(QMessageBox::Ok)->click();
      }
    });
    answer.start(10);
    // The folder's name typed and taken, as Enter in the name box does.
    TypeName(chooser, QStringLiteral("データ"));
    static_cast<QDialog&>(chooser).accept();
    static_cast<void>(QTest::qWaitFor([&] { return !said.isEmpty(); }, test_support::kHangGuardMs));
    ListedOnceLoaded(chooser, QStringLiteral("a.cfg"));
    folder_after = chooser.directory().path();
    chooser.reject();
  });
  EXPECT_EQ(f.dialog.ShowOpen(), DialogOutcome::Cancelled);
  EXPECT_EQ(said.toStdString(), "フォルダ " + folder +
                                    " を開けませんでした。\nファイル名を表示するための作業用フォルダを一時フォルダ " +
                                    missing + " に作成できません。\nフォルダが見つかりません。");
  EXPECT_EQ(folder_after.toStdString(), f.scratch.path().string());
}

}  // namespace qt_file_dialogs_test
}  // namespace virdal
