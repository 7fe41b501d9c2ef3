/*
 * Finds the unit of each monitored value and writes it into the label beside that value. A
 * constant table gives each screen its lists of label refreshes, and each refresh names a source
 * that says where its unit comes from. A public Show function passes one list to
 * RefreshUnitLabels, which handles the labels one after another and has UnitOf resolve the source.
 * The input monitor's unit takes a second round: its source leads to GetInputMonitorUnit, which
 * picks a rule by model or input kind and calls UnitOf again with that rule's source.
 */
#include "monitor/monitor_units.h"

#include <span>
#include <string_view>

#include "common/application.h"
#include "common/eeprom/model_families.h"
#include "common/protocol/screen_dialect.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_colors.h"
#include "items/item_rows.h"
#include "monitor/device_units.h"
#include "monitor/monitor_profile.h"
#include "monitor/unit_labels.h"
#include "transfer/input_kind.h"
#include "transfer/input_range_unit.h"

namespace virdal {

namespace {

using Names = std::string_view;
constexpr const char* kGroup = "01";
// Number of tries handed to the device reads of the first-generation, compact and universal
// screens; the third-generation sources use the smaller count below.
constexpr int kUnitRetries = 5;
constexpr int kThirdGenerationRetries = 3;

// Where a unit comes from.
enum class UnitFrom {
  // The default source. It yields an empty unit, which is what a screen without a fallback rule
  // ends up with.
  kNothing,
  kDeviceItem,         // item read with retries, its reply looked up in a section
  kDeviceItemOrFirst,  // item read once, its reply looked up in a section; the first row when none
  kFixedText,
  kRowUnitColumn,  // the unit column of the item's definition row
  kUnitLabel,      // the caption an `lbl_unit` element shows
  kTemperatureUnit,
  kInputRangeUnit,
  kInputMonitorUnit,
  kOutputTypeUnit,
  kUniversalInputType,  // by the type the universal-input device reports
  kFrequencyCode,       // the frequency-unit code of item 03
};

// Which fields count depends on `from`. A kDeviceItem source uses item, retries, section and
// field, while kDeviceItemOrFirst ignores retries because it reads once. kFixedText uses text
// alone, and kUnitLabel uses label alone.
struct UnitSource {
  UnitFrom from = UnitFrom::kNothing;
  Names item = {};
  int retries = 0;
  Names section = {};
  // Column of the section's row that holds the unit. It differs between screens even for a section
  // of the same name: "$I10" is read at column 8 by the first-generation rules and at column 5 by
  // the compact ones.
  int field = 0;
  Names text = {};
  int label = -1;
};

constexpr UnitSource kPercent{.from = UnitFrom::kFixedText, .text = "%"};

// Which labels a screen's refresh leaves alone.
enum class UnitGate { kNone, kShownFlag, kLabelVisible };

// One label of a refresh, by its item (or a fixed `lbl_unit` element).
struct UnitRefresh {
  // Finds the label, its blink timer and, under the shown-flag gate, its definition row. It is
  // empty for an entry that uses fixed_label.
  Names item;
  UnitSource source;
  // Switches both colour changes together, so a label that is never highlighted is not given the
  // normal colour at the end either.
  bool highlights = true;
  bool blinks = true;
  // The refresh applies only to these models, or to every model but these.
  std::span<const Names> models = {};
  std::span<const Names> except_models = {};
  // Zero or more selects that `lbl_unit` element instead of the item's own label; -1 marks it
  // unused, as 0 would be an index.
  int fixed_label = -1;
  // The unit is also shown by the label of this item, and beside the measured frequency.
  Names copy_to_item = {};
  bool copy_to_measured_frequency = false;
};

// A rule of the input-monitor unit: the model names (patterns, "#" one digit), name prefixes or
// input kinds it applies to.
enum class RuleKey { kModelPattern, kModelPrefix, kInputKind };
// The keys are alternatives, and one match is enough. Rules are tried in table order and the first
// that applies decides, so a narrower rule has to stand before a wider one.
struct UnitRule {
  RuleKey key;
  std::span<const Names> keys;
  UnitSource source;
};

// The gate holds for all three lists of a screen. A list left empty turns the matching Show
// function into a call that does nothing.
struct UnitsProfile {
  ScreenId screen;
  UnitGate gate = UnitGate::kNone;
  std::span<const UnitRefresh> monitor_units = {};
  std::span<const UnitRefresh> output_unit = {};
  std::span<const UnitRefresh> frequency_unit = {};
  std::span<const UnitRule> input_monitor_rules = {};
  // Used when no rule applies. Left at its default it gives an empty caption.
  UnitSource input_monitor_otherwise = {};
};

constexpr UnitSource kTemperature{.from = UnitFrom::kTemperatureUnit};
constexpr UnitSource kInputRange{.from = UnitFrom::kInputRangeUnit};
constexpr UnitSource kInputMonitor{.from = UnitFrom::kInputMonitorUnit};

// Both entries need a unit that is worked out elsewhere, so they carry no item, section or column
// of their own.
constexpr UnitRefresh kFirstGenerationUnits[] = {{"04", kTemperature}, {"06", kInputMonitor}};
constexpr UnitRefresh kUniversalUnits[] = {{"04", kTemperature}, {"06", kInputMonitor}, {"07", kTemperature}};
// Item 07 shares the unit of 04, so one reading serves both labels. The copy sets just the
// caption: 07 is not highlighted, does not blink and is not tested against the gate.
constexpr UnitRefresh kCompactUnits[] = {{.item = "04", .source = kInputRange, .copy_to_item = "07"},
                                         {"06", kInputMonitor}};
// Here 07 is a refresh of its own, unlike on the compact screens. It therefore passes the gate by
// itself and gets the highlight, but no blinking.
constexpr UnitRefresh kMicroUnits[] = {
    {"04", kInputRange}, {"06", kInputMonitor}, {.item = "07", .source = kInputRange, .blinks = false}};
constexpr Names kTwoOutputModels[] = {"QEKD2.def", "QEDL2.def"};
// The two entries exclude each other through the same model list. QEKD2.def refreshes element 14
// with the output-type unit, and any other model refreshes the label of item 06 with the input
// monitor's unit.
constexpr UnitRefresh kThirdGenerationUnits[] = {
    {.item = "", .source = {.from = UnitFrom::kOutputTypeUnit}, .highlights = false, .blinks = false,
     .models = kTwoOutputModels, .fixed_label = 14},
    {.item = "06", .source = kInputMonitor, .highlights = false, .blinks = false, .except_models = kTwoOutputModels},
};
// The unit shown at item 06 is decided by a different item, 03, whose reply is a code and not a
// text to look up in a section.
constexpr UnitRefresh kFrequencyCodeUnit[] = {
    {.item = "06", .source = {.from = UnitFrom::kFrequencyCode, .item = "03"}, .copy_to_measured_frequency = true}};
// The label belongs to item 04, but the setting that decides its unit is item 21.
constexpr UnitRefresh kPulseOutputUnit[] = {
    {"04", {.from = UnitFrom::kDeviceItemOrFirst, .item = "21", .section = "$I21", .field = 6}}};
constexpr UnitRefresh kPulseFrequencyUnit[] = {
    {.item = "06",
     .source = {.from = UnitFrom::kDeviceItemOrFirst, .item = "11", .section = "$I11", .field = 6},
     .copy_to_measured_frequency = true}};

constexpr Names kFirstGenerationTypedModels[] = {"QHY.def", "QN.def"};
constexpr Names kFirstGenerationTypedPrefix[] = {"QHW.def"};
constexpr Names kFirstGenerationColumnModels[] = {"QK.def", "QW.def"};
constexpr Names kFirstGenerationOutputModels[] = {"QDE.def"};
constexpr UnitSource kFirstGenerationInputType{
    .from = UnitFrom::kDeviceItem, .item = "10", .retries = kUnitRetries, .section = "$I10", .field = 8};
constexpr UnitSource kRowUnitOf06{.from = UnitFrom::kRowUnitColumn, .item = "06"};
// A model that none of these rules names gets an empty caption, since this screen's row sets no
// fallback. The column rule for QK.def and QW.def takes the unit from the definition and needs no
// device read.
constexpr UnitRule kFirstGenerationRules[] = {
    {RuleKey::kModelPattern, kFirstGenerationTypedModels, kFirstGenerationInputType},
    {RuleKey::kModelPrefix, kFirstGenerationTypedPrefix, kFirstGenerationInputType},
    {RuleKey::kModelPattern, kFirstGenerationColumnModels, kRowUnitOf06},
    {RuleKey::kModelPattern, kFirstGenerationOutputModels,
     {.from = UnitFrom::kDeviceItem, .item = "11", .retries = kUnitRetries, .section = "$I11QDE", .field = 2}},
};

// The digit is left open, so "G#YT.def" covers G2YT.def, while G2YT2.def needs the separate
// pattern with the trailing 2.
constexpr Names kCompactSensorModels[] = {"G#YT.def", "G#YT2.def", "G#YR.def", "G#YR2.def", "G#YM.def", "G#YM2.def"};
constexpr Names kCompactTypedModels[] = {"G#YV.def", "G#YV2.def", "G#YF.def", "G#YF2.def"};
constexpr UnitRule kCompactRules[] = {
    {RuleKey::kModelPattern, kCompactSensorModels, kRowUnitOf06},
    {RuleKey::kModelPattern, kCompactTypedModels,
     {.from = UnitFrom::kDeviceItem, .item = "10", .retries = kUnitRetries, .section = "$I10", .field = 5}},
};

constexpr Names kDcKind[] = {"$I10DC"};
constexpr Names kPotentiometerKind[] = {"$I10PM"};
constexpr Names kThermocoupleKind[] = {"$I10TC"};
constexpr Names kRtdKind[] = {"$I10RTD"};
// Chosen by input kind and not by model name. Only the DC kind has to ask the device; the other
// three have one fixed unit each, and a kind not listed falls back to the input-range unit.
constexpr UnitRule kUniversalCompactRules[] = {
    {RuleKey::kInputKind, kDcKind,
     {.from = UnitFrom::kDeviceItem, .item = "10", .retries = kUnitRetries, .section = "$I10DC", .field = 5}},
    {RuleKey::kInputKind, kPotentiometerKind, kPercent},
    {RuleKey::kInputKind, kThermocoupleKind, {.from = UnitFrom::kFixedText, .text = "mV"}},
    {RuleKey::kInputKind, kRtdKind, {.from = UnitFrom::kFixedText, .text = "Ohm"}},
};

constexpr Names kMicroVoltage[] = {"G8YV2.def"};
constexpr Names kMicroPotentiometer[] = {"G8YM2.def"};
constexpr Names kMicroThermocouple[] = {"G8YT2.def"};
constexpr Names kMicroRtd[] = {"G8YR2.def"};
// The voltage model repeats what `lbl_unit` element 2 shows at that moment, so its result is only
// as fresh as that label.
constexpr UnitRule kMicroRules[] = {
    {RuleKey::kModelPattern, kMicroVoltage, {.from = UnitFrom::kUnitLabel, .label = 2}},
    {RuleKey::kModelPattern, kMicroPotentiometer, kPercent},
    {RuleKey::kModelPattern, kMicroThermocouple, {.from = UnitFrom::kFixedText, .text = "mV"}},
    {RuleKey::kModelPattern, kMicroRtd, {.from = UnitFrom::kFixedText, .text = "Ohm"}},
};

constexpr Names kThirdGenerationPercent[] = {"QWX2.def"};
constexpr Names kThirdGenerationDeModels[] = {"QKD2.def", "QDE2.def"};
constexpr Names kThirdGenerationHkModel[] = {"QHK2.def"};
constexpr UnitRule kThirdGenerationRules[] = {
    {RuleKey::kModelPattern, kThirdGenerationPercent, kPercent},
    {RuleKey::kModelPattern, kThirdGenerationDeModels,
     {.from = UnitFrom::kDeviceItem, .item = "11", .retries = kThirdGenerationRetries, .section = "$I11QDE",
      .field = 2}},
    {RuleKey::kModelPattern, kThirdGenerationHkModel,
     {.from = UnitFrom::kDeviceItem, .item = "11", .retries = kThirdGenerationRetries, .section = "$I11QHK2",
      .field = 2}},
};

// Must stay in step with the profiles in monitor_profile.cpp: a screen whose unit step is
// kFrequencyUnit needs a frequency_unit list here. Screens without units still have a row, because
// the lookup runs before anyone knows that their lists are empty.
constexpr UnitsProfile kProfiles[] = {
    {.screen = ScreenId::QyConfig, .gate = UnitGate::kShownFlag, .monitor_units = kFirstGenerationUnits,
     .input_monitor_rules = kFirstGenerationRules},
    {.screen = ScreenId::UnivConfig, .gate = UnitGate::kLabelVisible, .monitor_units = kUniversalUnits,
     .input_monitor_otherwise = {.from = UnitFrom::kUniversalInputType}},
    {.screen = ScreenId::QyConfig_V2},
    {.screen = ScreenId::QyConfig_V3, .monitor_units = kThirdGenerationUnits,
     .input_monitor_rules = kThirdGenerationRules},
    {.screen = ScreenId::g2QyConfig, .gate = UnitGate::kLabelVisible, .monitor_units = kCompactUnits,
     .input_monitor_rules = kCompactRules},
    {.screen = ScreenId::g2UnivConfig, .gate = UnitGate::kLabelVisible, .monitor_units = kCompactUnits,
     .input_monitor_rules = kUniversalCompactRules, .input_monitor_otherwise = kInputRange},
    {.screen = ScreenId::g2QyConfig_V2, .frequency_unit = kFrequencyCodeUnit},
    {.screen = ScreenId::g2QyConfig_V3},
    {.screen = ScreenId::g2QyConfig_V4, .output_unit = kPulseOutputUnit, .frequency_unit = kPulseFrequencyUnit},
    {.screen = ScreenId::g2QyConfig_V5, .output_unit = kPulseOutputUnit, .frequency_unit = kPulseFrequencyUnit},
    {.screen = ScreenId::g8QyConfig, .gate = UnitGate::kLabelVisible, .monitor_units = kMicroUnits,
     .input_monitor_rules = kMicroRules, .input_monitor_otherwise = kInputRange},
};

const UnitsProfile& UnitsProfileOf(const ScreenState& screen) { return RowForScreen(kProfiles, screen.id()); }

// Built anew for each read from the application's link and globals, so nothing is kept between two
// reads.
ScreenDialect DialectOf(ScreenState& screen) {
  Application& app = screen.app();
  return ScreenDialect(app.link(), app.globals(), app.device_item_names(), screen.id());
}

// The unit a refresh reads once, the first row of its section standing in for a reply no row holds.
std::string DeviceUnitOrFirstRow(ScreenState& screen, const UnitSource& source) {
  const std::string reply = DialectOf(screen).ReadItem(kGroup, std::string(source.item));
  const TextTable& rows = screen.Definition.Option(source.section);
  const int row = FindOptionRow(rows, reply, 1);
  // A negative row means that the reply matched nothing in the section. The first row then
  // supplies the unit, so the label still gets a caption, where FrequencyCodeUnit would give an
  // empty one.
  return rows.Cell(row < 0 ? rows.first_row() : row, source.field);
}

std::string FrequencyCodeUnit(ScreenState& screen, const UnitSource& source) {
  // A code other than 0, 1 or 2, or a read that brings no reply, ends in an empty text, which
  // clears the captions it is meant for.
  const std::string code = DialectOf(screen).ReadItem(kGroup, std::string(source.item));
  if (code == "0") return "mHz";
  if (code == "1") return "Hz";
  if (code == "2") return "kHz";
  return "";
}

// The universal-input device's type: a millivolt range has its unit in "$I10", a potentiometer
// "%", every other type the temperature unit.
std::string UniversalInputTypeUnit(ScreenState& screen) {
  const std::string type = DialectOf(screen).ReadItemRetry(kUnitRetries, kGroup, "10");
  // The prefix decides just the group of types; the full reply is then needed to find the row of
  // the exact range.
  if (type.starts_with("mV-")) {
    const TextTable& rows = screen.Definition.Option("$I10");
    return rows.Cell(FindOptionRow(rows, type, 1), 5);
  }
  if (type.starts_with("POT")) return "%";
  // Also reached when the read gives no type, since an empty text starts with neither prefix.
  return GetTemperatureUnit(screen);
}

// Turns a source into text. The kInputMonitorUnit case calls back into this function through the
// rules, so neither a rule nor input_monitor_otherwise may use that source itself, or the calls
// would never end.
std::string UnitOf(ScreenState& screen, const UnitSource& source) {
  switch (source.from) {
    case UnitFrom::kNothing: return "";
    case UnitFrom::kDeviceItem:
      return DeviceOptionUnit(screen, std::string(source.item), source.retries, std::string(source.section),
                              source.field);
    case UnitFrom::kDeviceItemOrFirst: return DeviceUnitOrFirstRow(screen, source);
    case UnitFrom::kFixedText: return std::string(source.text);
    case UnitFrom::kRowUnitColumn: {
      // A model without this item has no row and yields an empty unit. The row index must be
      // tested before ItemRow is built on it.
      const int row = FindItemRow(screen.Definition.Data, kGroup, source.item);
      return row < 0 ? "" : ItemRow(screen, row).Field(DefinitionColumn::kUnit);
    }
    case UnitFrom::kUnitLabel: {
      const Label* label = ItemControl<Label>(screen, "lbl_unit", source.label);
      return label ? label->Caption() : "";
    }
    case UnitFrom::kTemperatureUnit: return GetTemperatureUnit(screen);
    case UnitFrom::kInputRangeUnit: return GetInputRangeUnit(screen);
    case UnitFrom::kInputMonitorUnit: return GetInputMonitorUnit(screen);
    case UnitFrom::kOutputTypeUnit: return GetOutputTypeUnit(screen);
    case UnitFrom::kUniversalInputType: return UniversalInputTypeUnit(screen);
    case UnitFrom::kFrequencyCode: return FrequencyCodeUnit(screen, source);
  }
  return "";
}

// Each key is compared in the way the rule's kind asks for: as a pattern with digit places, as the
// start of the file name, or as the exact input kind.
bool RuleApplies(const ScreenState& screen, const UnitRule& rule) {
  for (Names key : rule.keys) {
    switch (rule.key) {
      case RuleKey::kModelPattern:
        if (MatchesNamePattern(screen.DefFileName, key)) return true;
        break;
      case RuleKey::kModelPrefix:
        if (screen.DefFileName.starts_with(key)) return true;
        break;
      case RuleKey::kInputKind:
        // The kind is derived from cell (1, 0) of the value image, so the rule follows the values
        // held by the screen.
        if (InputKindOf(screen, screen.Image.Value(1, 0)) == key) return true;
        break;
    }
  }
  return false;
}

bool RefreshAppliesToModel(const ScreenState& screen, const UnitRefresh& refresh) {
  // An empty `models` list means no restriction and needs its own test, as the membership test
  // alone would refuse every model. An empty `except_models` list needs none, since nothing is
  // found in it.
  if (!refresh.models.empty() && !ModelIsOneOf(screen, refresh.models)) return false;
  return !ModelIsOneOf(screen, refresh.except_models);
}

bool GatePasses(const ScreenState& screen, UnitGate gate, const UnitRefresh& refresh, const Label& label) {
  switch (gate) {
    case UnitGate::kNone: return true;
    // A row whose flag is anything but "N", even blank, counts as shown. An item without a row is
    // refused.
    case UnitGate::kShownFlag: {
      const int row = FindItemRow(screen.Definition.Data, kGroup, refresh.item);
      return row >= 0 && !ItemRow(screen, row).FieldIs(DefinitionColumn::kShown, "N");
    }
    // Asks the control itself and not the definition, so a label hidden while the program runs is
    // skipped too.
    case UnitGate::kLabelVisible: return label.Visible();
  }
  return false;
}

Label* RefreshedLabel(const ScreenState& screen, const UnitRefresh& refresh) {
  if (refresh.fixed_label >= 0) return ItemControl<Label>(screen, "lbl_unit", refresh.fixed_label);
  return UnitLabelOfItem(screen, refresh.item);
}

// Either target may be missing on a screen, and is then passed over.
void ShowUnitCopies(const ScreenState& screen, const UnitRefresh& refresh, const std::string& unit) {
  if (!refresh.copy_to_item.empty())
    if (Label* copy = UnitLabelOfItem(screen, refresh.copy_to_item)) copy->SetCaption(unit);
  if (refresh.copy_to_measured_frequency)
    if (auto* frequency_unit = screen.form().Find<Label>("unitMeasFreq")) frequency_unit->SetCaption(unit);
}

// The eight steps of one label: highlight, blink while the unit is read, caption, normal colour.
void RefreshUnitLabel(ScreenState& screen, UnitGate gate, const UnitRefresh& refresh) {
  if (!RefreshAppliesToModel(screen, refresh)) return;
  Label* label = RefreshedLabel(screen, refresh);
  // Tested before the colour, the timer or the device is touched, so a refused label causes no
  // traffic and keeps its old caption.
  if (!label || !GatePasses(screen, gate, refresh, *label)) return;
  if (refresh.highlights) label->SetBackColor(ItemColors::kReadingBack);
  TimerControl* timer = refresh.blinks ? UnitLabelTimer(screen, refresh.item) : nullptr;
  // Started before the read and stopped after it, because the read is the slow part that the
  // blinking is meant to cover.
  if (timer) timer->SetEnabled(true);
  const std::string unit = UnitOf(screen, refresh.source);
  // Set even when the unit is empty, so a unit that could not be found clears the label and does
  // not leave an old one standing.
  label->SetCaption(unit);
  ShowUnitCopies(screen, refresh, unit);
  // The timer stops before the final colour is set, so no later tick can follow it.
  if (timer) timer->SetEnabled(false);
  if (refresh.highlights) label->SetBackColor(ItemColors::kReadOnlyBack);
}

void RefreshUnitLabels(ScreenState& screen, std::span<const UnitRefresh> refreshes) {
  const UnitGate gate = UnitsProfileOf(screen).gate;
  for (const UnitRefresh& refresh : refreshes) RefreshUnitLabel(screen, gate, refresh);
}

}  // namespace

void RunMonitorUnitStep(ScreenState& screen) {
  const MonitorProfile& profile = MonitorProfileOf(screen.id());
  // Checked first, so that a listed model sends no unit reads at all, whatever step its screen
  // has.
  if (ModelIsOneOf(screen, profile.models_without_unit_step)) return;
  switch (profile.unit_step) {
    case MonitorUnitStep::kNone: break;
    case MonitorUnitStep::kMonitorUnits: ShowMonitorUnits(screen); break;
    case MonitorUnitStep::kFrequencyUnit: ShowFrequencyUnit(screen); break;
    case MonitorUnitStep::kOutputThenFrequencyUnit:
      // The two run one after the other, so item 21 is read for the output label before item 11 is
      // read for the frequency.
      ShowOutputUnit(screen);
      ShowFrequencyUnit(screen);
      break;
  }
}

void ShowMonitorUnits(ScreenState& screen) { RefreshUnitLabels(screen, UnitsProfileOf(screen).monitor_units); }

void ShowFrequencyUnit(ScreenState& screen) { RefreshUnitLabels(screen, UnitsProfileOf(screen).frequency_unit); }

void ShowOutputUnit(ScreenState& screen) { RefreshUnitLabels(screen, UnitsProfileOf(screen).output_unit); }

std::string GetInputMonitorUnit(ScreenState& screen) {
  const UnitsProfile& profile = UnitsProfileOf(screen);
  // The first matching rule settles the result. If its source gives an empty unit, that is
  // returned, and the fallback is not tried.
  for (const UnitRule& rule : profile.input_monitor_rules)
    if (RuleApplies(screen, rule)) return UnitOf(screen, rule.source);
  return UnitOf(screen, profile.input_monitor_otherwise);
}

std::string GetOutputTypeUnit(ScreenState& screen) {
  // The model is tested before the read, so a direct call on any other model costs no device
  // traffic.
  if (!ModelIsOneOf(screen, kTwoOutputModels)) return "";
  return DeviceOptionUnit(screen, "11", kThirdGenerationRetries, "$I11QED", 2);
}

}  // namespace virdal
