#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "common/texts/file_filters.h"
#include "common/texts/program_file_messages.h"
#include "support/copied_program.h"
#include "support/files_fixture.h"
#include "support/named_pipe.h"
#include "support/ordinary_user.h"

namespace virdal {
namespace unreadable_definition_test {

using test_support::CopiedProgram;
using test_support::DamagedFileBox;
using test_support::DefFormatErrorBox;
using test_support::UnreadableFileBox;
using test_support::WriteFileBytes;

// Bytes that are text in neither CP932 nor UTF-8: the head of a program file.
const std::string kBinaryBytes("\x7F" "ELF\x02\x01\x01\x00\xFF\xFE\xFD\x80\x00\x00", 15);

// How the model's definition file is spoiled, and the one box that the model's choice then shows.
struct Spoiling {
  const char* name;
  std::function<void(const std::filesystem::path&)> spoil;
  std::function<ShownBox(const std::filesystem::path&)> box;
  bool as_ordinary_user = false;
};

const Spoiling kSpoilings[] = {
    {"missing", [](const auto& path) { std::filesystem::remove(path); },
     [](const auto& path) { return UnreadableFileBox(path, std::errc::no_such_file_or_directory); }},
    {"a folder",
     [](const auto& path) {
       std::filesystem::remove(path);
       std::filesystem::create_directory(path);
     },
     [](const auto& path) { return UnreadableFileBox(path, std::errc::is_a_directory); }},
    {"not to be read by the user", [](const auto& path) { chmod(path.c_str(), 0); },
     [](const auto& path) { return UnreadableFileBox(path, std::errc::permission_denied); }, true},
    {"empty", [](const auto& path) { WriteFileBytes(path, ""); }, [](const auto& path) { return DamagedFileBox(path); }},
    {"not text", [](const auto& path) { WriteFileBytes(path, kBinaryBytes); },
     [](const auto& path) { return DamagedFileBox(path); }},
    {"without a $Data section", [](const auto& path) { WriteFileBytes(path, "model notes\r\n01,10\r\n"); },
     [](const auto& path) { return DamagedFileBox(path); }},
    {"with a word where a row's group stands", [](const auto& path) { WriteFileBytes(path, "$Data\r\nab,10\r\n$End\r\n"); },
     [](const auto& path) { return DefFormatErrorBox(path); }},
    {"a named pipe",
     [](const auto& path) {
       std::filesystem::remove(path);
       test_support::MakeNamedPipe(path);
     },
     test_support::NotARegularFileBox},
    {"a link to /dev/zero",
     [](const auto& path) {
       std::filesystem::remove(path);
       test_support::LinkToEndlessDevice(path);
     },
     test_support::NotARegularFileBox},
};

// The user's clicks of the four buttons that need the definition, SAVE with a file chosen.
void ClickTheFourButtons(CopiedProgram& program, ConfigScreen& screen, const std::filesystem::path& saved) {
  for (const char* button : {"cmdUpload", "cmdDownload", "cmdCheck", "cmdSave"}) {
    if (std::string(button) == "cmdSave") program.headless.files.Choose(saved.string());
    test_support::OpenFixture::Click(screen, button);
  }
}

// The four refusals, each titled by its operation.
std::vector<ShownBox> RefusalBoxes(const std::string& def_file) {
  std::vector<ShownBox> boxes;
  for (const DefinitionNeededBy operation : {DefinitionNeededBy::kUpload, DefinitionNeededBy::kDownload,
                                             DefinitionNeededBy::kCheck, DefinitionNeededBy::kSave})
    boxes.push_back(test_support::BoxShownBy(
        [&](MessageBoxHost& host) { MsgDefinitionNotRead(host, def_file, operation); }));
  return boxes;
}

// The model's choice shows the one box naming the file and the reason; then UPLOAD, DOWNLOAD, CHECK
// and SAVE each say that the definition could not be read, and nothing reaches the device or a file.
void ExpectRefusedAfter(const Spoiling& spoiling, const std::string& def_file) {
  SCOPED_TRACE(def_file + ", " + spoiling.name);
  CopiedProgram program;
  const std::filesystem::path path = program.DefinitionPath(def_file);
  const std::string file_read = path.filename().string();
  spoiling.spoil(path);
  const test_support::LatePipeWriter writer(path);
  program.Start();
  ConfigScreen* screen = nullptr;
  {
    std::optional<test_support::AsOrdinaryUser> ordinary;
    if (spoiling.as_ordinary_user) ordinary.emplace();
    screen = &program.Choose(def_file);
  }
  EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{spoiling.box(path)});
  program.headless.messages.ClearLog();

  const std::filesystem::path saved = program.folder / "data" / "saved.cfg";
  ClickTheFourButtons(program, *screen, saved);
  EXPECT_EQ(program.headless.messages.Log(), RefusalBoxes(file_read));
  EXPECT_TRUE(program.line.Transcript().empty());
  EXPECT_TRUE(std::filesystem::is_empty(program.folder / "data"));
}

TEST(UnreadableDefinitionTest, EachScreenNamesTheFileAndReasonAndRefusesTheFourButtons) {
  for (const std::string& def_file : test_support::OneModelOfEachScreen())
    for (const Spoiling& spoiling : kSpoilings) ExpectRefusedAfter(spoiling, def_file);
}

// A model-list row naming a definition that is not there.
TEST(UnreadableDefinitionTest, AModelListRowNamingNoFileThereNamesTheFileItLookedFor) {
  CopiedProgram program;
  const std::string first = test_support::OneModelOfEachScreen().front();
  const std::filesystem::path list = ModelListPath(program.folder.path());
  std::string bytes = test_support::FileBytes(list);
  bytes.replace(bytes.find("," + first), first.size() + 1, ",Gone.def");
  WriteFileBytes(list, bytes);
  program.Start();
  auto& start = dynamic_cast<ConfigScreen&>(*program.app.forms().ActiveForm());
  const int row = [&] {
    for (int r = 1; r < kModelRows; ++r)
      if (start.Models.DefFileName(r) == "Gone.def") return r;
    return -1;
  }();
  ASSERT_GT(row, 0);
  test_support::OpenFixture::Show(start.Get<ListBox>("lst_TypeSelect"));
  start.Get<ListBox>("lst_TypeSelect").UserChoose(row);
  auto& screen = dynamic_cast<ConfigScreen&>(*program.app.forms().ActiveForm());
  const std::filesystem::path looked_for = program.folder.path() / DefinitionProfileOf(screen.id()).folder / "Gone.def";
  EXPECT_EQ(program.headless.messages.Log(),
            std::vector<ShownBox>{UnreadableFileBox(looked_for, std::errc::no_such_file_or_directory)});
  program.headless.messages.ClearLog();
  test_support::OpenFixture::Click(screen, "cmdCheck");
  EXPECT_EQ(program.headless.messages.Log(),
            std::vector<ShownBox>{test_support::BoxShownBy([](MessageBoxHost& host) {
              MsgDefinitionNotRead(host, "Gone.def", DefinitionNeededBy::kCheck);
            })});
}

// A model whose definition reads whole takes the refusal away; the screen before any model keeps its
// own answers.
TEST(UnreadableDefinitionTest, AModelReadWholeTakesTheRefusalAway) {
  for (const std::string& def_file : test_support::OneModelOfEachScreen()) {
    SCOPED_TRACE(def_file);
    CopiedProgram program;
    const std::filesystem::path path = program.DefinitionPath(def_file);
    const std::string intact = test_support::FileBytes(path);
    WriteFileBytes(path, "");
    program.Start();
    auto& start = dynamic_cast<ConfigScreen&>(*program.app.forms().ActiveForm());
    EXPECT_FALSE(start.Definition.NotRead.has_value());
    ConfigScreen& screen = program.Choose(def_file);
    EXPECT_TRUE(screen.Definition.NotRead.has_value());
    // The screen with one fixed definition reads it once, at its load.
    if (!DefinitionProfileOf(screen.id()).fixed_file.empty()) continue;
    WriteFileBytes(path, intact);
    program.headless.messages.ClearLog();
    // Away to the row that stands for no model and back, as a user chooses the model again.
    screen.Get<ListBox>("lst_TypeSelect").UserChoose(0);
    program.Choose(def_file);
    EXPECT_TRUE(program.headless.messages.Log().empty());
    EXPECT_FALSE(screen.Definition.NotRead.has_value());
    test_support::OpenFixture::Click(screen, "cmdCheck");
    for (const ShownBox& box : program.headless.messages.Log())
      EXPECT_EQ(box.prompt.find("定義ﾌｧｲﾙ"), std::string::npos) << box.prompt;
  }
}

}  // namespace unreadable_definition_test
}  // namespace virdal
