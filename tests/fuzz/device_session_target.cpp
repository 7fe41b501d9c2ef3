// A session of a user with a shipped model and its simulated device as it leaves the factory, whose
// answers the fuzzer alters. The input: a byte that picks the model of the shipped list, a byte of
// options (bits 0 and 1: the tables the session starts with, Session's flags, so that the table
// steps run; bit 2: UPLOAD and CHECK under clean answers first, then DOWNLOAD under the altered
// ones; bit 3: UPLOAD under clean answers before the presses, so that they start from the device's
// values; bit 4: a byte follows the options, and with bit 2 the user chooses after the UPLOAD the
// input type that many rows after the one its list shows, counted round, so that the DOWNLOAD
// writes another type), a byte with the number of presses (0 to 3), each press a byte that picks
// one of the screen's device buttons and a byte that gives its virtual time in 20 ms steps after
// the start; then the alterations (see ReplyAlterations). 8 s after the start the user stops
// whatever still runs, and again each second until nothing runs.
// Whatever the device answers: every command is one clean line, the operations end with the line
// free and the screen unlocked, and a DOWNLOAD that reports its completion leaves the device holding
// what a DOWNLOAD under clean answers leaves (with the sensor table written again where an answer
// made the device's input type look changed).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "files/busy_guard.h"
#include "fuzz_target.h"
#include "reply_alterations.h"
#include "scripted_replies.h"
#include "shipped_session.h"

namespace virdal::fuzz {

namespace {

constexpr int kTables = Session::kLinearizationOn | Session::kUserTable;
constexpr int kDownloadAfterCleanUpload = 0x4;
constexpr int kUploadBeforePresses = 0x8;
constexpr int kNextInputType = 0x10;
constexpr int kMostPresses = 3;
constexpr std::int64_t kPressStepMs = 20;
constexpr std::int64_t kUserStopsAtMs = 8'000;
constexpr std::int64_t kUserStopsAgainMs = 1'000;

// What a DOWNLOAD under clean answers leaves, by model, tables, the row of the input type chosen
// and whether the device's table number named no table before it (the same on every run); nothing
// when that DOWNLOAD does not complete (CHECK finds the tables the session starts with or the input
// type chosen invalid). The input type is chosen as the session chose it: after a clean UPLOAD the
// same offset gives the same row.
const std::optional<DeviceContents>& CleanDownload(const devsim::ServedModel& model, int tables,
                                                   std::optional<int> next_input_type,
                                                   std::optional<int> input_type_row, bool table_number_forgotten) {
  static std::map<std::tuple<std::string, int, std::optional<int>, bool>, std::optional<DeviceContents>> known;
  const auto key = std::make_tuple(model.def_file, tables, input_type_row, table_number_forgotten);
  if (const auto found = known.find(key); found != known.end()) return found->second;
  Session clean(model, tables);
  if (table_number_forgotten) clean.ForgetSensorTableNumber();
  std::optional<DeviceContents> contents;
  if (clean.UploadCheckDownload(nullptr, next_input_type)) contents = clean.Contents();
  return known.emplace(key, std::move(contents)).first->second;
}

// A completed DOWNLOAD leaves what a clean one leaves. An answer that made the device's input type
// before the DOWNLOAD look like another one (a garbled reply the program cannot tell from a name)
// makes the DOWNLOAD write the sensor table again: the device then holds its type's table whole,
// as after a clean DOWNLOAD that found the table number naming no table.
bool LeftWhatACleanDownloadLeaves(Session& session, const devsim::ServedModel& model, int tables,
                                  std::optional<int> next_input_type) {
  const DeviceContents contents = session.Contents();
  for (const bool forgotten : {false, true})
    if (contents == CleanDownload(model, tables, next_input_type, session.input_type_row, forgotten)) return true;
  return false;
}

void ExpectEndedCleanly(Session& session) {
  ExpectCleanCommands(session.headless.port);
  const AppGlobals& globals = session.app.globals();
  Expect(!globals.CommBusy && !globals.DownloadRunning, "an operation left the line busy");
  Expect(!session.screen->UploadRunning, "UPLOAD left the screen locked");
  Expect(session.screen->Get<CommandButton>("cmdDownload").Enabled(), "an operation left the screen locked");
}

// The user stops whatever runs, and again each second while an operation still runs: a loop that
// was still starting when the user looked shows its STOP only later.
void StopUntilNothingRuns(Session& session) {
  session.StopEverything();
  if (DeviceOperationRunning(session.app))
    session.headless.runtime.At(session.headless.runtime.Now() + kUserStopsAgainMs,
                                [&session] { StopUntilNothingRuns(session); });
}

}  // namespace

void FuzzDeviceSession(FuzzInput input) {
  InputCursor cursor(input);
  const auto& models = ShippedModels();
  const devsim::ServedModel& model = models[cursor.Byte() % models.size()];
  const int options = cursor.Byte();
  std::optional<int> next_input_type;
  if (options & kNextInputType) next_input_type = cursor.Byte();
  const int presses = cursor.Byte() % (kMostPresses + 1);
  std::vector<std::pair<std::uint8_t, std::uint8_t>> pressed;
  for (int press = 0; press < presses; ++press) {
    const std::uint8_t button = cursor.Byte();
    pressed.emplace_back(button, cursor.Byte());
  }
  ReplyAlterations alterations(cursor.Rest());

  if (options & kDownloadAfterCleanUpload) {
    Session session(model, options & kTables);
    if (session.UploadCheckDownload(&alterations, next_input_type))
      Expect(LeftWhatACleanDownloadLeaves(session, model, options & kTables, next_input_type),
             model.def_file + ": a DOWNLOAD reported complete left other contents");
    ExpectEndedCleanly(session);
    return;
  }

  Session session(model, options & kTables);
  if (options & kUploadBeforePresses) session.Press("cmdUpload");
  const std::vector<CommandButton*> buttons = DeviceButtons(*session.screen);
  alterations.AlterFrom(session.line);
  const std::int64_t start = session.headless.runtime.Now();
  for (const auto& [button, at] : pressed) {
    CommandButton* pressed_button = buttons[button % buttons.size()];
    session.headless.runtime.At(start + at * kPressStepMs,
                                [&session, pressed_button] { session.Press(*pressed_button); });
  }
  session.headless.runtime.At(start + kUserStopsAtMs, [&session] { StopUntilNothingRuns(session); });
  session.headless.runtime.RunUntil(start + kUserStopsAtMs + 1);
  ExpectEndedCleanly(session);
}

}  // namespace virdal::fuzz
