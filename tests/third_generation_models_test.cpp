// The installed definition files of the third-generation models hold what that screen's rules look
// for: every section a row names, the alarm list with "NO ALARM" and the alarm boxes on the models
// whose alarm block the screen switches, the tab flags of the alarm and linearizer tabs, the output
// tables with the codes, units and limits the rules read, on the list boxes whose choice refreshes
// their units, a value box for every item the model's checks judge, and the monitored rows in the
// monitoring frame, apart from the settings that DOWNLOAD sends.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/numbers.h"
#include "files/definition_file.h"
#include "files/definition_lookups.h"
#include "items/item_rows.h"
#include "support/installed_program.h"

namespace virdal {
namespace third_generation_models_test {

using test_support::InstalledProgram;

constexpr std::string_view kAlarmModels[] = {"QDE2.def", "QKD2.def", "QEDL2.def", "QEKD2.def",
                                             "QKJ2.def", "QDJ2.def", "QWX2.def"};
// The models whose UPLOAD reads the 16-point table.
constexpr std::string_view kLinearizerModels[] = {"QDE2.def", "QKD2.def", "QKJ2.def", "QDJ2.def", "QWX2.def"};
constexpr int kAlarmTab = 3;
constexpr int kLinearizerTab = 4;
constexpr int kMonitoringFrame = 5;
constexpr int kLinearizationFrame = 4;

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The items whose value boxes the model's checks judge, and the rows the count presets and the
// zero and span captures show their values in.
const std::map<std::string, std::vector<std::string>> kItemsWithBoxes = {
    {"QDE2.def", {"22", "23", "24", "18", "14", "15", "13"}},
    {"QKD2.def", {"22", "23", "24", "18", "14", "15", "13", "19", "20"}},
    {"QEDL2.def", {"22", "23", "24", "12", "13", "19", "20"}},
    {"QEKD2.def", {"22", "23", "24", "12", "13", "19", "20"}},
    {"QHK2.def", {"18", "12", "15", "14"}},
    {"QDK2.def", {"04", "05", "06", "07", "03_set", "03_mon"}},
    {"QDZ3.def", {"05", "06", "07", "08", "03_set", "03_mon", "04_set", "04_mon"}},
    {"QKJ2.def", {"22", "23", "24", "14", "15", "06_set", "06"}},
    {"QDJ2.def", {"22", "23", "24", "14", "15", "06_set", "06"}},
    {"QWX2.def", {"22", "23", "24", "26", "12", "13", "09", "10", "08"}},
};

// The output tables, the item whose list offers each, and the list box whose choice refreshes the
// units the table gives.
struct OutputTable {
  std::string_view key;
  std::string_view item;
  int combo;
};
constexpr OutputTable kOutputTables[] = {
    {"$I11QDE", "11", 3}, {"$I11QED", "11", 7}, {"$I11QHK2", "11", 4}, {"$I13QHK2", "13", 5}};

// What one model's tables and built screen get wrong against the third-generation rules; each
// problem names the file.
class ModelChecker {
 public:
  // The screen with the model built; its tab flags as the file gives them (the linearization
  // option's click changes the screen's).
  ModelChecker(const ConfigScreen& screen, const TextTable& file_flags)
      : screen_(screen), data_(screen.Definition.Data), flags_(file_flags) {}

  std::vector<std::string> Problems() {
    for (int row = 0; row < data_.rows(); ++row)
      if (!Field(row, DefinitionColumn::kItem).empty()) CheckRow(row);
    CheckSlots();
    CheckAlarm();
    CheckLinearizer();
    for (const OutputTable& table : kOutputTables)
      if (HasSection(table.key)) CheckOutputTable(table);
    CheckBoxes();
    CheckMonitoringFrame();
    return problems_;
  }

 private:
  const std::string& Field(int row, DefinitionColumn column) const {
    return data_.Cell(row, ColumnIndex(screen_.Definition.Profile.layout, column));
  }
  int Index(int row, DefinitionColumn column) const {
    return ControlIndexAt(data_, row, ColumnIndex(screen_.Definition.Profile.layout, column));
  }
  int RowOf(std::string_view item) const { return FindItemRow(data_, "01", item); }
  const std::string& Item(int row) const { return Field(row, DefinitionColumn::kItem); }

  void Report(const std::string& problem) { problems_.push_back(screen_.DefFileName + ": " + problem); }

  bool HasSection(std::string_view key) const {
    const TextTable& table = key == "$I11" ? screen_.Definition.I11Title : screen_.Definition.Option(key);
    for (int row = table.first_row(); row < table.end_row(); ++row)
      for (int field = 0; field < table.fields(); ++field)
        if (!table.Cell(row, field).empty()) return true;
    return false;
  }

  const TextBox* BoxOf(int row) const {
    return row < 0 ? nullptr : ItemControl<TextBox>(screen_, "Text", Index(row, DefinitionColumn::kTextIndex));
  }
  bool InFrame(const Control& control, int frame) const {
    const Frame* container = screen_.form().Find<Frame>("Frame", frame);
    return container && IsInside(control, *container);
  }

  // A monitored value ("N" in the download column) stands in the monitoring frame; a setting is
  // sent in a slot, by its reply prefix when it has a value box (a box's text has no code to send),
  // or else as the code of its list or option section.
  void CheckRow(int row) {
    for (DefinitionColumn column : {DefinitionColumn::kOptionKey, DefinitionColumn::kUnitOptionKey}) {
      const std::string& key = Field(row, column);
      if (!key.empty() && !HasSection(key)) Report("item " + Item(row) + " names " + key + ", which the file lacks");
    }
    if (Field(row, DefinitionColumn::kGroup) == "00") return;
    const TextBox* box = BoxOf(row);
    if (Field(row, DefinitionColumn::kDownloadCondition) == "N") {
      if (!box || !InFrame(*box, kMonitoringFrame)) Report("monitored item " + Item(row) + " is not in the frame");
      return;
    }
    if (Field(row, DefinitionColumn::kDownloadCondition) != "Y") Report("item " + Item(row) + " is never sent");
    if (Field(row, DefinitionColumn::kSendSlot).empty()) Report("item " + Item(row) + " has no slot");
    if (box && Field(row, DefinitionColumn::kReplyPrefix).empty()) Report("item " + Item(row) + " has no prefix");
    if (!box && Field(row, DefinitionColumn::kOptionKey).empty()) Report("item " + Item(row) + " has no value");
  }

  void CheckSlots() {
    std::set<std::string> slots;
    for (int row = 0; row < data_.rows(); ++row) {
      const std::string& slot = Field(row, DefinitionColumn::kSendSlot);
      if (slot.empty()) continue;
      if (!slots.insert(slot).second) Report("slot " + slot + " twice");
      if (LeadingNumber(slot) < 0 || LeadingNumber(slot) > 20) Report("slot " + slot);
    }
  }

  // The alarm models list "NO ALARM" for item 21 and have boxes for the block the alarm switches.
  void CheckAlarm() {
    const bool alarm_model = IsOneOf(screen_.DefFileName, kAlarmModels);
    if ((flags_.Cell(0, kAlarmTab) == "True") != alarm_model) Report("alarm tab flag");
    const int row = RowOf("21");
    if (!alarm_model) {
      if (row >= 0) Report("item 21 on a model without alarm block");
      return;
    }
    const TextTable& alarms = screen_.Definition.Option(Field(row, DefinitionColumn::kOptionKey));
    if (Index(row, DefinitionColumn::kComboIndex) < 0 || FindOptionRow(alarms, "NO ALARM", 1) < 0)
      Report("item 21 offers no \"NO ALARM\"");
    const int last = screen_.DefFileName == "QWX2.def" ? 23 : 24;
    for (int item = 22; item <= last; ++item)
      if (!BoxOf(RowOf(std::to_string(item)))) Report("alarm item " + std::to_string(item) + " has no box");
  }

  // The linearizer models have their tab and the 16-point option, whose buttons are chosen only by
  // a row with a code.
  void CheckLinearizer() {
    const bool linearizer_model = IsOneOf(screen_.DefFileName, kLinearizerModels);
    if ((flags_.Cell(0, kLinearizerTab) == "True") != linearizer_model)
      Report("linearizer tab flag");
    if (!linearizer_model) return;
    const int row = RowOf(screen_.DefFileName == "QWX2.def" ? "11" : "10");
    if (row < 0 || Index(row, DefinitionColumn::kFrameIndex) != kLinearizationFrame ||
        Field(row, DefinitionColumn::kOptionKey) != "$I10")
      Report("no 16-point option in its frame");
    const TextTable& options = screen_.Definition.Option("$I10");
    if (options.Cell(0, 0).empty() || options.Cell(1, 0).empty() || options.Cell(0, 1) != "OFF" ||
        options.Cell(1, 1) != "ON")
      Report("the 16-point option is not OFF and ON with codes");
  }

  // Codes "0" on in row order (the output-code rule reads "0" to "7"), a unit and a positive limit
  // on every row; the list of the table's item on the list box whose click refreshes its units.
  void CheckOutputTable(const OutputTable& table) {
    const TextTable& outputs = screen_.Definition.Option(table.key);
    for (int row = 0; row < outputs.rows() && !outputs.Cell(row, 1).empty(); ++row) {
      if (outputs.Cell(row, 0) != std::to_string(row)) Report(std::string(table.key) + " code " + outputs.Cell(row, 0));
      if (outputs.Cell(row, 2).empty() || !(LeadingNumber(outputs.Cell(row, 3)) > 0))
        Report(std::string(table.key) + " row " + std::to_string(row) + " without unit or limit");
    }
    const int row = RowOf(table.item);
    if (row < 0 || Field(row, DefinitionColumn::kOptionKey) != table.key ||
        Index(row, DefinitionColumn::kComboIndex) != table.combo)
      Report(std::string(table.key) + " is not the list of Combo(" + std::to_string(table.combo) + ")");
  }

  void CheckBoxes() {
    for (const std::string& item : kItemsWithBoxes.at(screen_.DefFileName))
      if (!BoxOf(RowOf(item))) Report("item " + item + " has no value box");
  }

  // After the build, a box of the monitoring frame is shown exactly when a row names it: the
  // model's controls show the boxes its rows use and hide the others.
  void CheckMonitoringFrame() {
    std::set<int> named;
    for (int row = 0; row < data_.rows(); ++row)
      if (const TextBox* box = BoxOf(row); box && InFrame(*box, kMonitoringFrame)) named.insert(box->Index());
    for (int index : screen_.form().Indices("Text")) {
      const TextBox& box = screen_.form().Get<TextBox>("Text", index);
      if (InFrame(box, kMonitoringFrame) && box.Visible() != named.contains(index))
        Report("Text(" + std::to_string(index) + ") is " + (box.Visible() ? "shown" : "hidden"));
    }
  }

  const ConfigScreen& screen_;
  const TextTable& data_;
  const TextTable& flags_;
  std::vector<std::string> problems_;
};

TEST(ThirdGenerationModelsTest, EachModelHoldsWhatTheScreensRulesRead) {
  InstalledProgram program;
  const ConfigScreen& start = program.Choose("QDE2.def");
  std::set<std::string> checked;
  for (int row = 1; row < kModelRows; ++row) {
    if (start.Models.FamilyTag(row) != IdentityOf(ScreenId::QyConfig_V3).family_tag) continue;
    const std::string def_file = start.Models.DefFileName(row);
    const ConfigScreen& screen = program.Choose(def_file);
    ASSERT_EQ(screen.id(), ScreenId::QyConfig_V3);
    DefinitionData file(screen.Definition.Profile);
    ReadDefinitionFile(program.app, def_file, file);
    EXPECT_EQ(ModelChecker(screen, file.TabFlags).Problems(), std::vector<std::string>{});
    checked.insert(def_file);
  }
  EXPECT_TRUE(program.headless.messages.Log().empty());
  std::set<std::string> expected;
  for (const auto& [model, items] : kItemsWithBoxes) expected.insert(model);
  EXPECT_EQ(checked, expected);
}

}  // namespace third_generation_models_test
}  // namespace virdal
