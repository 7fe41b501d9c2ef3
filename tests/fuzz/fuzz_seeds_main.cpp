// Writes the fuzz targets' seeds from the shipped world into a folder, one subfolder per target:
// the model list and every definition file as the build installs them, and for every model of the
// list the configuration file the program saves after an UPLOAD from the model's simulated device
// (once more with linearization ON and once with a user table, so that the tables come along), with the first bytes each
// target takes to pick the screen or model; the device sessions of every model (UPLOAD, DOWNLOAD,
// also of the next input type where the screen has a list of them, each button that starts a device
// operation, also after an UPLOAD, and then each step of the live operation it started or each
// button of the frame it opened).
//   virdal_fuzz_seeds FOLDER
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/texts/file_filters.h"
#include "files/definition_file.h"
#include "files/definition_profile.h"
#include "fuzz_target.h"
#include "shipped_session.h"
#include "support/scratch_folder.h"

namespace virdal::fuzz {
namespace {

// The buttons that start a device operation of their own, with which a session seed begins.
constexpr std::string_view kStartButtons[] = {
    "cmdUpload",         "cmdMonitorON",     "cmdThresholdStart", "cmdOutZeroStart", "cmdOutSpanStart",
    "cmdReadOutTable",   "cmdWriteInTable",  "cmdReadOutComp",    "cmdReadOutModbus", "cmdWriteInModbus",
    "cmdCJMcheck",       "cmdWriteInCJM",    "cmdSet",            "cmdSetCutOut",     "cmdCalReset"};

struct TableSetUp {
  int tables;
  const char* suffix;
};
constexpr TableSetUp kTableSetUps[] = {
    {0, ""}, {Session::kLinearizationOn, "_linearization"}, {Session::kUserTable, "_user_table"}};
// The device session's options of a DOWNLOAD after a clean UPLOAD, of an UPLOAD before the
// presses, and of an input type chosen before the DOWNLOAD (its rows on from the one shown follow).
constexpr int kDownload = 0x4;
constexpr int kUploadFirst = 0x8;
constexpr int kNextInputType = 0x10;
// The second press of a session seed, in the session's 20 ms steps: one second after the first.
constexpr int kThenAt = 50;

// A button that starts a device operation: those above, and every START of a live adjustment.
bool IsStartButton(const CommandButton& button) {
  return button.Name().ends_with("Start") || std::ranges::find(kStartButtons, button.Name()) != std::end(kStartButtons);
}

// The frames that a button opens, whose buttons act on what it read.
constexpr std::pair<std::string_view, std::string_view> kOpensFrame[] = {{"cmdChangeCJM", "fraCJM"}};

// A button's name in a seed's name, with its index in a control array.
std::string ButtonName(const CommandButton& button) {
  return button.Index() == Control::kNoIndex ? button.Name() : button.Name() + std::to_string(button.Index());
}

// True when `then` is a button for after `first`: the steps of the live operation `first` starts
// (the buttons of its frame), or a button of the frame it opens.
bool FollowsUp(const CommandButton& first, const CommandButton& then) {
  if (&first == &then || !then.Container()) return false;
  for (const auto& [opener, frame] : kOpensFrame)
    if (first.Name() == opener) return then.Container()->Name() == frame;
  const bool live_start = first.Name() != "cmdUpload" && IsStartButton(first);
  return live_start && first.Container() == then.Container() && first.TabPage() == then.TabPage();
}

class SeedFolder {
 public:
  explicit SeedFolder(std::filesystem::path root) : root_(std::move(root)) {}

  void Write(const std::string& target, const std::string& name, const std::string& bytes) const {
    WriteInputFile(root_ / target / name, bytes);
  }

 private:
  std::filesystem::path root_;
};

std::string Byte(std::size_t value) { return std::string(1, static_cast<char>(value)); }

std::size_t ScreenIndex(ScreenId id) {
  for (std::size_t index = 0; index < kScreens.size(); ++index)
    if (kScreens[index].id == id) return index;
  return 0;
}

std::string Stem(const std::string& def_file) { return std::filesystem::path(def_file).stem().string(); }

void WriteShippedFiles(const SeedFolder& seeds) {
  seeds.Write("model_list", "shipped_list", test_support::FileBytes(ModelListPath(InstalledFolder())));
  for (const devsim::ServedModel& model : ShippedModels()) {
    const ScreenId screen = *ScreenForFamilyTag(model.family_tag);
    const auto path = BuildDefinitionFilePath(InstalledFolder(), DefinitionProfileOf(screen), model.def_file);
    if (path) seeds.Write("definition_file", Stem(model.def_file), Byte(ScreenIndex(screen)) + test_support::FileBytes(*path));
  }
}

// The file the program saves after an UPLOAD; "" when the UPLOAD or the save failed.
std::string SavedAfterUpload(const devsim::ServedModel& model, int tables) {
  const test_support::ScratchFolder folder;
  Session session(model, tables);
  session.Press("cmdUpload");
  if (!session.LastBoxIs(MsgUploadComplete) || !session.Save(folder / "saved.cfg")) return "";
  return test_support::FileBytes(folder / "saved.cfg");
}

void WriteModelSeeds(const SeedFolder& seeds, std::size_t model_index) {
  const devsim::ServedModel& model = ShippedModels()[model_index];
  const std::string stem = Stem(model.def_file);
  const std::string screen = Byte(ScreenIndex(*ScreenForFamilyTag(model.family_tag)));
  for (const auto& [tables, suffix] : kTableSetUps) {
    const std::string saved = SavedAfterUpload(model, tables);
    if (saved.empty()) {
      std::fprintf(stderr, "%s%s: no file saved after UPLOAD\n", model.def_file.c_str(), suffix);
      continue;
    }
    const std::string name = stem + suffix + ".cfg";
    seeds.Write("config_file", name, screen + saved);
    seeds.Write("open_command", name, screen + saved);
    seeds.Write("shipped_open", name, Byte(model_index) + saved);
  }
  const std::string model_byte = Byte(model_index);
  for (const auto& [tables, suffix] : kTableSetUps)
    seeds.Write("device_session", stem + "_download" + suffix, model_byte + Byte(kDownload | tables) + Byte(0));
  Session session(model, 0);
  const std::vector<CommandButton*> buttons = DeviceButtons(*session.screen);
  if (session.ChooseNextInputType(1))
    seeds.Write("device_session", stem + "_download_next_input_type",
                model_byte + Byte(kDownload | kNextInputType) + Byte(1) + Byte(0));
  for (std::size_t index = 0; index < buttons.size(); ++index) {
    const std::string name = ButtonName(*buttons[index]);
    if (IsStartButton(*buttons[index])) {
      seeds.Write("device_session", stem + "_" + name, model_byte + Byte(0) + Byte(1) + Byte(index) + Byte(0));
      seeds.Write("device_session", stem + "_" + name + "_after_upload",
                  model_byte + Byte(kUploadFirst) + Byte(1) + Byte(index) + Byte(0));
    }
    for (std::size_t then = 0; then < buttons.size(); ++then)
      if (FollowsUp(*buttons[index], *buttons[then]))
        seeds.Write("device_session", stem + "_" + name + "_then_" + ButtonName(*buttons[then]),
                    model_byte + Byte(kUploadFirst) + Byte(2) + Byte(index) + Byte(0) + Byte(then) + Byte(kThenAt));
  }
}

}  // namespace
}  // namespace virdal::fuzz

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: virdal_fuzz_seeds FOLDER\n");
    return 2;
  }
  const virdal::fuzz::SeedFolder seeds(argv[1]);
  virdal::fuzz::WriteShippedFiles(seeds);
  for (std::size_t model = 0; model < virdal::fuzz::ShippedModels().size(); ++model)
    virdal::fuzz::WriteModelSeeds(seeds, model);
  return 0;
}
