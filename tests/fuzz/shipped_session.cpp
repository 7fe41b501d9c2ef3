/*
 * Drives a shipped model's screen the way a user does, by presses, choices and files, and reads
 * the outcome from the message boxes shown. ShippedScreen covers the program alone; Session puts a
 * simulated device of the same model on its line and can fill that device with tables before the
 * first press. The other Session methods run an UPLOAD to DOWNLOAD sequence, stop live operations
 * and take a snapshot of what the device holds.
 */
#include "shipped_session.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "common/eeprom/eeprom_table_header.h"
#include "common/text/numbers.h"
#include "common/texts/messages.h"
#include "devsim/item_store.h"
#include "devsim/user_tables.h"
#include "files/definition_lookups.h"
#include "files/definition_profile.h"
#include "linearizer/linearizer_profile.h"
#include "support/answering_user.h"
#include "support/upload_fixture.h"

namespace virdal::fuzz {

namespace {

constexpr std::int64_t kSessionLimitMs = 600'000;
constexpr int kBoxesAnswered = 400;
// The linearizer's point table: 21 points, X from 0 to 100 % in steps of 5 %, Y on a rising curve.
constexpr int kTablePoints = 21;
// The group of the input type and of the linearizer table.
constexpr const char* kGroup = "01";
constexpr const char* kInputTypeItem = "10";
constexpr const char* kPointTableItem = "62";

}  // namespace

// The time limit is set once the screen is up, so the 600,000 ms (ten minutes) do not include the
// start of the program.
ShippedScreen::ShippedScreen(const devsim::ServedModel& model) {
  screen = &Choose(model.def_file);
  for (int box = 0; box < kBoxesAnswered; ++box) headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
  headless.runtime.SetTimeLimit(headless.runtime.Now() + kSessionLimitMs);
}

Session::Session(const devsim::ServedModel& model, int tables) : ShippedScreen(model) {
  served = std::make_unique<devsim::ServedDevice>(model, test_support::kInstalledFolder);
  served->device().AttachTo(line);
  line.SetBaud(*devsim::FamilyBaud(model.family_tag));
  // The table bits are tested separately, so a caller may ask for both. The steps write into the
  // served device and so must come after it is created.
  if (tables & kLinearizationOn) {
    ChooseLinearizationOn();
    HoldLinearizerTable();
  }
  if (tables & kUserTable) HoldUserThermocoupleTable();
}

// Gives the form of the item store's keys: 7 becomes "07", 10 stays "10".
std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// The user chooses ON; what the choice stored goes into the device as well, so that an UPLOAD reads
// linearization ON and its table steps run.
void Session::ChooseLinearizationOn() {
  // A copy, because the clicks below change the image and the loop needs the values from before
  // them.
  const ConfigImage before = screen->Image;
  for (const char* group : {"Opt_Lnr", "Opt_Table"})
    if (auto* on = screen->Find<OptionButton>(group, 1)) {
      test_support::OpenFixture::Show(*on);
      on->UserClick();
    }
  devsim::ItemStore& store = served->device().store();
  for (int group = 0; group < before.groups(); ++group)
    for (int item = 0; item < ConfigImage::kItems; ++item) {
      const std::string& value = screen->Image.Value(group, item);
      // Just the items the clicks changed are carried over, and of those the ones the device has;
      // its other values stay as served.
      if (value != before.Value(group, item) && store.Has(TwoDigits(group), TwoDigits(item)))
        store.SetValue(TwoDigits(group), TwoDigits(item), value);
    }
}

// The most points a user table of the series holds.
int MostPoints(const devsim::UserTable& table) { return table.series == devsim::TableSeries::kCompact ? 1001 : 300; }

// Fills the device's user table for item 62 where it has one, and otherwise tries the point table.
// The 101 points run from x "0.00" to "100.00" with y half a unit higher, as in "7.00" and "7.50".
void Session::HoldLinearizerTable() {
  devsim::UserTable* table = devsim::UserTableOf(served->device(), "62");
  if (!table) {
    HoldLinearizerPointTable();
    return;
  }
  constexpr int kPoints = 101;
  table->size = kPoints;
  for (int point = 0; point < kPoints; ++point) {
    table->x[point] = std::to_string(point) + ".00";
    table->y[point] = std::to_string(point) + ".50";
  }
}

// Written through the device's own table commands (the text after "D"), as a DOWNLOAD writes it.
void Session::HoldLinearizerPointTable() {
  if (LinearizerProfileOf(screen->id()).transfer != LinearizerTransfer::kPointTable) return;
  // Dereferenced without a test: a screen whose transfer is kPointTable must have a device that
  // holds this item. The check above keeps the other screens away.
  devsim::StoredItem& item = *served->device().store().Find(kGroup, kPointTableItem);
  item.dialogue("P" + std::to_string(kTablePoints));
  // The device's coordinates are fractions with four decimals; these are counted in their last digit.
  constexpr double kLastDigit = 0.0001;
  for (int point = 0; point < kTablePoints; ++point) {
    // Point 10 gives 5000 and 2500, written as 0.5000 and 0.2500; the last point, 20, gives 10000
    // for both, which is 1.0000.
    const int x = point * 500;
    const int y = point * point * 25;
    item.dialogue("T" + std::to_string(point) + " " + FormatFourDecimals(x * kLastDigit) + " " +
                  FormatFourDecimals(y * kLastDigit));
  }
  item.dialogue("F");
}

// The answers to the reads of the size and of every point; nothing where the device has no point
// table.
std::vector<std::string> Session::PointTable() {
  if (LinearizerProfileOf(screen->id()).transfer != LinearizerTransfer::kPointTable) return {};
  devsim::StoredItem& item = *served->device().store().Find(kGroup, kPointTableItem);
  const std::string size = item.dialogue("P").value_or("");
  std::vector<std::string> answers{size};
  // The count is the number after the last space. Without a space find_last_of gives npos, npos +
  // 1 wraps to 0 and the whole text is parsed. std::stoi throws when it finds no number, as in an
  // empty answer.
  const int points = std::stoi(size.substr(size.find_last_of(' ') + 1));
  for (int point = 0; point < points; ++point)
    answers.push_back(item.dialogue("T" + std::to_string(point)).value_or(""));
  return answers;
}

// Puts the device on the user thermocouple and fills the table to the most its series holds, 1001
// or 300 points. A device without the table or without the input type item is left as it is.
void Session::HoldUserThermocoupleTable() {
  devsim::ItemStore& store = served->device().store();
  devsim::UserTable* table = devsim::UserTableOf(served->device(), "60");
  if (!table || !store.Has("01", "10")) return;
  store.SetValue("01", "10", "User's TC");
  table->size = MostPoints(*table);
  table->base = "-200";
  table->step = "1";
  // The values repeat every 60 points, from 0.1234 to 59.1234 and back to 0.1234 at point 60, so
  // they keep at most two digits before the decimal point in the longest table.
  for (int point = 0; point < table->size; ++point) table->points[point] = std::to_string(point % 60) + ".1234";
}

// False stands both for a button the screen does not have and for a click that returned false.
bool ShippedScreen::Press(const std::string& button) {
  auto* control = screen->Find<CommandButton>(button);
  return control && Press(*control);
}

bool ShippedScreen::Press(CommandButton& button) {
  test_support::OpenFixture::Show(button);
  // Cleared before the click, so that LastBoxIs and PressWithFile judge the boxes of this press
  // alone.
  headless.messages.ClearLog();
  return button.UserClick();
}

// Finds the input type's combo box through the definition: the item's row gives the index of its
// "Combo" control. Returns the list row chosen, or nothing when the row, the control or its
// entries are missing or the choice is not taken.
std::optional<int> ShippedScreen::ChooseNextInputType(int rows) {
  const TextTable& definition = screen->Definition.Data;
  const int combo_field = ColumnIndex(screen->Definition.Profile.layout, DefinitionColumn::kComboIndex);
  const int row = FindItemRow(definition, kGroup, kInputTypeItem);
  const int index = row < 0 ? -1 : ControlIndexAt(definition, row, combo_field);
  auto* list = index < 0 ? nullptr : screen->Find<ComboBox>("Combo", index);
  if (!list || list->ListCount() == 0) return std::nullopt;
  int shown = 0;
  while (shown < list->ListCount() && list->List(shown) != list->Text()) ++shown;
  // Wraps round the list: with 5 entries, row 4 shown and rows 2, the choice is (4 + 2) % 5 = 1. A
  // shown text that is not in the list leaves shown at 5, which counts as row 0. A negative rows
  // could give a negative index.
  const int chosen = (shown % list->ListCount() + rows) % list->ListCount();
  test_support::OpenFixture::Show(*list);
  if (!list->UserChoose(chosen)) return std::nullopt;
  return chosen;
}

bool ShippedScreen::LastBoxIs(void (*message)(MessageBoxHost&)) const {
  return !headless.messages.Log().empty() && headless.messages.Log().back() == test_support::BoxOf(message);
}

// The result tells only how DOWNLOAD ended; the outcomes of UPLOAD and CHECK are not looked at.
bool Session::UploadCheckDownload(ReplyAlterations* alterations, std::optional<int> next_input_type) {
  Press("cmdUpload");
  // Chosen after UPLOAD, which fills the screen from the device and would replace an earlier
  // choice.
  if (next_input_type) input_type_row = ChooseNextInputType(*next_input_type);
  // The universal input's cold-junction boxes, which UPLOAD does not read and CHECK wants filled.
  if (screen->id() == ScreenId::UnivConfig)
    for (int box : {12, 13}) screen->Get<TextBox>("Text", box).SetText("0");
  Press("cmdCheck");
  // Attached only now, so that UPLOAD gets the device's own answers and the records count from
  // DOWNLOAD's first one. The filter stays on after the return, so the alterations must outlive
  // later presses too.
  if (alterations) alterations->AlterFrom(line);
  Press("cmdDownload");
  return LastBoxIs(MsgDownloadComplete);
}

void Session::ForgetSensorTableNumber() {
  constexpr EepromNumberField kStored = EepromTableHeader::kTableNumber;
  // 0xFF over the whole width of the field is how erased EEPROM cells read.
  served->eeprom().Seed(kStored.address, std::string(kStored.width, '\xFF'));
}

namespace {

bool IsFailureBox(const ShownBox& box) {
  constexpr int kIconMask = 0x70;
  constexpr int kCriticalIcon = 16;
  constexpr int kExclamationIcon = 48;
  // The icon is a number within the mask, not a set of flags: 48 contains the bit of 16, so the
  // masked value is compared whole. Style 52 gives 48, a failure; style 36 gives 32, which is not.
  const int icon = box.style & kIconMask;
  return icon == kCriticalIcon || icon == kExclamationIcon;
}

}  // namespace

bool ShippedScreen::PressWithFile(const std::string& button, const std::filesystem::path& path) {
  headless.files.Choose(path.string());
  // The active screen: OPEN moves to the screen of the file's model.
  screen = &dynamic_cast<ConfigScreen&>(*app.forms().ActiveForm());
  Press(button);
  // Taken again because the press may have changed the active form, and callers go on to read the
  // image through this pointer. The cast throws if that form is not a ConfigScreen.
  screen = &dynamic_cast<ConfigScreen&>(*app.forms().ActiveForm());
  const auto& log = headless.messages.Log();
  // One failure box anywhere in the press counts, even when other boxes followed it.
  return std::none_of(log.begin(), log.end(), IsFailureBox);
}

bool ShippedScreen::Open(const std::filesystem::path& path) { return PressWithFile("cmdOpen", path); }

bool ShippedScreen::Save(const std::filesystem::path& path) { return PressWithFile("cmdSave", path); }

void Session::StopEverything() {
  for (Control* control : screen->Controls()) {
    auto* button = dynamic_cast<CommandButton*>(control);
    if (!button) continue;
    const bool stop = button->Caption() == "STOP" || button->Name() == "cmdMonitorOFF" ||
                      button->Name() == "cmdStatusMonOFF";
    // Enabled is asked when the button's turn comes, so one that an earlier press has disabled is
    // passed over.
    if (stop && button->Enabled()) Press(*button);
  }
}

DeviceContents Session::Contents() {
  DeviceContents contents{served->device().store().Values(), {}, PointTable(),
                          served->eeprom().Peek(0, devsim::Eeprom::kSize)};
  // Tables the device lacks add nothing, so the entries line up only between snapshots of devices
  // with the same tables.
  for (const char* item : {"60", "61", "62"})
    if (const devsim::UserTable* table = devsim::UserTableOf(served->device(), item))
      for (const auto* points : {&table->points, &table->x, &table->y}) contents.tables.push_back(*points);
  return contents;
}

// Keeps the order of the screen's controls. The session seeds name a button by its position in
// this result, so leaving out another name shifts the buttons that existing seeds press.
std::vector<CommandButton*> DeviceButtons(const ConfigScreen& screen) {
  static constexpr std::string_view kNoDevice[] = {"cmdOpen", "cmdSave", "cmdNew", "cmdExit", "cmd_csvFileOpen",
                                                   "cmd_csvFileSave"};
  std::vector<CommandButton*> buttons;
  for (Control* control : screen.Controls())
    if (control->Kind() == ControlKind::CommandButton && std::ranges::find(kNoDevice, control->Name()) == std::end(kNoDevice))
      buttons.push_back(static_cast<CommandButton*>(control));
  return buttons;
}

}  // namespace virdal::fuzz
