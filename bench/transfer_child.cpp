// The child process of a transfer scenario: the real program (Qt runtime, serial port and windows on
// Qt's offscreen platform) with its message boxes answered by a script.

#include <sys/resource.h>

#include <QApplication>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "bench/program_steps.h"
#include "bench/table_scenarios.h"
#include "bench/transfer_scenarios.h"
#include "common/application.h"
#include "common/protocol/reply_filters.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "gui/platform/qt_platform.h"
#include "gui/views/window_host.h"
#include "shell/config_screen.h"
#include "shell/screen_registry.h"
#include "platform/headless/scripted_dialogs.h"
#include "transfer/upload_profile.h"
#include "devsim/check_report.h"
#include "devsim/served_model.h"
#include "devsim/item_settings.h"

namespace virdal::bench {

namespace {

double MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// User plus system CPU time of this process.
double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The moment a box was shown and what it said.
struct BoxSeen {
  double at_ms;
  double cpu_ms;
  std::string prompt;
};

class ScriptedUser {
 public:
  explicit ScriptedUser(ScriptedMessageBoxes& boxes) : boxes_(boxes) {}

  // Answers the coming boxes as a user who wants the operation: Yes to questions, No to saving the
  // screen first, OK otherwise.
  void AnswerAll() {
    for (int box = 0; box < 8; ++box)
      boxes_.AnswerWith([this](const ShownBox& shown) {
        seen_.push_back({MonotonicMs(), CpuMs(), shown.prompt});
        if (shown.style == MsgStyle::kYesNoCancelQuestion) return MsgAnswer::kNo;
        return shown.style == MsgStyle::kYesNo ? MsgAnswer::kYes : MsgAnswer::kOk;
      });
  }
  // The last box, which must be the completion notice.
  std::optional<BoxSeen> Last() const { return seen_.empty() ? std::nullopt : std::optional(seen_.back()); }
  void Forget() { seen_.clear(); }

 private:
  ScriptedMessageBoxes& boxes_;
  std::vector<BoxSeen> seen_;
};

std::optional<double> WholeNumber(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// `text` is `number` followed by a unit only.
bool NumberWithUnit(const std::string& text, const std::string& number) {
  if (number.empty() || !text.starts_with(number)) return false;
  const std::string unit = text.substr(number.size());
  return std::none_of(unit.begin(), unit.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
}

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

// The screen may keep a number with the unit its row shows ("0" read as "0 Hz" or "0%"), without
// the unit the device reports ("25.000 degC" read as "25.000"), with a blank before the unit ("0Hz"
// read as "0 Hz"), or in another form ("0" read as "0.00").
bool ReadsAs(const std::string& read, const std::string& held) {
  if (read == held || NumberWithUnit(read, held) || NumberWithUnit(held, read)) return true;
  if (WithoutBlanks(read) == WithoutBlanks(held)) return true;
  const std::optional<double> number = WholeNumber(held);
  return number && WholeNumber(read) == number;
}

// What the screen keeps of a device item after UPLOAD: an item read by its name keeps the name, one
// read by writing "2" keeps that write's answer, the item whose unit UPLOAD cuts keeps its value;
// any other the value and the unit the device reports with it.
std::string HeldValue(const UploadProfile& profile, const std::string& group, const std::string& item,
                      const devsim::StoredItem& stored) {
  for (const SpecialItem& special : profile.special_items) {
    if (special.group != group || special.item != item) continue;
    if (special.read == SpecialRead::kNameAtSelection) return TrimBlanks(stored.name);
    const auto part = stored.part_reads.find("2");
    if (special.read == SpecialRead::kWriteTwo && part != stored.part_reads.end()) return TrimBlanks(part->second);
  }
  if (item == profile.unit_item) return TrimBlanks(stored.value);
  return TrimBlanks(stored.value + stored.unit);
}

// After an UPLOAD every setting it reads holds what the device holds: the same model's device as
// virdal-devsim serves it, with the same settings, tells the values. Display-only rows (ranges
// and measured values) are the device's own figures, not settings, and are left out.
void CheckEveryRowRead(ConfigScreen& screen, const TransferScenario& scenario) {
  devsim::ServedDevice served({scenario.family, scenario.model}, QCoreApplication::applicationDirPath().toStdString());
  devsim::Personality* device = &served.device();
  devsim::ApplyItemSettings(*device, scenario.device_settings);
  const UploadProfile& profile = UploadProfileOf(screen.id());
  const TextTable& rows = screen.Definition.Data;
  const DefinitionLayout layout = screen.Definition.Profile.layout;
  for (int row = rows.first_row(); row < rows.end_row(); ++row) {
    if (rows.Cell(row, ColumnIndex(layout, DefinitionColumn::kUpload)) != "Y") continue;
    if (rows.Cell(row, ColumnIndex(layout, DefinitionColumn::kDisplayOnly)) == "Y") continue;
    const std::string& group = rows.Cell(row, ColumnIndex(layout, DefinitionColumn::kGroup));
    const std::string& item = rows.Cell(row, ColumnIndex(layout, DefinitionColumn::kItem));
    const std::string read = TrimBlanks(screen.Image.Value(std::stoi(group), std::stoi(item)));
    const devsim::StoredItem* stored = device->store().Find(group, item);
    const std::string held = stored ? HeldValue(profile, group, item, *stored) : "";
    if (!ReadsAs(read, held)) throw std::runtime_error("item " + group + "/" + item + " reads \"" + read + "\", the device holds \"" + held + "\"");
  }
}

// After a transfer the table tab shows the device's user table: its size, and its last point filled.
void CheckTableRead(ConfigScreen& screen, const TransferScenario& scenario) {
  for (const std::string& table : scenario.device_tables) {
    const std::string points = table.substr(table.find('=') + 1);
    const std::string shown = screen.Get<TextBox>("txtSize").Text();
    if (shown != points) throw std::runtime_error("the table tab shows " + shown + " points, the device holds " + points);
    const std::string grid = table.starts_with("61") ? "RTDFlexGrid" : "TCFlexGrid";
    if (TrimBlanks(screen.Get<Grid>(grid).TextMatrix(std::stoi(points), 1)).empty())
      throw std::runtime_error("the table's last point was not read");
  }
}

constexpr char kTypedTag[] = "BENCH";

// The box that shows group 01 item 02, the tag.
TextBox& TagBox(ConfigScreen& screen) {
  const TextTable& rows = screen.Definition.Data;
  const DefinitionLayout layout = screen.Definition.Profile.layout;
  const int row = FindItemRow(rows, "01", "02");
  const std::string& box = rows.Cell(row, ColumnIndex(layout, DefinitionColumn::kTextIndex));
  if (row < 0 || box.empty()) throw std::runtime_error("the model shows no tag to type");
  return screen.Get<TextBox>("Text", std::stoi(box));
}

void TypeTag(ConfigScreen& screen) {
  TextBox& box = TagBox(screen);
  ShowTabOf(box);
  box.UserType(kTypedTag);
}

// When a timed operation ended, in wall and CPU time.
struct Ending {
  double at_ms;
  double cpu_ms;
};

// The items a check painted invalid, so that a failed run says which value its device's settings
// must change.
std::string ItemsMarkedInvalid(const ConfigScreen& screen) {
  const std::string marked = devsim::ItemsMarkedInvalid(screen);
  return marked.empty() ? "" : " (marked invalid: " + marked + ")";
}

// Presses the button and waits for the operation to end: at the box `expected`, or, where it is
// "", when the button's handler returns without a box.
Ending Operate(ConfigScreen& screen, ScriptedUser& user, const std::string& button, const std::string& expected) {
  user.Forget();
  user.AnswerAll();
  Click(screen, button);
  const Ending returned{MonotonicMs(), CpuMs()};
  const auto last = user.Last();
  if (expected.empty() && !last) return returned;
  if (!last || last->prompt != expected)
    throw std::runtime_error("the operation ended with: " + (last ? last->prompt : "no message") + ItemsMarkedInvalid(screen));
  return {last->at_ms, last->cpu_ms};
}

// The typed tag reached the device: an UPLOAD reads it back.
void CheckTagWritten(ConfigScreen& screen, ScriptedUser& user) {
  Operate(screen, user, "cmdUpload", PromptOf(MsgUploadComplete));
  const std::string read = TrimBlanks(screen.Image.Value(1, 2));
  if (read != kTypedTag) throw std::runtime_error("the device holds the tag \"" + read + "\" after DOWNLOAD");
}

// The button a scenario times and the box it ends with ("" for none).
struct TimedButton {
  std::string button;
  std::string completion;
};

TimedButton TimedButtonOf(Transfer transfer) {
  switch (transfer) {
    case Transfer::kUpload: return {"cmdUpload", PromptOf(MsgUploadComplete)};
    case Transfer::kDownload: return {"cmdDownload", PromptOf(MsgDownloadComplete)};
    case Transfer::kReadOutTable: return {"cmdReadOutTable", ""};
    case Transfer::kWriteInTable: return {"cmdWriteInTable", ""};
  }
  return {};
}

// What the user does before the timed operation, untimed.
void Prepare(ConfigScreen& screen, ScriptedUser& user, const TransferScenario& scenario) {
  if (scenario.transfer == Transfer::kDownload) {
    Operate(screen, user, "cmdUpload", PromptOf(MsgUploadComplete));
    CheckEveryRowRead(screen, scenario);
    TypeTag(screen);
  }
  if (scenario.table_points > 0 && scenario.transfer != Transfer::kReadOutTable)
    TypeBenchTable(screen, scenario.table_points);
}

// The outcome of the timed operation, checked untimed: what was read is what the device holds, what
// was written reads back.
void CheckOutcome(ConfigScreen& screen, ScriptedUser& user, const TransferScenario& scenario) {
  switch (scenario.transfer) {
    case Transfer::kUpload: CheckEveryRowRead(screen, scenario); break;
    case Transfer::kDownload:
      CheckTagWritten(screen, user);
      if (scenario.table_points > 0) CheckBenchTable(screen, scenario.table_points);
      break;
    case Transfer::kReadOutTable: CheckBenchTable(screen, scenario.table_points); break;
    case Transfer::kWriteInTable:
      Operate(screen, user, "cmdReadOutTable", "");
      CheckBenchTable(screen, scenario.table_points);
      break;
  }
  CheckTableRead(screen, scenario);
}

}  // namespace

int RunTransferChild(const std::string& name) {
  const TransferScenario* scenario = nullptr;
  for (const TransferScenario& candidate : TransferScenarios())
    if (candidate.name == name) scenario = &candidate;
  if (!scenario) {
    std::cout << "FAILED unknown scenario " << name << std::endl;
    return 1;
  }
  QtPlatform qt;
  ScriptedMessageBoxes boxes;
  Platform platform{qt.runtime, boxes, qt.files, qt.port};
  Application app(platform, QCoreApplication::applicationDirPath().toStdString());
  WindowHost windows(app.forms(), qt);
  ScriptedUser user(boxes);
  try {
    StartProgram(app);
    ConfigScreen& screen = ChooseModel(app, scenario->family, scenario->model);
    Prepare(screen, user, *scenario);
    const TimedButton timed = TimedButtonOf(scenario->transfer);
    ShowTabOf(screen.Get<CommandButton>(timed.button));
    LetTheScreenSettle(app, windows);
    const double started_ms = MonotonicMs();
    const double cpu_before = CpuMs();
    const std::int64_t waited_before = app.link().WaitedMs();
    const Ending done = Operate(screen, user, timed.button, timed.completion);
    const std::int64_t waited = app.link().WaitedMs() - waited_before;
    CheckOutcome(screen, user, *scenario);
    std::cout << "RESULT " << std::fixed << started_ms << ' ' << done.at_ms - started_ms << ' ' << done.cpu_ms - cpu_before
              << ' ' << waited << std::endl;
  } catch (const std::exception& error) {
    std::cout << "FAILED " << error.what() << std::endl;
    return 1;
  }
  return 0;
}

}  // namespace virdal::bench
