#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <filesystem>
#include <string>

#include "gui/views/layout_metrics.h"
#include "support/front_end.h"
#include "tests/support/scratch_folder.h"

namespace virdal {
namespace picture_view_test {

using test_support::FrontEnd;

// A form with one picture, as the wiring pictures of the universal input stand on their tab.
class PictureForm : public Form {
 public:
  explicit PictureForm(FormManager& forms) : Form(forms, "Pictures") { Add<Image>("picture").Move(120, 120, 3000, 3000); }
};

// A wiring picture in a program folder whose name is CP932 bytes ("データ"), which Qt's text cannot
// carry: the window shows it, at its own size, as from any other folder.
TEST(PictureViewTest, APictureInAFolderNamedInCp932IsShownAtItsSize) {
  FrontEnd f;
  test_support::ScratchFolder scratch;
  const std::filesystem::path shipped = std::filesystem::path(VIRDAL_BUILD_DIR) / "system/Univ/In_tc.bmp";
  const std::filesystem::path folder = scratch / "\x83\x66\x81\x5b\x83\x5e";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(shipped, folder / "In_tc.bmp");
  const QImage expected(QString::fromStdString(shipped.string()));
  ASSERT_FALSE(expected.isNull());

  auto& form = f.app.forms().Instance<PictureForm>(f.app.forms());
  auto& picture = form.Get<Image>("picture");
  picture.SetPicture((folder / "In_tc.bmp").string());
  form.Show();
  const QLabel* shown = f.WidgetOf<QLabel>(form, "picture");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
            expected.convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(QtLayoutMetrics().NaturalSize(picture), expected.size());
}

}  // namespace picture_view_test
}  // namespace virdal
