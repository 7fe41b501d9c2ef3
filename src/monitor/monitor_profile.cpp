/*
 * Holds the fixed description of how each screen monitors its device, as constant data that other
 * code reads to steer the loop. Small arrays of item codes and model names come first, and the
 * rows of the profile table point into them through spans, so the arrays have to keep static
 * lifetime. Two helper functions build the rows of screens that behave alike. The single lookup at
 * the end hands out the row of a given screen.
 */
#include "monitor/monitor_profile.h"

namespace virdal {

namespace {

using C = MonitorCleanUp;
using U = MonitorUnitStep;
using Items = std::string_view;

constexpr Items k03To07[] = {"03", "04", "05", "06", "07"};
constexpr Items k03To08[] = {"03", "04", "05", "06", "07", "08"};
constexpr Items k04To07[] = {"04", "05", "06", "07"};
constexpr Items k05To07[] = {"05", "06", "07"};
constexpr Items k04To06[] = {"04", "05", "06"};
constexpr Items k05And06[] = {"05", "06"};
constexpr Items k04And06[] = {"04", "06"};
constexpr Items k06[] = {"06"};

constexpr Items kQrModels[] = {"QR.def", "QR2.def", "QR2E.def"};
constexpr Items kQr2eModel[] = {"QR2E.def"};
// Entries without a model list apply to every model. So QR2E.def reads 03_mon, 04 to 08 and then
// 32, QR.def reads the same without 32, and QHC.def reads just 04 to 08.
constexpr MonitorPassItem kFirstGenerationPass[] = {{"03_mon", kQrModels}, {"04"}, {"05"}, {"06"},
                                                    {"07"},             {"08"}, {"32", kQr2eModel}};
// These models skip the unit step although their screen's row names one, because
// RunMonitorUnitStep tests this list before it looks at the step.
constexpr Items kFirstGenerationPlainUnits[] = {"QHC.def", "QH.def", "QR.def", "QR2.def", "QR2E.def", "QZ.def"};

constexpr MonitorPassItem k04To07Pass[] = {{"04"}, {"05"}, {"06"}, {"07"}};
constexpr MonitorPassItem k05To07Pass[] = {{"05"}, {"06"}, {"07"}};
// The order of the entries is the order of the pass, so 04 comes before 03 here. Item 05 is not
// read, though it counts among the tested items.
constexpr MonitorPassItem kCompactPass[] = {{"04"}, {"03"}, {"06"}, {"07"}};
constexpr Items kCompactColourBoxes[] = {"04", "03", "06", "07"};
constexpr Items kFrequencyTested[] = {"22", "04", "05", "06", "07", "08"};
constexpr MonitorPassItem kFrequencyPass[] = {{"06"}, {"07"}};
constexpr MonitorPassItem k05And06Pass[] = {{"05"}, {"06"}};
constexpr Items kPulseTested[] = {"22", "04", "11", "06", "07", "08"};
constexpr MonitorPassItem k04To06Pass[] = {{"04"}, {"05"}, {"06"}};
constexpr MonitorPassItem kThirdGenerationPass[] = {{"03_mon"}, {"04_mon"}, {"05"}, {"06"}};
constexpr Items kThirdGenerationColourBoxes[] = {"03_mon", "04", "05", "06", "07"};
constexpr Items kMicroTemperatureModels[] = {"G8YR2.def", "G8YT2.def"};

// The compact first generation and the universal compact screen monitor alike.
constexpr MonitorProfile CompactProfile(ScreenId screen, std::span<const MonitorPassItem> pass,
                                        std::span<const Items> colour_boxes) {
  // The pass and the colour boxes are parameters because they are where the two screens differ:
  // one works with item 03, the other with 05. A change to any other field here affects both
  // screens.
  return {.screen = screen, .tested_items = k03To07, .pass = pass, .unit_step = U::kMonitorUnits,
          .resets_colours_at_start = true, .unit_label_gate = true, .clean_up = C::kNumericHead,
          .colour_boxes = colour_boxes, .colour_units = k04And06};
}

// The two pulse screens monitor alike; their colour reset belongs to output simulation only.
constexpr MonitorProfile PulseProfile(ScreenId screen) {
  // The colour boxes are filled in while resets_colours_at_start keeps its default of false, so
  // the row still names what a later reset has to cover.
  return {.screen = screen, .tested_items = kPulseTested, .pass = k04To06Pass,
          .unit_step = U::kOutputThenFrequencyUnit, .clean_up = C::kWithoutReplyPrefix,
          .colour_boxes = k04To06, .colour_units = k04To06, .threshold_item = "09"};
}

// Fields a row leaves out take the defaults of MonitorProfile: QyConfig_V2 names no unit step and
// so gets kNone. Designated initialisers must follow the order in which the struct declares its
// fields. A unit step chosen here also needs the matching list in the units table of
// monitor_units.cpp, since an empty list there makes the step do nothing.
constexpr MonitorProfile kProfiles[] = {
    {.screen = ScreenId::QyConfig, .tested_items = k03To08, .pass = kFirstGenerationPass,
     .unit_step = U::kMonitorUnits, .models_without_unit_step = kFirstGenerationPlainUnits,
     .resets_colours_at_start = true, .clean_up = C::kNumericTail, .colour_boxes = k04To07,
     .colour_units = k04And06},
    {.screen = ScreenId::UnivConfig, .tested_items = k03To07, .pass = k04To07Pass, .unit_step = U::kMonitorUnits,
     .resets_colours_at_start = true, .io_check_mode = true, .unit_label_gate = true, .clean_up = C::kNumericTail,
     .colour_boxes = k04To07, .colour_units = k04And06},
    {.screen = ScreenId::QyConfig_V2, .tested_items = k03To07, .pass = k05To07Pass,
     .resets_colours_at_start = true, .clean_up = C::kNumericHead, .colour_boxes = k05To07},
    {.screen = ScreenId::QyConfig_V3, .tested_items = k03To08, .pass = kThirdGenerationPass,
     .unit_step = U::kMonitorUnits, .resets_colours_at_start = true, .locks_before_mode_write = true,
     .focus_to_off = true, .only_monitored_rows = true, .clean_up = C::kNumericTail,
     .colour_boxes = kThirdGenerationColourBoxes},
    CompactProfile(ScreenId::g2QyConfig, kCompactPass, kCompactColourBoxes),
    CompactProfile(ScreenId::g2UnivConfig, k04To07Pass, k04To07),
    {.screen = ScreenId::g2QyConfig_V2, .tested_items = kFrequencyTested, .pass = kFrequencyPass,
     .unit_step = U::kFrequencyUnit, .clean_up = C::kNumericHeadTwoDecimals, .threshold_item = "30"},
    {.screen = ScreenId::g2QyConfig_V3, .tested_items = k03To08, .pass = k05And06Pass,
     .resets_colours_at_start = true, .clean_up = C::kNumericHead, .colour_boxes = k05And06, .colour_units = k06},
    PulseProfile(ScreenId::g2QyConfig_V4),
    PulseProfile(ScreenId::g2QyConfig_V5),
    {.screen = ScreenId::g8QyConfig, .tested_items = k03To07, .pass = k04To07Pass, .unit_step = U::kMonitorUnits,
     .resets_colours_at_start = true, .unit_label_gate = true, .clean_up = C::kNumericHead,
     .degree_f_models = kMicroTemperatureModels, .colour_boxes = k04To06, .colour_units = k04And06},
};

}  // namespace

// Callers get a reference to constant data, not a copy of their own, so a screen's behaviour is
// changed in the table and not through the result.
const MonitorProfile& MonitorProfileOf(ScreenId screen) { return RowForScreen(kProfiles, screen); }

}  // namespace virdal
