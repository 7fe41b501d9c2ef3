/*
 * Keeps the input type names of model QLB in the spelling its device uses. The ROM version picks
 * one of two name lists, and that list is written over the display names of the model's option
 * table. After an upload the version comes from the screen's image; before a download it is read
 * from the device, and the stored input type is renamed along with the table. The two lists run in
 * parallel, so a position found in one is valid in the other.
 */
#include "transfer/qlb_input_types.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/application.h"
#include "common/protocol/reply_code_dialect.h"
#include "common/protocol/reply_filters.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_screen.h"
#include "items/item_sections.h"

namespace virdal {

namespace {

constexpr std::string_view kQlbModel = "QLB.def";
// Where the device reports its ROM version, and the version of the devices that use the second
// spelling.
constexpr const char* kRomGroup = "00";
constexpr const char* kRomItem = "99";
constexpr std::string_view kSecondSpellingVersion = "SYSVER   1.00";
constexpr int kRomReadRetries = 3;
// The input type's definition row.
constexpr std::string_view kInputTypeGroupText = "01";
constexpr std::string_view kInputTypeItemText = "10";

using Names = std::array<std::string_view, 17>;

// The index of a name is also its row in the option table, so the order must match both that table
// and the second spelling. A name moved in one list alone would turn the stored type into a
// different one.
constexpr Names kFirstSpelling = {
    "Tc-1:  (PR)",   "Tc-2: K(CA)",    "Tc-3: E(CRC)", "Tc-4: J(IC)",  "Tc-5: T(CC)",   "Tc-6: B(RH)",
    "Tc-7: R",       "Tc-8: S",        "Tc-9: WRe5-26", "PS: Straight", "FX: Linearizer", "RB-1: Pt100",
    "RB-2: JPt100",  "RB-3: Pt 50",    "RB-4: Ni508.4", "Sq-1:no drop", "Sq-2:drop out",
};
constexpr Names kSecondSpelling = {
    "Tc-1: (PR)",   "Tc-2:K(CA)",    "Tc-3:E(CRC)", "Tc-4:J(IC)",  "Tc-5:T(CC)",   "Tc-6:B(RH)",
    "Tc-7:R",       "Tc-8:S",        "Tc-9:WRe5-26", "DS:straight", "Fx:linearizer", "RB-1:Pt100",
    "RB-2:JPt100",  "RB-3:Pt 50",    "RB-4:Ni508.4", "Sq-1:no drop", "Sq-2:drop out",
};

// The whole text must match, its inner blanks included. The empty reply of a failed read does not
// match and so leads to the first spelling.
bool UsesSecondSpelling(std::string_view rom_version) { return rom_version == kSecondSpellingVersion; }

const Names& SpellingOf(std::string_view rom_version) {
  return UsesSecondSpelling(rom_version) ? kSecondSpelling : kFirstSpelling;
}

// Gives -1 for an unknown name. Blanks and letter case count: "RB-1: Pt100" and "RB-1:Pt100" are
// different names here.
int PositionIn(const Names& names, std::string_view name) {
  const auto found = std::ranges::find(names, name);
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// The position of the input type among the types: found in the table first on a device that uses
// the second spelling, in the second spelling first on any other.
int InputTypePosition(const TextTable& types, bool second_spelling, std::string_view name) {
  // Example: the table still holds the first spelling and the image "RB-1: Pt100". The name is in
  // row 11 of the table and absent from the second spelling, so both orders give 11, and a device
  // with the second spelling gets "RB-1:Pt100".
  const int in_table = FindOptionRow(types, name, InputTypeField::kName);
  const int in_second = PositionIn(kSecondSpelling, name);
  if (second_spelling) return in_table >= 0 ? in_table : in_second;
  return in_second >= 0 ? in_second : in_table;
}

void Respell(TextTable& types, const Names& spelling) {
  for (int row = 0; row < static_cast<int>(spelling.size()); ++row)
    types.SetCell(row, InputTypeField::kName, std::string(spelling[row]));
}

// The pointer leads into the screen's own definition, so writing through it changes the table the
// screen works with. It is null for another model and for a definition without the section.
TextTable* QlbInputTypes(ScreenState& screen) {
  if (screen.DefFileName != kQlbModel) return nullptr;
  const auto types = screen.Definition.Options.find(kInputTypeSection);
  return types == screen.Definition.Options.end() ? nullptr : &types->second;
}

}  // namespace

void RenameQlbInputTypes(ScreenState& screen) {
  if (TextTable* types = QlbInputTypes(screen)) Respell(*types, SpellingOf(screen.Image.Value(0, 99)));
}

void ApplyRomInputTypeNames(ScreenState& screen) {
  TextTable* types = QlbInputTypes(screen);
  // Leaving here, before the dialect is created, spares other models the exchange with the device.
  if (!types) return;
  Application& app = screen.app();
  const std::string version =
      ReplyCodeDialect(app.link(), app.globals()).ReadItemRetry(kRomReadRetries, kRomGroup, kRomItem);
  const Names& spelling = SpellingOf(version);
  // The search has to come before Respell, because the stored name may be known only by the text
  // the table holds now.
  const int position = InputTypePosition(*types, UsesSecondSpelling(version),
                                         TrimBlanks(screen.Image.Value(kItemGroup, kInputTypeItem)));
  // A row found in the table can lie beyond the 17 names, so the upper bound guards the index as
  // well as the -1.
  if (position >= 0 && position < static_cast<int>(spelling.size()))
    screen.Image.SetValue(kItemGroup, kInputTypeItem, std::string(spelling[position]));
  Respell(*types, spelling);
  const int row = FindItemRow(screen.Definition.Data, kInputTypeGroupText, kInputTypeItemText);
  // Done after Respell, so that the list is filled from the new names.
  if (row >= 0) SetupItemCombo(screen, row);
}

bool IsQlbInputTypeName(const ScreenState& screen, int group, int item, std::string_view name) {
  return screen.DefFileName == kQlbModel && group == kItemGroup && item == kInputTypeItem &&
         (PositionIn(kFirstSpelling, name) >= 0 || PositionIn(kSecondSpelling, name) >= 0);
}

}  // namespace virdal
