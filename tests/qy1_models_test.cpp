// The installed definition files of the first-generation models hold what the first-generation
// screen's rules look for (the tab flags that match each model's linearizer and filter, the exact
// texts and limits the rules compare), and the screen shows each model with the controls, lists
// and tabs those rules work on, also after OPEN.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/application.h"
#include "common/screen_id.h"
#include "common/text/text_reader.h"
#include "common/texts/file_filters.h"
#include "files/definition_data.h"
#include "files/definition_file.h"
#include "files/definition_profile.h"
#include "files/model_list.h"
#include "platform/controls.h"
#include "platform/headless/headless_platform.h"
#include "shell/screen_registry.h"
#include "support/item_fixture.h"
#include "support/scratch_folder.h"
#include "support/shell_fixture.h"

namespace virdal {
namespace qy1_models_test {

namespace fs = std::filesystem;

const fs::path kInstalledFolder{VIRDAL_BUILD_DIR};

// The first-generation models of the installed model list, by definition file name.
std::vector<std::string> FirstGenerationModels() {
  ModelTable table;
  TextReaderState reader;
  EXPECT_TRUE(ReadModelList(reader, ModelListPath(kInstalledFolder), table));
  std::vector<std::string> files;
  for (int row = 1; row < kModelRows; ++row)
    if (table.FamilyTag(row) == IdentityOf(ScreenId::QyConfig).family_tag) files.push_back(table.DefFileName(row));
  return files;
}

// A model's tables as the first-generation screen reads them from the installed file.
struct InstalledModel {
  explicit InstalledModel(const std::string& def_file) {
    headless.messages.AcceptOkBoxes(true);
    ReadDefinitionFile(app, def_file, data);
    EXPECT_TRUE(headless.messages.Log().empty()) << def_file << " reads with a message";
  }

  std::string Flags() const {
    std::string flags;
    for (int tab = 0; tab < data.TabFlags.fields(); ++tab) flags += (tab ? "," : "") + data.TabFlags.Cell(0, tab);
    return flags;
  }

  HeadlessPlatform headless;
  Application app{headless.platform, kInstalledFolder};
  DefinitionData data{DefinitionProfileOf(ScreenId::QyConfig)};
};

struct ModelTabs {
  const char* def_file;
  // Flag of the linearizer tab: a DOWNLOAD writes the table only when it saved this tab enabled, so
  // it is "True" where a model click leaves the linearizer to an option or to the model alone and
  // "False" where OPEN decides the tab by the model's own rule or the model has no linearizer.
  bool linearizer;
  // Flag of the filter tab: "True" only where the tab holds items.
  bool filter;
  // The input tab is empty on the setter models, whose items are all on the output tab.
  bool input = true;
};

constexpr ModelTabs kModelTabs[] = {
    {"QHY.def", true, false},          {"QHY1.def", true, false},       {"QHWZ1.def", true, true},
    {"QHWZ2.def", true, true},         {"QHW.def", false, true},        {"QHW1.def", false, true},
    {"QHW2.def", false, true},         {"QHW3.def", false, true},       {"QHW4.def", false, true},
    {"QHW6.def", false, true},         {"QN.def", false, false},        {"QK.def", false, false},
    {"QW.def", false, false},          {"QLB.def", false, false},       {"QH.def", false, false},
    {"QHC.def", false, false},         {"QR.def", false, false, false}, {"QR2.def", false, false, false},
    {"QR2E.def", false, false, false}, {"QG.def", true, false},         {"10QKU.def", true, false},
    {"QDE.def", false, false},         {"QZ.def", false, false},
};

std::string ExpectedFlags(const ModelTabs& model) {
  const auto text = [](bool flag) { return std::string(flag ? "True" : "False"); };
  return "True," + text(model.input) + ",True," + text(model.linearizer) + "," + text(model.filter) + ",True,True";
}

// The expected tabs of a model; every first-generation model has a row.
const ModelTabs& TabsOf(const std::string& def_file) {
  const auto* model = std::find_if(std::begin(kModelTabs), std::end(kModelTabs),
                                   [&](const ModelTabs& tabs) { return tabs.def_file == def_file; });
  if (model == std::end(kModelTabs)) throw std::invalid_argument(def_file + " has no expected tabs");
  return *model;
}

TEST(Qy1ModelsTest, TabFlagsFollowEachModelsLinearizerAndFilter) {
  for (const std::string& def_file : FirstGenerationModels())
    EXPECT_EQ(InstalledModel(def_file).Flags(), ExpectedFlags(TabsOf(def_file))) << def_file;
}

// One cell of an option section and the text a rule compares with it.
struct RequiredText {
  const char* def_file;
  const char* section;
  int row;
  int field;
  const char* text;
};

// The temperature units the option buttons show, the filter choice that locks the filter items,
// and the limits and least spans of the thermocouple examples.
constexpr RequiredText kRequiredTexts[] = {
    {"QK.def", "$I21", 0, 1, "deg C"},
    {"QK.def", "$I21", 1, 1, "deg F"},
    {"QK.def", "$I21", 2, 1, "K"},
    {"QW.def", "$I21", 0, 1, "deg C"},
    {"QW.def", "$I21", 1, 1, "deg F"},
    {"QW.def", "$I21", 2, 1, "K"},
    {"QLB.def", "$I21", 0, 1, "deg C"},
    {"QLB.def", "$I21", 1, 1, "deg F"},
    {"QLB.def", "$I21", 2, 1, "K"},
    {"QHW.def", "$I23", 0, 1, "0:NO FILTER"},
    {"QHW1.def", "$I23", 0, 1, "0:NO FILTER"},
    {"QHW2.def", "$I23", 0, 1, "0:NO FILTER"},
    {"QHW3.def", "$I23", 0, 1, "0:NO FILTER"},
    {"QHW4.def", "$I23", 0, 1, "0:NO FILTER"},
    {"QHW6.def", "$I23", 0, 1, "0:NO FILTER"},
    {"QHWZ1.def", "$I23", 0, 1, "0:NO FILTER"},
    {"QHWZ2.def", "$I23", 0, 1, "0:NO FILTER"},
    {"QK.def", "$I10", 1, 2, "-200"},
    {"QK.def", "$I10", 1, 3, "1372"},
    {"QK.def", "$I10", 1, 4, "10"},
    {"QK.def", "$I10", 2, 2, "-200"},
    {"QK.def", "$I10", 2, 3, "850"},
    {"QK.def", "$I10", 2, 4, "10"},
};

TEST(Qy1ModelsTest, OptionSectionsHoldTheTextsTheRulesCompare) {
  for (const RequiredText& required : kRequiredTexts) {
    const InstalledModel model(required.def_file);
    EXPECT_EQ(model.data.Option(required.section).Cell(required.row, required.field), required.text)
        << required.def_file << " " << required.section << " row " << required.row << " field " << required.field;
  }
}

// The input types a QLB device names, as UPLOAD and DOWNLOAD rename them by its ROM version (list A
// for every version but one), with the device codes the QLB rules test ("" where none does).
TEST(Qy1ModelsTest, QlbInputTypesAreTheFirstNameListRowByRow) {
  struct ListedType {
    const char* name;
    const char* code;
  };
  constexpr ListedType kListA[] = {
      {"Tc-1:  (PR)", ""},     {"Tc-2: K(CA)", ""},    {"Tc-3: E(CRC)", ""},     {"Tc-4: J(IC)", ""},
      {"Tc-5: T(CC)", ""},     {"Tc-6: B(RH)", ""},    {"Tc-7: R", ""},          {"Tc-8: S", ""},
      {"Tc-9: WRe5-26", ""},   {"PS: Straight", "11"}, {"FX: Linearizer", "21"}, {"RB-1: Pt100", "31"},
      {"RB-2: JPt100", "32"},  {"RB-3: Pt 50", "33"},  {"RB-4: Ni508.4", "34"},  {"Sq-1:no drop", "41"},
      {"Sq-2:drop out", "42"},
  };
  const InstalledModel qlb("QLB.def");
  const TextTable& types = qlb.data.Option("$I10");
  ASSERT_EQ(types.rows(), static_cast<int>(std::size(kListA)));
  for (int row = 0; row < types.rows(); ++row) {
    EXPECT_EQ(types.Cell(row, 1), kListA[row].name) << "row " << row;
    if (*kListA[row].code) {
      EXPECT_EQ(types.Cell(row, 0), kListA[row].code) << "row " << row;
    }
  }
}

// The program started on the installed model list and definition files, with a folder for the
// configuration files a test opens; every OK box is logged.
struct InstalledProgram {
  InstalledProgram() {
    headless.messages.AcceptOkBoxes(true);
    StartProgram(app);
    TextReaderState reader;
    EXPECT_TRUE(ReadModelList(reader, ModelListPath(kInstalledFolder), models));
  }

  ConfigScreen& Screen() { return ScreenInstance(app, ScreenId::QyConfig); }

  int RowOf(const std::string& def_file) const {
    for (int row = 1; row < kModelRows; ++row)
      if (models.DefFileName(row) == def_file) return row;
    ADD_FAILURE() << def_file << " is not in the model list";
    return 0;
  }

  // The user chooses the model in the model list.
  ConfigScreen& Choose(const std::string& def_file) {
    Screen().Get<ListBox>("lst_TypeSelect").UserChoose(RowOf(def_file));
    return Screen();
  }

  // The user opens a configuration file of the model holding the values of group 01.
  ConfigScreen& Open(const std::string& def_file, const std::vector<std::pair<std::string, std::string>>& values) {
    std::vector<std::string> lines = {"$DefFile", "\"" + def_file + "\"", "$Data"};
    for (const auto& [item, value] : values) lines.push_back("\"1\",\"" + item + "\",\"" + value + "\"");
    lines.push_back("$End");
    const fs::path path = files.path() / "opened.cfg";
    test_support::WriteCp932File(path, lines);
    headless.files.Choose(path.string());
    Screen().Get<CommandButton>("cmdOpen").UserClick();
    return Screen();
  }

  bool TabEnabled(int tab) { return Screen().Get<TabControl>("QyCfg_Tab").TabEnabled(tab); }

  HeadlessPlatform headless;
  Application app{headless.platform, kInstalledFolder};
  ModelTable models;
  test_support::ScratchFolder files;
};

// A control array element and whether the model's item screen shows it.
struct ShownControl {
  const char* name;
  int index;
  bool visible = true;
};

// The models of one rule set and the controls those rules read or write.
struct RuleSetControls {
  std::vector<std::string> models;
  std::vector<ShownControl> controls;
};

const std::vector<RuleSetControls>& RuleSets() {
  static const std::vector<RuleSetControls> sets = {
      // Every model: the ROM version, the tag, the output simulation and the fine adjustment.
      {FirstGenerationModels(),
       {{"Frame", 0}, {"Text", 0}, {"Text", 1}, {"Frame", 5}, {"Text", 19}, {"Text", 20}, {"Text", 9}, {"Text", 10}}},
      // Temperature inputs: the input type with its scale and the temperature unit.
      {{"QK.def", "QW.def", "QLB.def"}, {{"Combo", 0}, {"Text", 5}, {"Text", 6}, {"Frame", 1}}},
      // Range lists: the input type, its range and the scale the range limits.
      {{"QN.def", "QHY.def", "QHW.def", "QHW1.def", "QHW2.def", "QHW3.def", "QHW4.def", "QHW6.def"},
       {{"Combo", 0}, {"Combo", 1}, {"Text", 5}, {"Text", 6}}},
      // Filters: the filter choice and the items it locks.
      {{"QHW.def", "QHW1.def", "QHW2.def", "QHW3.def", "QHW4.def", "QHW6.def", "QHWZ1.def", "QHWZ2.def"},
       {{"Combo", 2}, {"Text", 2}, {"Text", 3}, {"Text", 4}, {"Text", 11}, {"Text", 12}, {"Text", 13}, {"Text", 14}}},
      // The 100-point linearizer beside a fixed input type.
      {{"QHWZ1.def", "QHY1.def", "QHWZ2.def"}, {{"Combo", 0}, {"Frame", 2}, {"Frame", 3, false}}},
      // Computing models: square-root extraction and the coefficients the input type locks.
      {{"QH.def", "QHC.def"}, {{"Combo", 0}, {"Frame", 3}, {"Frame", 2, false}, {"Text", 22}, {"Text", 31}}},
      {{"QHC.def"}, {{"Text", 35}}},
      // Setters: the four option groups and their items, without output simulation.
      {{"QR.def", "QR2.def", "QR2E.def"},
       {{"Frame", 6}, {"Frame", 7}, {"Frame", 8}, {"Frame", 9}, {"Text", 36}, {"Text", 42}, {"Combo", 0, false}}},
      // The 16-point linearizer option.
      {{"QDE.def", "QZ.def", "QG.def", "10QKU.def"}, {{"Frame", 4}, {"Combo", 0, false}}},
      // The outputs of QDE and the items its rule checks.
      {{"QDE.def"}, {{"Combo", 3}, {"Text", 5}, {"Text", 6}, {"Text", 7}}},
  };
  return sets;
}

TEST(Qy1ModelsTest, ChoosingEachModelShowsTheControlsOfItsRulesWithoutAMessage) {
  for (const std::string& def_file : FirstGenerationModels()) {
    SCOPED_TRACE(def_file);
    InstalledProgram program;
    ConfigScreen& screen = program.Choose(def_file);
    EXPECT_EQ(program.headless.messages.Log().size(), 0u);
    for (const RuleSetControls& set : RuleSets()) {
      if (std::find(set.models.begin(), set.models.end(), def_file) == set.models.end()) continue;
      for (const ShownControl& control : set.controls)
        EXPECT_EQ(screen.Get<Control>(control.name, control.index).Visible(), control.visible)
            << control.name << "(" << control.index << ")";
    }
    const bool setter = def_file.starts_with("QR");
    EXPECT_EQ(screen.Get<Control>("cmdSet").Visible(), !setter);
    EXPECT_EQ(screen.Get<Control>("cmdStatusMonOFF").Visible(), !setter);
  }
}

// What a model click leaves in the list boxes whose entries the rules choose from.
TEST(Qy1ModelsTest, ChoosingAModelFillsTheListsItsRulesChooseFrom) {
  struct ListCase {
    const char* def_file;
    int combo;
    std::vector<std::string> entries;
    bool locked;
    const char* text;
  };
  const std::vector<ListCase> cases = {
      {"QK.def",
       0,
       {"Tc-1:  (PR)", "Tc-2: K(CA)", "Tc-3: E(CRC)", "Tc-4: J(IC)", "Tc-5: T(CC)", "Tc-6: B(RH)", "Tc-7: R", "Tc-8: S",
        "Tc-9: WRe5-26"},
       false,
       ""},
      {"QW.def", 0, {"RB-1: Pt100", "RB-2: JPt100", "RB-3: Pt 50", "RB-4: Ni508.4"}, false, ""},
      {"QN.def", 0, {"DC-1: mV", "DC-2: mA", "R-1: OHM", "DC-3: 0-10V"}, false, ""},
      {"QHWZ2.def", 0, {"DC-1: mV"}, true, "DC-1: mV"},
      {"QHY1.def", 0, {"DC-1: mV"}, true, "DC-1: mV"},
      {"QHW3.def", 2, {"0:NO FILTER", "1:DIGITAL FILTER"}, false, ""},
      // The output list holds its eight rows, the unused last one as an empty entry.
      {"QDE.def", 3, {"0-1Hz", "0-10Hz", "0-100Hz", "0-1kHz", "0-2kHz", "0-5kHz", "0-10kHz", ""}, false, ""},
  };
  for (const ListCase& list : cases) {
    SCOPED_TRACE(std::string(list.def_file) + " Combo(" + std::to_string(list.combo) + ")");
    InstalledProgram program;
    const ComboBox& combo = program.Choose(list.def_file).Get<ComboBox>("Combo", list.combo);
    EXPECT_EQ(test_support::ListEntries(combo), list.entries);
    EXPECT_EQ(combo.Locked(), list.locked);
    EXPECT_EQ(combo.Text(), list.text);
  }
}

// A model click leaves the filter tab as its flag says, and the linearizer tab too where the
// model's defaults leave its linearizer option alone (the option's own handler decides the tab
// where a default chooses it).
TEST(Qy1ModelsTest, ChoosingAModelEnablesTheLinearizerAndFilterTabsAsItsFlagsSay) {
  for (const std::string& def_file : FirstGenerationModels()) {
    SCOPED_TRACE(def_file);
    InstalledProgram program;
    ConfigScreen& screen = program.Choose(def_file);
    const ModelTabs& tabs = TabsOf(def_file);
    EXPECT_EQ(program.TabEnabled(4), tabs.filter);
    bool linearizer_off = false;
    for (const char* group : {"Opt_Table", "Opt_Lnr"})
      linearizer_off = linearizer_off || screen.Get<OptionButton>(group, 0).Value();
    if (!linearizer_off) {
      EXPECT_EQ(program.TabEnabled(3), tabs.linearizer);
    }
  }
}

// A range-list model opened with a stored input type offers that type's ranges, shows the stored
// range and labels the scale in the type's unit (volts for the fifth voltage range).
TEST(Qy1ModelsTest, OpeningARangeModelOffersTheRangesOfItsStoredType) {
  struct RangeCase {
    const char* type;
    const char* range;
    std::vector<std::string> ranges;
    bool locked;
    const char* unit;
  };
  const std::vector<RangeCase> cases = {
      {"DC-1: mV", "0-20mV", {"0-10mV", "0-20mV", "0-50mV", "0-100mV", "0-1V"}, false, "mV"},
      {"DC-1: mV", "0-1V", {"0-10mV", "0-20mV", "0-50mV", "0-100mV", "0-1V"}, false, "V"},
      {"DC-2: mA", "4-20mA", {"0-1mA", "0-5mA", "0-10mA", "0-20mA", "4-20mA"}, false, "mA"},
      {"R-1: OHM", "0-500Ω", {"0-100Ω", "0-200Ω", "0-500Ω", "0-1000Ω", "0-2000Ω"}, false, "Ω"},
      {"DC-3: 0-10V", "", {}, true, "V"},
  };
  for (const RangeCase& range : cases) {
    SCOPED_TRACE(std::string(range.type) + " " + range.range);
    InstalledProgram program;
    ConfigScreen& screen = program.Open("QN.def", {{"10", range.type}, {"11", range.range}});
    EXPECT_EQ(program.headless.messages.Log().size(), 0u);
    const ComboBox& ranges = screen.Get<ComboBox>("Combo", 1);
    EXPECT_EQ(test_support::ListEntries(ranges), range.ranges);
    EXPECT_EQ(ranges.Text(), range.range);
    EXPECT_EQ(ranges.Locked(), range.locked);
    EXPECT_EQ(screen.Get<ComboBox>("Combo", 0).Text(), range.type);
    for (int unit_label : {0, 1, 13}) EXPECT_EQ(screen.Get<Label>("lbl_unit", unit_label).Caption(), range.unit);
  }
}

// After OPEN the linearizer tab is enabled exactly when the opened values put the model's
// linearizer in use, so a DOWNLOAD, which saves the tab states as flags, writes the table.
TEST(Qy1ModelsTest, OpeningAFileEnablesTheLinearizerTabWhenItsLinearizerIsOn) {
  struct OpenCase {
    const char* def_file;
    const char* item;
    const char* value;
    bool enabled;
  };
  constexpr OpenCase kCases[] = {
      {"QHWZ1.def", "11", "ON", true},         {"QHWZ1.def", "11", "OFF", false},
      {"QHY1.def", "11", "ON", true},          {"QHY1.def", "11", "OFF", false},
      {"QHWZ2.def", "11", "ON", true},         {"QHWZ2.def", "11", "OFF", false},
      {"QHY.def", "10", "DC-1: mV", true},     {"QG.def", "10", "ON", true},
      {"QG.def", "10", "OFF", false},          {"10QKU.def", "10", "ON", true},
      {"10QKU.def", "10", "OFF", false},       {"QDE.def", "10", "ON", true},
      {"QDE.def", "10", "OFF", false},         {"QZ.def", "10", "ON", true},
      {"QZ.def", "10", "OFF", false},          {"QLB.def", "10", "FX: Linearizer", true},
      {"QLB.def", "10", "Tc-2: K(CA)", false}, {"QN.def", "10", "DC-1: mV", false},
  };
  for (const OpenCase& open : kCases) {
    SCOPED_TRACE(std::string(open.def_file) + " item " + open.item + " " + open.value);
    InstalledProgram program;
    program.Open(open.def_file, {{open.item, open.value}});
    EXPECT_EQ(program.headless.messages.Log().size(), 0u);
    EXPECT_EQ(program.TabEnabled(3), open.enabled);
  }
}

}  // namespace qy1_models_test
}  // namespace virdal
