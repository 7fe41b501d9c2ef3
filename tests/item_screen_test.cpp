/*
 * Checks how definition rows and stored item values become the controls of an item screen, and how
 * changes to those controls reach the stored values again. A test starts a screen on a model with
 * a definition of its own, builds it, then reads visibility, text, lock and colours off the
 * controls. Build and edit meet in the image: a box that the build empties writes through to it
 * and marks the data modified, as typing does. A build adds to what is already shown, so old rows
 * go away only through the reset.
 */
#include "items/item_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "items/item_colors.h"
#include "items/item_events.h"
#include "support/files_fixture.h"
#include "support/first_generation_lines.h"
#include "support/item_fixture.h"

namespace virdal {
namespace item_screen_test {

using test_support::BoxOf;
using test_support::ConfigLines;
using test_support::DefinitionFile;
using test_support::FilterModel;
using test_support::ItemFixture;
using test_support::ItemLine;
using test_support::OpenFixture;
using test_support::WriteCp932File;

// Item (1, 20) with number label 28, title label 22 and value box 22.
ItemLine ScaleLine() {
  // The flags not named here keep defaults under which the row is shown and editable. Tests copy
  // this line and change one field, so that a different result can only come from that field.
  return {.item = "20", .number_label = "28", .number_caption = "20", .title_label = "22", .title = "ｽｹｰﾙ",
          .text_box = "22"};
}

// The reference is const and serves for checks; a test that types into a box takes it from the
// screen itself.
const TextBox& Box(const ConfigScreen& screen, int index) { return screen.Get<TextBox>("Text", index); }

// One item line built with a stored value: what its labels and value box show.
TEST(ItemBuildTest, AnItemLineShowsItsLabelsAndValueByItsDefinitionRow) {
  // A lower-case "y" must not count as "Y", so a comparison that ignored case would fail this row.
  const ItemLine hidden = [] {
    ItemLine line = ScaleLine();
    line.shown = "y";
    return line;
  }();
  const ItemLine without_box = [] {
    ItemLine line = ScaleLine();
    line.text_box = "";
    return line;
  }();
  const ItemLine read_only = [] {
    ItemLine line = ScaleLine();
    line.read_only = "Y";
    return line;
  }();
  const struct {
    const char* what;
    ItemLine line;
    const char* stored;
    bool labels_shown;
    bool box_shown;
    const char* shown_text;
    bool locked;
  } kCases[] = {
      {"shown", ScaleLine(), "12.5", true, true, "12.5", false},
      {"only \"Y\" shows a row", hidden, "12.5", false, false, "", false},
      {"no value box", without_box, "12.5", true, false, "", false},
      {"unused by the device", ScaleLine(), "NEEDLESS", true, true, "", true},
      {"read-only", read_only, "12.5", true, true, "12.5", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh fixture, because controls shown by one build stay shown through the
    // next and would blur the result of a hidden row.
    ItemFixture f;
    ConfigScreen& screen = f.StartOnModel("QHY.def", DefinitionFile({c.line}));
    ItemFixture::BuildWith(screen, {{20, c.stored}});
    const auto& number = screen.Get<Label>("lbl_Item", 28);
    const auto& title = screen.Get<Label>("Label", 22);
    EXPECT_EQ(number.Visible(), c.labels_shown);
    EXPECT_EQ(title.Visible(), c.labels_shown);
    if (c.labels_shown) {
      EXPECT_EQ(number.Caption(), "20");
      EXPECT_EQ(title.Caption(), "ｽｹｰﾙ");
      EXPECT_EQ(title.FontName(), "ＭＳ Ｐゴシック");
    }
    const TextBox& box = Box(screen, 22);
    EXPECT_EQ(box.Visible(), c.box_shown);
    // A hidden box is judged by its visibility alone, so the text and lock given for the cases
    // without a box are not compared.
    if (!c.box_shown) continue;
    EXPECT_EQ(box.Text(), c.shown_text);
    EXPECT_EQ(box.Locked(), c.locked);
    // Locking changes the background only; the text colour stays the normal one either way.
    EXPECT_EQ(box.BackColor(), c.locked ? ItemColors::kReadOnlyBack : ItemColors::kNormalBack);
    EXPECT_EQ(box.ForeColor(), ItemColors::kNormalFore);
  }
}

// The box first holds "5", then its stored value becomes "NEEDLESS" and the screen is built again.
// Emptying the box counts as a change of its text, so the change handler stores "" over "NEEDLESS"
// and sets the modified flag. A build can therefore alter the data, not just display it.
TEST(ItemBuildTest, ANeedlessValueEmptiesABoxThatHeldTextAndTheImageWithIt) {
  ItemFixture f;
  ConfigScreen& screen = f.StartOnModel("QHY.def", DefinitionFile({ScaleLine()}));
  ItemFixture::BuildWith(screen, {{20, "5"}});
  screen.Image.SetValue(1, 20, "NEEDLESS");
  // Cleared here so that the flag found set at the end must come from the second build and not
  // from the first.
  screen.DataModified = false;
  BuildItemControls(screen);
  EXPECT_EQ(Box(screen, 22).Text(), "");
  EXPECT_TRUE(Box(screen, 22).Locked());
  EXPECT_EQ(screen.Image.Value(1, 20), "") << "the box's change went into the image";
  EXPECT_TRUE(screen.DataModified);
}

// Item 21 goes from shown to not shown between two builds, yet box 23 and label 29 stay visible,
// since a build does not hide what an earlier one showed. Code that swaps definitions must
// therefore call the reset before it builds.
TEST(ItemBuildTest, ABuildKeepsTheRowsOfTheBuildBeforeItAndOnlyTheResetHidesThem) {
  ItemFixture f;
  ItemLine second = ScaleLine();
  second.item = "21", second.number_label = "29", second.title_label = "23", second.text_box = "23";
  ConfigScreen& screen = f.StartOnModel("QHY.def", DefinitionFile({ScaleLine(), second}));
  ASSERT_TRUE(Box(screen, 23).Visible());
  // Rows count from 0, so row 1 is the second line, item 21. The definition is changed in place,
  // without loading the model again.
  screen.Definition.Data.SetCell(1, 5, "N");
  BuildItemControls(screen);
  EXPECT_TRUE(Box(screen, 23).Visible());
  EXPECT_TRUE(screen.Get<Label>("lbl_Item", 29).Visible());
  ResetItemControls(screen);
  EXPECT_FALSE(Box(screen, 23).Visible());
  EXPECT_FALSE(Box(screen, 22).Visible());
  EXPECT_FALSE(screen.Get<Label>("lbl_Item", 29).Visible());
}

TEST(ItemBuildTest, ResetHidesEveryItemArrayAndEmptiesTheUnitLabels) {
  ItemFixture f;
  ConfigScreen& screen = f.StartOnModel("QHY.def", DefinitionFile({ScaleLine()}));
  // Everything is made visible first, including controls no row names, so that the checks below
  // prove the reset hid them and not that they were never shown.
  for (const char* array : {"lbl_Item", "Label", "Text", "Frame", "Combo", "lbl_unit"})
    for (int index : screen.Indices(array)) screen.Get<Control>(array, index).SetVisible(true);
  screen.Get<Label>("lbl_unit", 40).SetCaption("mA");
  ResetItemControls(screen);
  for (const char* array : {"lbl_Item", "Label", "Text", "Frame", "Combo", "lbl_unit"})
    for (int index : screen.Indices(array))
      EXPECT_FALSE(screen.Get<Control>(array, index).Visible()) << array << '(' << index << ')';
  EXPECT_EQ(screen.Get<Label>("lbl_unit", 40).Caption(), "");
}

// The output simulation controls of the I/O check tab, by model.
TEST(ItemBuildTest, EveryBuiltRowShowsTheOutputSimulationControlsExceptOnTheModelsWithout) {
  // "QR3.def" starts with the same letters as the three models without the controls and still
  // shows them, so the rule cannot be a test for the prefix "QR".
  const struct {
    const char* model;
    bool shown;
  } kCases[] = {{"QR.def", false}, {"QR2.def", false}, {"QR2E.def", false}, {"QHY.def", true}, {"QR3.def", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnModel(c.model, DefinitionFile({ScaleLine()}));
    for (const char* control : {"cmdSet", "cmdStatusMonOFF", "IO_lblSet"})
      EXPECT_EQ(screen.Get<Control>(control).Visible(), c.shown) << control;
  }
}

TEST(ItemBuildTest, TheBuildEnablesEachTabUnlessItsFlagIsExactlyFalse) {
  ItemFixture f;
  ConfigScreen& screen = f.StartOnModel("QHY.def", DefinitionFile({}, {"$SSTab", "True,false,,FALSE,x,False,True"}));
  // All tabs start disabled, so a tab found enabled below was enabled by the build and not left
  // over.
  for (int tab = 0; tab < 7; ++tab) screen.Tabs().SetTabEnabled(tab, false);
  BuildItemControls(screen);
  // Only the sixth field, "False", matches exactly. "false", "FALSE", "x" and the empty field all
  // leave their tabs enabled.
  const std::array<bool, 7> enabled = {true, true, true, true, true, false, true};
  for (int tab = 0; tab < 7; ++tab) EXPECT_EQ(screen.Tabs().TabEnabled(tab), enabled[tab]) << "tab " << tab;
}

// The build runs the filter rule on the "QHW" models for every editable box, so that the filtered
// items follow the stored filter.
TEST(ItemBuildTest, TheFilterModelsShowTheFilteredItemsByTheStoredFilter) {
  // Item 23 holds the filter and item 24 is one of the items it governs. On "QHWZ2.def" with "0:NO
  // FILTER" the box of item 24 is locked and its stored "5" is emptied too. On "QHW.def" filter 1
  // leaves it editable, and on "QHY.def" the same "0:NO FILTER" has no effect, because the rule
  // does not run there.
  const struct {
    const char* model;
    const char* filter;
    bool locked;
  } kCases[] = {
      {"QHWZ2.def", "0:NO FILTER", true}, {"QHW.def", "1:DIGITAL FILTER", false}, {"QHY.def", "0:NO FILTER", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnModel(c.model, FilterModel());
    ItemFixture::BuildWith(screen, {{23, c.filter}, {24, "5"}});
    const TextBox& first = Box(screen, test_support::kFilteredBoxes[0]);
    EXPECT_EQ(first.Locked(), c.locked);
    EXPECT_EQ(first.BackColor(), c.locked ? ItemColors::kReadOnlyBack : ItemColors::kNormalBack);
    EXPECT_EQ(first.Text(), c.locked ? "" : "5");
    EXPECT_EQ(screen.Image.Value(1, 24), first.Text());
  }
}

// A definition row that names controls the screen does not have builds what it can.
TEST(ItemBuildTest, ARowNamingMissingControlsSkipsThem) {
  ItemFixture f;
  // The row comes before the good one, so a build that gave up at the first missing control would
  // leave box 22 without its "7".
  const ItemLine missing = {.item = "30", .number_label = "90", .title_label = "90", .title = "x", .text_box = "90",
                            .combo = "9", .key = "$I23", .frame = "30", .unit_label = "80", .unit = "mA"};
  ConfigScreen& screen = f.StartOnModel("QHY.def", DefinitionFile({missing, ScaleLine()}));
  ItemFixture::BuildWith(screen, {{20, "7"}, {30, "3"}});
  EXPECT_TRUE(f.headless.messages.Log().empty());
  EXPECT_EQ(Box(screen, 22).Text(), "7");
  // There is no box 90 to raise the event, so the handler is called directly. A row does name that
  // index, and the handler must still leave the stored "3" as it is.
  Text_Change(screen, 90);
  EXPECT_EQ(screen.Image.Value(1, 30), "3");
}

// After the message that the model's file cannot be read, the item screen of the model before is
// gone and nothing of a new one is shown.
TEST(ItemBuildTest, AnUnreadableDefinitionLeavesTheItemScreenEmpty) {
  ItemFixture f;
  f.AddFirstSeriesModel("QGONE.def");
  // A readable model is shown first, so that there are controls for the failed change to clear
  // away.
  ConfigScreen& screen = f.StartOnModel("QHY.def", DefinitionFile({ScaleLine()}));
  ASSERT_TRUE(Box(screen, 22).Visible());
  f.ChooseModel(screen, "QGONE.def");
  EXPECT_EQ(f.headless.messages.Log(),
            (std::vector<ShownBox>{test_support::UnreadableFileBox(f.folder.path() / "system/Qy_1/QGONE.def",
                                                                   std::errc::no_such_file_or_directory)}));
  EXPECT_FALSE(Box(screen, 22).Visible());
  EXPECT_FALSE(screen.Get<Label>("Label", 22).Visible());
}

TEST(ItemBuildTest, OpenOfASavedFileShowsItsValuesOnTheBuiltScreen) {
  ItemFixture f;
  const ItemLine type = {.item = "10", .title_label = "4", .title = "入力", .combo = "0", .key = "$I23"};
  ConfigScreen& screen = f.StartOnModel(
      "QHY.def", DefinitionFile({ScaleLine(), type}, {"$I23", "0,ON", "1,OFF"}));
  // The file holds the list's text, "OFF", and not its position. The combo box must show that text
  // with both entries of the "$I23" section in its list.
  WriteCp932File(f.DataPath("saved.cfg"),
                 ConfigLines("QHY.def", {"\"1\",\"10\",\"OFF\"", "\"1\",\"20\",\"-12.5\""}, "", {""}));
  f.ClickOpen(screen, f.DataPath("saved.cfg"));
  EXPECT_TRUE(f.headless.messages.Log().empty());
  EXPECT_EQ(Box(screen, 22).Text(), "-12.5");
  const auto& combo = screen.Get<ComboBox>("Combo", 0);
  EXPECT_TRUE(combo.Visible());
  EXPECT_EQ(combo.Text(), "OFF");
  EXPECT_EQ(combo.ListCount(), 2);
  // Filling the controls from the file must not count as an edit by the user, or a file just
  // opened would look unsaved.
  EXPECT_FALSE(screen.DataModified);
}

TEST(ItemEditTest, AValueBoxStoresItsTextAsTypedAndMarksTheDataModified) {
  ItemFixture f;
  ConfigScreen& screen = f.StartOnModel("QHY.def", DefinitionFile({ScaleLine()}));
  auto& box = screen.Get<TextBox>("Text", 22);
  OpenFixture::Show(box);
  ASSERT_TRUE(box.UserType(" 1.5 "));
  // The blanks at both ends are kept; the handler stores what was typed without trimming it or
  // reading it as a number.
  EXPECT_EQ(screen.Image.Value(1, 20), " 1.5 ");
  EXPECT_TRUE(screen.DataModified);

  screen.DataModified = false;
  screen.Get<TextBox>("Text", 30).SetText("9");
  EXPECT_FALSE(screen.DataModified) << "no row names box 30";
}

TEST(ItemEditTest, AListChoiceStoresTheChosenTextAndMarksTheDataModified) {
  ItemFixture f;
  const ItemLine alarm = {.item = "25", .title_label = "4", .title = "警報", .combo = "3", .key = "$I23"};
  ConfigScreen& screen = f.StartOnModel("QHY.def", DefinitionFile({alarm}, {"$I23", "0,ON", "1,OFF"}));
  auto& combo = screen.Get<ComboBox>("Combo", 3);
  OpenFixture::Show(combo);
  // Choices count from 0, so 1 is the second entry of the section, "1,OFF", and the text after the
  // comma is what gets stored.
  ASSERT_TRUE(combo.UserChoose(1));
  EXPECT_EQ(screen.Image.Value(1, 25), "OFF");
  EXPECT_TRUE(screen.DataModified);
  // The lookup gives the definition row that names the combo box, here the first, or -1 when no
  // row does.
  EXPECT_EQ(FindComboRow(screen, 3), 0);
  EXPECT_EQ(FindComboRow(screen, 2), -1);
}

}  // namespace item_screen_test
}  // namespace virdal
