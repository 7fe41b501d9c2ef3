#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/installed_program.h"
#include "support/transcripts.h"
#include "support/upload_fixture.h"

namespace virdal::test_support {

// The installed program on a shipped model with its simulated device, which refuses configuration
// writes outside programming mode, driven through UPLOAD, the item boxes and DOWNLOAD.
struct DownloadProgram : InstalledProgramWithDevice {
  // Every value the screen's progress bar took, in order.
  std::vector<double> bar;

  ConfigScreen& Start(const std::string& def_file) {
    ConfigScreen& screen = ChooseWithDevice(def_file);
    device->RequireProgrammingModeForWrites(true);
    app.forms().OnChanged = [this, &screen](Form& form, Control* control) {
      if (&form == &screen && control && control->Name() == "ProgressBar")
        bar.push_back(static_cast<ProgressBar*>(control)->Value());
    };
    return screen;
  }

  // UPLOAD with the model confirmed and the start accepted, and the boxes after them answered as
  // given; true when it completed.
  bool Upload(ConfigScreen& screen, std::initializer_list<int> later_answers = {}) {
    headless.messages.Answer(MsgAnswer::kYes);
    headless.messages.Answer(MsgAnswer::kOk);
    for (int answer : later_answers) headless.messages.Answer(answer);
    OpenFixture::Click(screen, "cmdUpload");
    return headless.messages.Log().back() == BoxOf(MsgUploadComplete);
  }

  // The user types into an item's value box.
  static void Type(ConfigScreen& screen, int box, const std::string& text) {
    TextBox& control = screen.Get<TextBox>("Text", box);
    OpenFixture::Show(control);
    control.UserType(text);
  }

  void ClearLogs() {
    headless.messages.ClearLog();
    line.ClearTranscript();
    bar.clear();
  }

  // DOWNLOAD with the start accepted (the boxes after it take OK).
  void Download(ConfigScreen& screen) {
    headless.messages.Answer(MsgAnswer::kOk);
    OpenFixture::Click(screen, "cmdDownload");
  }
};

// Model QK uploaded from a device with a thermocouple K over `scale_start` to 1000 deg C, the
// span adjusted to `span`.
inline ConfigScreen& UploadedQk(DownloadProgram& program, const char* scale_start = "0", const char* span = "100") {
  ConfigScreen& screen = program.Start("QK.def");
  auto& store = program.device->store();
  store.SetValue("01", "02", "TAG1");
  store.SetValue("01", "10", "Tc-2: K(CA)");
  store.SetValue("01", "14", scale_start);
  store.SetValue("01", "15", "1000");
  store.SetValue("01", "20", span);
  EXPECT_TRUE(program.Upload(screen));
  return screen;
}

// Items of a device and the values they hold.
struct DeviceValue {
  std::string group;
  std::string item;
  std::string value;
};
using DeviceValues = std::vector<DeviceValue>;

// The universal input uploaded from a device with a thermocouple K over 0 to 200 deg C and the
// first alarm at 50 in engineering units, or with the values `changed` gives instead, the boxes
// after the UPLOAD's start answered as given; the cold-junction boxes, which UPLOAD does not read
// and CHECK wants filled, filled as the monitor fills them (their frame is out of the user's reach).
inline ConfigScreen& UploadedUniversal(DownloadProgram& program, const DeviceValues& changed = {},
                                       std::initializer_list<int> later_answers = {}) {
  ConfigScreen& screen = program.Start("QAE.def");
  auto& store = program.device->store();
  store.SetValue("01", "10", "Tc-2: K(CA)");
  store.SetValue("01", "11", "V-1: 0-5V");
  store.SetValue("01", "15", "200");
  store.SetValue("01", "20", "100");
  store.SetValue("01", "38", "AL1SET REAL");
  store.SetValue("01", "26", "50");
  for (const char* on_delay : {"82", "83"}) store.SetValue("01", on_delay, "2");
  for (const DeviceValue& change : changed) store.SetValue(change.group, change.item, change.value);
  EXPECT_TRUE(program.Upload(screen, later_answers));
  for (int box : {12, 13}) screen.Get<TextBox>("Text", box).SetText("0");
  return screen;
}

// The bar of a DOWNLOAD that ran through `slots` slots of a list of `slot_count`: 20 + 70 x slot /
// last slot after each.
inline std::vector<double> SlotBars(int slots, int slot_count) {
  std::vector<double> bars;
  for (int slot = 0; slot < slots; ++slot) bars.push_back(static_cast<float>(20 + 70.0 * slot / (slot_count - 1)));
  return bars;
}

}  // namespace virdal::test_support
