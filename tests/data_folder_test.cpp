// The data folder the screens show lies beside the program after the build, and the open and save
// dialogs start there.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/installed_program.h"

namespace virdal {
namespace data_folder_test {

using test_support::InstalledProgram;
using test_support::kInstalledFolder;
using test_support::OpenFixture;

TEST(DataFolderTest, TheFolderTheScreensShowExistsAndTheDialogsStartThere) {
  const std::filesystem::path data = kInstalledFolder / "data";
  EXPECT_TRUE(std::filesystem::is_directory(data));
  for (const char* model : {"QHY.def", "G2YT.def", "G2YPA4.def"}) {
    InstalledProgram program;
    ConfigScreen& screen = program.Choose(model);
    EXPECT_EQ(screen.Get<TextBox>("txtDirName").Text(), data.string()) << model;
    for (const char* button : {"cmdSave", "cmdOpen"}) {
      program.headless.files.Cancel();
      OpenFixture::Click(screen, button);
    }
    ASSERT_EQ(program.headless.files.Log().size(), 2u) << model;
    for (const ShownFileDialog& dialog : program.headless.files.Log()) EXPECT_EQ(dialog.init_dir, data.string()) << model;
  }
}

}  // namespace data_folder_test
}  // namespace virdal
