// The installed definition files of the first-generation models hold what the first-generation
// screen's rules look for: the tab flags that match each model's linearizer and filter, and the
// exact texts and limits the rules compare.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "common/application.h"
#include "common/screen_id.h"
#include "common/text/text_reader.h"
#include "common/texts/file_filters.h"
#include "files/definition_data.h"
#include "files/definition_file.h"
#include "files/definition_profile.h"
#include "files/model_list.h"
#include "platform/headless/headless_platform.h"

namespace virdal {
namespace {

namespace fs = std::filesystem;

const fs::path kInstalledFolder{VIRDAL_BUILD_DIR};

// The first-generation models of the installed model list, by definition file name.
std::vector<std::string> FirstGenerationModels() {
  ModelTable table;
  TextReaderState reader;
  EXPECT_TRUE(ReadModelList(reader, ModelListPath(kInstalledFolder), table));
  std::vector<std::string> files;
  for (int row = 1; row < kModelRows; ++row)
    if (table.FamilyTag(row) == IdentityOf(ScreenId::QyConfig).family_tag)
      files.push_back(table.DefFileName(row));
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
    {"QHY.def", true, false},          {"QHY1.def", true, false},        {"QHWZ1.def", true, true},
    {"QHWZ2.def", true, true},         {"QHW.def", false, true},         {"QHW1.def", false, true},
    {"QHW2.def", false, true},         {"QHW3.def", false, true},        {"QHW4.def", false, true},
    {"QHW6.def", false, true},         {"QN.def", false, false},         {"QK.def", false, false},
    {"QW.def", false, false},          {"QLB.def", false, false},        {"QH.def", false, false},
    {"QHC.def", false, false},         {"QR.def", false, false, false},  {"QR2.def", false, false, false},
    {"QR2E.def", false, false, false}, {"QG.def", true, false},          {"10QKU.def", true, false},
    {"QDE.def", false, false},         {"QZ.def", false, false},
};

std::string ExpectedFlags(const ModelTabs& model) {
  const auto text = [](bool flag) { return std::string(flag ? "True" : "False"); };
  return "True," + text(model.input) + ",True," + text(model.linearizer) + "," + text(model.filter) + ",True,True";
}

TEST(Qy1ModelsTest, TabFlagsFollowEachModelsLinearizerAndFilter) {
  for (const std::string& def_file : FirstGenerationModels()) {
    const auto* model = std::find_if(std::begin(kModelTabs), std::end(kModelTabs),
                                     [&](const ModelTabs& tabs) { return tabs.def_file == def_file; });
    ASSERT_NE(model, std::end(kModelTabs)) << def_file << " has no expected tabs";
    EXPECT_EQ(InstalledModel(def_file).Flags(), ExpectedFlags(*model)) << def_file;
  }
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
    {"QK.def", "$I21", 0, 1, "deg C"},        {"QK.def", "$I21", 1, 1, "deg F"},
    {"QK.def", "$I21", 2, 1, "K"},            {"QW.def", "$I21", 0, 1, "deg C"},
    {"QW.def", "$I21", 1, 1, "deg F"},        {"QW.def", "$I21", 2, 1, "K"},
    {"QLB.def", "$I21", 0, 1, "deg C"},       {"QLB.def", "$I21", 1, 1, "deg F"},
    {"QLB.def", "$I21", 2, 1, "K"},           {"QHW.def", "$I23", 0, 1, "0:NO FILTER"},
    {"QHW1.def", "$I23", 0, 1, "0:NO FILTER"}, {"QHW2.def", "$I23", 0, 1, "0:NO FILTER"},
    {"QHW3.def", "$I23", 0, 1, "0:NO FILTER"}, {"QHW4.def", "$I23", 0, 1, "0:NO FILTER"},
    {"QHW6.def", "$I23", 0, 1, "0:NO FILTER"}, {"QHWZ1.def", "$I23", 0, 1, "0:NO FILTER"},
    {"QHWZ2.def", "$I23", 0, 1, "0:NO FILTER"}, {"QK.def", "$I10", 1, 2, "-200"},
    {"QK.def", "$I10", 1, 3, "1372"},         {"QK.def", "$I10", 1, 4, "10"},
    {"QK.def", "$I10", 2, 2, "-200"},         {"QK.def", "$I10", 2, 3, "850"},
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
      {"Tc-1:  (PR)", ""},     {"Tc-2: K(CA)", ""},     {"Tc-3: E(CRC)", ""},   {"Tc-4: J(IC)", ""},
      {"Tc-5: T(CC)", ""},     {"Tc-6: B(RH)", ""},     {"Tc-7: R", ""},        {"Tc-8: S", ""},
      {"Tc-9: WRe5-26", ""},   {"PS: Straight", "11"},  {"FX: Linearizer", "21"}, {"RB-1: Pt100", "31"},
      {"RB-2: JPt100", "32"},  {"RB-3: Pt 50", "33"},   {"RB-4: Ni508.4", "34"}, {"Sq-1:no drop", "41"},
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

}  // namespace
}  // namespace virdal
