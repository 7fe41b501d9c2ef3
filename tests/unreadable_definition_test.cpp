#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "common/texts/file_filters.h"
#include "common/texts/messages.h"
#include "common/texts/program_file_messages.h"
#include "files/definition_lookups.h"
#include "platform/headless/headless_runtime.h"
#include "support/copied_program.h"
#include "support/files_fixture.h"
#include "support/named_pipe.h"
#include "support/ordinary_user.h"

namespace virdal {
namespace unreadable_definition_test {

using test_support::CopiedProgram;
using test_support::DamagedFileBox;
using test_support::DefFormatErrorBox;
using test_support::FileBytes;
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

// The device buttons and the save prompt on a screen whose definition failed, in the two ways that
// leave the most on the screen: an empty file (the screen stands with no model's rows), and a word in
// a row's send slot (the format error keeps the rows that were read, so the model's boxes and
// buttons show as for a model read whole).
struct FailedDefinition {
  const char* name;
  std::function<void(const std::filesystem::path&, ScreenId)> spoil;
  // The box that the model's choice shows.
  std::function<ShownBox(const std::filesystem::path&)> box;
};

// The line's field (fields are split at commas; the code page's second bytes never are commas) given
// the word, when the line has that field and it is not empty.
bool PutWordInField(std::string& line, std::size_t field, const std::string& word) {
  std::size_t from = 0;
  for (std::size_t n = 0; n < field; ++n) {
    from = line.find(',', from);
    if (from == std::string::npos) return false;
    ++from;
  }
  const std::size_t to = std::min(line.find(',', from), line.size());
  if (to == from) return false;
  line.replace(from, to - from, word);
  return true;
}

// The definition with a word in the send slot of its first "$Data" row that names one.
void PutAWordInASendSlot(const std::filesystem::path& path, ScreenId screen) {
  const auto slot = static_cast<std::size_t>(ColumnIndex(DefinitionProfileOf(screen).layout, DefinitionColumn::kSendSlot));
  const std::string bytes = FileBytes(path);
  std::string edited;
  bool in_data = false;
  bool put = false;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = std::min(bytes.find("\r\n", at), bytes.size());
    std::string line = bytes.substr(at, end - at);
    if (line.starts_with("$")) in_data = line == "$Data";
    else if (in_data && !put) put = PutWordInField(line, slot, "slot");
    edited += line + bytes.substr(end, 2);
    at = end + 2;
  }
  if (!put) throw std::invalid_argument(path.string() + " has no row with a send slot");
  WriteFileBytes(path, edited);
}

const FailedDefinition kFailedDefinitions[] = {
    {"empty", [](const auto& path, ScreenId) { WriteFileBytes(path, ""); },
     [](const auto& path) { return DamagedFileBox(path); }},
    {"with a word in a send slot", PutAWordInASendSlot, [](const auto& path) { return DefFormatErrorBox(path); }},
};

// Each button that needs the definition, with the operation that titles its refusal as that
// button's own messages are titled.
const std::map<std::string, DefinitionNeededBy> kRefusalOperations = {
    {"cmdUpload", DefinitionNeededBy::kUpload},
    {"cmdDownload", DefinitionNeededBy::kDownload},
    {"cmdCheck", DefinitionNeededBy::kCheck},
    {"cmdMonitorON", DefinitionNeededBy::kIoCheck},
    {"cmdStatusMonOFF", DefinitionNeededBy::kIoCheck},
    {"cmdSet", DefinitionNeededBy::kCheck},
    {"cmdSet2", DefinitionNeededBy::kCheck},
    {"cmdSet3", DefinitionNeededBy::kCheck},
    {"cmdThresholdStart", DefinitionNeededBy::kCheck},
    {"cmdOutZeroStart", DefinitionNeededBy::kZeroFineAdjust},
    {"cmdOut1ZeroStart", DefinitionNeededBy::kZeroFineAdjust},
    {"cmdOut2ZeroStart", DefinitionNeededBy::kZeroFineAdjust},
    {"cmdOutSpanStart", DefinitionNeededBy::kSpanFineAdjust},
    {"cmdOut1SpanStart", DefinitionNeededBy::kSpanFineAdjust},
    {"cmdOut2SpanStart", DefinitionNeededBy::kSpanFineAdjust},
    {"Command_I12", DefinitionNeededBy::kCommunication},
    {"Command_I13", DefinitionNeededBy::kCommunication},
    {"cmdReadOutComp", DefinitionNeededBy::kCommunication},
    {"cmdLineSet", DefinitionNeededBy::kCommunication},
    {"cmdLineReset", DefinitionNeededBy::kCommunication},
    {"cmd0Per", DefinitionNeededBy::kCommunication},
    {"cmd100Per", DefinitionNeededBy::kCommunication},
    {"cmdCalReset", DefinitionNeededBy::kCommunication},
    {"cmdChangeCJM", DefinitionNeededBy::kCjm},
    {"cmdWriteInCJM", DefinitionNeededBy::kCjm},
    {"cmdDefaultCJM", DefinitionNeededBy::kCjm},
    {"cmdReadOutModbus", DefinitionNeededBy::kModbus},
    {"cmdWriteInModbus", DefinitionNeededBy::kModbus},
    {"cmdResetModbus", DefinitionNeededBy::kModbus},
    {"cmdReadOutTable", DefinitionNeededBy::kTable},
    {"cmdWriteInTable", DefinitionNeededBy::kTable},
};

// The buttons that talk to neither the device nor the model's definition: the File tab's commands
// that work without a model (SAVE is the save prompt's part below), the detail frame, the table
// editors and the table files, the cut-out's local switch, the CJM frame's own check and cancel, and
// the buttons that only act on an operation running (OFF of the monitor, the live adjustments' steps).
bool TalksToNothing(const std::string& button) {
  static const std::set<std::string> kLocal = {
      "cmdOpen",         "cmdNew",         "cmdExit",          "cmdSave",         "cmdDetailInfo", "cmdCloseInfo",
      "Lnr_OK",          "cmdLnrChangeOK", "cmdLnrChangeCancel", "cmd_csvFileOpen", "cmd_csvFileSave",
      "cmdSetCutOut",    "cmdDisableCutOut", "cmdCJMcheck",     "cmdCancelCJM",    "cmdMonitorOFF"};
  if (kLocal.contains(button)) return true;
  for (const char* row : {"cmdThreshold", "cmdOutZero", "cmdOutSpan", "cmdOut1Zero", "cmdOut1Span", "cmdOut2Zero",
                          "cmdOut2Span"})
    if (button.starts_with(row) && !button.ends_with("Start")) return true;
  return false;
}

// The program on a copy of its files whose model's definition failed as the case says, with the
// model chosen (its box naming the file shown, then the log cleared) and its device on the line.
struct FailedDefinitionProgram {
  CopiedProgram program;
  std::filesystem::path path;
  ConfigScreen* screen;

  FailedDefinitionProgram(const std::string& def_file, const FailedDefinition& failure)
      : path(program.DefinitionPath(def_file)) {
    failure.spoil(path, CopiedProgram::ScreenOfModel(def_file));
    program.Start();
    screen = &program.Choose(def_file);
    EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{failure.box(path)});
    program.headless.messages.ClearLog();
  }
  std::vector<ShownBox> Boxes() const { return program.headless.messages.Log(); }
};

ShownBox RefusalBox(const std::string& def_file, DefinitionNeededBy operation) {
  return test_support::BoxShownBy([&](MessageBoxHost& host) { MsgDefinitionNotRead(host, def_file, operation); });
}

// One model of each screen, and the models of the third generation whose rules show further device
// buttons: zero/span capture, the second and the third count preset.
std::vector<std::string> SweptModels() {
  std::vector<std::string> models = test_support::OneModelOfEachScreen();
  for (const char* model : {"QWX2.def", "QDZ3.def", "QKJ2.def"}) models.push_back(model);
  return models;
}

// Every button the screen shows enabled, on whichever page it stands, that talks to the device or
// needs the definition: one refusal each, titled as that button's messages are, nothing sent, no wait.
TEST(UnreadableDefinitionTest, EveryDeviceButtonIsRefusedAndSendsNothing) {
  std::set<std::string> clicked;
  for (const std::string& def_file : SweptModels())
    for (const FailedDefinition& failure : kFailedDefinitions) {
      SCOPED_TRACE(def_file + ", " + failure.name);
      FailedDefinitionProgram run(def_file, failure);
      const std::string file_read = run.path.filename().string();
      // A wait with nothing pending, or a loop left running, ends the click with StalledWait.
      run.program.headless.runtime.SetTimeLimit(run.program.headless.runtime.Now() + 60'000);
      std::vector<ShownBox> expected;
      for (Control* control : run.screen->Controls()) {
        const std::string name = control->Name();
        if (control->Kind() != ControlKind::CommandButton || TalksToNothing(name)) continue;
        test_support::OpenFixture::Show(*control);
        if (!control->Reachable()) continue;
        const auto operation = kRefusalOperations.find(name);
        ASSERT_NE(operation, kRefusalOperations.end()) << name << " is a button the test does not know";
        EXPECT_NO_THROW(static_cast<CommandButton*>(control)->UserClick()) << name;
        expected.push_back(RefusalBox(file_read, operation->second));
        clicked.insert(name);
      }
      EXPECT_EQ(run.Boxes(), expected);
      EXPECT_EQ(run.program.line.Transcript(), std::vector<std::string>{});
    }
  // Every device button was met; the cold-junction frame's WRITE IN and default only show once its
  // entry button (refused here) opened the frame, and a model's choice hides the frame.
  for (const auto& [button, operation] : kRefusalOperations) {
    if (button == "cmdWriteInCJM" || button == "cmdDefaultCJM") continue;
    EXPECT_TRUE(clicked.contains(button)) << button;
  }
}

// The save prompt's box.
ShownBox SavePromptBox() {
  ScriptedMessageBoxes boxes;
  boxes.Answer(MsgAnswer::kYes);
  AskSaveChangesBox(boxes);
  return boxes.Log().front();
}

// An operation that asks the save prompt first, and whether it went on.
struct AskingOperation {
  const char* name;
  // The user's action; the file dialog of an OPEN that goes on is cancelled.
  std::function<void(FailedDefinitionProgram&)> act;
  std::function<bool(FailedDefinitionProgram&)> went_on;
};

// A model of another screen, whose definition reads whole.
std::string AnotherScreensModel(const ConfigScreen& screen) {
  for (const std::string& model : test_support::OneModelOfEachScreen())
    if (CopiedProgram::ScreenOfModel(model) != screen.id()) return model;
  return "";
}

bool Ended(const std::function<void()>& act) {
  try {
    act();
  } catch (const ProgramEnd&) {
    return true;
  }
  return false;
}

const AskingOperation kAskingOperations[] = {
    {"another model chosen",
     [](FailedDefinitionProgram& run) {
       ListBox& list = run.screen->Get<ListBox>("lst_TypeSelect");
       test_support::OpenFixture::Show(list);
       list.UserChoose(test_support::ModelListRowOf(*run.screen, AnotherScreensModel(*run.screen)));
     },
     [](FailedDefinitionProgram& run) { return run.program.app.forms().ActiveForm() != run.screen; }},
    {"OPEN",
     [](FailedDefinitionProgram& run) {
       run.program.headless.files.Cancel();
       test_support::OpenFixture::Click(*run.screen, "cmdOpen");
     },
     [](FailedDefinitionProgram& run) { return run.program.headless.files.AllAnswersUsed(); }},
    {"NEW", [](FailedDefinitionProgram& run) { test_support::OpenFixture::Click(*run.screen, "cmdNew"); },
     [](FailedDefinitionProgram& run) { return run.screen->Get<TextBox>("txtAuthor").Text().empty(); }},
    {"EXIT",
     [](FailedDefinitionProgram& run) {
       if (Ended([&] { test_support::OpenFixture::Click(*run.screen, "cmdExit"); })) run.screen = nullptr;
     },
     [](FailedDefinitionProgram& run) { return run.screen == nullptr; }},
};

// The operation asks the save prompt after an edit, answered as told: the prompt, and after Yes the
// refusal SAVE gives; nothing written or sent, and the operation goes on after No alone.
void ExpectSavePromptKeeps(FailedDefinitionProgram& run, const AskingOperation& operation, int answer) {
  SCOPED_TRACE(std::string(operation.name) + (answer == MsgAnswer::kYes ? ", Yes" : ", No"));
  run.program.headless.messages.ClearLog();
  TextBox& author = run.screen->Get<TextBox>("txtAuthor");
  test_support::OpenFixture::Show(author);
  ASSERT_TRUE(author.UserType(author.Text() + "山田"));
  ASSERT_TRUE(run.screen->DataModified);
  run.program.headless.messages.Answer(answer);
  // A save that went ahead would write here.
  if (answer == MsgAnswer::kYes) run.program.headless.files.Choose((run.program.folder / "data" / "saved.cfg").string());
  operation.act(run);
  std::vector<ShownBox> expected = {SavePromptBox()};
  if (answer == MsgAnswer::kYes)
    expected.push_back(RefusalBox(run.path.filename().string(), DefinitionNeededBy::kSave));
  EXPECT_EQ(run.Boxes(), expected);
  EXPECT_TRUE(std::filesystem::is_empty(run.program.folder / "data"));
  EXPECT_EQ(operation.went_on(run), answer == MsgAnswer::kNo);
  EXPECT_EQ(run.program.line.Transcript(), std::vector<std::string>{});
}

// After an edit, the save prompt before another model, OPEN, NEW and EXIT: Yes gives SAVE's
// refusal, writes nothing and keeps the operation from going on (so one program takes all four in
// turn); No lets it go on. (UPLOAD is refused before it asks.)
TEST(UnreadableDefinitionTest, TheSavePromptsYesIsRefusedAndKeepsTheOperationNoLetsItGoOn) {
  for (const std::string& def_file : test_support::OneModelOfEachScreen())
    for (const FailedDefinition& failure : kFailedDefinitions) {
      SCOPED_TRACE(def_file + ", " + failure.name);
      FailedDefinitionProgram refused(def_file, failure);
      for (const AskingOperation& operation : kAskingOperations) {
        ExpectSavePromptKeeps(refused, operation, MsgAnswer::kYes);
        if (!refused.screen) break;
        FailedDefinitionProgram going_on(def_file, failure);
        ExpectSavePromptKeeps(going_on, operation, MsgAnswer::kNo);
      }
    }
}

}  // namespace unreadable_definition_test
}  // namespace virdal
