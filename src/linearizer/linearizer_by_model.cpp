#include "linearizer/linearizer_by_model.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "common/eeprom/model_families.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/texts/messages.h"
#include "files/tab_flags.h"
#include "linearizer/linearization_option.h"
#include "linearizer/linearizer_eeprom_steps.h"
#include "linearizer/linearizer_grid.h"
#include "linearizer/linearizer_point_lists.h"
#include "linearizer/linearizer_profile.h"
#include "linearizer/linearizer_reset.h"
#include "linearizer/linearizer_use.h"

namespace virdal {

namespace {

// How a screen decides on its linearizer after the items.
enum class ModelRule {
  kNone,             // another step (or none) moves the table
  kFirstSeries,      // the first series' model table below
  kTableOption16,    // 16 points as items while the table option is on
  kWhole100,         // 100 points as items (the caller asked)
  kEepromModels,     // the EEPROM table of the "#"-pattern models
  kPointListsOrReset,// the item-42 lists, or the device's table cleared
};

struct ScreenRules {
  ScreenId screen;
  ModelRule upload = ModelRule::kNone;
  ModelRule download = ModelRule::kNone;
};

constexpr std::array<ScreenRules, kScreenCount> kScreenRules = {{
    {ScreenId::QyConfig, ModelRule::kFirstSeries, ModelRule::kFirstSeries},
    {ScreenId::UnivConfig, ModelRule::kNone, ModelRule::kWhole100},
    {ScreenId::QyConfig_V2},
    {ScreenId::QyConfig_V3, ModelRule::kNone, ModelRule::kTableOption16},
    {ScreenId::g2QyConfig, ModelRule::kEepromModels, ModelRule::kEepromModels},
    {ScreenId::g2UnivConfig},
    {ScreenId::g2QyConfig_V2},
    {ScreenId::g2QyConfig_V3, ModelRule::kNone, ModelRule::kPointListsOrReset},
    {ScreenId::g2QyConfig_V4},
    {ScreenId::g2QyConfig_V5},
    {ScreenId::g8QyConfig},
}};

// What switches a first-series model's table on.
enum class Switch { kOption, kAlways, kInputType };

struct FirstSeriesModels {
  std::span<const std::string_view> names;
  int points;
  Switch on;
  const char* option;  // the option group of Switch::kOption
};

constexpr std::string_view kHundredPointModels[] = {"QHWZ1.def", "QHY1.def", "QHWZ2.def"};
constexpr std::string_view kAlwaysOnModels[] = {"QHY.def"};
constexpr std::string_view kTableOptionModels[] = {"QG.def", "10QKU.def", "QDE.def", "QZ.def"};
constexpr std::string_view kInputTypeModels[] = {"QLB.def"};

constexpr FirstSeriesModels kFirstSeriesModels[] = {
    {kHundredPointModels, 100, Switch::kOption, "Opt_Lnr"},
    {kAlwaysOnModels, 16, Switch::kAlways, ""},
    {kTableOptionModels, 16, Switch::kOption, "Opt_Table"},
    {kInputTypeModels, 16, Switch::kInputType, ""},
};

constexpr std::string_view kEepromModelPatterns[] = {"G#YM2.def", "G#YM.def", "G#YF.def", "G#YF2.def"};

constexpr int kRetries = 3;
constexpr std::string_view kResetReply = "rest_linear";

const ScreenRules& RulesOf(ScreenId screen) { return RowForScreen(kScreenRules, screen); }

int TableTab(const ScreenState& screen) { return LinearizerProfileOf(screen.id()).tab; }

void SetTableTab(ScreenState& screen, bool enabled) { screen.Tabs().SetTabEnabled(TableTab(screen), enabled); }

void ShowLnrProgress(ScreenState& screen, double percent) {
  screen.form().Get<ProgressBar>("LnrProgressBar").SetValue(percent);
}

// Button 0 ("OFF") of the option group is chosen.
bool OffChosen(const ScreenState& screen, const char* option) {
  const auto* off = screen.form().Find<OptionButton>(option, 0);
  return off && off->Value();
}

const FirstSeriesModels* FirstSeriesModelOf(const ScreenState& screen) {
  for (const FirstSeriesModels& models : kFirstSeriesModels)
    if (std::ranges::find(models.names, screen.DefFileName) != models.names.end()) return &models;
  return nullptr;
}

bool MatchesEepromModel(const ScreenState& screen) {
  for (std::string_view pattern : kEepromModelPatterns)
    if (MatchesNamePattern(screen.DefFileName, pattern)) return true;
  return false;
}

bool ReadPoints(ScreenState& screen, int points) {
  return points == 100 ? ReadLinearizer100(screen) : ReadLinearizer16(screen);
}

// True when the table was read or not asked for.
bool UploadFirstSeries(ScreenState& screen) {
  const FirstSeriesModels* models = FirstSeriesModelOf(screen);
  if (!models) {
    SetTableTab(screen, false);
    return true;
  }
  bool read = true;
  switch (models->on) {
    case Switch::kOption:
      SetTableTab(screen, true);
      if (OffChosen(screen, models->option)) {
        ResetLinearizerGrid(screen);
        SetTableTab(screen, false);
      } else {
        read = ReadPoints(screen, models->points);
      }
      break;
    case Switch::kAlways: read = ReadPoints(screen, models->points); break;
    case Switch::kInputType:
      if (NamesLinearizerFunction(screen.Image.Value(1, 10))) read = ReadPoints(screen, models->points);
      break;
  }
  ShowLinearizerGrid(screen, models->points);
  return read;
}

bool UploadEeprom(ScreenState& screen) {
  if (!MatchesEepromModel(screen)) {
    SetTableTab(screen, false);
    return true;
  }
  SetTableTab(screen, true);
  if (OffChosen(screen, "Opt_Lnr")) {
    ResetLinearizerGrid(screen);
    SetTableTab(screen, false);
    return true;
  }
  const bool read = UploadLinearizerEeprom(screen);
  RefreshLinearizerGrid(screen);
  return read;
}

bool DownloadFirstSeries(ScreenState& screen, const CheckedItemWriter& write) {
  if (!TabFlagIsTrue(screen, TableTab(screen)) || !IsLinearizerUsed(screen)) return true;
  return IsHundredPointLinearizerModel(screen.DefFileName) ? DownloadLinearizer100(screen, write)
                                                            : DownloadLinearizer16(screen, write);
}

// A device without a table in use has its table cleared. A clear that fails ends the download,
// which the user is told: the download's end shows nothing of its own when the device is back in
// monitor mode.
bool ResetDeviceLinearizer(ScreenState& screen) {
  if (!ModeWriter(screen.app(), screen.id()).EnterProgrammingMode()) return false;
  const std::string reply = PromptDialect(screen.app().link(), screen.app().device_item_names())
                                .PromptWriteItemRetry(kRetries, "01", "42", "C");
  if (TrimBlanks(reply) == kResetReply) return true;
  MsgLinearizerProcessingError(screen.app().messages());
  return false;
}

bool RunDownloadRule(ScreenState& screen, ModelRule rule, const CheckedItemWriter& write) {
  const bool flag = TabFlagIsTrue(screen, TableTab(screen));
  switch (rule) {
    case ModelRule::kNone: return true;
    case ModelRule::kFirstSeries: return DownloadFirstSeries(screen, write);
    case ModelRule::kTableOption16:
      return !flag || !GetLinearizationOption(screen) || DownloadLinearizer16(screen, write);
    case ModelRule::kWhole100: return DownloadLinearizer100(screen, write);
    // With the linearization off CHECK does not judge the table and its tab is out of reach: such a
    // table is not written, and the device keeps the table it holds, unused.
    case ModelRule::kEepromModels:
      return !flag || !MatchesEepromModel(screen) || LinearizationOff(screen) ||
             ProgramAndDownloadLinearizer(screen);
    case ModelRule::kPointListsOrReset: return flag ? DownloadLinearizerPoints(screen) : ResetDeviceLinearizer(screen);
  }
  return false;
}

}  // namespace

bool HasUploadLinearizer(ScreenId screen) { return RulesOf(screen).upload != ModelRule::kNone; }

bool HasDownloadLinearizer(ScreenId screen) { return RulesOf(screen).download != ModelRule::kNone; }

bool ModelTakesLinearizerTable(const ScreenState& screen) {
  return RulesOf(screen.id()).download != ModelRule::kEepromModels || MatchesEepromModel(screen);
}

bool UploadLinearizer(ScreenState& screen) {
  const bool read = RulesOf(screen.id()).upload == ModelRule::kEepromModels ? UploadEeprom(screen)
                                                                             : UploadFirstSeries(screen);
  if (!read) MsgTableReadFailed(screen.app().messages());
  return read;
}

bool DownloadLinearizer(ScreenState& screen, const CheckedItemWriter& write) {
  ShowLnrProgress(screen, 0);
  if (RunDownloadRule(screen, RulesOf(screen.id()).download, write)) return true;
  ShowLnrProgress(screen, 0);
  return false;
}

bool ProgramAndDownloadLinearizer(ScreenState& screen) {
  if (!ModeWriter(screen.app(), screen.id()).EnterProgrammingMode()) return false;
  if (DownloadLinearizerEeprom(screen)) return true;
  MsgLinearizerProcessingError(screen.app().messages());
  return false;
}

}  // namespace virdal
