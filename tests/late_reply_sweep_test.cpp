// A device that answers one command late, by more than the reply time-out, or says more than it was
// asked (an answer sent twice, a stray line right after an answer), on one shipped model of each
// family and each transfer its screen offers: the fault is made at many positions in turn (a line
// said unasked: at every position), mode writes included. Every run ends as the clean run ends, or
// with a failure message; the device is back in monitor mode or the user is told it is not; the
// line is free and the screen unlocked; and no item holds a reply that was not its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "common/protocol/protocol_profile.h"
#include "common/texts/messages.h"
#include "monitor/item_blink.h"
#include "support/answering_user.h"
#include "support/config_file_fixture.h"
#include "support/installed_program.h"
#include "support/reachable.h"
#include "support/transcripts.h"
#include "support/upload_fixture.h"

namespace virdal {
namespace late_reply_sweep_test {

using test_support::BoxOf;

// One model of each family, as the model list ships it.
const char* const kModels[] = {"QK.def",     "QAE.def",    "QEKF.def",  "QDE2.def",   "G2YV.def",   "G2YPA2.def",
                               "G2YPA.def",  "G8YT2.def",  "G2YU.def",  "G2YPA4.def", "G2YPA5.def"};

// How late the one reply comes, in virtual milliseconds: past the time-out, past the time-out and a
// quiet wait after it, and later than a retry's whole time-out.
constexpr std::int64_t kLateBy[] = {3'500, 5'000, 8'000};

using ImageValues = std::vector<std::tuple<int, int, std::string>>;
using DeviceValues = std::map<std::pair<std::string, std::string>, std::string>;

// How a run ended, as the user and the device see it.
struct Outcome {
  std::vector<ShownBox> boxes;
  ImageValues image;
  DeviceValues device;
  std::string mode;
};

constexpr int kIconMask = 0x70;
constexpr int kExclamationIcon = 48;

constexpr int kButtonsMask = 0x7;
constexpr int kYesNo = 4;

// A warning (not a question such as the cold-junction change's), or UPLOAD's error, which asks
// whether to try again.
bool IsFailureBox(const ShownBox& box) {
  const bool warning = (box.style & kIconMask) == kExclamationIcon && (box.style & kButtonsMask) != kYesNo;
  return warning || box == BoxOf(MsgUploadError);
}

// A click the user makes while an operation runs, when the device hears `heard` for the
// `occurrence`-th time since the operation began (a loop's STOP after its passes, a step), or, with
// no command, once the operation's click has ended (the output simulation's OFF).
struct LaterClick {
  const char* button;
  const char* heard = nullptr;
  int occurrence = 0;
};

// The program on a shipped model with its device as it leaves the factory; the device's answer to
// the `fault_at`-th command it hears (counted from 1 once `heard` is set to 0) goes wrong as `fault`
// says.
struct LateRun {
  test_support::ServedProgram program;
  ConfigScreen* screen = nullptr;
  int heard = 0;
  int fault_at = 0;
  devsim::Misbehaviour fault;
  // The clicks made as commands arrive, and how often each command has arrived since they were set.
  std::vector<LaterClick> later;
  std::map<std::string, int> arrivals;

  explicit LateRun(const std::string& model) {
    for (int n = 0; n < 10'000; ++n) program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    screen = &program.Start(model);
    program.line.SetAnswerFilter([this](const std::string& command, std::vector<devsim::TimedChunk> chunks) {
      ClickWhenHeard(command);
      return ++heard == fault_at ? fault(std::move(chunks)) : chunks;
    });
  }

  ConfigScreen& s() { return *screen; }

  // The user shows the tab page the control stands on.
  void ShowPageOf(const Control& control) {
    for (const Control* at = &control; at; at = at->Container())
      if (at->Container() && at->Container()->Kind() == ControlKind::TabControl) {
        auto* tabs = static_cast<TabControl*>(at->Container());
        if (tabs->Tab() != at->TabPage()) tabs->UserChooseTab(at->TabPage());
      }
  }

  // The user clicks the button, first choosing the tab page it stands on.
  void Click(const std::string& button) {
    auto& control = s().Get<CommandButton>(button);
    ShowPageOf(control);
    control.UserClick();
  }

  // The clicks due at this arrival of the command, made from the event loop.
  void ClickWhenHeard(const std::string& command) {
    const int arrival = ++arrivals[command];
    auto& runtime = program.headless.runtime;
    for (const LaterClick& click : later)
      if (click.heard && command == click.heard && arrival == click.occurrence)
        runtime.At(runtime.Now(), [this, button = std::string(click.button)] { Click(button); });
  }
  bool Offers(const std::string& button) {
    const auto* control = s().Find<CommandButton>(button);
    return control && test_support::Reachable(*control) && control->Enabled();
  }

  Outcome Result() {
    devsim::ItemStore& store = program.served->device().store();
    ImageValues image = test_support::ImageValues(s().Image);
    for (auto& [group, item, value] : image)
      if (group == 1) value = LiveReadingAsOne(store, (item < 10 ? "0" : "") + std::to_string(item), value);
    DeviceValues device = store.Values();
    for (auto& [address, value] : device)
      if (address.first == "01") value = LiveReadingAsOne(store, address.second, value);
    // The mode item is the device's mode, which the verdict on the mode judges.
    const ProtocolProfile& protocol = ProtocolProfileOf(s().id());
    device.erase({std::string(protocol.mode_group), std::string(protocol.mode_item)});
    return {program.headless.messages.Log(), image, device, program.served->device().Mode()};
  }

  // A value the device measures changes with every read, so a run with a read more or less than
  // the clean run shows another of them: any of its readings counts as the same.
  static std::string LiveReadingAsOne(devsim::ItemStore& store, const std::string& item, const std::string& value) {
    const devsim::StoredItem* stored = store.Find("01", item);
    if (!stored || std::ranges::find(stored->readings, value) == stored->readings.end()) return value;
    return "(a live reading)";
  }
};

// What the user does before the transfer under test, on a clean line.
void UploadFirst(LateRun& run) { run.Click("cmdUpload"); }

// The universal input's CHECK wants the cold-junction boxes filled, which UPLOAD does not read.
void UploadAndFillColdJunction(LateRun& run) {
  UploadFirst(run);
  if (run.s().id() != ScreenId::UnivConfig) return;
  run.Click("cmdChangeCJM");
  for (int box : {12, 13}) run.s().Get<TextBox>("Text", box).UserType(box == 12 ? "25" : "574");
}

void UploadWithLinearization(LateRun& run) {
  UploadFirst(run);
  auto* on = run.s().Find<OptionButton>("Opt_Lnr", 1);
  if (on && test_support::Reachable(*on)) on->UserClick();
}

// A straight table of two points where the device's table is empty.
void UploadWithTable(LateRun& run) {
  UploadWithLinearization(run);
  auto* grid = run.s().Find<Grid>("LnrFlexGrid");
  if (!grid || !grid->TextMatrix(1, 1).empty()) return;
  for (int point : {1, 2})
    for (int column : {1, 2}) grid->SetTextMatrix(point, column, point == 1 ? "0.00" : "100.00");
  if (auto* size = run.s().Find<TextBox>("txtSize"); size && test_support::Reachable(*size)) size->SetText("2");
}

// The cold-junction frame open, as UPLOAD and the device's values left it.
void UploadAndOpenColdJunction(LateRun& run) {
  UploadAndFillColdJunction(run);
  if (run.s().id() != ScreenId::UnivConfig && run.Offers("cmdChangeCJM")) run.Click("cmdChangeCJM");
}

struct Transfer {
  const char* button;
  void (*before)(LateRun&);
  std::vector<LaterClick> later = {};
  // The items (of group 01) whose boxes a loop fills anew each pass: a pass whose read failed leaves
  // the box blank, a reading not taken rather than a wrong value.
  std::vector<int> read_each_pass = {};
};
const Transfer kTransfers[] = {
    {"cmdUpload", nullptr},
    {"cmdDownload", UploadAndFillColdJunction},
    {"cmdReadOutTable", UploadWithLinearization},
    {"cmdWriteInTable", UploadWithTable},
    {"Command_I12", UploadFirst},
    {"cmdReadOutModbus", UploadFirst},
    {"cmdWriteInModbus", UploadFirst},
    {"cmdResetModbus", UploadFirst},
    {"cmdChangeCJM", UploadFirst},
    {"cmdCJMcheck", UploadAndOpenColdJunction},
    {"cmdWriteInCJM", UploadAndOpenColdJunction},
    {"cmdDefaultCJM", UploadAndOpenColdJunction},
};

// The user runs the operation: its button, then the clicks that go on or end it.
void Operate(LateRun& run, const Transfer& transfer) {
  run.later = transfer.later;
  run.arrivals.clear();
  run.Click(transfer.button);
  for (const LaterClick& click : transfer.later)
    if (!click.heard) run.Click(click.button);
}

// Commands of the steps where a late reply once left the device out of monitor mode or the user
// without a word: the mode writes ("D0", "D1", with the group and item selects before them), the
// first EEPROM address command, and the handshakes of the user table and the linearizer reset.
bool KeyCommand(const std::vector<std::string>& heard, std::size_t at, bool& eeprom_seen) {
  const auto mode_write = [&](std::size_t n) { return n < heard.size() && (heard[n] == "D0" || heard[n] == "D1"); };
  if (mode_write(at) || mode_write(at + 1) || mode_write(at + 2)) return true;
  if (heard[at] == "DR" || heard[at] == "DC") return true;
  if (!eeprom_seen && heard[at].starts_with("DS")) return eeprom_seen = true;
  return false;
}

// The positions (from 1) made late: the key commands, every one of the first and last six commands
// (the communication test and what closes the transfer), and about eight through the rest, at a
// stride that starts one further on for each delay, so that the three delays together see more of
// the middle. Every position of every transfer takes minutes under the sanitizers; this, well under
// one.
std::vector<int> LatePositions(const std::vector<std::string>& heard, int delay_index) {
  constexpr int kEnds = 6;
  constexpr int kMiddleSamples = 8;
  const int commands = static_cast<int>(heard.size());
  const int stride = std::max(1, (commands - 2 * kEnds) / kMiddleSamples);
  bool eeprom_seen = false;
  std::vector<int> positions;
  for (int at = 1; at <= commands; ++at) {
    const bool key = KeyCommand(heard, static_cast<std::size_t>(at - 1), eeprom_seen);
    const bool end = at <= kEnds || at > commands - kEnds;
    if (key || end || (at - kEnds) % stride == delay_index % stride) positions.push_back(at);
  }
  return positions;
}

std::string Shown(const std::vector<ShownBox>& boxes) {
  std::string text;
  for (const ShownBox& box : boxes) text += "[" + box.title + "] " + box.prompt + "\n";
  return text;
}

// A value that is none of those the item held before, after the clean run, or blank: another
// item's reply.
template <typename Map>
void ExpectOwnValues(const Map& after, const Map& before, const Map& clean, const char* what) {
  for (const auto& entry : after) {
    const auto& value = entry.second;
    const auto held = [&](const Map& map) {
      const auto found = map.find(entry.first);
      return found != map.end() && found->second == value;
    };
    EXPECT_TRUE(value.empty() || held(before) || held(clean)) << what << " holds \"" << value << "\"";
  }
}

std::map<std::pair<int, int>, std::string> ByAddress(const ImageValues& values) {
  std::map<std::pair<int, int>, std::string> map;
  for (const auto& [group, item, value] : values) map[{group, item}] = value;
  return map;
}

// Whether two texts are the same number ("1.5" and "1.50").
bool SameNumber(const std::string& one, const std::string& other) {
  char* one_end = nullptr;
  char* other_end = nullptr;
  const double one_value = std::strtod(one.c_str(), &one_end);
  const double other_value = std::strtod(other.c_str(), &other_end);
  return !one.empty() && !other.empty() && *one_end == '\0' && *other_end == '\0' && one_value == other_value;
}

// The image with the boxes a loop fills each pass taken as the clean run shows them where they are
// blank (an image leaves blank boxes out), and as they were before where they show the same number
// in the loop's own format.
ImageValues WithLoopBoxesAsRead(ImageValues image, const ImageValues& before, const ImageValues& clean,
                                const std::vector<int>& read_each_pass) {
  const auto read_each_pass_box = [&](const auto& entry) {
    return std::get<0>(entry) == 1 && std::ranges::find(read_each_pass, std::get<1>(entry)) != read_each_pass.end();
  };
  const auto same_box = [](const auto& one, const auto& other) {
    return std::get<0>(one) == std::get<0>(other) && std::get<1>(one) == std::get<1>(other);
  };
  for (auto& entry : image) {
    if (!read_each_pass_box(entry)) continue;
    const auto old = std::ranges::find_if(before, [&](const auto& held) { return same_box(held, entry); });
    if (old != before.end() && SameNumber(std::get<2>(*old), std::get<2>(entry))) entry = *old;
  }
  for (const auto& entry : clean)
    if (read_each_pass_box(entry) && std::ranges::none_of(image, [&](const auto& shown) { return same_box(shown, entry); }))
      image.push_back(entry);
  std::ranges::sort(image);
  return image;
}

void ExpectSoundEnd(LateRun& run, const Transfer& transfer, const Outcome& before, const Outcome& clean) {
  Outcome after = run.Result();
  after.image = WithLoopBoxesAsRead(std::move(after.image), before.image, clean.image, transfer.read_each_pass);
  const std::string boxes = Shown(after.boxes);
  EXPECT_FALSE(run.program.app.link().ExchangeRunning());
  EXPECT_FALSE(run.program.app.globals().CommBusy);
  EXPECT_FALSE(run.program.app.globals().DownloadRunning);
  EXPECT_TRUE(run.s().Get<CommandButton>("cmdUpload").Enabled()) << boxes;
  EXPECT_TRUE(run.s().Tabs().TabEnabled(0)) << boxes;
  // Left out of monitor mode, the device's last word to the user is that it could not be switched.
  if (after.mode != "0") {
    EXPECT_TRUE(!after.boxes.empty() && after.boxes.back() == BoxOf(MsgMonitorModeFailed))
        << "the device is left out of monitor mode, and the user is not told last\n" << boxes;
  }
  if (after.boxes == clean.boxes && after.image == clean.image && after.device == clean.device) return;
  EXPECT_TRUE(std::any_of(after.boxes.begin(), after.boxes.end(), IsFailureBox))
      << "the run ended otherwise than the clean run, and the user is not told\n" << boxes << "clean:\n"
      << Shown(clean.boxes);
  ExpectOwnValues(ByAddress(after.image), ByAddress(before.image), ByAddress(clean.image), "the screen's item");
  ExpectOwnValues(after.device, before.device, clean.device, "the device's item");
}

// What a run without fault gives, and the commands the device heard in it.
struct CleanRun {
  Outcome before;
  Outcome clean;
  std::vector<std::string> heard;
};

// The transfer on a clean line; nothing when the model's screen does not offer its button.
std::optional<CleanRun> RunClean(const std::string& model, const Transfer& transfer) {
  LateRun run(model);
  if (transfer.before) transfer.before(run);
  if (!run.Offers(transfer.button)) return std::nullopt;
  run.program.headless.messages.ClearLog();
  run.program.line.ClearTranscript();
  CleanRun clean{run.Result(), {}, {}};
  run.heard = 0;
  Operate(run, transfer);
  clean.clean = run.Result();
  clean.heard = run.program.line.Transcript();
  EXPECT_FALSE(std::any_of(clean.clean.boxes.begin(), clean.clean.boxes.end(), IsFailureBox))
      << Shown(clean.clean.boxes);
  return clean;
}

// The transfer again with the answer to command `at` going wrong; true when it ended soundly.
bool RunWithFault(const std::string& model, const Transfer& transfer, const CleanRun& clean, int at,
                  devsim::Misbehaviour fault, const std::string& what) {
  SCOPED_TRACE(what + " at command " + std::to_string(at) + " of " + std::to_string(clean.heard.size()) + ", " +
               clean.heard[static_cast<std::size_t>(at - 1)]);
  LateRun run(model);
  if (transfer.before) transfer.before(run);
  run.program.headless.messages.ClearLog();
  run.heard = 0;
  run.fault_at = at;
  run.fault = std::move(fault);
  Operate(run, transfer);
  ExpectSoundEnd(run, transfer, clean.before, clean.clean);
  return !::testing::Test::HasFailure();
}

class LateReplySweepTest : public ::testing::TestWithParam<const char*> {};

// Each transfer the model's screen offers, run clean and then with the faults `faulty_runs` makes;
// it gives false once a run ended unsoundly, which ends the sweep.
using FaultyRuns = std::function<bool(const std::string& model, const Transfer&, const CleanRun&)>;

// Gives how many of the transfers the model's screen offers.
int SweepTransfers(const std::string& model, std::span<const Transfer> transfers, const FaultyRuns& faulty_runs) {
  int offered = 0;
  for (const Transfer& transfer : transfers) {
    SCOPED_TRACE(transfer.button);
    const std::optional<CleanRun> clean = RunClean(model, transfer);
    offered += clean.has_value();
    if (!clean || ::testing::Test::HasFailure()) continue;
    if (!faulty_runs(model, transfer, *clean)) break;
  }
  return offered;
}

bool LateReplyRuns(const std::string& model, const Transfer& transfer, const CleanRun& clean) {
  for (std::size_t delay = 0; delay < std::size(kLateBy); ++delay)
    for (int at : LatePositions(clean.heard, static_cast<int>(delay)))
      if (!RunWithFault(model, transfer, clean, at, devsim::Delay(kLateBy[delay]),
                        std::to_string(kLateBy[delay]) + " ms late"))
        return false;
  return true;
}

TEST_P(LateReplySweepTest, EveryTransferEndsSoundlyWhateverReplyComesLate) {
  SweepTransfers(GetParam(), kTransfers, LateReplyRuns);
}

// Lines the device says unasked, right after an answer: the answer again, a reply-code line and a
// prompt line. On the frequency screen's slow-polling model they come inside the polling pause.
struct UnaskedLine {
  const char* name;
  devsim::Misbehaviour fault;
};
const UnaskedLine kUnaskedLines[] = {
    {"the answer sent twice", devsim::SentTwice(1)},
    {"a stray \"COK\" after the answer", devsim::LineAfter("COK\r", 1)},
    {"a stray prompt line after the answer", devsim::LineAfter("D      enter item\r", 1)},
};

class UnaskedLineSweepTest : public ::testing::TestWithParam<const char*> {};

// What kind of command a line is, whatever its group, item or value: its leading letters, and
// whether more follows them ("G01" and "G99" are one kind, "D" another than "D0" and "DS0200-2").
std::string CommandKind(const std::string& command) {
  const auto letters = std::find_if(command.begin(), command.end(), [](char c) { return c < 'A' || c > 'Z'; });
  return std::string(command.begin(), letters) + (letters == command.end() ? "" : "...");
}

// The unasked lines made at each position (from 1): the three shapes take turns over the commands of
// each kind, so that every shape meets every kind; a kind heard fewer times than there are shapes
// meets them all at each of its positions. Every shape at every position takes three times as long
// and finds nothing more.
std::vector<std::vector<const UnaskedLine*>> UnaskedLinesAt(const std::vector<std::string>& heard) {
  std::map<std::string, int> kinds;
  for (const std::string& command : heard) ++kinds[CommandKind(command)];
  std::map<std::string, int> seen;
  std::vector<std::vector<const UnaskedLine*>> lines;
  for (const std::string& command : heard) {
    const std::string kind = CommandKind(command);
    std::vector<const UnaskedLine*> made;
    if (kinds[kind] < static_cast<int>(std::size(kUnaskedLines))) {
      for (const UnaskedLine& line : kUnaskedLines) made.push_back(&line);
    } else {
      made.push_back(&kUnaskedLines[seen[kind]++ % std::size(kUnaskedLines)]);
    }
    lines.push_back(made);
  }
  return lines;
}

bool UnaskedLineRuns(const std::string& model, const Transfer& transfer, const CleanRun& clean) {
  const auto lines = UnaskedLinesAt(clean.heard);
  for (int at = 1; at <= static_cast<int>(lines.size()); ++at)
    for (const UnaskedLine* line : lines[static_cast<std::size_t>(at - 1)])
      if (!RunWithFault(model, transfer, clean, at, line->fault, line->name)) return false;
  return true;
}

TEST_P(UnaskedLineSweepTest, EveryTransferEndsSoundlyWhateverLineFollowsAnAnswer) {
  SweepTransfers(GetParam(), kTransfers, UnaskedLineRuns);
}

std::string ModelName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(OneModelOfEachFamily, LateReplySweepTest, ::testing::ValuesIn(kModels), ModelName);

// The same models, and the frequency screen's model that polls slowly.
const char* const kUnaskedLineModels[] = {"QK.def",   "QAE.def",  "QEKF.def",   "QEKD.def",   "QDE2.def",
                                          "G2YV.def", "G2YPA2.def", "G2YPA.def", "G8YT2.def", "G2YU.def",
                                          "G2YPA4.def", "G2YPA5.def"};
INSTANTIATE_TEST_SUITE_P(OneModelOfEachFamily, UnaskedLineSweepTest, ::testing::ValuesIn(kUnaskedLineModels),
                         ModelName);

// The user types a text into the box of an item's definition row, as before a device command.
void TypeInto(LateRun& run, std::string_view code, const std::string& text) {
  TextBox* box = ItemBox(run.s(), "01", code);
  ASSERT_NE(box, nullptr) << code;
  run.ShowPageOf(*box);
  box->UserType(text);
}

// A threshold other than the device's, which START writes first.
void UploadAndTypeThreshold(LateRun& run) {
  UploadFirst(run);
  TypeInto(run, "30", "2.0");
}

// The buttons of the I/O check tab, the adjustment frames and the monitoring loops that read or write
// the device, each on one shipped model that offers it. A loop runs two passes or more and is stopped
// as the user stops it, with a step, RESET, OFF or STOP pressed while it runs; a held output is
// released with OFF.
struct DeviceButton {
  const char* model;
  Transfer transfer;
};
const DeviceButton kDeviceButtons[] = {
    {"QAE.def", {"cmdSet", [](LateRun& run) { TypeInto(run, "03_set", "50"); }, {{"cmdStatusMonOFF"}}}},
    {"G2YV.def", {"cmdSet", [](LateRun& run) { TypeInto(run, "03_set", "50"); }, {{"cmdStatusMonOFF"}}}},
    {"QDZ3.def", {"cmdSet", [](LateRun& run) { TypeInto(run, "03_set", "1234"); }}},
    {"QDZ3.def", {"cmdSet2", [](LateRun& run) { TypeInto(run, "04_set", "1234"); }}},
    {"QKJ2.def", {"cmdSet3", [](LateRun& run) { TypeInto(run, "06_set", "-1234"); }}},
    {"QWX2.def", {"Command_I12", nullptr}},
    {"QWX2.def", {"Command_I13", nullptr}},
    {"G2YPA2.def", {"cmdOutZeroStart", [](LateRun& run) { TypeInto(run, "28_zero", "0.50"); },
                    {{"cmdOutZeroStart", "I28", 3}}}},
    {"G2YPA2.def", {"cmdOutSpanStart", [](LateRun& run) { TypeInto(run, "28_span", "100.50"); },
                    {{"cmdOutSpanStart", "I28", 3}}}},
    {"G8YM2.def", {"cmdOut1SpanStart", nullptr, {{"cmdOut1SpanM001", "I20", 1}, {"cmdOut1SpanStart", "I20", 3}}}},
    {"G8YM2.def", {"cmdOut2ZeroStart", nullptr, {{"cmdOut2ZeroReset", "I44", 1}, {"cmdOut2ZeroStart", "I44", 3}}}},
    {"G8YM2.def", {"cmdReadOutComp", nullptr}},
    {"G8YM2.def", {"cmd100Per", nullptr}},
    {"G8YR2.def", {"cmdLineSet", nullptr}},
    {"QAE.def", {"cmdMonitorON", nullptr, {{"cmdMonitorOFF", "I07", 2}}, {4, 5, 6, 7}}},
    {"G2YV.def", {"cmdMonitorON", nullptr, {{"cmdMonitorOFF", "I07", 2}}, {4, 3, 6, 7}}},
    {"G2YPA5.def", {"cmdThresholdStart", nullptr, {{"cmdThresholdP01", "I06", 1}, {"cmdThresholdStart", "I06", 3}}, {9}}},
    {"G2YPA2.def", {"cmdThresholdStart", UploadFirst, {{"cmdThresholdM01", "I06", 1}, {"cmdThresholdStart", "I06", 3}}, {30}}},
};

void PrintTo(const DeviceButton& button, std::ostream* out) { *out << button.model << " " << button.transfer.button; }

class DeviceButtonSweepTest : public ::testing::TestWithParam<DeviceButton> {};

TEST_P(DeviceButtonSweepTest, EndsSoundlyWhateverReplyComesLate) {
  EXPECT_EQ(SweepTransfers(GetParam().model, {&GetParam().transfer, 1}, LateReplyRuns), 1);
}

TEST_P(DeviceButtonSweepTest, EndsSoundlyWhateverLineFollowsAnAnswer) {
  EXPECT_EQ(SweepTransfers(GetParam().model, {&GetParam().transfer, 1}, UnaskedLineRuns), 1);
}

std::string ButtonName(const ::testing::TestParamInfo<DeviceButton>& info) {
  const std::string model = info.param.model;
  return model.substr(0, model.find('.')) + "_" + info.param.transfer.button;
}

INSTANTIATE_TEST_SUITE_P(OneModelThatOffersIt, DeviceButtonSweepTest, ::testing::ValuesIn(kDeviceButtons), ButtonName);

// A stray line after the frequency screen's first read of the threshold range fails the second, that
// START checks the typed threshold against: the value is not written and the user is told; the loop
// then shows the threshold the device still holds.
TEST(ThresholdStartTest, ARangeLostToAStrayLineIsToldAndTheDevicesThresholdShown) {
  LateRun run("G2YPA2.def");
  UploadAndTypeThreshold(run);
  run.program.headless.messages.ClearLog();
  run.program.line.ClearTranscript();
  run.heard = 0;
  run.fault_at = 9;
  run.fault = devsim::LineAfter("COK\r", 1);
  run.later = {{"cmdThresholdStart", "I06", 1}};
  run.Click("cmdThresholdStart");
  const std::vector<std::string> heard = run.program.line.Transcript();
  ASSERT_GE(heard.size(), 9U);
  EXPECT_EQ(std::vector<std::string>(heard.begin() + 6, heard.begin() + 9), (std::vector<std::string>{"G01", "I33", "D"}));
  EXPECT_EQ(std::ranges::count(heard, "I33"), 1) << "the second read failed at its group select";
  EXPECT_EQ(std::ranges::count(heard, "D2.0"), 0);
  EXPECT_EQ(run.program.headless.messages.Log(), std::vector<ShownBox>{BoxOf(MsgCommError)});
  EXPECT_EQ(run.program.served->device().store().Find("01", "30")->value, "1.5");
  EXPECT_EQ(ItemBox(run.s(), "01", "30")->Text(), "1.50");
}

// The third generation's device takes the programming mode but says so only after the first
// attempt, or both, gave up: the write fails with its message, and the device is sent back to
// monitor mode.
TEST(LiveWriteTest, AProgrammingModeTakenLateIsUndone) {
  for (const DeviceButton& button : kDeviceButtons)
    for (const std::int64_t late_by : {kLateBy[0], kLateBy[2]}) {
      SCOPED_TRACE(std::string(button.model) + " " + button.transfer.button + ", " + std::to_string(late_by) + " ms");
      LateRun run(button.model);
      if (run.s().id() != ScreenId::QyConfig_V3) break;
      if (button.transfer.before) button.transfer.before(run);
      run.program.headless.messages.ClearLog();
      run.program.line.ClearTranscript();
      run.heard = 0;
      run.fault_at = 3;
      run.fault = devsim::Delay(late_by);
      Operate(run, button.transfer);
      const std::vector<std::string> heard = run.program.line.Transcript();
      ASSERT_GE(heard.size(), 3U);
      EXPECT_EQ(heard[2], "D1");
      EXPECT_EQ(std::vector<std::string>(heard.end() - 3, heard.end()), (std::vector<std::string>{"G01", "I01", "D0"}));
      EXPECT_EQ(run.program.served->device().Mode(), "0");
      EXPECT_EQ(run.program.headless.messages.Log(), std::vector<ShownBox>{BoxOf(MsgProgrammingModeFailed)});
    }
}

}  // namespace late_reply_sweep_test
}  // namespace virdal
