/*
 * Holds, as constant tables, what the shell does differently on each screen. A ShellProfile row
 * combines flags and column widths with spans of ScreenStep values for the stages of loading,
 * choosing a model and NEW; this code runs none of the steps, it only hands out the row. Two
 * smaller tables give the printable name of a step and the unit names of the screens that have
 * them. Step order matters throughout, and the spans point into the arrays here, which therefore
 * have to keep static storage.
 */
#include "shell/shell_profile.h"

#include <iterator>

namespace virdal {

namespace {

using S = ScreenStep;

// Stands for a stage at which a screen has nothing to do, such as the set-up sequence of
// UnivConfig.
constexpr std::span<const ScreenStep> kNoSteps{};

// Load steps after the model list.
constexpr ScreenStep kStartScreenLoad[] = {S::OpenPortAtStartSettings, S::HideLinearizerEditor};
// This screen has a fixed definition and an empty set-up sequence, so its load reads the
// definition and builds the item controls, work the other screens do in their set-up.
constexpr ScreenStep kUnivLoad[] = {S::SelectFirstModelRow, S::HideLinearizerEditor, S::ReadDefinitionFile,
                                    S::BuildItemControls};
constexpr ScreenStep kEditorLoad[] = {S::HideLinearizerEditor};
// Given to the same two screens that have a row in kUnitNameTables; a further screen using this
// sequence needs a row there too.
constexpr ScreenStep kUnitNamesLoad[] = {S::HideLinearizerEditor, S::FillUnitNames};

// Load steps after the captions.
constexpr ScreenStep kUnivAfterCaptions[] = {S::NewConfiguration};
constexpr ScreenStep kMicroAfterCaptions[] = {S::DisableFineAdjustButtons};
constexpr ScreenStep kSecondCompactAfterCaptions[] = {S::DisableOutputSpanSteps, S::DisableOutputZeroSteps,
                                                      S::DisableThresholdSteps, S::HideDetailFrame};
constexpr ScreenStep kThresholdAfterCaptions[] = {S::DisableThresholdSteps};

// Model-list click set-up sequences.
constexpr ScreenStep kQyConfigSetup[] = {S::GridRowsByModel,    S::ClearConfigImage,
                                         S::ResetItemControls,  S::ResetLinearizerGrid,
                                         S::ReadDefinitionFile, S::BuildItemControls,
                                         S::SetupLinearizerTab, S::EnableTabFromFlag,
                                         S::ApplyDefaultValues};
// From ClearConfigImage on, this repeats kQyConfigV2New without its final ClearDataModified, which
// is why BuildItemControls occurs twice: once after the definition is read and once after the
// image is cleared. In all set-up sequences the definition is read before the controls are built,
// and each clearing of the image is followed later by ApplyDefaultValues.
constexpr ScreenStep kQyConfigV2Setup[] = {S::ResetItemControls, S::ReadDefinitionFile, S::PublishItemNames,
                                           S::BuildItemControls, S::ClearConfigImage,   S::BuildItemControls,
                                           S::ClearFileFields,   S::ApplyDefaultValues, S::ProgressToZero};
// The second half, from ClearConfigImage on, is kG2QyConfigNew without its final
// ClearDataModified. A change to one of the two sequences usually has to be weighed for the other.
constexpr ScreenStep kG2QyConfigSetup[] = {
    S::GridRows101,        S::HideItemControls,   S::ResetOptionGroups, S::ResetLinearizerGrid,
    S::ReadDefinitionFile, S::PublishItemNames,   S::BuildItemControls, S::CjmTabByFlag,
    S::ApplyDefaultValues, S::ClearConfigImage,   S::BuildItemControls, S::ResetLinearizerGrid,
    S::ClearFileFields,    S::ApplyDefaultValues, S::HideCjmFrame,      S::ProgressToZero};
// The only sequence with ResetLinearizerGridFully in place of ResetLinearizerGrid.
constexpr ScreenStep kG2UnivSetup[] = {S::HideItemControls,         S::ClearConfigImage,   S::ResetOptionGroups,
                                       S::ResetLinearizerGridFully, S::ReadDefinitionFile, S::PublishItemNames,
                                       S::BuildItemControls,        S::CjmTabByFlag,       S::ApplyDefaultValues};
// Ends with the steps of kCjmScreenNew except ResetLinearizerGrid, which runs once near the start.
constexpr ScreenStep kG8Setup[] = {S::HideItemControls,         S::ResetOptionGroups,  S::ResetLinearizerGrid,
                                   S::ReadDefinitionFile,       S::PublishItemNames,   S::BuildItemControls,
                                   S::TableAndCompensationTabs, S::ApplyDefaultValues, S::ShowOutputScaleLabels,
                                   S::ClearConfigImage,         S::BuildItemControls,  S::ClearFileFields,
                                   S::ApplyDefaultValues,       S::HideCjmFrame,       S::ProgressToZero};
constexpr ScreenStep kG2V2Setup[] = {S::HideItemControls,    S::ClearConfigImage,   S::ResetOptionGroups,
                                     S::ResetLinearizerGrid, S::ReadDefinitionFile, S::PublishItemNames,
                                     S::BuildItemControls,   S::ApplyDefaultValues};
// The same as kG2V2Setup with GridRows101 put in front, so the row count is set before the grid is
// reset.
constexpr ScreenStep kG2V3Setup[] = {S::GridRows101,       S::HideItemControls,    S::ClearConfigImage,
                                     S::ResetOptionGroups, S::ResetLinearizerGrid, S::ReadDefinitionFile,
                                     S::PublishItemNames,  S::BuildItemControls,   S::ApplyDefaultValues};
// Shared by g2QyConfig_V4 and g2QyConfig_V5. It is kG2V2Setup with a second clearing just before
// the defaults, so the defaults are applied to an image whose linearization is already off.
constexpr ScreenStep kG2V4Setup[] = {
    S::HideItemControls,   S::ClearConfigImage, S::ResetOptionGroups, S::ResetLinearizerGrid,
    S::ReadDefinitionFile, S::PublishItemNames, S::BuildItemControls, S::ClearConfigImageLinearizerOff,
    S::ApplyDefaultValues};
// No clearing step stands here because this screen's profile sets click_clears_image_first, which
// empties the image ahead of the sequence.
constexpr ScreenStep kQyConfigV3Setup[] = {S::GridRows17,         S::ResetItemControls, S::ResetLinearizerGrid,
                                           S::ReadDefinitionFile, S::BuildItemControls, S::SetupLinearizerTab,
                                           S::EnableTabFromFlag,  S::ApplyDefaultValues};

// NEW sequences.
constexpr ScreenStep kQyConfigNew[] = {S::ClearConfigImage,   S::BuildItemControls, S::DisableLinearizerTab,
                                       S::ResetLinearizerGrid, S::SetupLinearizerTab, S::ClearFileFields,
                                       S::ApplyDefaultValues,  S::ProgressToZero};
// The steps of kCjmScreenNew plus ClearDipSwitchPictures, for the tab that holds the wiring
// pictures.
constexpr ScreenStep kUnivNew[] = {S::ClearConfigImage,   S::BuildItemControls, S::ResetLinearizerGrid,
                                   S::ClearFileFields,    S::ApplyDefaultValues, S::HideCjmFrame,
                                   S::ClearDipSwitchPictures, S::ProgressToZero};
// ClearDataModified comes last so that no later step of the sequence can mark the data as modified
// again.
constexpr ScreenStep kQyConfigV2New[] = {S::ClearConfigImage,   S::BuildItemControls, S::ClearFileFields,
                                         S::ApplyDefaultValues, S::ProgressToZero,    S::ClearDataModified};
// Item controls are reset before they are built here, unlike in the other NEW sequences.
constexpr ScreenStep kQyConfigV3New[] = {S::ClearConfigImage,   S::ResetItemControls,  S::BuildItemControls,
                                         S::ResetLinearizerGrid, S::ClearFileFields,   S::SetupLinearizerTab,
                                         S::ApplyDefaultValues, S::ProgressToZero};
constexpr ScreenStep kG2QyConfigNew[] = {S::ClearConfigImage,   S::BuildItemControls, S::ResetLinearizerGrid,
                                         S::ClearFileFields,    S::ApplyDefaultValues, S::HideCjmFrame,
                                         S::ProgressToZero,     S::ClearDataModified};
// Serves both g2UnivConfig and g8QyConfig, so an edit changes NEW on two screens.
constexpr ScreenStep kCjmScreenNew[] = {S::ClearConfigImage, S::BuildItemControls,  S::ResetLinearizerGrid,
                                        S::ClearFileFields,  S::ApplyDefaultValues, S::HideCjmFrame,
                                        S::ProgressToZero};
// kCjmScreenNew without HideCjmFrame; shared by g2QyConfig_V2 and g2QyConfig_V3.
constexpr ScreenStep kCompactNew[] = {S::ClearConfigImage, S::BuildItemControls,  S::ResetLinearizerGrid,
                                      S::ClearFileFields,  S::ApplyDefaultValues, S::ProgressToZero};
// kCompactNew with its first step replaced by the clearing that also turns the linearization off.
// The two screens using it set clearing_resets_linearizer, so answering No at the save prompt has
// the same effect.
constexpr ScreenStep kPulseNew[] = {S::ClearConfigImageLinearizerOff, S::BuildItemControls,  S::ResetLinearizerGrid,
                                    S::ClearFileFields,               S::ApplyDefaultValues, S::ProgressToZero};

constexpr std::array<int, 3> kNoWidths = {0, 0, 0};
// A twip is 1/1440 inch, so 1200 is about 0.83 inch and the three columns together take 2900
// twips.
constexpr std::array<int, 3> kNarrowWidths = {500, 1200, 1200};
constexpr std::array<int, 3> kWideWidths = {500, 1600, 1600};
constexpr std::array<int, 3> kMiddleWidths = {500, 1350, 1350};

// Rows are filled by position in the member order of ShellProfile. After the set-up sequence come
// five flags: click_clears_image_first, no_clears_image, clearing_resets_linearizer,
// reactivates_after_cancelled_exit and fixed_definition. In the QyConfig row "false, true, false,
// false, false" thus sets no_clears_image alone. Adjacent flags have the same type, so the
// compiler accepts two swapped values, and a member inserted into the struct shifts the values
// after it in every row.
const ShellProfile kProfiles[] = {
    {ScreenId::QyConfig, true, kNoWidths, kStartScreenLoad, false, kNoSteps, kQyConfigSetup, false, true, false, false,
     false, kQyConfigNew},
    {ScreenId::UnivConfig, false, kNarrowWidths, kUnivLoad, false, kUnivAfterCaptions, kNoSteps, false, false, false,
     false, true, kUnivNew},
    {ScreenId::QyConfig_V2, false, kNoWidths, kNoSteps, true, kNoSteps, kQyConfigV2Setup, false, false, false, false,
     false, kQyConfigV2New},
    {ScreenId::QyConfig_V3, true, kNoWidths, kStartScreenLoad, false, kNoSteps, kQyConfigV3Setup, true, true, false,
     false, false, kQyConfigV3New},
    {ScreenId::g2QyConfig, false, kWideWidths, kEditorLoad, false, kNoSteps, kG2QyConfigSetup, false, false, false,
     false, false, kG2QyConfigNew},
    {ScreenId::g2UnivConfig, false, kMiddleWidths, kEditorLoad, false, kNoSteps, kG2UnivSetup, false, false, false,
     false, false, kCjmScreenNew},
    {ScreenId::g2QyConfig_V2, true, kMiddleWidths, kUnitNamesLoad, false, kSecondCompactAfterCaptions, kG2V2Setup,
     false, true, false, false, false, kCompactNew},
    {ScreenId::g2QyConfig_V3, true, kMiddleWidths, kEditorLoad, false, kNoSteps, kG2V3Setup, false, true, false, false,
     false, kCompactNew},
    {ScreenId::g2QyConfig_V4, true, kMiddleWidths, kEditorLoad, false, kThresholdAfterCaptions, kG2V4Setup, false, true,
     true, false, false, kPulseNew},
    {ScreenId::g2QyConfig_V5, true, kMiddleWidths, kEditorLoad, false, kThresholdAfterCaptions, kG2V4Setup, false, true,
     true, false, false, kPulseNew},
    {ScreenId::g8QyConfig, false, kMiddleWidths, kUnitNamesLoad, false, kMicroAfterCaptions, kG8Setup, false, false,
     false, true, false, kCjmScreenNew},
};

// StepName indexes this table with the enumerator's value, so the names must stand in the
// declaration order of ScreenStep: "FillUnitNames" at index 3 has to belong to the enumerator with
// value 3.
constexpr std::string_view kStepNames[] = {
    "OpenPortAtStartSettings",
    "HideLinearizerEditor",
    "SelectFirstModelRow",
    "FillUnitNames",
    "NewConfiguration",
    "DisableFineAdjustButtons",
    "DisableOutputSpanSteps",
    "DisableOutputZeroSteps",
    "DisableThresholdSteps",
    "HideDetailFrame",
    "GridRowsByModel",
    "GridRows17",
    "GridRows101",
    "ResetItemControls",
    "HideItemControls",
    "ResetOptionGroups",
    "ResetLinearizerGrid",
    "ResetLinearizerGridFully",
    "ReadDefinitionFile",
    "PublishItemNames",
    "BuildItemControls",
    "SetupLinearizerTab",
    "EnableTabFromFlag",
    "ApplyDefaultValues",
    "ClearConfigImage",
    "ClearConfigImageLinearizerOff",
    "ClearFileFields",
    "CjmTabByFlag",
    "TableAndCompensationTabs",
    "ShowOutputScaleLabels",
    "HideCjmFrame",
    "ProgressToZero",
    "ShowFilePathInFields",
    "LinearizerTabAfterOpen",
    "ShowLinearizerGrid16",
    "ShowLinearizerGrid100",
    "UploadLinearizerHelper",
    "ApplyLinearizerMode",
    "FillLinearizerGrid",
    "ApplyInputTypeAfterOpen",
    "ShowTableTabForInputType",
    "RefreshTypeCombo",
    "DisableLinearizerTab",
    "ClearDipSwitchPictures",
    "ClearDataModified",
    "LayoutTcGrid",
    "LayoutRtdGrid",
    "ApplyTabFlagsAndTableTab",
};
// Compares the count alone: with 48 names the last enumerator must have the value 47. Two names in
// the wrong order still pass, and a step declared after ApplyTabFlagsAndTableTab has to take its
// place in this check.
static_assert(std::size(kStepNames) == static_cast<std::size_t>(ScreenStep::ApplyTabFlagsAndTableTab) + 1);

// Pairs a unit code with its name, so that a table can skip the codes without one.
struct UnitName {
  int code;
  std::string_view name;
};

// Codes 6 and 8 share the name "%", so a name cannot be turned back into one code.
constexpr UnitName kMicroUnitNames[] = {{0, "deg C"}, {1, "deg F"}, {2, "K"},   {3, "mA"}, {4, "mV"},
                                        {5, "V"},     {6, "%"},     {7, "Ohm"}, {8, "%"}};
// The codes are sparse: nothing is listed from 3 to 35 or for 37 and 38.
constexpr UnitName kSecondCompactUnitNames[] = {{0, "mHz"}, {1, "Hz"}, {2, "kHz"}, {36, "mV"}, {39, "mA"}, {40, "V"}};

// The size is the length of the finished table and must exceed the largest code in names: code 40
// needs 41 entries, code 8 needs 9.
struct UnitNameTable {
  ScreenId screen;
  int size;
  std::span<const UnitName> names;
};

const UnitNameTable kUnitNameTables[] = {
    {ScreenId::g8QyConfig, 9, kMicroUnitNames},
    {ScreenId::g2QyConfig_V2, 41, kSecondCompactUnitNames},
};

}  // namespace

// Spreads the code and name pairs over a vector indexed by code. For g2QyConfig_V2 it has 41
// entries, with "mV" at 36 and an empty string at 3.
std::vector<std::string> UnitNameTableOf(ScreenId screen) {
  for (const auto& table : kUnitNameTables) {
    if (table.screen != screen) continue;
    std::vector<std::string> names(table.size);
    // The index is not checked, so a code at or above the row's size would write outside the
    // vector.
    for (const auto& unit : table.names) names[unit.code] = unit.name;
    return names;
  }
  return {};
}

// The cast value is used unchecked, so the step must be a declared enumerator. The view refers to
// a string literal and stays valid for the whole run.
std::string_view StepName(ScreenStep step) { return kStepNames[static_cast<int>(step)]; }

// Returns a reference into kProfiles, so callers share the row and need not copy it. The table has
// one row for each screen, and a new screen id needs its own.
const ShellProfile& ShellProfileOf(ScreenId screen) {
  return RowForScreen(kProfiles, screen);
}

}  // namespace virdal
