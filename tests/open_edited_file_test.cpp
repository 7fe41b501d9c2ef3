// A configuration file as an engineer keeps it outside the program: opened in a text editor that
// saves UTF-8 (with or without the byte-order mark), or mailed by a program that doubled the CR of
// every line end. It opens exactly as the file the program saved, with its Japanese texts and its
// model, also while another model of its screen is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/screen_id.h"
#include "common/text/cp932.h"
#include "common/text/text_reader.h"
#include "files/model_list.h"
#include "platform/message_box.h"
#include "support/config_file_fixture.h"
#include "support/installed_program.h"
#include "support/item_screen_snapshot.h"
#include "support/scratch_folder.h"
#include "support/shipped_models.h"

namespace virdal {
namespace open_edited_file_test {

using test_support::OpenFixture;

constexpr const char* kAuthor = "山田 太郎";
constexpr const char* kMemo = "試験用 ﾒﾓ①\r\n二行目～ＡＢＣ";
constexpr const char* kTag = "計装ﾀｸﾞ 甲";

// The screen each model of the shipped list opens on.
const std::map<std::string, std::optional<ScreenId>>& ModelScreens() {
  static const auto screens = [] {
    TextReaderState reader;
    ModelTable table;
    ReadModelList(reader, ModelListPath(test_support::kInstalledFolder), table);
    std::map<std::string, std::optional<ScreenId>> found;
    for (int row = 1; row < kModelRows; ++row) found[table.DefFileName(row)] = ScreenForFamilyTag(table.FamilyTag(row));
    return found;
  }();
  return screens;
}

// Another shipped model shown on the same screen; nothing when the model has its screen alone.
std::optional<std::string> OtherModelOfScreen(const std::string& def_file) {
  for (const std::string& other : test_support::ShippedModelFiles())
    if (other != def_file && ModelScreens().at(other) == ModelScreens().at(def_file)) return other;
  return std::nullopt;
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
}

// The file the program saves for the model as it starts, as UTF-8 text with a Japanese author, a
// memo of two lines and, where the model keeps it, a Japanese tag (group 1, item 2).
std::string SavedFileWithJapaneseTexts(const std::string& def_file, const std::filesystem::path& path) {
  test_support::ServedProgram program;
  ConfigScreen& screen = program.Start(def_file);
  program.headless.files.Choose(path.string());
  OpenFixture::Click(screen, "cmdSave");
  std::string text = Cp932ToUtf8(test_support::FileBytes(path));
  Replace(text, "\"0\",\"\"", std::string("\"0\",\"") + kAuthor + "\"");
  Replace(text, "\"1\",\"\"", std::string("\"1\",\"") + kMemo + "\"");
  const std::size_t tag = text.find("\r\n\"1\",\"2\",\"");
  if (tag != std::string::npos) {
    const std::size_t value = tag + 11;
    text.replace(value, text.find('"', value) - value, kTag);
  }
  return text;
}

// What the user sees after OPEN, and what the program holds of the configuration.
struct OpenedView {
  ScreenId screen;
  std::vector<std::tuple<int, int, std::string>> image;
  std::string def_file, author, memo, author_box, memo_box, folder_box, title_box;
  std::vector<std::string> items;
  std::vector<ShownBox> boxes;
  std::string saved_again;
  bool operator==(const OpenedView&) const = default;
};

// OPEN of the file on a freshly started program that shows the model, then SAVE under another name.
OpenedView OpenWhileShown(const std::string& shown_model, const std::filesystem::path& file) {
  test_support::ServedProgram program;
  program.Start(shown_model);
  program.headless.messages.ClearLog();
  program.headless.files.Choose(file.string());
  OpenFixture::Click(dynamic_cast<ConfigScreen&>(*program.app.forms().ActiveForm()), "cmdOpen");
  auto& screen = dynamic_cast<ConfigScreen&>(*program.app.forms().ActiveForm());
  OpenedView view{screen.id(),
                  test_support::ImageValues(screen.Image),
                  screen.DefFileName,
                  screen.AuthorMemo.Author,
                  screen.AuthorMemo.Memo,
                  screen.Get<TextBox>("txtAuthor").Text(),
                  screen.Get<TextBox>("txtMemo").Text(),
                  screen.Get<TextBox>("txtDirName").Text(),
                  screen.Get<TextBox>("txtFileTitle").Text(),
                  test_support::ItemScreenSnapshot(screen),
                  program.headless.messages.Log(),
                  ""};
  const std::filesystem::path saved_again = file.parent_path() / "saved again.cfg";
  std::filesystem::remove(saved_again);
  program.headless.files.Choose(saved_again.string());
  OpenFixture::Click(screen, "cmdSave");
  view.saved_again = test_support::FileBytes(saved_again);
  return view;
}

// How the file's bytes come to the program: as the program saves it, and as editors and mail leave it.
struct Keeping {
  const char* name;
  std::string (*bytes)(const std::string& utf8_text);
};

std::string DoubledCarriageReturns(const std::string& text) {
  std::string bytes = Utf8ToCp932(text);
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 3))
    bytes.insert(at, "\r");
  return bytes;
}

const Keeping kKeepings[] = {
    {"UTF-8", [](const std::string& text) { return text; }},
    {"UTF-8 with its byte-order mark", [](const std::string& text) { return "\xEF\xBB\xBF" + text; }},
    {"CR CR LF line ends", DoubledCarriageReturns},
};

class EditedFileTest : public ::testing::TestWithParam<std::string> {};

TEST_P(EditedFileTest, OpensAsTheFileTheProgramSaved) {
  const std::string& model = GetParam();
  test_support::ScratchFolder folder;
  const std::filesystem::path file = folder / "設定 ①.cfg";
  const std::string text = SavedFileWithJapaneseTexts(model, file);
  std::vector<std::string> shown_models{model};
  if (const std::optional<std::string> other = OtherModelOfScreen(model)) shown_models.push_back(*other);
  for (const std::string& shown : shown_models) {
    SCOPED_TRACE("shown: " + shown);
    test_support::WriteFileBytes(file, Utf8ToCp932(text));
    const OpenedView saved = OpenWhileShown(shown, file);
    ASSERT_EQ(saved.author, kAuthor);
    ASSERT_EQ(saved.memo, kMemo);
    ASSERT_NE(saved.saved_again.find("\"0\",\"" + Utf8ToCp932(kAuthor) + "\""), std::string::npos);
    for (const Keeping& keeping : kKeepings) {
      SCOPED_TRACE(keeping.name);
      test_support::WriteFileBytes(file, keeping.bytes(text));
      EXPECT_EQ(OpenWhileShown(shown, file), saved);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, EditedFileTest, ::testing::ValuesIn(test_support::ShippedModelFiles()),
                         test_support::ModelTestName);

}  // namespace open_edited_file_test
}  // namespace virdal
