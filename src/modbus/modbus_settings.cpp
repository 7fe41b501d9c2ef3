/*
 * Reads, checks and writes the device's Modbus settings and restarts the device, with the value
 * image as the store between device and controls. A read puts each reply into the image and its
 * control. A write takes its values from the image, so the check must run first: it normalises the
 * address there and makes sure that each option has a row number to send. The click routines open
 * the device operation and call the routines that work inside it; the write and the reset both
 * finish with a read-back.
 */
#include "modbus/modbus_settings.h"

#include <cstdio>
#include <string>

#include "common/application.h"
#include "common/link/serial_link.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "common/waiting/frm_waiting.h"
#include "files/busy_guard.h"
#include "files/definition_lookups.h"
#include "files/transfer_state.h"
#include "items/item_colors.h"
#include "items/item_rows.h"
#include "items/item_validation.h"
#include "platform/controls.h"

namespace virdal {

namespace {

constexpr int kRetries = 3;
constexpr const char* kGroup = "01";
constexpr int kGroupNumber = 1;
constexpr const char* kAddressItem = "81";
constexpr int kAddressNumber = 81;
// The option items in order, with their sections.
constexpr const char* kOptionItems[] = {"82", "83", "84"};
// Entry n belongs to entry n of kOptionItems, and kOptionProgress is indexed the same way, so an
// item added to one must be added to all three.
constexpr int kOptionNumbers[] = {82, 83, 84};
constexpr const char* kCheckGroup = "00";
constexpr const char* kCheckItem = "01";
constexpr const char* kResetGroup = "00";
constexpr const char* kResetItem = "88";
constexpr const char* kResetCommand = "R";
constexpr const char* kDeviceLineSettings = "38400,n,8,1";
// The unit the device reports after the address.
constexpr std::size_t kAddressUnitLength = 4;
constexpr int kHighestAddress = 127;
// The field of an option row that is compared with the value in the image.
constexpr int kOptionTextField = 1;
// The bar before the address and before each option item; 100 when all succeeded.
constexpr double kAddressProgress = 30;
constexpr double kOptionProgress[] = {50, 70, 90};
constexpr double kStartProgress = 20;

constexpr const char* kButtons[] = {"cmdReadOutModbus", "cmdWriteInModbus", "cmdResetModbus"};

// The progress bar stands for the whole tab: where it exists, EnableModbusButtons and
// WireModbusButtons fetch the three buttons with Get and count on them being there.
bool HasModbusTab(const ScreenState& screen) { return screen.form().Find<ProgressBar>("Modbus_ProgressBar"); }

ProgressBar& Bar(ScreenState& screen) { return screen.form().Get<ProgressBar>("Modbus_ProgressBar"); }

int ItemRow(const ScreenState& screen, std::string_view item) {
  return FindDataRowByColumn(screen.Definition.Data, item,
                             ColumnIndex(screen.Definition.Profile.layout, DefinitionColumn::kItem));
}

// An item without a definition row gives -1 before any column of that row is looked up.
int RowControl(const ScreenState& screen, std::string_view item, DefinitionColumn column) {
  const int row = ItemRow(screen, item);
  return row < 0 ? -1
                 : ControlIndexAt(screen.Definition.Data, row, ColumnIndex(screen.Definition.Profile.layout, column));
}

TextBox* AddressBox(const ScreenState& screen) {
  return ItemControl<TextBox>(screen, "Text", RowControl(screen, kAddressItem, DefinitionColumn::kTextIndex));
}

ComboBox* OptionCombo(const ScreenState& screen, std::string_view item) {
  return ItemControl<ComboBox>(screen, "Combo", RowControl(screen, item, DefinitionColumn::kComboIndex));
}

PromptDialect DeviceDialect(ScreenState& screen) { return PromptDialect(screen.app().link(), screen.app().device_item_names()); }

// The row of the item's value in its option section; -1 when it is in none.
int OptionRowOf(const ScreenState& screen, std::string_view item, int number) {
  // The section is named after the item, "$I82" for item 82.
  return FindOptionRow(screen.Definition.Option("$I" + std::string(item)), screen.Image.Value(kGroupNumber, number),
                       kOptionTextField);
}

void PaintCombo(ComboBox& combo, bool valid) {
  combo.SetBackColor(valid ? ItemColors::kNormalBack : ItemColors::kInvalidBack);
  combo.SetForeColor(valid ? ItemColors::kNormalFore : ItemColors::kInvalidFore);
}

// Each option item's list box painted by whether its value is a row of its section; a value in
// none would go to the device as "-1".
bool ValidateOptionItems(ScreenState& screen) {
  bool valid = true;
  // The loop does not stop at the first unknown value, so that every bad list box gets its colours
  // in one pass.
  for (std::size_t n = 0; n < std::size(kOptionItems); ++n) {
    const bool known = OptionRowOf(screen, kOptionItems[n], kOptionNumbers[n]) >= 0;
    if (ComboBox* combo = OptionCombo(screen, kOptionItems[n])) {
      PaintCombo(*combo, true);
      if (!known) PaintCombo(*combo, false);
    }
    valid = known && valid;
  }
  return valid;
}

// Upper-case hex without leading zeros: 10 gives "A", 127 gives "7F".
std::string HexText(int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(number));
  return text;
}

// Compares with the text of each valid address instead of parsing, so only the exact form passes:
// "7F" does, while "7f", "07", "80" and an empty text do not. The caller has to strip zeros and
// raise the case first.
bool IsAddressText(const std::string& text) {
  for (int number = 1; number <= kHighestAddress; ++number)
    if (HexText(number) == text) return true;
  return false;
}

// The address the device reports: its reply less the unit, trimmed; "" for a reply too short to
// hold one.
std::string AddressFromReply(const std::string& reply) {
  if (reply.size() < kAddressUnitLength) return "";
  // A six-character reply leaves its first two characters; one of exactly four leaves "", which
  // ReadAddress takes as a failure too.
  return TrimBlanks(reply.substr(0, reply.size() - kAddressUnitLength));
}

// A failed read leaves the image alone, which after ReadOutModbus means the address stays "".
bool ReadAddress(ScreenState& screen, PromptDialect& dialect) {
  const std::string address = AddressFromReply(dialect.PromptReadItemRetry(kRetries, kGroup, kAddressItem));
  if (address.empty()) return false;
  screen.Image.SetValue(kGroupNumber, kAddressNumber, address);
  if (TextBox* box = AddressBox(screen)) box->SetText(address);
  return true;
}

bool ReadOptionItem(ScreenState& screen, PromptDialect& dialect, std::size_t n) {
  const std::string reply = dialect.PromptReadItemRetry(kRetries, kGroup, kOptionItems[n]);
  if (reply.empty()) return false;
  // The image keeps the reply's text, not a row number; OptionRowOf looks the row up from it when
  // the value is checked or written.
  screen.Image.SetValue(kGroupNumber, kOptionNumbers[n], reply);
  if (ComboBox* combo = OptionCombo(screen, kOptionItems[n])) {
    combo->SetText(reply);
    // The new value replaces one that the check may have painted invalid, so the colours go back
    // to normal.
    PaintCombo(*combo, true);
  }
  return true;
}

// The port reopened on the number of the chosen COM button at the device's line settings.
void ReopenPort(ScreenState& screen) {
  SerialPort& port = screen.app().port();
  // The present port number stands when none of OptCom1 to OptCom4 exists and is chosen.
  int number = port.CommPort();
  for (int n = 1; n <= 4; ++n)
    if (auto* option = screen.form().Find<OptionButton>("OptCom" + std::to_string(n)); option && option->Value())
      number = n;
  // Closed first, then given its line settings, then reopened, so that the port comes up with the
  // new settings on the chosen number.
  if (port.PortOpen()) port.SetPortOpen(false);
  port.SetSettings(kDeviceLineSettings);
  screen.app().link().ReopenOnPort(number);
}

}  // namespace

bool HasModbusRows(const ScreenState& screen) {
  if (!AddressBox(screen)) return false;
  for (const char* item : kOptionItems)
    if (!OptionCombo(screen, item)) return false;
  return true;
}

void EnableModbusButtons(ScreenState& screen) {
  if (!HasModbusTab(screen)) return;
  const bool enabled = HasModbusRows(screen);
  for (const char* name : kButtons) screen.form().Get<CommandButton>(name).SetEnabled(enabled);
}

void ReadOutModbus(ScreenState& screen) {
  if (!HasModbusRows(screen)) return;
  BeginTransfer(screen);
  // Emptied before the first request, so that an item without an answer ends as "" and not as the
  // value of an earlier read.
  screen.Image.SetValue(kGroupNumber, kAddressNumber, "");
  for (int number : kOptionNumbers) screen.Image.SetValue(kGroupNumber, number, "");
  if (!ReadModbusSettings(screen)) MsgCommError(screen.app().messages());
  ClearBusyFlags(screen);
  Bar(screen).SetValue(0);
}

void cmdReadOutModbus_Click(ScreenState& screen) {
  SerialLink::OperationScope operation(screen.app().link());
  if (operation.PortReady()) ReadOutModbus(screen);
}

bool ReadModbusSettings(ScreenState& screen) {
  PromptDialect dialect = DeviceDialect(screen);
  Bar(screen).SetValue(kStartProgress);
  // A probe: a device that does not answer this item is given up here, before four more reads with
  // their own retries.
  if (dialect.PromptReadItemRetry(kRetries, kCheckGroup, kCheckItem).empty()) return false;
  Bar(screen).SetValue(kAddressProgress);
  bool all_read = ReadAddress(screen, dialect);
  for (std::size_t n = 0; n < std::size(kOptionItems); ++n) {
    Bar(screen).SetValue(kOptionProgress[n]);
    // The read stands left of the && so that it runs even after an earlier failure; the other way
    // round, one missing answer would skip the remaining items.
    all_read = ReadOptionItem(screen, dialect, n) && all_read;
  }
  if (all_read) Bar(screen).SetValue(100);
  return all_read;
}

// A locked address is neither tested for blank nor validated or normalised; the option items are
// checked in both cases.
bool CheckModbusSettings(ScreenState& screen) {
  const bool address_locked = IsItemLocked(screen, kGroup, kAddressItem);
  if (!address_locked) {
    const TextBox* box = AddressBox(screen);
    if (!box || TrimBlanks(box->Text()).empty()) {
      MsgCjmBlankItem(screen.app().messages());
      return false;
    }
  }
  bool valid = ValidateOptionItems(screen);
  // Again the call comes first, so a bad option does not keep the address from being checked and
  // painted, and a single message covers both.
  if (!address_locked) valid = ValidateSlaveAddress(screen) && valid;
  if (!valid) MsgInvalidData(screen.app().messages());
  return valid;
}

bool ValidateSlaveAddress(ScreenState& screen) {
  PaintItem(screen, kGroupNumber, kAddressNumber, true);
  std::string address = TrimBlanks(screen.Image.Value(kGroupNumber, kAddressNumber));
  // Leading zeros go first: "001" becomes "1" and is padded to "01" below. In "00" nothing but
  // zeros is found, so the search gives npos; the min turns that into an empty rest, which is no
  // address, where substr alone would throw.
  address = UpperCaseLetters(address.substr(std::min(address.find_first_not_of('0'), address.size())));
  const bool valid = IsAddressText(address);
  if (!valid) PaintItem(screen, kGroupNumber, kAddressNumber, false);
  if (address.size() == 1) address = "0" + address;
  // Stored whether valid or not: "080" fails the check and stays in the image as "80".
  screen.Image.SetValue(kGroupNumber, kAddressNumber, address);
  return valid;
}

bool WriteModbusSettings(ScreenState& screen) {
  PromptDialect dialect = DeviceDialect(screen);
  Bar(screen).SetValue(kStartProgress);
  if (dialect.PromptReadItemRetry(kRetries, kCheckGroup, kCheckItem).empty()) return false;
  ModeWriter modes(screen.app(), screen.id());
  // Once this has succeeded, a failed write only clears all_written and does not return, so that
  // EnterMonitorMode below is reached in every case.
  if (!modes.EnterProgrammingMode()) return false;
  Bar(screen).SetValue(kAddressProgress);
  const std::string address = screen.Image.Value(kGroupNumber, kAddressNumber);
  bool all_written = !dialect.PromptWriteItemRetry(kRetries, kGroup, kAddressItem, address).empty();
  for (std::size_t n = 0; n < std::size(kOptionItems); ++n) {
    Bar(screen).SetValue(kOptionProgress[n]);
    // An option goes to the device as its row number in the section, not as the text that the
    // image holds.
    const std::string row = std::to_string(OptionRowOf(screen, kOptionItems[n], kOptionNumbers[n]));
    all_written = !dialect.PromptWriteItemRetry(kRetries, kGroup, kOptionItems[n], row).empty() && all_written;
  }
  modes.EnterMonitorMode();
  if (all_written) Bar(screen).SetValue(100);
  return all_written;
}

void cmdWriteInModbus_Click(ScreenState& screen) {
  // Checked before the operation is opened, so invalid settings show their message without the
  // port being needed.
  if (!HasModbusRows(screen) || !CheckModbusSettings(screen)) return;
  SerialLink::OperationScope operation(screen.app().link());
  if (!operation.PortReady()) return;
  BeginDownload(screen);
  if (WriteModbusSettings(screen))
    MsgModbusProtocolChanged(screen.app().messages());
  else
    MsgCommError(screen.app().messages());
  Bar(screen).SetValue(0);
  // The close asked for meanwhile stands until the read-back below has ended.
  FinishDownload(screen);
  // Runs after a failed write too, so that image and controls are filled from the device again and
  // not left with what was meant to be sent. The operation scope above is still open.
  ReadOutModbus(screen);
}

void cmdResetModbus_Click(ScreenState& screen) {
  if (!HasModbusRows(screen)) return;
  Application& app = screen.app();
  SerialLink::OperationScope operation(app.link());
  if (!operation.PortReady()) return;
  BeginTransfer(screen);
  ModeWriter modes(app, screen.id());
  modes.EnterProgrammingMode();
  // Sent once, unlike the settings, which go through the retrying write; the reply is not looked
  // at.
  DeviceDialect(screen).PromptWriteItem(kResetGroup, kResetItem, kResetCommand);
  WaitingDialog(app).ShowModal();
  // The mode change and the read-back both use the reopened port, so this has to come before them.
  ReopenPort(screen);
  modes.EnterMonitorMode();
  // Also clears the busy flags that BeginTransfer set above and puts the bar back to 0, which is
  // why the reset does neither itself.
  ReadOutModbus(screen);
}

// The handlers hold the screen by reference, so it must outlive them.
void WireModbusButtons(ScreenState& screen) {
  if (!HasModbusTab(screen)) return;
  Application& app = screen.app();
  Form& form = screen.form();
  form.Get<CommandButton>("cmdReadOutModbus").OnClick =
      GuardedUserHandler(app, [&screen] { cmdReadOutModbus_Click(screen); });
  form.Get<CommandButton>("cmdWriteInModbus").OnClick =
      GuardedUserHandler(app, [&screen] { cmdWriteInModbus_Click(screen); });
  form.Get<CommandButton>("cmdResetModbus").OnClick = GuardedUserHandler(app, [&screen] { cmdResetModbus_Click(screen); });
}

}  // namespace virdal
