/*
 * Brings units, ranges and setpoint boxes on the screen in line with the values an upload has left
 * in the image. A unit travels from an item's value through its index text and the unit name table
 * to the captions of one or more labels, and an index that gives no name blanks them. For the two
 * range models the input type's range first replaces item 15 in the image, then the routines
 * handed in by the caller redraw and convert its rows. The setpoint scaling works on text already
 * in the boxes, so those must be filled before it runs.
 */
#include "transfer/after_upload_display.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "items/item_rows.h"
#include "items/item_sections.h"

namespace virdal {

namespace {

// The same group as a number for the image and as text for the definition rows; the two must be
// changed together.
constexpr int kGroup = 1;
constexpr const char* kGroupText = "01";

// Where a type item keeps the unit index of its unit label.
enum class UnitIndexIn { kWholeValue, kSecondToken };

// The unit labels that show the unit of one type item.
struct UnitLabelLine {
  int item;
  UnitIndexIn index_in;
  // Views one of the static arrays below without copying it, so the array must live as long as the
  // line does.
  std::span<const int> labels;
};

constexpr int kMicroInputLabels[] = {2, 3, 18, 19};
constexpr int kMicroOutputLabels[] = {0, 1, 4, 5};
constexpr int kMicroSecondOutputLabels[] = {6, 7, 8, 9};
constexpr UnitLabelLine kMicroUnitLabels[] = {
    {10, UnitIndexIn::kSecondToken, kMicroInputLabels},
    {11, UnitIndexIn::kSecondToken, kMicroOutputLabels},
    {41, UnitIndexIn::kSecondToken, kMicroSecondOutputLabels},
};

constexpr int kPulseFrequencyLabels[] = {11, 12};
constexpr int kPulseOutputLabels[] = {15, 16};
constexpr UnitLabelLine kPulseUnitLabels[] = {
    {3, UnitIndexIn::kWholeValue, kPulseFrequencyLabels},
    {20, UnitIndexIn::kSecondToken, kPulseOutputLabels},
};

// The device code of the micro models with a cold-junction compensation.
constexpr int kCodeItem = 0;
constexpr double kCjmCode = 1;

constexpr std::string_view kRangeModels[] = {"G8YR2.def", "G8YT2.def"};
constexpr std::string_view kRangeRows[] = {"15_Min", "15_Max"};
constexpr int kRangeItem = 15;
constexpr int kTypeItem = 10;
constexpr const char* kTypeSection = "$I10";
constexpr int kTypeNameField = 1;
constexpr const char* kTypeList = "Combo";
constexpr int kTypeListIndex = 0;
// The unit of the ranges in "$I10", in which the rows are shown before their conversion.
constexpr const char* kRangeUnit = "deg C";

constexpr std::string_view kInputCodeB = "B";
constexpr int kInputCodeItem = 40;
constexpr const char* kMaxVoltageOption = "Opt_DecrPress";
constexpr int kSixVoltsOrMore = 1;
constexpr std::string_view kSetpointItems[] = {"38", "39"};
constexpr double kInputBScale = 5;

// The unit name of an index text; "" for a text that is no number or lies outside the table.
std::string UnitNameOf(const ScreenState& screen, std::string_view index_text) {
  if (!IsNumeric(index_text)) return "";
  const auto index = RoundToInteger(LeadingNumber(index_text));
  const auto& names = screen.UnitNameTable;
  // Guards the element access below: with four names, index 3 is the last one accepted and 4 gives
  // an empty name.
  if (!index || *index < 0 || *index >= static_cast<long long>(names.size())) return "";
  return names[static_cast<std::size_t>(*index)];
}

std::string UnitIndexText(const ScreenState& screen, const UnitLabelLine& line) {
  // A value of "1 0" gives "0" as its second token; in the other form the value itself is the
  // index.
  const std::string& value = screen.Image.Value(kGroup, line.item);
  return line.index_in == UnitIndexIn::kSecondToken ? SecondToken(value) : value;
}

void SetUnitCaption(ScreenState& screen, int label, const std::string& caption) {
  // A label the form does not have is passed over, so the remaining labels of the line are still
  // set.
  if (auto* unit = ItemControl<Label>(screen, "lbl_unit", label)) unit->SetCaption(caption);
}

void ShowUnitLabels(ScreenState& screen, std::span<const UnitLabelLine> lines) {
  for (const UnitLabelLine& line : lines) {
    const std::string unit = UnitNameOf(screen, UnitIndexText(screen, line));
    for (int label : line.labels) SetUnitCaption(screen, label, unit);
  }
}

// Item 15 holds the range of the input type the type list shows, where "$I10" lists it.
void TakeTypeRange(ScreenState& screen) {
  const auto* list = ItemControl<ComboBox>(screen, kTypeList, kTypeListIndex);
  const TextTable& types = screen.Definition.Option(kTypeSection);
  // The type is matched by the name on display, not by the value of item 10, so the list must
  // already show the uploaded type.
  const int type = FindOptionRow(types, list ? list->Text() : "", kTypeNameField);
  if (type < 0) return;
  screen.Image.SetValue(kGroup, kRangeItem, TypeRangePair(types, type));
}

// The rows of the range pair that the definition has, in order.
std::vector<int> RangeRows(const ScreenState& screen) {
  // Only rows that were found are kept, so the steps using them need no test of their own and do
  // nothing when neither item is defined.
  std::vector<int> rows;
  for (std::string_view item : kRangeRows)
    if (const int row = FindItemRow(screen.Definition.Data, kGroupText, item); row >= 0) rows.push_back(row);
  return rows;
}

}  // namespace

void MicroUnitLabelsAndCjm(ScreenState& screen, const UploadRoutines& routines) {
  ShowUnitLabels(screen, kMicroUnitLabels);
  if (LeadingNumber(screen.Image.Value(kGroup, kCodeItem)) == kCjmCode) routines.FillCjmTexts();
}

void MicroItem15Steps(ScreenState& screen, const UploadRoutines& routines) {
  if (!ModelIsOneOf(screen, kRangeModels)) return;
  // The pair goes into the image before the rows are set up again, so that the routines below run
  // with the new range in place.
  TakeTypeRange(screen);
  const std::vector<int> rows = RangeRows(screen);
  for (int row : rows) routines.SetItemUnitLabel(row);
  for (int row : rows) routines.SetupItemText(row);
  const std::string unit = UnitNameOf(screen, SecondToken(screen.Image.Value(kGroup, kTypeItem)));
  // This caption replaces the one SetItemUnitLabel has just set, because the range stands in this
  // unit until the conversion below.
  for (int row : rows)
    SetUnitCaption(screen, ItemRow(screen, row).ControlIndex(DefinitionColumn::kUnitLabelIndex), kRangeUnit);
  for (int row : rows) routines.ApplyTemperatureUnit(row, unit);
}

void PulseUnitLabels(ScreenState& screen) { ShowUnitLabels(screen, kPulseUnitLabels); }

void ScaleSetpointsForInputB(ScreenState& screen) {
  const auto* six_volts = screen.form().Find<OptionButton>(kMaxVoltageOption, kSixVoltsOrMore);
  // A missing option button counts as not chosen, and the boxes then keep their text.
  if (screen.Image.Value(kGroup, kInputCodeItem) != kInputCodeB || !six_volts || !six_volts->Value()) return;
  // The product overwrites its own source, so a second run without refilled boxes would scale
  // again: 1.20 becomes 6.00, then 30.00.
  for (std::string_view item : kSetpointItems) {
    const int row = FindItemRow(screen.Definition.Data, kGroupText, item);
    if (row < 0) continue;
    if (auto* box =
            ItemControl<TextBox>(screen, "Text", ItemRow(screen, row).ControlIndex(DefinitionColumn::kTextIndex)))
      box->SetText(FormatTwoDecimals(LeadingNumber(box->Text()) * kInputBScale));
  }
}

}  // namespace virdal
