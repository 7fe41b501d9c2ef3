#include "items/option_groups.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "common/texts/captions.h"
#include "files/definition_lookups.h"
#include "items/compact_units.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_units.h"

namespace virdal {

namespace {

constexpr int kValueField = 1;
constexpr int kCodeField = 0;
constexpr int kCaptionField = 2;

// The group a row shows: by its section key, or on the screens that find groups by item, the group
// of its item (group 1 only).
const OptionGroupProfile* GroupOf(const ScreenState& screen, const ItemRow& row) {
  const ItemProfile& profile = ItemProfileOf(screen);
  const std::string& key = row.Field(DefinitionColumn::kOptionKey);
  const ItemAddress address = row.Address();
  const auto shown_by_row = [&](const OptionGroupProfile& group) {
    if (!profile.option_groups_by_item) return group.key == key;
    return address.group == kItemGroup && group.item == address.item;
  };
  const auto& groups = profile.option_groups;
  const auto found = std::find_if(groups.begin(), groups.end(), shown_by_row);
  return found == groups.end() ? nullptr : &*found;
}

// The stored value's place in the group: the button it names (the button count when none), whether
// a non-empty value named it, and whether that button is chosen.
struct OptionMatch {
  int button;
  bool matched;
  bool chosen;
};

OptionMatch MatchInRangeList(const ScreenState& screen, const std::string& value) {
  for (int line = 0; line < kRangeEntries; ++line)
    if (RangeEntry(screen, kValueField, line) == value) return {line, !value.empty(), !value.empty()};
  return {kRangeEntries, false, false};
}

// The row of the section that holds the value; a group that matches codes takes the row of the code
// when no row holds the value, and the image gets that row's value text.
int RowOfValue(ScreenState& screen, const OptionGroupProfile& group, const std::string& value) {
  const TextTable& section = screen.Definition.Option(group.key);
  const int row = FirstRowHolding(section, value, kValueField);
  if (!group.matches_code || row != section.end_row()) return row;
  const int coded = FindOptionRowOfValueOrCode(section, value);
  if (coded < 0) return row;
  screen.Image.SetValue(kItemGroup, group.item, section.Cell(coded, group.stored_column));
  return coded;
}

OptionMatch MatchInSection(ScreenState& screen, const OptionGroupProfile& group, const std::string& value) {
  const TextTable& section = screen.Definition.Option(group.key);
  const int row = RowOfValue(screen, group, value);
  const int button = row - section.first_row();
  if (row == section.end_row()) return {button, false, false};
  const bool counts = group.chosen_when == ChosenWhen::kAlways ||
                      (group.chosen_when == ChosenWhen::kCodeNotEmpty && !section.Cell(row, kCodeField).empty()) ||
                      (group.chosen_when == ChosenWhen::kValueNotEmpty && !value.empty());
  return {button, !value.empty(), counts};
}

std::string_view ChoosingGroup(const ScreenState& screen, const OptionGroupProfile& group) {
  return ModelIsOneOf(screen, group.other_group_models) ? group.other_group : group.buttons;
}

// Captions of buttons 0 and 1 by kind.
std::array<std::string, 2> ButtonCaptions(OptionCaptions kind) {
  switch (kind) {
    case OptionCaptions::kLowerUpper: return {TextLowerLimit(), TextUpperLimit()};
    case OptionCaptions::kOffOn: return {"OFF", "ON"};
    case OptionCaptions::kSupplyVoltage: return {"< 6V", ">= 6V"};
    default: break;
  }
  return {TextWithout(), TextWith()};
}

// Button k of the group reads column 2 of row k of its section.
void SetSectionCaptions(ScreenState& screen, const OptionGroupProfile& group, bool caption_font) {
  const TextTable& section = screen.Definition.Option(group.key);
  const std::string buttons(group.buttons);
  for (int index : screen.form().Indices(buttons))
    if (auto* button = ItemControl<OptionButton>(screen, buttons, index)) {
      if (caption_font) button->SetFontName(kCaptionFontName);
      button->SetCaption(section.Cell(section.first_row() + index, kCaptionField));
    }
}

// Captions come first: a click that the choice raises may read them.
void ShowGroupCaptions(ScreenState& screen, const OptionGroupProfile& group) {
  switch (group.captions) {
    case OptionCaptions::kDesign: break;
    case OptionCaptions::kWithoutWith:
    case OptionCaptions::kLowerUpper:
    case OptionCaptions::kOffOn:
    case OptionCaptions::kSupplyVoltage: SetOptionCaptions(screen, group.buttons, group.captions); break;
    case OptionCaptions::kSectionColumn2: SetSectionCaptions(screen, group, false); break;
    case OptionCaptions::kSectionColumn2InCaptionFont: SetSectionCaptions(screen, group, true); break;
  }
}

// The build labels the temperature rows with the chosen unit itself: the click it raises does not
// while an UPLOAD runs, and the labels must name the unit of the values just shown.
void ShowChosenTemperatureUnit(ScreenState& screen, const OptionGroupProfile& group, int button) {
  if (group.click == OptionClick::kTemperatureUnitOfScaleItems)
    ApplyScaleTemperatureUnit(screen, TemperatureUnitCaption(screen, button));
  else
    ShowTempUnitOptions(screen, button);
}

// The button a read-only row leaves enabled; none when the row's buttons stay as they are.
std::optional<int> ReadOnlyKeptButton(const OptionGroupProfile& group, const OptionMatch& match) {
  switch (group.read_only_button) {
    case ReadOnlyButton::kMatchedRow: return match.button;
    case ReadOnlyButton::kChosenOrFirst: return match.chosen ? match.button : 0;
    case ReadOnlyButton::kChosenOnly: return match.chosen ? std::optional<int>(match.button) : std::nullopt;
    case ReadOnlyButton::kMatchedOnly: return match.matched ? std::optional<int>(match.button) : std::nullopt;
    case ReadOnlyButton::kNone: break;
  }
  return std::nullopt;
}

void ShowOptionGroup(ScreenState& screen, int number, const OptionGroupProfile& group) {
  const ItemRow row(screen, number);
  ShowGroupCaptions(screen, group);
  const OptionMatch match = group.values == OptionValues::kRangeListColumn1
                                ? MatchInRangeList(screen, row.Value())
                                : MatchInSection(screen, group, row.Value());
  if (match.chosen) {
    if (auto* button = ItemControl<OptionButton>(screen, ChoosingGroup(screen, group), match.button))
      button->SetValue(true);
    if (group.labels_temperature_units) ShowChosenTemperatureUnit(screen, group, match.button);
  }
  if (const std::optional<int> kept = ReadOnlyKeptButton(group, match))
    SelectOptionByValue(screen, number, group.buttons, *kept);
}

}  // namespace

void SetupOptionGroup(ScreenState& screen, int row) {
  if (const OptionGroupProfile* group = GroupOf(screen, ItemRow(screen, row))) ShowOptionGroup(screen, row, *group);
}

void SelectOptionByValue(ScreenState& screen, int number, std::string_view buttons, int chosen) {
  const ItemRow row(screen, number);
  if (!row.ReadOnly()) return;
  const int last = row.Number(DefinitionColumn::kLastOptionButton);
  for (int index : screen.form().Indices(std::string(buttons)))
    if (index <= last)
      if (auto* button = ItemControl<OptionButton>(screen, buttons, index)) button->SetEnabled(index == chosen);
}

void SetOptionCaptions(ScreenState& screen, std::string_view buttons, OptionCaptions kind) {
  const auto captions = ButtonCaptions(kind);
  // The catalogue's Japanese captions need the caption font; the design's font shows the others.
  const bool caption_font = kind == OptionCaptions::kWithoutWith || kind == OptionCaptions::kLowerUpper;
  for (int index = 0; index < 2; ++index)
    if (auto* button = ItemControl<OptionButton>(screen, buttons, index)) {
      if (caption_font) button->SetFontName(kCaptionFontName);
      button->SetCaption(captions[index]);
    }
}

}  // namespace virdal
