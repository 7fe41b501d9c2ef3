// Every model of the shipped model list, chosen as a user would with the simulated device of its
// model on the line, then NEW: every control of a shown row can be reached, no design placeholder
// is in view, and each option shown chosen has its code in the value image.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "common/texts/file_filters.h"
#include "files/definition_lookups.h"
#include "files/definition_profile.h"
#include "files/model_list.h"
#include "items/item_profile.h"
#include "items/option_events.h"
#include "support/config_file_fixture.h"
#include "support/download_fixture.h"
#include "support/reachable.h"

namespace virdal {
namespace shipped_models_sweep_test {

using test_support::DownloadProgram;
using test_support::OpenFixture;
using test_support::Reachable;

constexpr int kIconMask = 0x70;
constexpr int kCriticalIcon = 16;
constexpr int kExclamationIcon = 48;

// The definition files of the shipped model list, in list order.
std::vector<std::string> ShippedModels() {
  TextReaderState reader;
  ModelTable table;
  ReadModelList(reader, ModelListPath(test_support::kInstalledFolder), table);
  std::vector<std::string> models;
  for (int row = 1; row < kModelRows; ++row)
    if (!table.DefFileName(row).empty()) models.push_back(table.DefFileName(row));
  return models;
}

// A user who answers every question so that the step goes on, but does not save when asked to.
int GoOn(const ShownBox& box) {
  if (box.title == "ﾌｧｲﾙに保存") return MsgAnswer::kNo;
  switch (box.style & 0x7) {
    case 3:
    case 4: return MsgAnswer::kYes;
    case 5: return MsgAnswer::kCancel;
    default: return MsgAnswer::kOk;
  }
}

bool IsFailureBox(const ShownBox& box) {
  const int icon = box.style & kIconMask;
  return icon == kCriticalIcon || icon == kExclamationIcon;
}

// The controls a definition row names, by array.
struct RowControl {
  const char* array;
  DefinitionColumn column;
};
constexpr RowControl kRowControls[] = {
    {"lbl_Item", DefinitionColumn::kItemLabelIndex}, {"Label", DefinitionColumn::kTitleIndex},
    {"Text", DefinitionColumn::kTextIndex},          {"Combo", DefinitionColumn::kComboIndex},
    {"Frame", DefinitionColumn::kFrameIndex},        {"lbl_unit", DefinitionColumn::kUnitLabelIndex},
};

// Rows whose controls the Parts keep out of view after a model choice: the cold-junction values
// inside their frame until the user opens it, the supply voltage until the input code is "B", and
// the second generation's blocks that its model rules show by the chosen input.
bool HiddenByDesign(const Control& control) {
  for (const Control* at = &control; at; at = at->Container())
    if (at->Name() == "fraCJM") return true;
  return false;
}
struct RuleHiddenRow {
  const char* model;
  const char* item;
};
constexpr RuleHiddenRow kRuleHiddenRows[] = {
    {"G2YPA.def", "10"},   {"G2YPB.def", "10"},   {"G2YPA2.def", "11"}, {"G2YPA2.def", "12"},
    {"G2YPA2.def", "13"},  {"G2YPA2.def", "32"},  {"G2YPB2.def", "11"}, {"G2YPB2.def", "12"},
    {"G2YPB2.def", "13"},  {"G2YPB2.def", "32"},
};

// The design captions that stand for a control no model has filled in.
struct Placeholder {
  const char* array;
  const char* caption;
};
constexpr Placeholder kPlaceholders[] = {{"lbl_Item", "Item"}, {"Label", "Label"}, {"lbl_unit", "UNIT"}};

struct Sweep {
  DownloadProgram program;
  ConfigScreen* screen = nullptr;

  Sweep() {
    for (int n = 0; n < 10'000; ++n) program.headless.messages.AnswerWith(GoOn);
  }

  ConfigScreen& s() { return *screen; }
  const std::vector<ShownBox>& Log() const { return program.headless.messages.Log(); }

  void Click(const std::string& button) {
    program.headless.messages.ClearLog();
    program.line.ClearTranscript();
    OpenFixture::Click(s(), button);
  }

  void ExpectNoFailure() const {
    for (const ShownBox& box : Log()) EXPECT_FALSE(IsFailureBox(box)) << box.title << ": " << box.prompt;
  }

  int Field(int row, DefinitionColumn column) const {
    return ControlIndexAt(screen->Definition.Data, row, ColumnIndex(screen->Definition.Profile.layout, column));
  }
  bool RowShown(int row) const {
    return screen->Definition.Data.Cell(row, ColumnIndex(screen->Definition.Profile.layout, DefinitionColumn::kShown)) ==
           "Y";
  }
  std::string RowName(int row) const {
    return screen->Definition.Data.Cell(row, 0) + "," + screen->Definition.Data.Cell(row, 1);
  }

  bool RuleHidden(int row) const {
    for (const RuleHiddenRow& hidden : kRuleHiddenRows)
      if (screen->DefFileName == hidden.model && screen->Definition.Data.Cell(row, 1) == hidden.item) return true;
    return false;
  }

  // After a model choice: every control of a shown row can be reached, and no design placeholder
  // is in view.
  void ExpectEveryShownRowReachable() const {
    for (int row = 0; row < screen->Definition.Profile.data_rows; ++row) {
      if (!RowShown(row) || RuleHidden(row)) continue;
      for (const RowControl& named : kRowControls) {
        const int index = Field(row, named.column);
        if (index < 0) continue;
        const Control* control = screen->Find<Control>(named.array, index);
        if (control && HiddenByDesign(*control)) continue;
        EXPECT_TRUE(control && Reachable(*control)) << RowName(row) << ": " << named.array << "(" << index << ")";
      }
    }
  }

  void ExpectNoPlaceholderInView() const {
    for (const Placeholder& placeholder : kPlaceholders)
      for (int index : screen->Indices(placeholder.array)) {
        const auto* label = screen->Find<Label>(placeholder.array, index);
        if (label && Reachable(*label)) {
          EXPECT_NE(label->Caption(), placeholder.caption) << placeholder.array << "(" << index << ")";
        }
      }
  }

  // Each option group of the item screen whose choice is in view holds the chosen option's code in
  // the value image, as a click on it would store it.
  void ExpectChosenOptionsStored() {
    if (!HasItemProfile(screen->id())) return;
    for (const OptionGroupProfile& group : ItemProfileOf(screen->id()).option_groups) {
      for (int index : screen->Indices(std::string(group.buttons))) {
        const auto* button = screen->Find<OptionButton>(std::string(group.buttons), index);
        if (!button || !button->Value() || !Reachable(*button)) continue;
        const ConfigImage held = screen->Image;
        StoreOptionValue(*screen, group, index);
        EXPECT_EQ(test_support::ImageValues(screen->Image), test_support::ImageValues(held))
            << group.buttons << "(" << index << ") is shown chosen";
        screen->Image = held;
      }
    }
  }

};

class ShippedModelSweepTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedModelSweepTest, TheChosenModelsScreenIsCompleteAndShowsWhatItStores) {
  Sweep sweep;
  {
    SCOPED_TRACE("model choice");
    sweep.screen = &sweep.program.Start(GetParam());
    sweep.ExpectEveryShownRowReachable();
    sweep.ExpectNoPlaceholderInView();
    sweep.ExpectChosenOptionsStored();
  }
  {
    SCOPED_TRACE("NEW");
    sweep.Click("cmdNew");
    sweep.ExpectNoFailure();
  }
}

std::string ModelName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.find('.'));
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryShippedModel, ShippedModelSweepTest, ::testing::ValuesIn(ShippedModels()), ModelName);

}  // namespace shipped_models_sweep_test
}  // namespace virdal
