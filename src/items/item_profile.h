#pragma once

#include <span>
#include <string_view>

#include "common/screen_id.h"

namespace virdal {

class ScreenState;

// What the item screen does differently on each screen that has one. The engine (item_screen.h)
// runs the same chain on every screen; a screen's rows, arrays, lists, option groups and unit
// labels are read from its row here. Definition columns are read through the screen's definition
// layout (ColumnIndex), row counts and tab flags through its definition profile.

// A control array of the item lines and the highest index the screen's reset visits.
struct ItemArray {
  std::string_view name;
  int last;
  // Unit labels lose their caption before they are hidden.
  bool clears_caption = false;
};

// An option-button array and its highest button index.
struct OptionButtons {
  std::string_view name;
  int last;
  // The reset enables the buttons again but leaves the chosen one chosen.
  bool keeps_choice = false;
};

// How a list box is filled from the section its row names (definition column 11).
enum class ComboFill {
  // The input types of "$I10": the row's read-only mode decides the list and the lock.
  kInputTypes,
  // The range list that the stored input type names in the "$I11" title and body.
  kRangeList,
  // One column of every row of the section, empty entries included.
  kSectionColumn,
  // The same, only when the row's read-only mode is "N"; "Y" locks the box empty, any other mode
  // leaves it editable and empty.
  kSectionColumnByMode,
  // The non-empty names (column 1) of the rows the offer column marks "Y" (of every row where
  // there is no offer column).
  kOfferedNames,
  // One column of the rows that the chosen type allows (TypeNarrowedList).
  kRowsOfChosenType,
  // The same from the input-type section that the stored input kind names (input_kinds.h); empty
  // while the kind names none.
  kOfferedNamesOfInputKind,
};

// What a list box shows of its row's stored value.
enum class ComboText {
  // The stored value itself.
  kAsStored,
  // The shown column of the section's row that the stored value's number names (in the section's
  // own row numbering); of its first part's number; or of the row whose column 1 holds the stored
  // device code. A value naming no row shows "".
  kRowOfNumber,
  kRowOfFirstPartNumber,
  kRowOfCode,
};

// A list whose entries depend on the type chosen in another list box: when that box shows the name
// (in either language's column) of one of `narrowing_types` of the type section, only
// `narrowed_rows` of the list's section are offered; otherwise every row.
struct TypeNarrowedList {
  int type_combo;
  std::string_view type_section;
  std::span<const int> type_name_columns;
  std::span<const int> narrowing_types;
  std::span<const int> narrowed_rows;
};

struct ComboSection {
  std::string_view key;
  ComboFill fill;
  // The column of kSectionColumn and kRowsOfChosenType, and the column a ComboText row shows.
  int column = 1;
  // kOfferedNames: "Y" offers a row; "N" locks the box while it shows that row's name
  // (ComboState::kByRowAndShownName). -1: none.
  int offer_column = -1;
  ComboText text = ComboText::kAsStored;
  // kRowsOfChosenType.
  const TypeNarrowedList* by_type = nullptr;
};

// How a list box's lock is set when its row is built.
enum class ComboState {
  // By the fill of its list (the input-type modes).
  kByList,
  // After the fill: free, locked on a read-only row, or locked by the offer column of the row its
  // text names.
  kByRowAndShownName,
  // After the fill: free, or locked on a read-only row.
  kByRow,
};

// Where an option group's button values stand: column 1 of its own section, or field 1 of the
// "$I11" body lines.
enum class OptionValues { kSectionColumn1, kRangeListColumn1 };

// When the row whose value equals the stored one chooses its button.
enum class ChosenWhen {
  kAlways,
  // Its device code (column 0) is not empty.
  kCodeNotEmpty,
  // Its value is not empty.
  kValueNotEmpty,
};

// The button a read-only row leaves enabled: the matched row (the row count when none matched), the
// chosen button and button 0 when none was chosen, or the chosen button and none of the group's
// buttons changed when none was chosen. kNone: a read-only row leaves the buttons as they are.
// kMatchedOnly: the row the stored value names, also when it does not choose its button; the
// buttons stay as they are when no row names it.
enum class ReadOnlyButton { kMatchedRow, kChosenOrFirst, kChosenOnly, kMatchedOnly, kNone };

// The captions a group's buttons get when its row is built, before a button is chosen.
enum class OptionCaptions {
  kDesign,
  // Buttons 0 and 1 read "without" and "with".
  kWithoutWith,
  // Buttons 0 and 1 read "lower limit" and "upper limit".
  kLowerUpper,
  // Button k reads column 2 of row k of the section; with or without the caption font.
  kSectionColumn2,
  kSectionColumn2InCaptionFont,
  // Buttons 0 and 1 read "OFF" and "ON"; the supply voltage's "< 6V" and ">= 6V". The font stays.
  kOffOn,
  kSupplyVoltage,
};

// What a click on a button of the group does besides storing the button's value text.
enum class OptionClick {
  kStoreOnly,
  // The screen's linearizer tab (linearizer_profile.h) is enabled exactly when button 0 ("without")
  // is not chosen.
  kLinearizerTab,
  // The temperature unit of the rows marked "Item21" changes: they are relabelled and their values
  // converted, written as whole numbers.
  kTemperatureUnitOfMarkedRows,
  // As kLinearizerTab, and the tab's flag follows ("True" or "False"); then the linearizer tab is
  // set up again for the model (its grid filled, or the tab disabled).
  kLinearizerTabFlag,
  // The temperature unit of the universal input's scale, monitor and alarm items changes: they are
  // converted to one decimal where the input is a temperature, and relabelled.
  kTemperatureUnitOfInputItems,
  // The unit of an alarm's setpoint and hysteresis: percent of the input span (button 0) or the
  // input's engineering unit (button 1); the alarm's values are converted.
  kSetpointUnit,
  // The linearization option (linearization_option.h): its item, and the linearizer tab follows.
  kLinearizationOption,
  // The temperature unit of the compact screens' scale and monitor items (compact_units.h).
  kTemperatureUnitOfScaleItems,
  // The table tab follows the linearization choice on the models whose table tab holds the
  // linearizer (table_tab.h).
  kTableTabByLinearization,
  // The temperature unit of the screen's temperature rows (TemperatureRows) changes, on the models
  // that convert: they are relabelled and their values converted to one decimal.
  kTemperatureUnitOfTemperatureRows,
};

// An option group and the section key of the rows that show it.
struct OptionGroupProfile {
  std::string_view key;
  // The buttons the read-only rule and the captions act on, and that show the choice.
  std::string_view buttons;
  OptionValues values;
  ChosenWhen chosen_when;
  ReadOnlyButton read_only_button;
  OptionCaptions captions;
  // The item of group 1 into which a click stores the button's value text, and what else it does
  // (the other group below only stores).
  int item;
  OptionClick click;
  // The build gives the chosen button's caption to the rows that show the temperature unit (the
  // rows marked "Item21", or the compact screens' scale and monitor items).
  bool labels_temperature_units = false;
  // On these models (definition names) the choice is shown in another group.
  std::span<const std::string_view> other_group_models = {};
  std::string_view other_group = {};
  // On these models a click stores into another item.
  std::span<const std::string_view> other_item_models = {};
  int other_item = 0;
  // The section column a click stores (the choice is matched on column 1).
  int stored_column = 1;
  // A stored value that no row holds in column 1 is matched on the device code (column 0), as a
  // saved file may hold it, and the build stores the row's column 1 in its place.
  bool matches_code = false;
};

// A rule of the screen's model rules that locks or frees a block of items by one item's value. A
// choice of that item runs it; the build runs it for every editable value box of the models it
// names.
enum class ItemStateRule {
  kNone,
  kFilterItems,
  // The alarm block (items 22 to 24, or 22 to 23 on "QWX2.def") by the alarm item.
  kAlarmItems,
};

struct ItemStateRuleUse {
  ItemStateRule rule = ItemStateRule::kNone;
  // Definition names beginning with one of these.
  std::span<const std::string_view> model_prefixes = {};
  // The item whose value decides.
  int group = 0;
  int item = 0;
};

// A list box whose choice of an output (`item` of group 1) shows the unit of that output table on
// the rows the table marks.
struct OutputUnitList {
  int combo;
  int item;
  std::string_view section;
};

// What a list box choice does besides storing the chosen text, refreshing the units it steers and
// running the item-state rule of its item.
enum class ComboRules {
  kNone,
  // The first generation's model rules of the input type and the output range.
  kFirstGeneration,
  // The universal input's: the input and output types set their scales, units, locks and the
  // linearizer controls (universal_input_rules.h).
  kUniversalInput,
  // The later compact generations': a table of lookup rules (ComboLookupRule).
  kLookupRules,
  // The compact screens': the type lists write their types' default scales (TypeDefaults), the
  // input type first goes back to deg C; on the screens whose input types go by the input kind the
  // kind switches its items and the input type chooses the table (compact_rules.h).
  kCompact,
};

// A value a lookup rule writes into group 1 item `item`: column `column` of the row found, trimmed,
// followed, where `second_column` is set, by one blank and that column, trimmed.
struct ItemWrite {
  int item;
  int column;
  int second_column = -1;
};

// What a lookup rule does after its writes and refreshes.
enum class ComboFollowUp {
  kNone,
  // The screen's frame shown by another item's value (FrameByValue) decided again.
  kFrameByValue,
  // The fifth generation's input type: its dependent boxes, labels and items emptied, then its
  // rules run (fifth_input_type.h).
  kFifthInputType,
  // The table tab by the chosen input type (table_tab.h).
  kTableTabOfType,
};

// The rule of a list box's choice of group 1 item `item`: the row of `section` whose
// `search_column` equals the chosen text gives the writes (no section: nothing is looked up);
// then the unit labels of the `relabelled` keys are shown again, then the boxes of the `redrawn`
// keys. A text in no row stops the rule before anything is written.
struct ComboLookupRule {
  int item;
  std::string_view section;
  int search_column;
  std::span<const ItemWrite> writes;
  std::span<const std::string_view> relabelled = {};
  std::span<const std::string_view> redrawn = {};
  ComboFollowUp follow_up = ComboFollowUp::kNone;
  // The temperature unit returns to "deg C" first, before the lookup (temperature_unit_events.h).
  bool resets_temperature_unit = false;
};

// A type list whose choice writes the type's default scale: columns 2 and 3 of the row that the
// chosen name has in `section` ("" for the section of the stored input kind) go to `low_item` and
// the item after it (group 1).
struct TypeDefaults {
  int item;
  std::string_view section;
  int low_item;
};

// How the unit label of a row gets its text from the unit column (14 in layout A).
enum class UnitColumn {
  kLiteral,
  // "$in" stands for the caption of the chosen temperature-unit button.
  kTemperatureMarker,
  // Only a row with a unit shows its label, with the unit as written, and its unit list box
  // (`cbo_unit`, item_units.h).
  kWithUnitList,
  // "$in" the unit of the input type, "$ou" of the output type, "$inA1" and "$inA2" of alarm 1's
  // and alarm 2's setpoints (universal_input_units.h).
  kUniversalMarkers,
  // "$in" the unit of the input type (or the chosen temperature unit), "$ou" of the output type,
  // read from the compact screens' sections (compact_units.h); any other text as written.
  kCompactMarkers,
  // "$in" the unit of the stored input type, "$ou" "V" or the unit of the stored second output type
  // (type_units.h).
  kTypeMarkers,
};

// How a value box's text and the row's stored value relate.
enum class ValueText {
  // The box shows the stored value; an edit stores the box's text.
  kAsStored,
  // The stored value carries the row's unit (frequency_items.h): the box shows its number, the unit
  // label and unit list box the unit; an edit stores the number joined with the unit again.
  kNumberWithUnit,
  // The same, but a row whose unit is a placeholder ("$in", "$ou") shows and stores the number alone.
  kNumberWithUnitOrPlaceholder,
  // Items shown in two boxes, defaults of the trim and threshold items, numbers-only rows
  // (two_part_values.h); an edit stores the box's number without a typed unit, and nothing for a
  // box of a two-part item.
  kTwoPartItems,
  // The micro screen's range items (range_pairs.h): each end has a row of its own, showing that end
  // with three decimals; an edit of an end stores nothing (the two boxes are joined when the value
  // is checked or saved). A row with a unit stores the number its box begins with.
  kRangePairs,
  // A row marked "VAL" shows the digits, signs and points of its value; the fine span adjustment
  // shows its value around 100 (compact_values.h).
  kNumericWithFineSpan,
};

// How the tab of the linearizer table follows the model once the tab flags are applied.
enum class TableTabRule {
  kFlagsOnly,
  // Disabled also while the linearization option's "without" button is chosen.
  kOffButtonDisables,
  // Its flag is never read: the option alone decides (enabled also while no button is chosen), then
  // a user table chosen as the input type enables it with that table's caption.
  kOptionThenUserTable,
  // Its flag is never read: the model's ModelTableTab rule decides (table_tab.h).
  kByModel,
};

// A value box that the stored input type frees: editable exactly when the type's unit is `unit`,
// locked for any other type; as the read-only column says when the stored type is in no row. A
// choice of an input type resets its value, where its row is shown.
struct UnitFreedBox {
  std::string_view item = {};
  std::string_view unit = {};
  std::string_view reset_value = {};
};

// A value box that the stored type of another item locks: the boxes of `items` are locked when the
// type (group 1, `type_item`) begins with `locked_prefix` ("" for every type) and is none of
// `free_types`. Applied after the read-only rule, so a read-only box stays locked either way.
struct TypeLock {
  std::span<const std::string_view> items;
  int type_item;
  std::string_view locked_prefix;
  std::span<const std::string_view> free_types;
};

// A control that the build sets after its rows: element `index` of a control array, or a single
// control (kSingleControl).
inline constexpr int kSingleControl = -1;
struct ControlRef {
  std::string_view name;
  int index = kSingleControl;
};

struct ControlCaption {
  std::string_view name;
  std::string_view caption;
};

// Visibility and captions of controls outside the item lines (monitoring buttons, adjustment
// buttons) set for the models a rule names (definition names, exact).
struct ModelControlRule {
  std::span<const std::string_view> models = {};
  std::span<const ControlRef> shown = {};
  std::span<const ControlRef> hidden = {};
  std::span<const ControlCaption> captions = {};
};

// What the build applies after its rows: the defaults, then the first rule naming the model. Both
// empty on the screens without such controls.
struct ModelControls {
  ModelControlRule defaults = {};
  std::span<const ModelControlRule> rules = {};
};

// A placeholder of the unit column that stands for the unit of a chosen type: column `unit_column`
// of the row of `section` whose column `match_column` equals the stored value of group 1 item
// `item` (its first part where `first_part`); "" when the value is empty or names no row.
struct UnitPlaceholder {
  std::string_view marker;
  std::string_view section;
  int item;
  int match_column;
  int unit_column;
  bool first_part = false;
};

// A unit label that shows the same caption whatever its row's unit column says.
struct FixedUnitCaption {
  int label = -1;
  std::string_view caption = {};
};

// A list box of an item whose device gives a code where the screen stores the list text: while an
// UPLOAD runs, the build turns a stored code (column `code_column` of `section`) into the text of
// its row (`text_column`); a code in no row stays as it is.
struct DeviceCodeList {
  int item;
  std::string_view section;
  int code_column;
  int text_column;
};

// The frame of one item's row, shown exactly while another item holds `value` (group 1 both);
// every built frame row decides it again.
struct FrameByValue {
  int frame_item;
  int decider_item;
  std::string_view value;
};

// After the rows: while group 1 item `when_item` holds a value, the boxes of `items` show their
// stored values without the unit tail, in order, stopping at the first item without a box.
struct UnitlessBoxes {
  int when_item;
  std::span<const int> items;
};

// What decides the screen's table tab on the models a rule names (definition names, exact): the
// linearization choice (the tab is enabled while its "without" button is not chosen), or the name the
// input-type list shows, which also selects the table the tab holds.
struct ModelTableTab {
  std::span<const std::string_view> models;
  // By linearization: the option group whose button 0 means "without".
  std::string_view linearization_buttons = {};
  // By input type: the type name that enables the tab, and what switches the tab to its table.
  std::string_view type_name = {};
  void (*select_table)(ScreenState&) = nullptr;
};

// The rows (group "01", by key) that a temperature-unit click relabels and converts, in order, on
// the models that convert; the monitor values among them get the read-only colours again after a
// conversion.
struct TemperatureRows {
  std::span<const std::string_view> models = {};
  std::span<const std::string_view> keys = {};
  std::span<const std::string_view> monitors = {};
};

struct ItemProfile {
  ScreenId screen;
  // Hidden at a reset, array by array in this order.
  std::span<const ItemArray> arrays;
  // Not chosen (and enabled again) at a reset.
  std::span<const OptionButtons> option_buttons;
  // The build first sets the tabs from the model's tab flags (and the table tab by its rules).
  bool build_applies_tab_flags;
  // A stored "NEEDLESS" shows as an empty, locked box.
  bool needless_locks_box;
  ItemStateRuleUse item_state_rule;
  // Controls shown by every built row, and the models on which they are hidden instead.
  std::span<const std::string_view> row_shown_controls;
  std::span<const std::string_view> row_shown_controls_hidden_on;
  // The list boxes by section key, and how their lock is set.
  std::span<const ComboSection> combos;
  ComboState combo_state;
  // The models whose input-type list shows only the first type, locked.
  std::span<const std::string_view> fixed_input_models;
  // The output-range list box that the "V"/"mV" unit follows; -1 for none.
  int range_combo;
  // The value boxes that stored types lock.
  std::span<const TypeLock> type_locks;
  std::span<const OptionGroupProfile> option_groups;
  UnitColumn unit_column;
  // Every built row sets the unit labels of this output table's rows from the stored output
  // ("" for none).
  std::string_view output_unit_section;
  // The lists whose choice shows an output table's unit; a choice of the output (item 11) on any
  // other list shows "V" or "mV" by the range list instead.
  std::span<const OutputUnitList> output_unit_lists;
  ComboRules combo_rules;
  ModelControls model_controls = {};
  ValueText value_text = ValueText::kAsStored;
  // Letters typed into a value box become capitals.
  bool typed_letters_upper_case = false;
  // Every edit of a value box first gives it the normal colours again (a box CHECK inverted shows
  // at once that it was changed).
  bool edit_restores_colors = false;
  // The engine builds the rows and handles the item events; false on the screens whose profile so
  // far only serves the clearing at a model change.
  bool builds_rows = true;
  // The build leaves this tab disabled after the tab flags (-1: none): the linearizer tab, which
  // the linearization option's click enables.
  int tab_off_after_flags = -1;
  // An option group is found by its row's item (group 1) rather than by the row's section key.
  bool option_groups_by_item = false;
  std::span<const UnitPlaceholder> unit_placeholders = {};
  FixedUnitCaption fixed_unit_caption = {};
  const DeviceCodeList* device_code_list = nullptr;
  const FrameByValue* frame_by_value = nullptr;
  const UnitlessBoxes* unitless_boxes = nullptr;
  // ComboRules::kLookupRules: the rules, and whether a choice first stores the list's text.
  std::span<const ComboLookupRule> combo_lookup_rules = {};
  bool combo_stores_text = true;
  TableTabRule table_tab_rule = TableTabRule::kFlagsOnly;
  // The input types are listed in the section the stored input kind names (input_kinds.h); a
  // choice of the kind switches the items it uses (input_kind_rules.h).
  bool input_types_by_kind = false;
  std::span<const TypeDefaults> type_defaults = {};
  UnitFreedBox unit_freed_box = {};
  // The item (of any group) whose edits are stored as typed although its row has a unit; -1 for
  // none.
  int text_kept_item = -1;
  // The models (definition-name patterns) whose output scale boxes are locked after the rows; empty
  // on the screens that leave the output scale to the rows.
  std::span<const std::string_view> output_scale_locked_models = {};
  // After its rows the build refills the table tab's RTD range list (user_table_tab.h).
  bool fills_rtd_range_list = false;
  // TableTabRule::kByModel: the rules by model.
  std::span<const ModelTableTab> model_table_tabs = {};
  TemperatureRows temperature_rows = {};
  // An edit of this item's boxes keeps their colours (-1 for none).
  int edit_keeps_colors_item = -1;
};

// The screens whose item screen the engine builds.
bool HasItemProfile(ScreenId screen);
// The screens whose item controls the engine hides and whose option groups it resets.
bool HasItemClearing(ScreenId screen);
const ItemProfile& ItemProfileOf(ScreenId screen);

}  // namespace virdal
