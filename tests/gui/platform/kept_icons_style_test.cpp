#include "gui/platform/kept_icons_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>

#include "support/real_time.h"
#include "tests/support/scratch_folder.h"

namespace virdal {
namespace kept_icons_style_test {

using test_support::ScratchFolder;

// A file dialog showing a folder that holds a folder and a file, in its detailed list: the icons
// of its buttons and its entries, and its header, whose name column lines up with the names.
QImage FileDialogPicture(const ScratchFolder& folder) {
  QFileDialog chooser;
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setViewMode(QFileDialog::Detail);
  // Into the folder below and back, so that it can go back (and not forward) whichever folder the
  // dialog before it was left in.
  const QString shown = QString::fromStdString(folder.path().string());
  chooser.setDirectory(shown + QStringLiteral("/sub"));
  chooser.setDirectory(shown);
  chooser.resize(640, 420);
  auto* model = chooser.findChild<QFileSystemModel*>();
  const auto listed = [model] {
    const QModelIndex root = model->index(model->rootPath());
    return model->rowCount(root) == 2 && model->fileName(model->index(0, 0, root)) == QStringLiteral("sub") &&
           model->fileName(model->index(1, 0, root)) == QStringLiteral("a.cfg");
  };
  EXPECT_TRUE(model && QTest::qWaitFor(listed, test_support::kHangGuardMs)) << "the folder was not listed";
  return chooser.grab().toImage();
}

// A question with its icon and buttons.
QImage QuestionPicture() {
  QMessageBox box(QMessageBox::Question, QStringLiteral("ﾌｧｲﾙに保存"), QStringLiteral("上書きしますか?"),
                  QMessageBox::Yes | QMessageBox::No);
  return box.grab().toImage();
}

// Each picture drawn with the platform's own style, then twice with the icons kept (the second
// time from the kept icons), the same: keeping the icons changes nothing on the screen. The
// program's style stands again afterwards.
TEST(KeptIconsStyleTest, DialogsAndBoxesLookAsThePlatformsStyleDrawsThem) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "sub");
  test_support::WriteFileBytes(folder / "a.cfg", "x");
  const auto* program_style = qobject_cast<const QProxyStyle*>(QApplication::style());
  ASSERT_NE(program_style, nullptr);
  const QString platform = program_style->baseStyle()->name();
  const struct {
    const char* what;
    std::function<QImage()> picture;
  } pictures[] = {{"file dialog", [&folder] { return FileDialogPicture(folder); }}, {"question", QuestionPicture}};
  for (const auto& [what, picture] : pictures) {
    SCOPED_TRACE(what);
    QApplication::setStyle(QStyleFactory::create(platform));
    // A file dialog keeps its header and side bar in the user's settings as it closes, and the next
    // one starts from them: the pictures compared start from the same settings.
    picture();
    const QImage own = picture();
    QApplication::setStyle(new KeptIconsStyle(platform));
    const QImage first = picture();
    const QImage kept = picture();
    EXPECT_FALSE(own.isNull());
    EXPECT_EQ(first, own);
    EXPECT_EQ(kept, own);
  }
}

}  // namespace kept_icons_style_test
}  // namespace virdal
