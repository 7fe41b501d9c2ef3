/*
 * Builds item rows from small definitions and checks the drop-down lists, their lock and colour,
 * and the unit labels that come out. Each case starts a new fixture on a model with its definition
 * lines, then BuildWith puts the stored values in place and builds the rows, and after that the
 * controls are read. The section helpers supply the tables the rows refer to by key. The model's
 * name matters besides the definition: one and the same row gives different lists on QHY.def and
 * QHY1.def.
 */
#include "items/item_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/item_colors.h"
#include "support/item_fixture.h"

namespace virdal {
namespace item_lists_test {

using test_support::DefinitionFile;
using test_support::InputTypeSection;
using test_support::ItemFixture;
using test_support::ItemLine;
using test_support::Joined;
using test_support::ListEntries;
using test_support::RangeSection;

// Five input types: code, name, limits, span, offer flag, -, range key, unit.
std::vector<std::string> InputTypes() {
  // An N in the sixth field puts a type on offer, which leaves Fixed and NoCode out. Two rows are
  // odd on purpose: NoCode has no code, and the range key TX of NoRange is among no titles.
  return InputTypeSection({"01,TC K,-200,1372,50,N,Y,T0,deg C", "02,DC mV,0,100,5,N,Y,T2,mV",
                           "03,Fixed,0,1,1,Y,Y,T1,V", ",NoCode,0,1,1,Y,Y,T2,x", "05,NoRange,0,1,1,N,Y,TX,y"});
}

// Titles T0 to T2; list 1 holds OFF and ON, list 2 four millivolt ranges and one volt range.
std::vector<std::string> Ranges() {
  // The position of a title picks the column of the rows: T1 the second field, T2 the third. T0
  // stands at position 0, which is the code column, so it names no list.
  return RangeSection("T0,T1,T2", {"a,OFF,0-10mV", "b,ON,0-20mV", "c,,0-50mV", "d,,0-100mV", "e,,0-1V"});
}

std::vector<std::string> Sections() { return Joined({InputTypes(), Ranges(), {"$I21", "0,deg C,C", "1,deg F,F", "2,K,K"}}); }

ItemLine TypeLine(const std::string& mode) {
  return {.item = "10", .title_label = "4", .title = "入力", .combo = "0", .key = "$I10", .read_only = mode};
}
const ItemLine kRangeLine = {.item = "11", .title_label = "5", .title = "ﾚﾝｼﾞ", .combo = "1", .key = "$I11"};

// Text and entries are checked apart because a box can show a stored text that is none of its
// entries. The back colour has to follow the lock.
void ExpectList(const ComboBox& box, const std::string& text, const std::vector<std::string>& entries, bool locked) {
  EXPECT_TRUE(box.Visible());
  EXPECT_EQ(box.Text(), text);
  EXPECT_EQ(ListEntries(box), entries);
  EXPECT_EQ(box.Locked(), locked);
  EXPECT_EQ(box.BackColor(), locked ? ItemColors::kReadOnlyBack : ItemColors::kNormalBack);
}

TEST(ItemListTest, TheInputTypeListFollowsTheRowsReadOnlyMode) {
  std::vector<std::string> all_types = {"TC K", "DC mV", "Fixed", "NoCode", "NoRange"};
  // The full list is expected to be 17 entries long, so twelve empty ones follow the five types.
  all_types.resize(17);
  const std::vector<std::string> offered = {"TC K", "DC mV", "NoRange"};
  // Mode Y locks the box without a list, except that QHY1.def shows the first type whatever is
  // stored. N locks it with the whole list. With $I10 the stored type decides: Fixed is not on
  // offer and locks the box, while Unknown and NoCode leave it open with the offered types; NoCode
  // is not on offer either, but without a code it is treated like an unknown type. An empty mode
  // gives an open box without entries.
  const struct {
    const char* model;
    const char* mode;
    const char* stored;
    const char* text;
    std::vector<std::string> entries;
    bool locked;
  } kCases[] = {
      {"QHY.def", "Y", "DC mV", "DC mV", {}, true},
      {"QHY1.def", "Y", "DC mV", "TC K", {"TC K"}, true},
      {"QHY.def", "N", "DC mV", "DC mV", all_types, true},
      {"QHY.def", "$I10", "Fixed", "Fixed", {}, true},
      {"QHY.def", "$I10", "Unknown", "Unknown", offered, false},
      {"QHY.def", "$I10", "NoCode", "NoCode", offered, false},
      {"QHY.def", "", "DC mV", "DC mV", {}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.model) + " mode [" + c.mode + "] " + c.stored);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnModel(c.model, DefinitionFile({TypeLine(c.mode)}, Sections()));
    ItemFixture::BuildWith(screen, {{10, c.stored}});
    ExpectList(screen.Get<ComboBox>("Combo", 0), c.text, c.entries, c.locked);
    EXPECT_EQ(screen.Image.Value(1, 10), c.stored) << "the box's text is not the image";
  }
}

TEST(ItemListTest, TheRangeListIsTheOneTheStoredInputTypeNames) {
  // The stored type's range key is looked up among the titles. T0 is found at position 0 and locks
  // an empty box; TX is not found and leaves it empty but open. T2 gives the five entries of list
  // 2, and the stored 9-99V still shows although it is none of them. NoCode gets five blank
  // entries in spite of its T2 key, because position 3 lies beyond the columns of the rows.
  const struct {
    const char* type;
    const char* range;
    std::vector<std::string> entries;
    bool locked;
  } kCases[] = {
      {"TC K", "0-10mV", {}, true},  // range key of title 0
      {"NoRange", "0-10mV", {}, false},
      {"DC mV", "0-20mV", {"0-10mV", "0-20mV", "0-50mV", "0-100mV", "0-1V"}, false},
      {"DC mV", "9-99V", {"0-10mV", "0-20mV", "0-50mV", "0-100mV", "0-1V"}, false},
      {"NoCode", "0-10mV", {"", "", "", "", ""}, false},  // no code, no key: the first empty title, 3
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.range);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnModel("QHY.def", DefinitionFile({kRangeLine}, Sections()));
    ItemFixture::BuildWith(screen, {{10, c.type}, {11, c.range}});
    ExpectList(screen.Get<ComboBox>("Combo", 1), c.range, c.entries, c.locked);
  }
}

TEST(ItemListTest, ASectionListOffersItsColumnWithEmptyEntriesAndKeepsTheLock) {
  ItemFixture f;
  const ItemLine output = {.item = "11", .title_label = "5", .title = "出力", .combo = "3", .key = "$I11QDE"};
  ConfigScreen& screen = f.StartOnModel(
      "QDE.def", DefinitionFile({output}, {"$I11QDE", "0,4-20mA,mA,20", "1,,,", "2,1-5V,V,5"}));
  auto& box = screen.Get<ComboBox>("Combo", 3);
  // The lock is set before the build and must still be there afterwards: a list filled from a
  // section leaves it as it was.
  box.SetLocked(true);
  ItemFixture::BuildWith(screen, {{11, "0-10V"}});
  std::vector<std::string> entries = {"4-20mA", "", "1-5V"};
  // The row "1,,," keeps its place as an empty entry, so 1-5V stays third; five more empty entries
  // bring the list to eight.
  entries.resize(8);
  EXPECT_EQ(ListEntries(box), entries);
  EXPECT_EQ(box.Text(), "0-10V");
  EXPECT_TRUE(box.Locked());
}

// Unit label 0 belongs to the scale row, which follows the input type; the range row after it
// switches it between volts and millivolts under the volt range list only.
TEST(ItemUnitTest, TheScaleUnitFollowsTheInputTypeAndTheVoltRangeList) {
  // The row's own % appears in no expected result, because the input type row comes later and
  // writes the label; for an unknown type it writes an empty text.
  const ItemLine scale = {.item = "14", .title_label = "6", .title = "下限", .text_box = "5", .unit_label = "0",
                          .unit = "%", .unit_source = "$I10"};
  // DC mV uses list 2, the one with a volt range, so 0-1V turns its mV into V while 0-50mV or no
  // range leaves mV. TC K and NoRange do not use that list and keep their own unit even with 0-1V
  // stored.
  const struct {
    const char* type;
    const char* range;
    const char* unit;
  } kCases[] = {
      {"DC mV", "0-1V", "V"},    {"DC mV", "0-50mV", "mV"}, {"DC mV", "", "mV"},
      {"TC K", "0-1V", "deg C"}, {"NoRange", "0-1V", "y"},  {"Unknown", "0-1V", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.range);
    ItemFixture f;
    ConfigScreen& screen =
        f.StartOnModel("QHY.def", DefinitionFile({scale, TypeLine("N"), kRangeLine}, Sections()));
    ItemFixture::BuildWith(screen, {{10, c.type}, {11, c.range}});
    const auto& label = screen.Get<Label>("lbl_unit", 0);
    EXPECT_TRUE(label.Visible());
    EXPECT_EQ(label.Caption(), c.unit);
  }
}

// Label 3 is the unit label of the scale row, which also follows the input type and shows the
// temperature unit: whichever row writes it last decides.
TEST(ItemUnitTest, ALabelWrittenByThreeRowsEndsWithTheLastInRowOrder) {
  // Each row brings a different text to label 3: the scale row its own ms, the input type row mV
  // through the unit source, and the temperature row deg F through the Item21 mark. The caption
  // therefore tells which row wrote last.
  const ItemLine scale = {.item = "14", .title_label = "6", .title = "下限", .text_box = "5", .unit_label = "3",
                          .unit = "ms", .unit_source = "$I10", .unit_mark = "Item21"};
  const ItemLine temperature = {.item = "21", .key = "$I21", .frame = "1"};
  const ItemLine type = TypeLine("N");
  const struct {
    std::vector<ItemLine> rows;
    const char* unit;
  } kCases[] = {
      {{scale, type, temperature}, "deg F"},
      {{temperature, type, scale}, "ms"},
      {{scale, temperature, type}, "mV"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.unit);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnModel("QHY.def", DefinitionFile(c.rows, Sections()));
    ItemFixture::BuildWith(screen, {{10, "DC mV"}, {21, "deg F"}});
    EXPECT_EQ(screen.Get<Label>("lbl_unit", 3).Caption(), c.unit);
  }
}

TEST(ItemUnitTest, TheTemperatureMarkerShowsTheChosenUnitButton) {
  // The marker $in stands for the caption of the chosen button in the temperature row, which comes
  // first here so that its buttons are set by the time the scale row is built. An empty unit or
  // Rankine matches no button, and the label then stays visible but empty.
  const ItemLine scale = {.item = "14", .title_label = "6", .title = "下限", .text_box = "5", .unit_label = "0",
                          .unit = "$in"};
  const ItemLine temperature = {.item = "21", .key = "$I21", .frame = "1"};
  const struct {
    const char* stored_unit;
    const char* unit;
  } kCases[] = {{"deg F", "deg F"}, {"", ""}, {"Rankine", ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored_unit);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnModel("QHY.def", DefinitionFile({temperature, scale}, Sections()));
    ItemFixture::BuildWith(screen, {{21, c.stored_unit}});
    const auto& label = screen.Get<Label>("lbl_unit", 0);
    EXPECT_TRUE(label.Visible());
    EXPECT_EQ(label.Caption(), c.unit);
  }
}

// Every built row sets the labels of the rows marked with the output table from the stored output.
TEST(ItemUnitTest, TheOutputTableUnitFollowsTheStoredOutput) {
  // No row for item 11 is defined, so the unit has to come from the stored value: 1-5V is found in
  // the second field and V taken from the third. An output in no row empties the label instead of
  // leaving the span row's %.
  const ItemLine span = {.item = "13", .title_label = "6", .title = "上限", .text_box = "9", .unit_label = "5",
                         .unit = "%", .unit_source = "$I11QDE"};
  const ItemLine tag = {.item = "02", .number_label = "1", .number_caption = "02"};
  const struct {
    const char* output;
    const char* unit;
  } kCases[] = {{"1-5V", "V"}, {"4-20mA", "mA"}, {"other", ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.output);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnModel(
        "QDE.def", DefinitionFile({span, tag}, {"$I11QDE", "0,4-20mA,mA,20", "1,1-5V,V,5"}));
    ItemFixture::BuildWith(screen, {{11, c.output}});
    EXPECT_EQ(screen.Get<Label>("lbl_unit", 5).Caption(), c.unit);
  }
}

}  // namespace item_lists_test
}  // namespace virdal
