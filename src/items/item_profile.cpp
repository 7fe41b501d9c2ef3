/*
 * Holds constant tables that say how each item screen fills, locks, labels and stores its rows.
 * Small arrays of controls, lists, option groups and choice rules come first; builder functions or
 * designated initializers join them into one profile per screen in kProfiles, and the lookups at
 * the end find a profile by its ScreenId. Profiles refer to the arrays through spans and pointers
 * and do not copy them, so an array that a profile uses has to live at namespace scope. All of it
 * is computed at compile time, so there is no changing state and no order of calls to set it up.
 */
#include "items/item_profile.h"

#include <algorithm>

#include "common/texts/captions.h"
#include "tables/user_table_tab.h"

namespace virdal {

namespace {

using V = OptionValues;
using W = ChosenWhen;
using B = ReadOnlyButton;
using C = OptionCaptions;
using K = OptionClick;

// The first series, first generation.
constexpr ItemArray kQyConfigArrays[] = {
    {"lbl_Item", 54}, {"Label", 44}, {"Text", 43}, {"Frame", 9}, {"Combo", 3}, {"lbl_unit", 40, true},
};
// The names are those that kQyConfigGroups uses, so a new button set has to be entered in both
// tables. Opt_Root is listed too, although it is no group's main set: the "$I11" group names it as
// its second one.
constexpr OptionButtons kQyConfigButtons[] = {
    {"optTempUnit", 2}, {"Opt_Table", 1},  {"Opt_Lnr", 1},   {"Opt_Root", 1},
    {"Opt_Backup", 2},  {"Opt_Updown", 2}, {"Opt_Alarm", 3}, {"Opt_Recovery", 1},
};
// Written without ".def", unlike the lists below that hold whole definition file names; the same
// model is a different text in the two kinds of list.
constexpr std::string_view kFilterModels[] = {"QHW"};
constexpr std::string_view kIoCheckControls[] = {"cmdSet", "cmdStatusMonOFF", "IO_lblSet"};
constexpr std::string_view kModelsWithoutOutputSimulation[] = {"QR.def", "QR2.def", "QR2E.def"};
// Lists are found by the section key of the row, and a key missing here leaves its box empty. The
// entries of "$I11" depend on the stored input type, so the profile also gives a range_combo; the
// screens without a kRangeList entry set that field to -1.
constexpr ComboSection kQyConfigCombos[] = {
    {"$I10", ComboFill::kInputTypes},
    {"$I11", ComboFill::kRangeList},
    {"$I23", ComboFill::kSectionColumn},
    {"$I11QDE", ComboFill::kSectionColumn},
};
// "$I11QDE" also stands in kQyConfigCombos, and that row is what gives the box its entries. A key
// added only here would leave its list empty.
constexpr OutputUnitList kQyConfigOutputUnitLists[] = {{3, 11, "$I11QDE"}};
// In the read-only mode "Y" the input-type box is otherwise locked and empty; these models still
// show and list the first type. QyConfig and QyConfig_V3 both use this list, so a name added here
// takes effect on both screens.
constexpr std::string_view kFixedInputModels[] = {"QHWZ1.def", "QHY1.def", "QHWZ2.def"};
constexpr std::string_view kRootExtractionModels[] = {"QH.def", "QHC.def"};
// An item number alone does not tell these groups apart: item 21 belongs to "$I21" (optTempUnit)
// and to "$I21QR" (Opt_Backup). This profile therefore cannot switch on option_groups_by_item as
// the compact screens do. The rows are positional, so a member inserted early in
// OptionGroupProfile would shift every value behind it.
constexpr OptionGroupProfile kQyConfigGroups[] = {
    {"$I10", "Opt_Table", V::kSectionColumn1, W::kCodeNotEmpty, B::kMatchedRow, C::kWithoutWith, 10,
     K::kLinearizerTab},
    {"$I11", "Opt_Lnr", V::kRangeListColumn1, W::kValueNotEmpty, B::kChosenOrFirst, C::kWithoutWith, 11,
     K::kLinearizerTab, false, kRootExtractionModels, "Opt_Root"},
    {"$I21", "optTempUnit", V::kSectionColumn1, W::kAlways, B::kMatchedRow, C::kDesign, 21,
     K::kTemperatureUnitOfMarkedRows, true},
    {"$I21QR", "Opt_Backup", V::kSectionColumn1, W::kCodeNotEmpty, B::kMatchedRow, C::kDesign, 21, K::kStoreOnly},
    {"$I23QR", "Opt_Updown", V::kSectionColumn1, W::kCodeNotEmpty, B::kMatchedRow, C::kDesign, 23, K::kStoreOnly},
    {"$I25QR", "Opt_Alarm", V::kSectionColumn1, W::kCodeNotEmpty, B::kMatchedRow, C::kDesign, 25, K::kStoreOnly},
    {"$I31QR", "Opt_Recovery", V::kSectionColumn1, W::kCodeNotEmpty, B::kMatchedRow, C::kDesign, 31, K::kStoreOnly},
};

// The first series, third generation.
constexpr ItemArray kQyConfigV3Arrays[] = {
    {"lbl_Item", 28},
    {"Label", 25},
    {"Text", 25},
    {"Frame", 5},
    {"Combo", 7},
    // Element 21 stands on the output tab: a caption left there would show on the next model.
    {"lbl_unit", 21, true},
};
constexpr OptionButtons kQyConfigV3Buttons[] = {{"Opt_Table", 1}};
constexpr std::string_view kAlarmModels[] = {"QDE2", "QKD2", "QEDL2", "QEKD2", "QKJ2", "QDJ2", "QWX2"};
// Several keys share one item number, such as "$I11", "$I11QDE", "$I11QED", "$I11QHK2" and
// "$I11QKJ2" for item 11; the row of the model picks its list by the key it names. "$I09QDK2"
// alone names a column here, the others keep the default one.
constexpr ComboSection kQyConfigV3Combos[] = {
    {"$I10", ComboFill::kInputTypes},
    {"$I11", ComboFill::kRangeList},
    {"$I08", ComboFill::kSectionColumn},
    {"$I09QDK2", ComboFill::kSectionColumn, 2},
    {"$I21", ComboFill::kSectionColumn},
    {"$I21QDJ2", ComboFill::kSectionColumn},
    {"$I11QDE", ComboFill::kSectionColumn},
    {"$I11QED", ComboFill::kSectionColumn},
    {"$I11QHK2", ComboFill::kSectionColumn},
    {"$I13QHK2", ComboFill::kSectionColumn},
    {"$I11QKJ2", ComboFill::kSectionColumn},
    {"$I12QKJ2", ComboFill::kSectionColumn},
    {"$I27", ComboFill::kSectionColumn},
    {"$I25", ComboFill::kSectionColumn},
};
// Each key has its row in kQyConfigV3Combos as well, without which the box would stay empty. The
// middle number agrees with the digits of the key: 13 for "$I13QHK2", 11 for the others.
constexpr OutputUnitList kQyConfigV3OutputUnitLists[] = {
    {3, 11, "$I11QDE"}, {7, 11, "$I11QED"}, {4, 11, "$I11QHK2"}, {5, 13, "$I13QHK2"}};
// The model whose 16-point option is item 11.
constexpr std::string_view kOptionInItem11Models[] = {"QWX2.def"};
// "$I11" rows show their frame without choosing a button: the screen has no group for them.
constexpr OptionGroupProfile kQyConfigV3Groups[] = {
    {.key = "$I10",
     .buttons = "Opt_Table",
     .values = V::kSectionColumn1,
     .chosen_when = W::kCodeNotEmpty,
     .read_only_button = B::kMatchedRow,
     .captions = C::kWithoutWith,
     .item = 10,
     .click = K::kLinearizerTabFlag,
     .other_item_models = kOptionInItem11Models,
     .other_item = 11},
};

// The monitoring frame's buttons and boxes, and the adjustment buttons of the input tab.
constexpr ControlRef kMonitorButtons[] = {{"cmdSet"}, {"cmdStatusMonOFF"}};
// Contains every control that one of the model rules below shows. The defaults hide them all,
// which removes what the model before had shown; a control that a new rule shows has to be added
// here too, or it would stay visible on the next model.
constexpr ControlRef kModelOnlyControls[] = {
    {"lbl_Item", 20}, {"Text", 18}, {"Text", 15},    {"lbl_unit", 14}, {"cmdSet2"},
    {"cmdSet3"},      {"Text", 21}, {"Command_I12"}, {"Command_I13"},
};
constexpr ControlCaption kOutputCaption[] = {{"cmdSet", "OUTPUT"}};
constexpr ControlCaption kCountCaption[] = {{"cmdSet", "COUNT SET"}};
// Here cmdSet keeps "OUTPUT" and cmdSet3 is the count button, whereas kCountCaption gives "COUNT
// SET" to cmdSet itself.
constexpr ControlCaption kThirdCountCaptions[] = {{"cmdSet", "OUTPUT"}, {"cmdSet3", "COUNT SET"}};
constexpr ControlRef kStatusOff[] = {{"cmdStatusMonOFF"}};
constexpr std::string_view kAdjustingModels[] = {"QWX2.def"};
constexpr ControlRef kAdjustButtons[] = {{"Command_I12"}, {"Command_I13"}};
constexpr std::string_view kTwoCounterModels[] = {"QDZ3.def"};
constexpr ControlRef kSecondCounter[] = {{"lbl_Item", 20}, {"Text", 18}, {"Text", 15}, {"lbl_unit", 14}, {"cmdSet2"}};
constexpr std::string_view kOutputMonitorModels[] = {"QEKD2.def", "QEDL2.def"};
// All three controls are also part of kSecondCounter, so moving or renaming one of them concerns
// both kinds of model.
constexpr ControlRef kOutputMonitor[] = {{"lbl_Item", 20}, {"Text", 15}, {"lbl_unit", 14}};
constexpr std::string_view kCounterModels[] = {"QDK2.def"};
constexpr std::string_view kThirdCounterModels[] = {"QKJ2.def", "QDJ2.def"};
constexpr ControlRef kThirdCounter[] = {{"cmdSet3"}, {"Text", 21}};
// A rule builds on the defaults, so those have to be applied first; in the other order
// kModelOnlyControls would hide what the rule has just shown. For "QDZ3.def" the defaults show
// cmdSet and cmdStatusMonOFF, then the rule hides cmdStatusMonOFF, shows the second counter and
// changes the caption of cmdSet from "OUTPUT" to "COUNT SET". No model stands in two rules, so the
// order of the rules does not matter.
constexpr ModelControlRule kQyConfigV3ModelRules[] = {
    {.models = kAdjustingModels, .shown = kAdjustButtons},
    {.models = kTwoCounterModels, .shown = kSecondCounter, .hidden = kStatusOff, .captions = kCountCaption},
    {.models = kOutputMonitorModels, .shown = kOutputMonitor},
    {.models = kCounterModels, .hidden = kStatusOff, .captions = kCountCaption},
    {.models = kThirdCounterModels, .shown = kThirdCounter, .captions = kThirdCountCaptions},
};

// The first series, second generation: frequency and pulse inputs.
constexpr ItemArray kQyConfigV2Arrays[] = {
    {"lbl_Item", 25}, {"Label", 22}, {"Text", 21}, {"Frame", 2}, {"Combo", 3}, {"lbl_unit", 19, true}, {"cbo_unit", 4},
};
constexpr OptionButtons kQyConfigV2Buttons[] = {{"optAlarm", 1}};
// The read-only mode of the row decides the entries: "N" offers the rows of the section, "Y" locks
// the box empty, and another mode leaves it editable and empty.
constexpr ComboSection kQyConfigV2Combos[] = {
    {"$I23", ComboFill::kSectionColumnByMode},
    {"$I27", ComboFill::kSectionColumnByMode},
    {"$I28", ComboFill::kSectionColumnByMode},
    {"$I29", ComboFill::kSectionColumnByMode},
};
constexpr OptionGroupProfile kQyConfigV2Groups[] = {
    {"$I26", "optAlarm", V::kSectionColumn1, W::kCodeNotEmpty, B::kMatchedRow, C::kLowerUpper, 26, K::kStoreOnly},
};

// The universal input: its one definition file never changes the set of rows, so nothing is reset;
// the input and output types lock the scales that they fix.
constexpr int kUniversalOfferColumn = 7;
// An input type is offered when column 7 of its row holds "Y". A type marked "N" can still come
// from a device or a file; the box then shows it and is locked, which is what
// ComboState::kByRowAndShownName in the profile adds to the lock of the row.
constexpr ComboSection kUnivConfigCombos[] = {
    {"$I10", ComboFill::kOfferedNames, 1, kUniversalOfferColumn},
    {"$I11", ComboFill::kOfferedNames},
};
constexpr std::string_view kInputScaleItems[] = {"14", "15"};
constexpr std::string_view kOutputScaleItems[] = {"12", "13"};
constexpr std::string_view kFreeScaleTypes[] = {"mV-Z:", "mV-0:"};
// Each row ties two scale items to the item that holds their type: 14 and 15 follow the input type
// in item 10, 12 and 13 follow the output type in item 11. Both rows share kFreeScaleTypes, so a
// type added there is an exception for input and output alike.
constexpr TypeLock kUnivConfigTypeLocks[] = {
    {kInputScaleItems, 10, "mV-", kFreeScaleTypes},
    {kOutputScaleItems, 11, "", kFreeScaleTypes},
};
// Button sets that come in pairs are separate groups with separate items (38 and 39, 84 and 85),
// so each half stores its own choice. In every row the item repeats the number in the key.
constexpr OptionGroupProfile kUnivConfigGroups[] = {
    {"$I21", "optTempUnit", V::kSectionColumn1, W::kValueNotEmpty, B::kNone, C::kSectionColumn2, 21,
     K::kTemperatureUnitOfInputItems},
    {"$I23", "Opt_Lnr", V::kSectionColumn1, W::kValueNotEmpty, B::kNone, C::kSectionColumn2InCaptionFont, 23,
     K::kLinearizerTab},
    {"$I24", "optBurn", V::kSectionColumn1, W::kValueNotEmpty, B::kChosenOnly, C::kSectionColumn2InCaptionFont, 24,
     K::kStoreOnly},
    {"$I25", "optRelay_1", V::kSectionColumn1, W::kValueNotEmpty, B::kNone, C::kSectionColumn2InCaptionFont, 25,
     K::kStoreOnly},
    {"$I28", "optRelay_2", V::kSectionColumn1, W::kValueNotEmpty, B::kNone, C::kSectionColumn2InCaptionFont, 28,
     K::kStoreOnly},
    {"$I31", "optDirect", V::kSectionColumn1, W::kValueNotEmpty, B::kNone, C::kSectionColumn2InCaptionFont, 31,
     K::kStoreOnly},
    {"$I38", "optSetpointUnit_1", V::kSectionColumn1, W::kValueNotEmpty, B::kNone, C::kSectionColumn2InCaptionFont,
     38, K::kSetpointUnit},
    {"$I39", "optSetpointUnit_2", V::kSectionColumn1, W::kValueNotEmpty, B::kNone, C::kSectionColumn2InCaptionFont,
     39, K::kSetpointUnit},
    {"$I84", "optExcitation_1", V::kSectionColumn1, W::kValueNotEmpty, B::kNone, C::kSectionColumn2InCaptionFont,
     84, K::kStoreOnly},
    {"$I85", "optExcitation_2", V::kSectionColumn1, W::kValueNotEmpty, B::kNone, C::kSectionColumn2InCaptionFont,
     85, K::kStoreOnly},
};

// The compact screens: the first generation and the universal input. Their option groups are found
// by item; a temperature type's unit is the chosen temperature unit.
constexpr ItemArray kG2QyConfigArrays[] = {
    {"lbl_Item", 22}, {"Label", 16}, {"Text", 17}, {"Frame", 5}, {"Combo", 1}, {"lbl_unit", 15, true},
};
constexpr OptionButtons kG2QyConfigButtons[] = {{"Opt_FiltSW", 1}, {"optTempUnit", 2}, {"Opt_Lnr", 1}, {"optBurn", 2}};
// One column further right than kUniversalOfferColumn, so type sections of the universal input and
// of the compact screens cannot be exchanged without moving the offer marks.
constexpr int kCompactOfferColumn = 8;
constexpr ComboSection kG2QyConfigCombos[] = {
    {"$I10", ComboFill::kOfferedNames, 1, kCompactOfferColumn},
    {"$I11", ComboFill::kOfferedNames},
};
// The temperature-unit group of the compact and micro screens, by what its click converts.
constexpr OptionGroupProfile TemperatureUnitGroup(OptionClick click, bool labels_temperature_units) {
  // The parameters are all that differs between the callers: the compact screens convert the scale
  // items and label temperature units, the micro screen converts its temperature rows and passes
  // false. A change to another field reaches all three screens.
  return {.key = "$I21",
          .buttons = "optTempUnit",
          .values = V::kSectionColumn1,
          .chosen_when = W::kValueNotEmpty,
          .read_only_button = B::kNone,
          .captions = C::kSectionColumn2,
          .item = 21,
          .click = click,
          .labels_temperature_units = labels_temperature_units,
          .matches_code = true};
}
// Both compact screens copy this group into their tables, so a change here reaches both of them.
constexpr OptionGroupProfile kCompactTemperatureUnit = TemperatureUnitGroup(K::kTemperatureUnitOfScaleItems, true);
// Shared by the two compact screens only. kMicroGroups spells out a row with the same values,
// which has to be changed separately.
constexpr OptionGroupProfile kCompactBurnout{
    "$I24", "optBurn", V::kSectionColumn1, W::kValueNotEmpty, B::kChosenOnly, C::kSectionColumn2InCaptionFont, 24,
    K::kStoreOnly};
// Items 16, 21, 23 and 24 are all different and have to stay so: this screen finds its groups by
// item, and with a repeated item one of the two groups could not be told from the other.
constexpr OptionGroupProfile kG2QyConfigGroups[] = {
    {"$I16", "Opt_FiltSW", V::kSectionColumn1, W::kCodeNotEmpty, B::kMatchedOnly, C::kOffOn, 16, K::kStoreOnly},
    kCompactTemperatureUnit,
    {"$I23", "Opt_Lnr", V::kSectionColumn1, W::kValueNotEmpty, B::kNone, C::kWithoutWith, 23,
     K::kLinearizationOption},
    kCompactBurnout,
};
// Each row gives the item of a type, its section and the first item of the scale that takes the
// type's default: a choice in item 10 concerns item 14, a choice in item 11 concerns item 12.
constexpr TypeDefaults kG2QyConfigTypeDefaults[] = {{10, "$I10", 14}, {11, "$I11", 12}};
// The output scale is fixed on these models.
constexpr std::string_view kFixedOutputScaleModels[] = {"G8Y?2.def", "G8Y?.def"};

constexpr ItemArray kUniversalCompactArrays[] = {
    {"lbl_Item", 30}, {"Label", 24}, {"Text", 20}, {"Frame", 7}, {"Combo", 6}, {"lbl_unit", 17, true},
};
constexpr OptionButtons kUniversalCompactButtons[] = {
    {"optTempUnit", 2}, {"Opt_Cjc", 1}, {"optBurn", 2}, {"Opt_Lnr", 1}};
// The input-type list offers the types of the stored input kind.
constexpr ComboSection kG2UnivConfigCombos[] = {
    {"$I10", ComboFill::kOfferedNamesOfInputKind},
    {"$I10DC", ComboFill::kOfferedNames, 1, kCompactOfferColumn},
    {"$I10TC", ComboFill::kOfferedNames, 1, kCompactOfferColumn},
    {"$I10RTD", ComboFill::kOfferedNames, 1, kCompactOfferColumn},
    {"$I10PM", ComboFill::kOfferedNames, 1, kCompactOfferColumn},
    {"$I00", ComboFill::kOfferedNames},
    {"$I11", ComboFill::kOfferedNames},
    {"$I41", ComboFill::kOfferedNames},
    {"$I82", ComboFill::kOfferedNames},
    {"$I83", ComboFill::kOfferedNames},
    {"$I84", ComboFill::kOfferedNames},
};
// Item numbers do not carry over between the compact screens: item 23 is Opt_Cjc here but Opt_Lnr
// in kG2QyConfigGroups, and the linearization is item 25 here. Within this table the items are
// distinct, as the lookup by item needs.
constexpr OptionGroupProfile kG2UnivConfigGroups[] = {
    kCompactTemperatureUnit,
    {"$I23", "Opt_Cjc", V::kSectionColumn1, W::kValueNotEmpty, B::kNone, C::kWithoutWith, 23, K::kStoreOnly},
    kCompactBurnout,
    {"$I25", "Opt_Lnr", V::kSectionColumn1, W::kValueNotEmpty, B::kNone, C::kWithoutWith, 25,
     K::kLinearizationOption},
};
// Item 10 has no single section on this screen. Its types are spread over the "$I10DC", "$I10TC",
// "$I10RTD" and "$I10PM" sections, and the stored input kind tells which one applies.
constexpr TypeDefaults kG2UnivConfigTypeDefaults[] = {{10, "", 14}, {11, "$I11", 12}, {41, "$I41", 42}};

// The micro screen shares the universal input's arrays and buttons.

constexpr ItemArray kLaterCompactArrays[] = {
    {"lbl_Item", 22}, {"Label", 18}, {"Text", 17}, {"Frame", 4}, {"Combo", 3}, {"lbl_unit", 14, true},
};
// The third generation's input page shows value box 18 at design, which no model's row names: the
// clearing takes it too, or it would stand there untitled, taking text that nothing sends.
constexpr ItemArray kG2QyConfigV3Arrays[] = {
    {"lbl_Item", 22}, {"Label", 18}, {"Text", 18}, {"Frame", 4}, {"Combo", 3}, {"lbl_unit", 14, true},
};
// Used by the second, fourth and fifth generations. The third has its own table because it also
// has filter and supply-voltage buttons.
constexpr OptionButtons kLinearizationButtons[] = {{"Opt_Lnr", 1}};
// The supply-voltage group keeps its choice across models.
constexpr OptionButtons kG2QyConfigV3Buttons[] = {
    {"Opt_FilterLSW", 1}, {"Opt_FilterSSW", 1}, {"Opt_Lnr", 1}, {"Opt_DecrPress", 1, true}};

// The later compact generations (second to fifth): one builder, their differences below.
constexpr int kLaterCompactLinearizerTab = 3;
// Evaluated at compile time, so one build shows one language. A list that shows this column
// ("$I02", "$I07", "$I29") needs the same constant as the search column of its rule, since the
// rule finds the row by the text in the box.
constexpr int kShownNameColumn = PickLanguage(3, 2);

// The second generation keeps a list choice as its row's number.
constexpr ComboSection kG2QyConfigV2Combos[] = {
    {.key = "$I20", .fill = ComboFill::kSectionColumn, .text = ComboText::kRowOfFirstPartNumber},
    {.key = "$I05", .fill = ComboFill::kSectionColumn, .text = ComboText::kRowOfNumber},
    {.key = "$I13", .fill = ComboFill::kSectionColumn, .text = ComboText::kRowOfNumber},
    {.key = "$I32", .fill = ComboFill::kSectionColumn, .text = ComboText::kRowOfNumber},
    {.key = "$I33", .fill = ComboFill::kSectionColumn, .text = ComboText::kRowOfNumber},
    {.key = "$I02", .fill = ComboFill::kSectionColumn, .column = kShownNameColumn, .text = ComboText::kRowOfNumber},
};
// With stored_column 0 the choice is kept as column 0 of its row, the device code, in line with
// the kCode writes of this generation's list rules.
constexpr OptionGroupProfile kG2QyConfigV2Groups[] = {
    {.key = "$I61",
     .buttons = "Opt_Lnr",
     .values = V::kSectionColumn1,
     .chosen_when = W::kCodeNotEmpty,
     .read_only_button = B::kMatchedRow,
     .captions = C::kWithoutWith,
     .item = 61,
     .click = K::kLinearizerTab,
     .stored_column = 0},
};
// Item 20 is saved as its row and unit caption, so its first part names the output.
constexpr UnitPlaceholder kG2QyConfigV2Units[] = {
    {.marker = "$in", .section = "$I05", .item = 5, .match_column = 0, .unit_column = 5},
    {.marker = "$ou", .section = "$I20", .item = 20, .match_column = 0, .unit_column = 5, .first_part = true},
};

// The third generation keeps a list choice as its text, a frequency with its unit.
constexpr ComboSection kG2QyConfigV3Combos[] = {
    {.key = "$I35", .fill = ComboFill::kSectionColumn},
    {.key = "$I41", .fill = ComboFill::kSectionColumn},
    {.key = "$I23", .fill = ComboFill::kSectionColumn},
    {.key = "$I40", .fill = ComboFill::kSectionColumn},
};
// Items 42, 36, 37 and 10 are distinct, which the lookup by item relies on. The frame of the
// "$I10" group is also subject to kSupplyFrameByInputCode, so its visibility can change with the
// choice in item 40.
constexpr OptionGroupProfile kG2QyConfigV3Groups[] = {
    {.key = "$I42",
     .buttons = "Opt_Lnr",
     .values = V::kSectionColumn1,
     .chosen_when = W::kCodeNotEmpty,
     .read_only_button = B::kMatchedRow,
     .captions = C::kWithoutWith,
     .item = 42,
     .click = K::kLinearizerTab},
    {.key = "$I36",
     .buttons = "Opt_FilterLSW",
     .values = V::kSectionColumn1,
     .chosen_when = W::kCodeNotEmpty,
     .read_only_button = B::kMatchedRow,
     .captions = C::kOffOn,
     .item = 36,
     .click = K::kStoreOnly},
    {.key = "$I37",
     .buttons = "Opt_FilterSSW",
     .values = V::kSectionColumn1,
     .chosen_when = W::kCodeNotEmpty,
     .read_only_button = B::kMatchedRow,
     .captions = C::kOffOn,
     .item = 37,
     .click = K::kStoreOnly},
    {.key = "$I10",
     .buttons = "Opt_DecrPress",
     .values = V::kSectionColumn1,
     .chosen_when = W::kCodeNotEmpty,
     .read_only_button = B::kMatchedRow,
     .captions = C::kSupplyVoltage,
     .item = 10,
     .click = K::kStoreOnly},
};
// The match column follows the form in which the item is stored. Item 35 is kept as its text, so
// its row is looked for in column 1; kG2QyConfigV2Units uses column 0 because that generation
// keeps the code. With the wrong column the row would be missed, and with it the unit in column 5.
constexpr UnitPlaceholder kG2QyConfigV3Units[] = {
    {.marker = "$ou", .section = "$I35", .item = 35, .match_column = 1, .unit_column = 5},
};
// While an UPLOAD runs, item 40 holds a device code. It is looked up in column 0 of "$I40" and
// replaced by the text in column 1 before the box shows it, since the list itself offers texts.
constexpr DeviceCodeList kInputCodeList{.item = 40, .section = "$I40", .code_column = 0, .text_column = 1};
// The rule of item 40 in kG2QyConfigV3Rules names this step as its follow-up, so a new input
// choice decides the frame of item 10 again.
constexpr FrameByValue kSupplyFrameByInputCode{.frame_item = 10, .decider_item = 40, .value = "B"};
// The same two items that a choice in item 35 writes (kOutputSettings35) and redraws
// (kOutputSettingKeys). A further output setting has to be added to all three arrays.
constexpr int kOutputSettingItems[] = {43, 44};
constexpr UnitlessBoxes kOutputSettingBoxes{.when_item = 35, .items = kOutputSettingItems};

// The fourth and fifth generations keep a list choice as the device code of its row.
constexpr ComboSection kG2QyConfigV4Combos[] = {
    {.key = "$I21", .fill = ComboFill::kSectionColumn, .column = 2, .text = ComboText::kRowOfCode},
    {.key = "$I11", .fill = ComboFill::kSectionColumn, .column = 2, .text = ComboText::kRowOfCode},
    {.key = "$I08", .fill = ComboFill::kSectionColumn, .column = 2, .text = ComboText::kRowOfCode},
    {.key = "$I07", .fill = ComboFill::kSectionColumn, .column = kShownNameColumn, .text = ComboText::kRowOfCode},
    {.key = "$I24", .fill = ComboFill::kSectionColumn, .column = 2, .text = ComboText::kRowOfCode},
    {.key = "$I29", .fill = ComboFill::kSectionColumn, .column = kShownNameColumn, .text = ComboText::kRowOfCode},
};
// The fifth generation's input type (list 3, "$I07") narrows its input ranges and sensitivities.
constexpr int kInputTypeNameColumns[] = {2, 3};
// Types are given as row numbers of "$I07", counted from 0. Only type 1 narrows the input ranges,
// to rows 0 to 3 of "$I11"; with another type every range is offered.
constexpr int kFourRangeTypes[] = {1};
constexpr int kFirstFourRows[] = {0, 1, 2, 3};
// Types 0, 1 and 3 leave one sensitivity, row 4 of "$I08". With type 1 shown, the lists offer
// ranges 0 to 3 and sensitivity 4; with type 2 shown, neither list is narrowed.
constexpr int kFixedSensitivityTypes[] = {0, 1, 3};
constexpr int kFixedSensitivityRow[] = {4};
// The narrowing reads the text that list 3 shows at that moment, so the type has to stand in its
// box before the dependent list is filled. Both name columns are given, 2 and 3, so the type is
// recognised by either of the names between which kShownNameColumn picks.
constexpr TypeNarrowedList kInputRangesByType{
    3, "$I07", kInputTypeNameColumns, kFourRangeTypes, kFirstFourRows};
constexpr TypeNarrowedList kSensitivitiesByType{
    3, "$I07", kInputTypeNameColumns, kFixedSensitivityTypes, kFixedSensitivityRow};
// Differs from the fourth generation in two ways: "$I11" and "$I08" are narrowed by the chosen
// type, and there is no "$I29". by_type keeps an address, so the narrowing it points to has to be
// a namespace constant.
constexpr ComboSection kG2QyConfigV5Combos[] = {
    {.key = "$I21", .fill = ComboFill::kSectionColumn, .column = 2, .text = ComboText::kRowOfCode},
    {.key = "$I11",
     .fill = ComboFill::kRowsOfChosenType,
     .column = 2,
     .text = ComboText::kRowOfCode,
     .by_type = &kInputRangesByType},
    {.key = "$I08",
     .fill = ComboFill::kRowsOfChosenType,
     .column = 2,
     .text = ComboText::kRowOfCode,
     .by_type = &kSensitivitiesByType},
    {.key = "$I07", .fill = ComboFill::kSectionColumn, .column = kShownNameColumn, .text = ComboText::kRowOfCode},
    {.key = "$I24", .fill = ComboFill::kSectionColumn, .column = 2, .text = ComboText::kRowOfCode},
};
// Item 10 is the linearization here, but the supply voltage in kG2QyConfigV3Groups, so these rows
// cannot be moved between the generations.
constexpr OptionGroupProfile kG2QyConfigV4V5Groups[] = {
    {.key = "$I10",
     .buttons = "Opt_Lnr",
     .values = V::kSectionColumn1,
     .chosen_when = W::kCodeNotEmpty,
     .read_only_button = B::kMatchedRow,
     .captions = C::kWithoutWith,
     .item = 10,
     .click = K::kLinearizerTab},
};
// Items 11 and 21 are stored as column 1 of their rows (see kRange11 and kOutput21), so column 1
// is also where the row is found again. The unit that replaces the marker comes from column 6 of
// that row.
constexpr UnitPlaceholder kG2QyConfigV4V5Units[] = {
    {.marker = "$in", .section = "$I11", .item = 11, .match_column = 1, .unit_column = 6},
    {.marker = "$ou", .section = "$I21", .item = 21, .match_column = 1, .unit_column = 6},
};

// The rules of the later compact generations' list choices.
constexpr int kCode = 0;
// In the second generation column 0 is stored and this column is searched. The fourth and fifth
// generations use the same constant for the column they store, which holds the device code there,
// and search in kShown or kShownNameColumn.
constexpr int kName = 1;
// One choice writes two items: item 5 takes column 0, and item 9 takes columns 3 and 2 in that
// order. A row with 4 in column 3 and 20 in column 2 gives item 9 the first part 4 and the second
// part 20. The micro screen's ranges take column 2 first, so the order cannot be copied from
// there.
constexpr ItemWrite kStoreCode05[] = {{5, kCode}, {9, 3, 2}};
constexpr ItemWrite kStoreCode20[] = {{20, kCode}, {26, 3, 2}};
constexpr ItemWrite kStoreCode13[] = {{13, kCode}};
constexpr ItemWrite kStoreCode32[] = {{32, kCode}};
constexpr ItemWrite kStoreCode33[] = {{33, kCode}};
constexpr ItemWrite kStoreCode02[] = {{2, kCode}};
// Item 9 has two parts and each part has its own row, so a choice that writes the item has to
// label and redraw both.
constexpr std::string_view kInputScaleKeys[] = {"09_0", "09_100"};
constexpr std::string_view kOutputScaleKeys[] = {"26_0", "26_100"};
// A rule looks for the chosen text in its search column and writes from the row it finds, so that
// column has to be the one the list shows. Each rule also writes its own item, for example item 13
// in kStoreCode13. That write is what stores the choice, because LaterCompact switches
// combo_stores_text off.
constexpr ComboLookupRule kG2QyConfigV2Rules[] = {
    {5, "$I05", kName, kStoreCode05, kInputScaleKeys, kInputScaleKeys},
    {20, "$I20", kName, kStoreCode20, kOutputScaleKeys, kOutputScaleKeys},
    {13, "$I13", kName, kStoreCode13},
    {32, "$I32", kName, kStoreCode32},
    {33, "$I33", kName, kStoreCode33},
    {2, "$I02", kShownNameColumn, kStoreCode02},
};

// Item 35 itself is not among the writes, since this generation stores the text of the list before
// the rule runs. A chosen row with 1 in column 2 and 5 in column 3 sets item 43 to 1 and item 44
// to 5.
constexpr ItemWrite kOutputSettings35[] = {{43, 2}, {44, 3}};
constexpr std::string_view kOutputSettingKeys[] = {"43", "44"};
// The rule of item 40 looks nothing up and writes nothing; it is there for its follow-up, which
// settles the supply-voltage frame. "$I41" and "$I23" have no rule, so for them the stored text is
// the whole effect of a choice.
constexpr ComboLookupRule kG2QyConfigV3Rules[] = {
    {35, "$I35", kName, kOutputSettings35, kOutputSettingKeys, kOutputSettingKeys},
    {.item = 40, .section = "", .search_column = 0, .writes = {}, .follow_up = ComboFollowUp::kFrameByValue},
};

// The fourth and fifth generations look a choice up by its shown column and store the code.
constexpr int kShown = 2;
// Besides the code for item 11, a choice puts columns 3 and 4 of its row into items 14 and 15. It
// replaces what was entered there, so the rules redraw both rows.
constexpr ItemWrite kRange11[] = {{11, kName}, {14, 3}, {15, 4}};
constexpr ItemWrite kOutput21[] = {{21, kName}, {22, 3}, {23, 4}};
constexpr ItemWrite kStoreName08[] = {{8, kName}};
constexpr ItemWrite kStoreName07[] = {{7, kName}};
constexpr ItemWrite kStoreName24[] = {{24, kName}};
constexpr ItemWrite kStoreName29[] = {{29, kName}};
// Labels and values are refreshed separately: a range choice in the fourth generation labels rows
// 13, 14 and 15 anew but redraws only 14 and 15, the two whose values it writes. The fifth
// generation uses kRangeKeys for both steps.
constexpr std::string_view kRangeLabelKeys[] = {"13", "14", "15"};
constexpr std::string_view kRangeKeys[] = {"14", "15"};
constexpr std::string_view kOutputKeys[] = {"22", "23"};
constexpr ComboLookupRule kG2QyConfigV4Rules[] = {
    {11, "$I11", kShown, kRange11, kRangeLabelKeys, kRangeKeys},
    {21, "$I21", kShown, kOutput21, kOutputKeys, kOutputKeys},
    {8, "$I08", kShown, kStoreName08},
    {7, "$I07", kShownNameColumn, kStoreName07},
    {24, "$I24", kShown, kStoreName24},
    {29, "$I29", kShownNameColumn, kStoreName29},
};
// Only "$I07" has a follow-up, because the range and sensitivity lists depend on the input type.
// The two empty braces in its row mean that no row is labelled or redrawn; they are needed to
// reach the follow-up, which comes after them.
constexpr ComboLookupRule kG2QyConfigV5Rules[] = {
    {11, "$I11", kShown, kRange11, kRangeKeys, kRangeKeys},
    {21, "$I21", kShown, kOutput21, kOutputKeys, kOutputKeys},
    {8, "$I08", kShown, kStoreName08},
    {7, "$I07", kShownNameColumn, kStoreName07, {}, {}, ComboFollowUp::kFifthInputType},
    {24, "$I24", kShown, kStoreName24},
};

// The micro screen: ranges as two-part items, types stored as row numbers, the table tab by model.
constexpr int kMicroOfferColumn = 8;
// The input and output types are stored as row numbers that a further part may follow, so only the
// first part names the row: a stored "2 1" stands for row 2. Column 8 decides which input types
// are offered.
constexpr ComboSection kMicroCombos[] = {
    {.key = "$I10",
     .fill = ComboFill::kOfferedNames,
     .offer_column = kMicroOfferColumn,
     .text = ComboText::kRowOfFirstPartNumber},
    {.key = "$I11", .fill = ComboFill::kOfferedNames, .text = ComboText::kRowOfFirstPartNumber},
    {.key = "$I41", .fill = ComboFill::kOfferedNames, .text = ComboText::kRowOfFirstPartNumber},
    {.key = "$I82", .fill = ComboFill::kOfferedNames},
    {.key = "$I83", .fill = ComboFill::kOfferedNames},
    {.key = "$I84", .fill = ComboFill::kOfferedNames},
};
constexpr OptionGroupProfile kMicroGroups[] = {
    TemperatureUnitGroup(K::kTemperatureUnitOfTemperatureRows, false),
    {"$I23", "Opt_Cjc", V::kSectionColumn1, W::kValueNotEmpty, B::kNone, C::kWithoutWith, 23, K::kStoreOnly},
    {"$I24", "optBurn", V::kSectionColumn1, W::kValueNotEmpty, B::kChosenOnly, C::kSectionColumn2InCaptionFont, 24,
     K::kStoreOnly},
    // The linearization stores the device code of its row.
    {.key = "$I25",
     .buttons = "Opt_Lnr",
     .values = V::kSectionColumn1,
     .chosen_when = W::kValueNotEmpty,
     .read_only_button = B::kNone,
     .captions = C::kWithoutWith,
     .item = 25,
     .click = K::kTableTabByLinearization,
     .stored_column = 0},
};
constexpr std::string_view kMicroLinearizerModels[] = {"G8YV2.def", "G8YM2.def"};
constexpr std::string_view kMicroThermocoupleModels[] = {"G8YT2.def"};
constexpr std::string_view kMicroRtdModels[] = {"G8YR2.def"};
// The table tab follows the Opt_Lnr buttons on the models of the first row and the input type on
// the others, where select_table is the function for that kind of table. The first way is reached
// by the click of "$I25", the second by the follow-up of the item 10 rule. No model stands in two
// rows.
constexpr ModelTableTab kMicroTableTabs[] = {
    {.models = kMicroLinearizerModels, .linearization_buttons = "Opt_Lnr"},
    {.models = kMicroThermocoupleModels, .type_name = kUserTcInputType, .select_table = SelectTcTableTab},
    {.models = kMicroRtdModels, .type_name = kUserRtdInputType, .select_table = SelectRtdTableTab},
};
// A type choice gives both ranges of the type its default range, "low high".
constexpr int kDefaultLow = 2;
constexpr int kDefaultHigh = 3;
// If the row of the chosen type holds 0 in column 2 and 100 in column 3, items 14 and 15 both
// become "0 100", whatever they held before.
constexpr ItemWrite kInputRanges[] = {{14, kDefaultLow, kDefaultHigh}, {15, kDefaultLow, kDefaultHigh}};
constexpr ItemWrite kOutputRanges[] = {{12, kDefaultLow, kDefaultHigh}, {13, kDefaultLow, kDefaultHigh}};
constexpr ItemWrite kSecondOutputRanges[] = {{42, kDefaultLow, kDefaultHigh}, {43, kDefaultLow, kDefaultHigh}};
// The two parts of an item are two rows on the screen, so these four keys cover the two items of
// kInputRanges. An item added there needs its rows here, or they would go on showing the old
// numbers.
constexpr std::string_view kInputRangeRows[] = {"14_0", "14_100", "15_Min", "15_Max"};
constexpr std::string_view kOutputRangeRows[] = {"12_0", "12_100", "13_Min", "13_Max"};
constexpr std::string_view kSecondOutputRangeRows[] = {"42_0", "42_100", "43_Min", "43_Max"};
// All three rules search column 1, the column from which the offered names come. Only the input
// type also resets the temperature unit and settles the table tab; an output type changes nothing
// but its two ranges.
constexpr ComboLookupRule kMicroRules[] = {
    {.item = 10,
     .section = "$I10",
     .search_column = 1,
     .writes = kInputRanges,
     .relabelled = kInputRangeRows,
     .redrawn = kInputRangeRows,
     .follow_up = ComboFollowUp::kTableTabOfType,
     .resets_temperature_unit = true},
    {11, "$I11", 1, kOutputRanges, kOutputRangeRows, kOutputRangeRows},
    {41, "$I41", 1, kSecondOutputRanges, kSecondOutputRangeRows, kSecondOutputRangeRows},
};
// The models of kMicroThermocoupleModels and kMicroRtdModels taken together; a new temperature
// model has to be entered here as well as in its own list.
constexpr std::string_view kMicroTemperatureModels[] = {"G8YT2.def", "G8YR2.def"};
constexpr std::string_view kMicroTemperatureKeys[] = {"14_0", "14_100", "15_Min", "15_Max", "04", "07"};
// These two keys are also in kMicroTemperatureKeys; a further monitor row has to be entered in
// both arrays.
constexpr std::string_view kMicroMonitorKeys[] = {"04", "07"};

constexpr ItemProfile ClearingOnly(ScreenId screen, std::span<const ItemArray> arrays,
                                   std::span<const OptionButtons> buttons) {
  // The starting point of the builders below: no lists, no groups, no rules and no row building.
  // With this alone a screen counts for HasItemClearing but not for HasItemProfile, so a builder
  // for a screen with rows has to set builds_rows itself, as each one below does.
  return {.screen = screen,
          .arrays = arrays,
          .option_buttons = buttons,
          .build_applies_tab_flags = true,
          .needless_locks_box = false,
          .item_state_rule = {},
          .row_shown_controls = {},
          .row_shown_controls_hidden_on = {},
          .combos = {},
          .combo_state = ComboState::kByList,
          .fixed_input_models = {},
          .range_combo = -1,
          .type_locks = {},
          .option_groups = {},
          .unit_column = UnitColumn::kLiteral,
          .output_unit_section = "",
          .output_unit_lists = {},
          .combo_rules = ComboRules::kNone,
          .builds_rows = false};
}

constexpr ItemProfile LaterCompact(ScreenId screen, std::span<const OptionButtons> buttons,
                                   std::span<const ComboSection> combos, std::span<const OptionGroupProfile> groups,
                                   std::span<const UnitPlaceholder> units, std::span<const ComboLookupRule> rules) {
  ItemProfile profile = ClearingOnly(screen, kLaterCompactArrays, buttons);
  profile.combos = combos;
  profile.option_groups = groups;
  profile.combo_rules = ComboRules::kLookupRules;
  profile.value_text = ValueText::kTwoPartItems;
  profile.builds_rows = true;
  // Takes effect after the tab flags of the model, so tab 3 starts switched off even where a flag
  // would have it on.
  profile.tab_off_after_flags = kLaterCompactLinearizerTab;
  // Possible because no group table passed to this function repeats an item number.
  profile.option_groups_by_item = true;
  profile.unit_placeholders = units;
  profile.combo_lookup_rules = rules;
  // The chosen text is not stored as such; the rule of the list writes the code in its place. A
  // list added to such a screen therefore needs a rule that writes its own item, or the choice is
  // lost.
  profile.combo_stores_text = false;
  return profile;
}

constexpr ItemProfile G2QyConfigV3() {
  ItemProfile profile = LaterCompact(ScreenId::g2QyConfig_V3, kG2QyConfigV3Buttons, kG2QyConfigV3Combos,
                                     kG2QyConfigV3Groups, kG2QyConfigV3Units, kG2QyConfigV3Rules);
  profile.arrays = kG2QyConfigV3Arrays;
  // The third generation stores every list's text before its rule.
  profile.combo_stores_text = true;
  profile.unit_column = UnitColumn::kWithUnitList;
  // Replaces kTwoPartItems from LaterCompact, so the assignment has to stay after that call. The
  // same holds for the arrays, combo_stores_text and the unit column.
  profile.value_text = ValueText::kNumberWithUnitOrPlaceholder;
  // The profile keeps only the address, here and in the next two fields, so the constants behind
  // them must not become locals of this function.
  profile.device_code_list = &kInputCodeList;
  profile.frame_by_value = &kSupplyFrameByInputCode;
  profile.unitless_boxes = &kOutputSettingBoxes;
  return profile;
}

constexpr ItemProfile G2QyConfigV5() {
  ItemProfile profile = LaterCompact(ScreenId::g2QyConfig_V5, kLinearizationButtons, kG2QyConfigV5Combos,
                                     kG2QyConfigV4V5Groups, kG2QyConfigV4V5Units, kG2QyConfigV5Rules);
  profile.fixed_unit_caption = {.label = 7, .caption = "%"};
  return profile;
}

constexpr ItemProfile CompactScreen(ScreenId screen, std::span<const ItemArray> arrays,
                                    std::span<const OptionButtons> buttons, std::span<const ComboSection> combos,
                                    std::span<const OptionGroupProfile> groups) {
  ItemProfile profile = ClearingOnly(screen, arrays, buttons);
  profile.combos = combos;
  // The box is locked on a read-only row and also while it shows a type whose offer column holds
  // "N". Such a type cannot be chosen from the list but may come from a device or a file.
  profile.combo_state = ComboState::kByRowAndShownName;
  profile.option_groups = groups;
  profile.unit_column = UnitColumn::kCompactMarkers;
  profile.value_text = ValueText::kNumericWithFineSpan;
  profile.edit_restores_colors = true;
  profile.builds_rows = true;
  profile.option_groups_by_item = true;
  profile.output_scale_locked_models = kFixedOutputScaleModels;
  profile.combo_rules = ComboRules::kCompact;
  return profile;
}

constexpr ItemProfile G2QyConfigProfile() {
  ItemProfile profile =
      CompactScreen(ScreenId::g2QyConfig, kG2QyConfigArrays, kG2QyConfigButtons, kG2QyConfigCombos, kG2QyConfigGroups);
  profile.table_tab_rule = TableTabRule::kOffButtonDisables;
  // The input resistance, which only a current input uses.
  profile.unit_freed_box = {"22", "mA", "100.00"};
  profile.type_defaults = kG2QyConfigTypeDefaults;
  return profile;
}

constexpr ItemProfile G2UnivConfigProfile() {
  ItemProfile profile = CompactScreen(ScreenId::g2UnivConfig, kUniversalCompactArrays, kUniversalCompactButtons,
                                      kG2UnivConfigCombos, kG2UnivConfigGroups);
  profile.table_tab_rule = TableTabRule::kOptionThenUserTable;
  // Goes with kOfferedNamesOfInputKind in kG2UnivConfigCombos: "$I10" takes its entries from the
  // section of the stored kind, so a new input kind needs a section row there.
  profile.input_types_by_kind = true;
  profile.type_defaults = kG2UnivConfigTypeDefaults;
  // The Modbus slave address, typed as hexadecimal digits.
  profile.text_kept_item = 81;
  profile.fills_rtd_range_list = true;
  return profile;
}

constexpr ItemProfile Micro() {
  // Starts from ClearingOnly and not from CompactScreen, although it shares arrays and buttons
  // with a compact screen. A setting changed in CompactScreen has to be repeated here if the micro
  // screen is to follow.
  ItemProfile profile = ClearingOnly(ScreenId::g8QyConfig, kUniversalCompactArrays, kUniversalCompactButtons);
  profile.combos = kMicroCombos;
  // Only the row locks a box on this screen. Column 8 still decides which types are offered, but a
  // shown type marked "N" does not lock its box as it does on the compact screens.
  profile.combo_state = ComboState::kByRow;
  profile.option_groups = kMicroGroups;
  profile.unit_column = UnitColumn::kTypeMarkers;
  profile.combo_rules = ComboRules::kLookupRules;
  profile.combo_lookup_rules = kMicroRules;
  profile.value_text = ValueText::kRangePairs;
  profile.edit_restores_colors = true;
  // Item 15 is the exception to the line above: editing it leaves its colors as they are.
  profile.edit_keeps_colors_item = 15;
  profile.builds_rows = true;
  profile.table_tab_rule = TableTabRule::kByModel;
  profile.model_table_tabs = kMicroTableTabs;
  profile.temperature_rows = {.models = kMicroTemperatureModels, .keys = kMicroTemperatureKeys, .monitors = kMicroMonitorKeys};
  profile.output_scale_locked_models = kFixedOutputScaleModels;
  // The Modbus slave address keeps its text as typed.
  profile.text_kept_item = 81;
  return profile;
}

// One row per screen, since a lookup by ScreenId can return only one. The designated rows have to
// name their fields in the order of the struct, and a field left out takes the default given
// there; for the last four rows that includes builds_rows.
constexpr ItemProfile kProfiles[] = {
    G2QyConfigProfile(),
    G2UnivConfigProfile(),
    Micro(),
    LaterCompact(ScreenId::g2QyConfig_V2, kLinearizationButtons, kG2QyConfigV2Combos, kG2QyConfigV2Groups,
                 kG2QyConfigV2Units, kG2QyConfigV2Rules),
    G2QyConfigV3(),
    LaterCompact(ScreenId::g2QyConfig_V4, kLinearizationButtons, kG2QyConfigV4Combos, kG2QyConfigV4V5Groups,
                 kG2QyConfigV4V5Units, kG2QyConfigV4Rules),
    G2QyConfigV5(),
    {.screen = ScreenId::QyConfig,
     .arrays = kQyConfigArrays,
     .option_buttons = kQyConfigButtons,
     .build_applies_tab_flags = true,
     .needless_locks_box = true,
     .item_state_rule = {ItemStateRule::kFilterItems, kFilterModels, 1, 23},
     .row_shown_controls = kIoCheckControls,
     .row_shown_controls_hidden_on = kModelsWithoutOutputSimulation,
     .combos = kQyConfigCombos,
     .combo_state = ComboState::kByList,
     .fixed_input_models = kFixedInputModels,
     .range_combo = 1,
     .type_locks = {},
     .option_groups = kQyConfigGroups,
     .unit_column = UnitColumn::kTemperatureMarker,
     .output_unit_section = "$I11QDE",
     .output_unit_lists = kQyConfigOutputUnitLists,
     .combo_rules = ComboRules::kFirstGeneration,
     .edit_restores_colors = false},
    {.screen = ScreenId::QyConfig_V3,
     .arrays = kQyConfigV3Arrays,
     .option_buttons = kQyConfigV3Buttons,
     .build_applies_tab_flags = true,
     .needless_locks_box = true,
     .item_state_rule = {ItemStateRule::kAlarmItems, kAlarmModels, 1, 21},
     .row_shown_controls = {},
     .row_shown_controls_hidden_on = {},
     .combos = kQyConfigV3Combos,
     .combo_state = ComboState::kByList,
     .fixed_input_models = kFixedInputModels,
     .range_combo = 1,
     .type_locks = {},
     .option_groups = kQyConfigV3Groups,
     .unit_column = UnitColumn::kLiteral,
     .output_unit_section = "",
     .output_unit_lists = kQyConfigV3OutputUnitLists,
     .combo_rules = ComboRules::kNone,
     .model_controls = {.defaults = {.shown = kMonitorButtons,
                                     .hidden = kModelOnlyControls,
                                     .captions = kOutputCaption},
                        .rules = kQyConfigV3ModelRules},
     .edit_restores_colors = false},
    {.screen = ScreenId::QyConfig_V2,
     .arrays = kQyConfigV2Arrays,
     .option_buttons = kQyConfigV2Buttons,
     .build_applies_tab_flags = true,
     .needless_locks_box = false,
     .item_state_rule = {},
     .row_shown_controls = {},
     .row_shown_controls_hidden_on = {},
     .combos = kQyConfigV2Combos,
     .combo_state = ComboState::kByList,
     .fixed_input_models = {},
     .range_combo = -1,
     .type_locks = {},
     .option_groups = kQyConfigV2Groups,
     .unit_column = UnitColumn::kWithUnitList,
     .output_unit_section = "",
     .output_unit_lists = {},
     .combo_rules = ComboRules::kNone,
     .model_controls = {},
     .value_text = ValueText::kNumberWithUnit,
     .typed_letters_upper_case = true,
     .edit_restores_colors = false},
    {.screen = ScreenId::UnivConfig,
     .arrays = {},
     .option_buttons = {},
     .build_applies_tab_flags = false,
     .needless_locks_box = false,
     .item_state_rule = {},
     .row_shown_controls = {},
     .row_shown_controls_hidden_on = {},
     .combos = kUnivConfigCombos,
     .combo_state = ComboState::kByRowAndShownName,
     .fixed_input_models = {},
     .range_combo = -1,
     .type_locks = kUnivConfigTypeLocks,
     .option_groups = kUnivConfigGroups,
     .unit_column = UnitColumn::kUniversalMarkers,
     .output_unit_section = "",
     .output_unit_lists = {},
     .combo_rules = ComboRules::kUniversalInput,
     .model_controls = {},
     .edit_restores_colors = true},
};

}  // namespace

// True only if the screen has a profile and that profile builds rows. A screen that is merely
// cleared gives false, as does a screen without a profile.
bool HasItemProfile(ScreenId screen) {
  return std::any_of(std::begin(kProfiles), std::end(kProfiles), [screen](const ItemProfile& profile) {
    return profile.screen == screen && profile.builds_rows;
  });
}

// The wider question of the two: a profile is enough, whether or not it builds rows, so the result
// is true wherever HasItemProfile is true.
bool HasItemClearing(ScreenId screen) {
  return std::any_of(std::begin(kProfiles), std::end(kProfiles),
                     [screen](const ItemProfile& profile) { return profile.screen == screen; });
}

// Does not look at builds_rows, so code that builds rows has to ask HasItemProfile first. The
// result is a constant reference, and callers cannot adapt a profile to a model through it;
// differences between models belong in the model lists of the tables.
const ItemProfile& ItemProfileOf(ScreenId screen) { return RowForScreen(kProfiles, screen); }

}  // namespace virdal
