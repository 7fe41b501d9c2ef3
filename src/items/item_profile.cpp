#include "items/item_profile.h"

#include <algorithm>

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
constexpr OptionButtons kQyConfigButtons[] = {
    {"optTempUnit", 2}, {"Opt_Table", 1},  {"Opt_Lnr", 1},   {"Opt_Root", 1},
    {"Opt_Backup", 2},  {"Opt_Updown", 2}, {"Opt_Alarm", 3}, {"Opt_Recovery", 1},
};
constexpr std::string_view kFilterModels[] = {"QHW"};
constexpr std::string_view kIoCheckControls[] = {"cmdSet", "cmdStatusMonOFF", "IO_lblSet"};
constexpr std::string_view kModelsWithoutOutputSimulation[] = {"QR.def", "QR2.def", "QR2E.def"};
constexpr ComboSection kQyConfigCombos[] = {
    {"$I10", ComboFill::kInputTypes},
    {"$I11", ComboFill::kRangeList},
    {"$I23", ComboFill::kSectionColumn},
    {"$I11QDE", ComboFill::kSectionColumn},
};
constexpr std::string_view kFixedInputModels[] = {"QHWZ1.def", "QHY1.def", "QHWZ2.def"};
constexpr std::string_view kRootExtractionModels[] = {"QH.def", "QHC.def"};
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

constexpr ItemProfile kProfiles[] = {
    {.screen = ScreenId::QyConfig,
     .arrays = kQyConfigArrays,
     .option_buttons = kQyConfigButtons,
     .build_applies_tab_flags = true,
     .needless_locks_box = true,
     .item_state_rule = {ItemStateRule::kFilterItems, kFilterModels, 1, 23},
     .row_shown_controls = kIoCheckControls,
     .row_shown_controls_hidden_on = kModelsWithoutOutputSimulation,
     .combos = kQyConfigCombos,
     .fixed_input_models = kFixedInputModels,
     .range_combo = 1,
     .option_groups = kQyConfigGroups,
     .unit_column = UnitColumn::kTemperatureMarker,
     .output_unit_section = "$I11QDE",
     .combo_rules = ComboRules::kFirstGeneration},
};

}  // namespace

bool HasItemProfile(ScreenId screen) {
  return std::any_of(std::begin(kProfiles), std::end(kProfiles),
                     [screen](const ItemProfile& profile) { return profile.screen == screen; });
}

const ItemProfile& ItemProfileOf(ScreenId screen) { return RowForScreen(kProfiles, screen); }

}  // namespace virdal
