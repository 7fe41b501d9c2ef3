// Every model of the shipped model list, edited as a user edits it after UPLOAD from the device of
// its model as it leaves the factory: each value box DOWNLOAD sends retyped without its zero
// decimals ("4" for "4.00"), then each number given another value and each tag another text, each
// box emptied, tags with blanks at their ends and inside and tags of blanks only, numbers typed in
// other forms (full-width digits, a thousands separator, letters after the number, a tab) and a
// word instead of a number, then each list set to each of its other entries and each option group
// to each of its other buttons in turn, a batch of edits at a time. A batch CHECK refuses is
// refused by DOWNLOAD too and never reaches the device; the refusal must name a box or table the
// user can reach, which the user then mends (an inverted value retyped, a blank or freed box
// filled, a marked table typed) until CHECK passes. A batch CHECK accepts is sent: DOWNLOAD
// completes, the device holds each value and the table typed, an UPLOAD into a fresh program shows
// what the user typed, in the device's format, and a DOWNLOAD of what that UPLOAD shows leaves the
// device as it is; or DOWNLOAD refuses it for a reason it knows before its first write, with the
// device as it was. Failures are reported by rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "common/texts/file_filters.h"
#include "common/texts/messages.h"
#include "devsim/check_report.h"
#include "files/definition_lookups.h"
#include "files/definition_profile.h"
#include "files/model_list.h"
#include "items/item_colors.h"
#include "items/item_profile.h"
#include "support/answering_user.h"
#include "support/check_screen_fixture.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/open_fixture.h"
#include "support/reachable.h"
#include "support/shipped_models.h"
#include "transfer/send_list.h"

namespace virdal {
namespace shipped_model_edits_test {

using test_support::BoxOf;
using test_support::OpenFixture;
using test_support::Reachable;

// A DOWNLOAD the program refuses before its first write, for a reason it knows beforehand, with
// the device left as it was: a sensor type whose table the shipped data lacks (named by its file),
// a type the device has no calibration set or standard table for (the EEPROM write error it would
// end in), a table the step after the items would write that fails its check.
constexpr const char* kTableNotShipped = "が見つからないか、正しくありません";
bool KnownRefusal(const std::vector<ShownBox>& log) {
  if (log.empty()) return false;
  const ShownBox& last = log.back();
  return last.prompt.find(kTableNotShipped) != std::string::npos || last == BoxOf(MsgEepromWriteError) ||
         last == BoxOf(MsgInvalidData);
}

// The failures of one model's edits, by the rule each breaks.
class Report {
 public:
  void Add(const std::string& rule, const std::string& what) { failures_[rule].push_back(what); }
  std::string Text() const {
    std::string text;
    for (const auto& [rule, cases] : failures_) {
      text += rule + ":\n";
      for (const std::string& what : cases) text += "  " + what + "\n";
    }
    return text;
  }
  bool Empty() const { return failures_.empty(); }

 private:
  std::map<std::string, std::vector<std::string>> failures_;
};

// The number a text shows, without the label a device puts before it or the unit after it.
double ShownNumber(const std::string& text) { return LeadingNumber(StripNonNumericLeft(text)); }

// The device holds the numbers sent: one, or both of a pair, whatever their decimals.
bool SameNumbers(const std::string& held, const std::string& sent) {
  const auto near = [](const std::string& a, const std::string& b) {
    return std::abs(ShownNumber(a) - LeadingNumber(b)) <= 1e-9;
  };
  if (SecondToken(sent).empty()) return near(held, sent);
  return near(FirstToken(held), FirstToken(sent)) && near(SecondToken(held), SecondToken(sent));
}

// The shortest text of the value, as a user types it ("4" for 4.00).
std::string AsTyped(double value) { return FormatShortestDecimal(value); }

// Full-width digits, signs and point, as a Japanese input method types them, and back.
constexpr const char* kFullWidthDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
std::string FullWidth(const std::string& text) {
  std::string wide;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) wide += kFullWidthDigits[c - '0'];
    else if (c == '.') wide += "．";
    else if (c == '-') wide += "－";
    else wide += c;
  }
  return wide;
}
std::string HalfWidth(std::string text) {
  const std::pair<std::string, std::string> others[] = {{"．", "."}, {"－", "-"}};
  for (char digit = '0'; digit <= '9'; ++digit)
    for (std::size_t at; (at = text.find(kFullWidthDigits[digit - '0'])) != std::string::npos;)
      text.replace(at, std::string(kFullWidthDigits[0]).size(), 1, digit);
  for (const auto& [wide, narrow] : others)
    for (std::size_t at; (at = text.find(wide)) != std::string::npos;) text.replace(at, wide.size(), narrow);
  return text;
}

// A number box's value typed in a form other than a plain number; only the full-width form may be
// taken, as the same digits.
struct NumberForm {
  const char* name;
  std::string (*typed)(const std::string& plain);
  bool may_be_taken;
};
const NumberForm kNumberForms[] = {
    {"full-width digits", [](const std::string& plain) { return FullWidth(plain); }, true},
    {"a thousands separator", [](const std::string&) { return std::string("1,000"); }, false},
    {"letters after the number", [](const std::string& plain) { return plain + "abc"; }, false},
    {"a tab inside", [](const std::string& plain) { return plain + "\t6"; }, false},
    {"a word", [](const std::string&) { return std::string("abc"); }, false},
};

int ShownDecimals(const std::string& text) {
  const auto point = text.find('.');
  if (point == std::string::npos) return 0;
  int decimals = 0;
  for (std::size_t at = point + 1; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
    ++decimals;
  return decimals;
}

// The device item of the tag.
constexpr const char* kTagItem = "02";

// One control the user edits: the definition row, its device item and, for a value box, the texts
// it tries in turn.
struct Edit {
  int row = -1;
  std::string group;
  std::string item;
  std::string name;
  TextBox* box = nullptr;
  ComboBox* list = nullptr;
  // An option group: its buttons the user can click, and the one chosen.
  std::vector<OptionButton*> buttons;
  int chosen = -1;
  std::string before;
  std::vector<std::string> tries;
  std::size_t tried = 0;
  std::string typed;
  // The box's item goes down and UPLOAD reads it back (false for a box CHECK wants that holds no
  // such item, as the cold-junction values).
  bool read_back = true;
};

// The program after UPLOAD from the model's device, which outlives it.
struct EditRun : test_support::InstalledProgram {
  devsim::SimDevice line{headless.port, 1200};
  ConfigScreen* screen = nullptr;
  // The points of the linearizer table the user typed; 0 when none.
  int table_points = 0;

  EditRun() {
    for (int n = 0; n < 1'000; ++n) headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
  }

  void Attach(devsim::ServedDevice& device) {
    device.device().AttachTo(line);
    line.SetBaud(*devsim::FamilyBaud(std::string(IdentityOf(screen->id()).family_tag)));
  }
  ConfigScreen& s() { return *screen; }

  std::vector<ShownBox> Press(const char* button) {
    headless.messages.ClearLog();
    line.ClearTranscript();
    OpenFixture::Click(s(), button);
    return headless.messages.Log();
  }

  const std::string& Cell(int row, DefinitionColumn column) const {
    return screen->Definition.Data.Cell(row, ColumnIndex(screen->Definition.Profile.layout, column));
  }
  // The row is read by UPLOAD and sent by DOWNLOAD.
  bool Transferred(int row) const {
    const std::string& condition = Cell(row, DefinitionColumn::kDownloadCondition);
    return Cell(row, DefinitionColumn::kGroup) == "01" && Cell(row, DefinitionColumn::kUpload) == "Y" &&
           !Cell(row, DefinitionColumn::kSendSlot).empty() && !condition.empty() && condition != "N";
  }
  static bool Editable(const Control& control, bool locked) {
    return !locked && control.Enabled() && Reachable(control);
  }

  // The universal input's CHECK wants the cold-junction boxes filled, which UPLOAD does not read;
  // the user types the values of the CJM frame.
  void FillColdJunctionBoxes() {
    if (screen->id() != ScreenId::UnivConfig) return;
    OpenFixture::Click(s(), "cmdChangeCJM");
    screen->Get<TextBox>("Text", 12).UserType("25");
    screen->Get<TextBox>("Text", 13).UserType("574");
  }

  Edit EditOf(int row) const {
    Edit edit;
    edit.row = row;
    edit.group = Cell(row, DefinitionColumn::kGroup);
    edit.item = Cell(row, DefinitionColumn::kItem);
    edit.name = edit.group + "," + edit.item;
    return edit;
  }

  // The value boxes of numbers the user can edit, each row's box once.
  std::vector<Edit> NumberBoxes() {
    std::vector<Edit> edits;
    for (Edit& edit : ValueBoxes())
      if (FindLeadingNumber(edit.before) && IsNumeric(edit.before)) edits.push_back(edit);
    return edits;
  }

  // The controls of one kind that the user can edit on rows DOWNLOAD sends, each control once; `fits`
  // says which rows and controls count, `member` is the edit's field for the control.
  template <typename Control, typename Fits>
  std::vector<Edit> EditableControls(DefinitionColumn column, const char* name, Control* Edit::*member, Fits fits) {
    std::vector<Edit> edits;
    for (int row = 0; row < screen->Definition.Profile.data_rows; ++row) {
      const int index = ControlIndexAt(screen->Definition.Data, row, ColumnIndex(screen->Definition.Profile.layout, column));
      if (index < 0 || !Transferred(row)) continue;
      auto* control = screen->Find<Control>(name, index);
      if (!control || !Editable(*control, control->Locked()) || !fits(row, *control)) continue;
      if (std::ranges::any_of(edits, [&](const Edit& edit) { return edit.*member == control; })) continue;
      Edit edit = EditOf(row);
      edit.*member = control;
      edit.before = control->Text();
      edits.push_back(edit);
    }
    return edits;
  }

  // Every value box the user can edit that DOWNLOAD sends, each row's box once.
  std::vector<Edit> ValueBoxes() {
    return EditableControls(DefinitionColumn::kTextIndex, "Text", &Edit::box, [this](int row, const TextBox&) {
      return Cell(row, DefinitionColumn::kOptionKey).empty();
    });
  }

  // The value boxes that take a text, each row's box once: the tag, blank or not, and every box
  // where UPLOAD showed a text.
  std::vector<Edit> TextBoxes() {
    std::vector<Edit> edits;
    for (Edit& edit : ValueBoxes())
      if (edit.item == kTagItem || (!TrimBlanks(edit.before).empty() && !IsNumeric(edit.before))) edits.push_back(edit);
    return edits;
  }

  // The lists the user can choose in, each row's list once.
  std::vector<Edit> Lists() {
    return EditableControls(DefinitionColumn::kComboIndex, "Combo", &Edit::list,
                            [](int, const ComboBox& list) { return list.ListCount() >= 2; });
  }

  // The option groups whose item DOWNLOAD sends, with the buttons the user can click.
  std::vector<Edit> OptionGroups() {
    std::vector<Edit> edits;
    for (const OptionGroupProfile& group : ItemProfileOf(screen->id()).option_groups) {
      const int row = FindItemRow(screen->Definition.Data, "01", TwoDigits(group.item));
      if (row < 0 || !Transferred(row)) continue;
      Edit edit = EditOf(row);
      for (int index = 0; auto* button = screen->Find<OptionButton>(std::string(group.buttons), index); ++index) {
        if (!button->Visible() || !Editable(*button, false)) continue;
        if (button->Value()) edit.chosen = static_cast<int>(edit.buttons.size());
        edit.buttons.push_back(button);
      }
      if (edit.buttons.size() >= 2) edits.push_back(edit);
    }
    return edits;
  }
  static std::string TwoDigits(int item) { return (item < 10 ? "0" : "") + std::to_string(item); }

  // A value box CHECK names, outside the edits made: inverted, or blank where the user can type;
  // a freed box among them. Its row, when a definition row shows it.
  std::optional<Edit> NamedBox(const std::vector<Edit>& edits, bool blank_named) {
    for (int index : screen->Indices("Combo")) {
      auto* list = screen->Find<ComboBox>("Combo", index);
      if (!list || !Editable(*list, list->Locked()) || list->ListCount() == 0) continue;
      // A list the user chose in is named again when the choice left it blank or refused.
      if (std::ranges::any_of(edits, [&](const Edit& edit) { return edit.list == list && !edit.tries.empty(); })) continue;
      if (list->BackColor() != ItemColors::kInvalidBack && !(blank_named && list->Text().empty())) continue;
      Edit edit;
      edit.name = "Combo(" + std::to_string(index) + ")";
      edit.list = list;
      for (int entry = 0; entry < list->ListCount(); ++entry) edit.tries.push_back(list->List(entry));
      return edit;
    }
    for (int index : screen->Indices("Text")) {
      auto* box = screen->Find<TextBox>("Text", index);
      if (!box || !Editable(*box, box->Locked())) continue;
      if (std::ranges::any_of(edits, [&](const Edit& edit) { return edit.box == box; })) continue;
      if (box->BackColor() != ItemColors::kInvalidBack && !(blank_named && box->Text().empty())) continue;
      const int row = RowOfBox(index);
      Edit edit = row >= 0 ? EditOf(row) : Edit{};
      if (row < 0) edit.name = "Text(" + std::to_string(index) + ")";
      edit.read_back = row >= 0 && Transferred(row) && Cell(row, DefinitionColumn::kOptionKey).empty();
      edit.box = box;
      edit.before = box->Text();
      // Boxes named together (a range's two ends) start at different values.
      edit.tries = AcceptableValues(row);
      std::rotate(edit.tries.begin(), edit.tries.begin() + static_cast<long>(edits.size() % edit.tries.size()), edit.tries.end());
      return edit;
    }
    return std::nullopt;
  }
  int RowOfBox(int index) const {
    const int column = ColumnIndex(screen->Definition.Profile.layout, DefinitionColumn::kTextIndex);
    for (int row = 0; row < screen->Definition.Profile.data_rows; ++row)
      if (ControlIndexAt(screen->Definition.Data, row, column) == index) return row;
    return -1;
  }
  // The values a user tries in a box CHECK named: the definition's default, then usual numbers.
  std::vector<std::string> AcceptableValues(int row) const {
    std::vector<std::string> values;
    if (row >= 0 && !Cell(row, DefinitionColumn::kDefault).empty()) values.push_back(Cell(row, DefinitionColumn::kDefault));
    for (const char* usual : {"0", "1", "10", "100", "1000", "-10", "5", "50", "0.5"})
      if (std::ranges::find(values, usual) == values.end()) values.push_back(usual);
    return values;
  }

  // The linearizer table the user can reach, when it is empty or CHECK marked a cell of it, typed
  // through the cell editor as a straight rising table of whole numbers over the points it holds
  // or CHECK marked (two when empty), so that X and Y rise and stay within every screen's limits.
  // A screen whose table has no end of its own (the universal input's user tables) marks every
  // point, and the user fills them all.
  bool FillTable() {
    if (FillUserTable()) return true;
    auto* grid = screen->Find<Grid>("LnrFlexGrid");
    if (!grid || !Reachable(*grid) || !grid->Enabled()) return false;
    if (!grid->TextMatrix(1, 1).empty() && InvertedCells(*grid) == 0) return false;
    const int points = std::max({2, FilledPoints(*grid), LastInvertedRow(*grid)});
    test_support::ChooseTabOf(*grid);
    for (int point = 1; point <= points; ++point)
      for (int column : {1, 2}) TypeCell(*grid, point, column, AsTyped(std::round(100.0 * (point - 1) / (points - 1))));
    if (auto* size = screen->Find<TextBox>("txtSize"); size && Reachable(*size)) size->UserType(std::to_string(points));
    table_points = points;
    return true;
  }
  // The user thermocouple or RTD table the table tab holds, when CHECK marked its fields or points:
  // filled as a user does, two rising points within both screens' limits (millivolts, ohms), a step
  // of 1, a base of 0, the size 2 and, where the table has one, the first range of its list.
  bool FillUserTable() {
    const bool tc = screen->ActiveTable == ActiveTableKind::kUserTc;
    if (!tc && screen->ActiveTable != ActiveTableKind::kUserRtd) return false;
    auto* grid = screen->Find<Grid>(tc ? "TCFlexGrid" : "RTDFlexGrid");
    if (!grid || !Reachable(*grid) || !grid->Enabled()) return false;
    auto* range = screen->Find<ComboBox>("cmbRange");
    const bool range_marked = range && range->BackColor() == ItemColors::kInvalidBack;
    bool field_marked = false;
    for (const char* field : {"txtSize", "txtStep", "txtBase"})
      field_marked = field_marked || screen->Get<TextBox>(field).BackColor() == ItemColors::kInvalidBack;
    if (!field_marked && !range_marked && InvertedCells(*grid) == 0) return false;
    test_support::ChooseTabOf(*grid);
    const char* points[] = {tc ? "0" : "100", tc ? "1" : "110"};
    for (int point = 1; point <= 2; ++point) TypeCell(*grid, point, 1, points[point - 1]);
    for (const auto& [field, text] : {std::pair{"txtSize", "2"}, {"txtStep", "1"}, {"txtBase", "0"}})
      screen->Get<TextBox>(field).UserType(text);
    if (range_marked && range->ListCount() > 0) range->UserChoose(0);
    return true;
  }
  static int FilledPoints(const Grid& grid) {
    int points = 0;
    while (points + 1 < grid.Rows() && !grid.TextMatrix(points + 1, 1).empty()) ++points;
    return points;
  }
  static bool RowInverted(const Grid& grid, int row) {
    return grid.CellBackColor(row, 1) == ItemColors::kInvalidBack || grid.CellBackColor(row, 2) == ItemColors::kInvalidBack;
  }
  static int InvertedCells(const Grid& grid) {
    int inverted = 0;
    for (int row = 1; row < grid.Rows(); ++row)
      for (int column : {1, 2}) inverted += grid.CellBackColor(row, column) == ItemColors::kInvalidBack;
    return inverted;
  }
  static int LastInvertedRow(const Grid& grid) {
    for (int row = grid.Rows() - 1; row >= 1; --row)
      if (RowInverted(grid, row)) return row;
    return 0;
  }
  // The points of the table typed, as a fresh UPLOAD from the device shows them; empty when it
  // shows them all.
  std::string TableNotShown(const EditRun& fresh) const {
    const auto* typed = screen->Find<Grid>("LnrFlexGrid");
    const auto* shown = fresh.screen->Find<Grid>("LnrFlexGrid");
    std::string differences;
    for (int row = 1; row <= table_points; ++row)
      for (int column : {1, 2})
        if (const std::string& cell = shown->TextMatrix(row, column);
            cell.empty() || LeadingNumber(cell) != LeadingNumber(typed->TextMatrix(row, column)))
          differences += " (" + std::to_string(row) + "," + std::to_string(column) + ") typed \"" +
                         typed->TextMatrix(row, column) + "\", shown \"" + cell + "\"";
    return differences;
  }
  // A cell typed as the user types it: a click opens the screen's editor, MODIFY or OK stores it.
  void TypeCell(Grid& grid, int row, int column, const std::string& text) {
    grid.UserClickCell(row, column);
    screen->Get<TextBox>("txtLnrNewValue").UserType(text);
    auto* modify = screen->Find<CommandButton>("cmdLnrChangeOK");
    (modify ? *modify : screen->Get<CommandButton>("Lnr_OK")).UserClick();
  }

  void Click(Edit& edit, int at) {
    OptionButton& button = *edit.buttons[at];
    test_support::ChooseTabOf(button);
    edit.chosen = at;
    edit.typed = button.Name() + "(" + std::to_string(button.Index()) + ")";
    button.UserClick();
  }

  void Type(Edit& edit, const std::string& text) {
    test_support::ChooseTabOf(*edit.box);
    edit.typed = text;
    edit.box->UserType(text);
  }
  void ChooseEntry(Edit& edit, int entry) {
    test_support::ChooseTabOf(*edit.list);
    edit.typed = edit.list->List(entry);
    edit.list->UserChoose(entry);
  }
  bool Inverted(const Edit& edit) const { return edit.box && edit.box->BackColor() == ItemColors::kInvalidBack; }

  // The boxes and lists CHECK marked or left blank, also those out of the user's reach, to show
  // what a refusal named.
  std::string Marked() const { return MarkedOf<TextBox>("Text") + MarkedOf<ComboBox>("Combo") + MarkedTable(); }
  std::string MarkedTable() const {
    const auto* grid = screen->Find<Grid>("LnrFlexGrid");
    if (!grid) return "";
    const int inverted = InvertedCells(*grid);
    return " table (" + grid->TextMatrix(1, 1) + "," + grid->TextMatrix(1, 2) + " ...) " + std::to_string(inverted) +
           " cells inverted" + (Reachable(*grid) && grid->Enabled() ? "" : " out of reach");
  }
  template <typename Kind>
  std::string MarkedOf(const char* kind) const {
    std::string marked;
    for (int index : screen->Indices(kind)) {
      const auto* control = screen->Find<Kind>(kind, index);
      const bool inverted = control->BackColor() == ItemColors::kInvalidBack;
      if (!inverted && !(control->Visible() && control->Text().empty())) continue;
      marked += std::string(" ") + kind + "(" + std::to_string(index) + ")" + (inverted ? " inverted" : " blank") +
                (Editable(*control, control->Locked()) ? "" : " out of reach");
    }
    return marked;
  }
};

// A value box's other values, nearest first: one up and down in its own decimals, then by one.
std::vector<std::string> OtherValues(const std::string& shown) {
  const double value = LeadingNumber(shown);
  const double step = std::pow(10.0, -ShownDecimals(shown));
  std::vector<std::string> tries;
  for (double other : {value + 1, value - 1, value + step, value - step}) {
    const std::string text = AsTyped(other);
    if (other != value && std::ranges::find(tries, text) == tries.end()) tries.push_back(text);
  }
  return tries;
}

// A tag's other texts, as a user types them: a usual tag, then a short one.
std::vector<std::string> OtherTexts(const std::string& shown) {
  std::vector<std::string> tries;
  for (const char* text : {"FT-83", "A1"})
    if (TrimBlanks(shown) != text) tries.push_back(text);
  return tries;
}

// The edits in force, as "item=typed".
std::string EditsMade(const std::vector<Edit>& edits) {
  std::string text;
  for (const Edit& edit : edits)
    if (edit.typed != edit.before) text += " " + edit.name + "=" + edit.typed;
  return text;
}

std::string Shown(const std::vector<ShownBox>& log) {
  std::string text;
  for (const ShownBox& box : log) text += " [" + box.title + "] " + box.prompt;
  return text;
}

// The last commands the device heard, to show where a transfer stopped.
std::string LastHeard(EditRun& run) {
  const std::vector<std::string>& heard = run.line.Transcript();
  std::string text = " (last heard:";
  for (std::size_t at = heard.size() > 24 ? heard.size() - 24 : 0; at < heard.size(); ++at) text += " " + heard[at];
  return text + ")";
}

// What DOWNLOAD sent for the row's item.
std::string SentValue(const SendList& list, const Edit& edit) {
  for (int slot = 0; slot < list.slots(); ++slot)
    if (list.Cell(slot, SendColumn::kGroup) == edit.group && list.Cell(slot, SendColumn::kItemKey) == edit.item)
      return list.Cell(slot, SendColumn::kValueToSend);
  return "";
}

class ModelEdits {
 public:
  explicit ModelEdits(std::string model) : model_(std::move(model)) {}

  // A batch starts on the device as it leaves the factory, so that what one batch left on it
  // is not taken for what the next one did.
  std::unique_ptr<EditRun> UploadedFromFactory() {
    device_.reset();
    return Uploaded();
  }

  // The program the user edits in, after UPLOAD from the device.
  std::unique_ptr<EditRun> Uploaded() {
    auto run = std::make_unique<EditRun>();
    run->screen = &run->Choose(model_);
    if (!device_) {
      const std::string tag(IdentityOf(run->s().id()).family_tag);
      device_ = std::make_unique<devsim::ServedDevice>(devsim::ServedModel{tag, model_}, test_support::kInstalledFolder);
    }
    run->Attach(*device_);
    const auto upload = run->Press("cmdUpload");
    if (upload.empty() || upload.back() != BoxOf(MsgUploadComplete)) report_.Add("UPLOAD fails", Shown(upload));
    run->FillColdJunctionBoxes();
    return run;
  }

  // CHECK, the user mending what it names until it passes: each inverted value box tries its next
  // value, a blank box (one a round, so that a box CHECK lets go blank is found) its first; a box
  // the edits did not touch, freed or refused by them, joins the edits. Where CHECK names no box
  // and `undo_joined` (a rule that joins two items), the last edit still in force goes back. False,
  // reported, when CHECK never passes or refuses naming nothing the user can mend.
  bool CheckMending(EditRun& run, std::vector<Edit>& edits, const std::string& batch, bool undo_joined) {
    for (std::size_t round = 0; round < 6 * edits.size() + 16; ++round) {
      const auto check = run.Press("cmdCheck");
      if (!check.empty() && check.back() == test_support::kCheckCompleteBox) return true;
      const bool blank_named = !check.empty() && check.back() == test_support::kBlankTextBoxBox;
      if (!MendNamed(run, edits, blank_named) && !(undo_joined && UndoLastEdit(run, edits))) {
        report_.Add("CHECK refuses naming no box the user can mend",
                    batch + ":" + Shown(check) + run.Marked() + " after" + EditsMade(edits));
        return false;
      }
    }
    report_.Add("CHECK refuses every value tried", batch);
    return false;
  }

  static bool MendNamed(EditRun& run, std::vector<Edit>& edits, bool blank_named) {
    bool moved = false;
    for (Edit& edit : edits) {
      if (!edit.box || edit.tried + 1 >= edit.tries.size()) continue;
      const bool blank = blank_named && edit.box->Text().empty();
      if (!run.Inverted(edit) && !blank) continue;
      if (blank && moved) continue;
      moved = true;
      run.Type(edit, edit.tries[++edit.tried]);
    }
    if (moved) return true;
    for (Edit& edit : edits)
      if (edit.list && !edit.tries.empty() && edit.list->BackColor() == ItemColors::kInvalidBack &&
          edit.tried + 1 < edit.tries.size())
        return run.ChooseEntry(edit, static_cast<int>(++edit.tried)), true;
    std::optional<Edit> named = run.NamedBox(edits, blank_named);
    if (!named) return run.FillTable();
    if (named->list)
      run.ChooseEntry(*named, 0);
    else
      run.Type(*named, named->tries.front());
    edits.push_back(*named);
    return true;
  }

  static bool UndoLastEdit(EditRun& run, std::vector<Edit>& edits) {
    const auto in_force = std::ranges::find_if(
        edits.rbegin(), edits.rend(), [](const Edit& edit) { return edit.box && edit.typed != edit.before; });
    if (in_force == edits.rend()) return false;
    run.Type(*in_force, in_force->before);
    return true;
  }

  // DOWNLOAD of a checked batch; the device holds each value, a fresh program's UPLOAD shows it, and
  // that program's DOWNLOAD of what it shows leaves the device as it is.
  void DownloadAndReadBack(EditRun& run, std::vector<Edit>& edits, const std::string& batch) {
    // What the user sees once CHECK passed is what goes down (CHECK brings some values to their
    // step).
    for (Edit& edit : edits)
      if (edit.box) edit.typed = edit.box->Text();
    const DeviceState before = State();
    auto download = run.Press("cmdDownload");
    // A blank table DOWNLOAD names is filled where the user can reach it.
    if (!download.empty() && download.back() == BoxOf(MsgTableBlankItem) && run.FillTable())
      download = run.Press("cmdDownload");
    if (download.empty() || download.back() != BoxOf(MsgDownloadComplete)) {
      if (!KnownRefusal(download))
        report_.Add("DOWNLOAD does not complete", batch + ":" + Shown(download) + LastHeard(run));
      else if (State() != before)
        report_.Add("a refused DOWNLOAD changes the device", batch + ":" + Shown(download) + LastHeard(run));
      return;
    }
    const SendList list = BuildSendList(run.s());
    auto fresh = Uploaded();
    for (const Edit& edit : edits)
      if (edit.read_back) ReadBack(*fresh, list, edit, batch);
    if (const std::string missing = run.TableNotShown(*fresh); !missing.empty())
      report_.Add("UPLOAD does not show the table typed", batch + ":" + missing);
    DownloadAgain(*fresh, batch);
  }

  // A DOWNLOAD of what UPLOAD showed, with no edit: it completes and the device stays as it was.
  void DownloadAgain(EditRun& run, const std::string& batch) {
    const DeviceState before = State();
    const auto download = run.Press("cmdDownload");
    if (download.empty() || download.back() != BoxOf(MsgDownloadComplete))
      report_.Add("a DOWNLOAD of what UPLOAD shows does not complete",
                  batch + ":" + Shown(download) + run.Marked() + LastHeard(run));
    else if (State() != before)
      report_.Add("a DOWNLOAD of what UPLOAD shows changes the device", batch + ": " + Changes(before));
  }

  void ReadBack(EditRun& fresh, const SendList& list, const Edit& edit, const std::string& batch) {
    const std::string held = device_->device().store().Value(edit.group, edit.item);
    const std::string typed = HalfWidth(edit.typed);
    const std::string what = batch + ": " + edit.name + " typed \"" + edit.typed + "\", device \"" + held + "\"";
    if (edit.box) {
      const auto* box = fresh.s().Find<TextBox>("Text", edit.box->Index());
      const std::string read = box ? box->Text() : "(no box)";
      if (TrimBlanks(typed).empty() && !TrimBlanks(read).empty())
        report_.Add("an emptied box completes with the old value held", what + ", shown \"" + read + "\"");
      else if (!IsNumeric(typed) && TrimBlanks(read) != TrimBlanks(typed))
        report_.Add("UPLOAD does not show the text typed", what + ", shown \"" + read + "\"");
      else if (IsNumeric(typed) && !SameNumbers(held, SentValue(list, edit)))
        report_.Add("the device does not hold the value sent", what + ", sent \"" + SentValue(list, edit) + "\"");
      else if (IsNumeric(typed) && (!box || std::abs(LeadingNumber(read) - LeadingNumber(typed)) > 1e-9))
        report_.Add("UPLOAD does not show the value typed", what + ", shown \"" + read + "\"");
    } else if (!edit.buttons.empty()) {
      const OptionButton& clicked = *edit.buttons[edit.chosen];
      const auto* button = fresh.s().Find<OptionButton>(clicked.Name(), clicked.Index());
      if (!button || !button->Value()) report_.Add("UPLOAD does not show the option clicked", what);
    } else if (!edit.list->Text().empty()) {
      const auto* shown = fresh.s().Find<ComboBox>("Combo", edit.list->Index());
      const std::string read = shown ? shown->Text() : "(no list)";
      if (read != edit.list->Text()) report_.Add("UPLOAD does not show the entry chosen", what + ", shown \"" + read + "\"");
    }
  }

  // Every number box retyped as a user types its value: without its zero decimals.
  void RetypeNumbers() {
    auto run = UploadedFromFactory();
    std::vector<Edit> edits = run->NumberBoxes();
    for (Edit& edit : edits) run->Type(edit, AsTyped(LeadingNumber(edit.before)));
    const auto check = run->Press("cmdCheck");
    if (check.empty() || check.back() != test_support::kCheckCompleteBox) {
      report_.Add("CHECK refuses the values UPLOAD showed, retyped", Shown(check));
      return;
    }
    DownloadAndReadBack(*run, edits, "retyped");
  }

  // Every number box given another value its rules accept, every text box another text.
  void ChangeValues() {
    auto run = UploadedFromFactory();
    std::vector<Edit> edits = run->NumberBoxes();
    for (Edit& edit : edits) edit.tries = OtherValues(edit.before);
    for (Edit& edit : run->TextBoxes()) {
      edit.tries = OtherTexts(edit.before);
      edits.push_back(edit);
    }
    if (TypeAndCheck(*run, edits, "other values", true)) DownloadAndReadBack(*run, edits, "other values");
  }

  // Every value box emptied: CHECK names it blank and the user types a value again, or the device
  // holds it emptied. It runs on the device the other values went to, so that each box held a
  // text (a tag) before.
  void EmptyBoxes() {
    auto run = Uploaded();
    std::vector<Edit> edits = run->ValueBoxes();
    for (Edit& edit : edits) edit.tries = {""};
    if (TypeAndCheck(*run, edits, "emptied", false)) DownloadAndReadBack(*run, edits, "emptied");
  }

  // Every tag typed with blanks at its ends and inside, then as blanks only, which is the emptied
  // tag.
  void BlanksInTags() {
    auto run = UploadedFromFactory();
    std::vector<Edit> edits = run->TextBoxes();
    for (Edit& edit : edits) edit.tries = {"  TT 01  ", " T 1 ", "A B"};
    if (TypeAndCheck(*run, edits, "tags with blanks", false)) DownloadAndReadBack(*run, edits, "tags with blanks");
    auto blanks = UploadedFromFactory();
    std::vector<Edit> blank_edits = blanks->TextBoxes();
    for (Edit& edit : blank_edits) edit.tries = {"   "};
    if (TypeAndCheck(*blanks, blank_edits, "tags of blanks", false))
      DownloadAndReadBack(*blanks, blank_edits, "tags of blanks");
  }

  // Every number box given another value typed in each other form in turn: CHECK names the box
  // and the user types the plain number, or (full-width digits) the device gets the same digits.
  void NumberForms() {
    for (const NumberForm& form : kNumberForms) {
      auto run = UploadedFromFactory();
      std::vector<Edit> edits = run->NumberBoxes();
      for (Edit& edit : edits) {
        const std::string other = OtherValues(edit.before).front();
        edit.tries = {form.typed(other), other};
      }
      const std::string batch = std::string("numbers with ") + form.name;
      if (!TypeAndCheck(*run, edits, batch, true)) continue;
      for (const Edit& edit : edits)
        if (!form.may_be_taken && edit.box->Text() == edit.tries.front())
          report_.Add("CHECK takes a number in another form", batch + ": " + edit.name + " \"" + edit.typed + "\"");
      DownloadAndReadBack(*run, edits, batch);
    }
  }

  // The edits typed, and CHECK passing once the user mended what it named. After the texts to try,
  // the value UPLOAD showed and usual values, for the mending.
  bool TypeAndCheck(EditRun& run, std::vector<Edit>& edits, const std::string& batch, bool undo_joined) {
    for (Edit& edit : edits) {
      edit.tries.push_back(edit.before);
      std::ranges::copy(run.AcceptableValues(edit.row), std::back_inserter(edit.tries));
      run.Type(edit, edit.tries.front());
    }
    return CheckMending(run, edits, batch, undo_joined);
  }

  // Each list set to each of its other entries in turn, one batch per turn. A batch CHECK refuses
  // is not sent.
  void ChooseOtherEntries() {
    for (int turn = 1;; ++turn) {
      auto run = UploadedFromFactory();
      std::vector<Edit> lists = run->Lists();
      std::vector<Edit> edits;
      for (Edit& edit : lists) {
        const int count = edit.list->ListCount();
        if (turn >= count) continue;
        const int at = std::max(edit.list->ListIndex(), 0);
        run->ChooseEntry(edit, (at + turn) % count);
        edits.push_back(edit);
      }
      for (Edit& edit : run->OptionGroups()) {
        const int count = static_cast<int>(edit.buttons.size());
        if (turn >= count) continue;
        run->Click(edit, (std::max(edit.chosen, 0) + turn) % count);
        edits.push_back(edit);
      }
      if (edits.empty()) return;
      // A list that follows another (a type on its kind, a range on its type) is filled anew by that
      // choice: the user chooses in it again, also where this turn made no choice of its own.
      for (Edit& edit : edits)
        if (edit.list && edit.list->Text().empty()) run->ChooseEntry(edit, turn % edit.list->ListCount());
      for (Edit& edit : run->Lists())
        if (edit.list->Text().empty() && std::ranges::none_of(edits, [&](const Edit& made) { return made.list == edit.list; })) {
          run->ChooseEntry(edit, turn % edit.list->ListCount());
          edits.push_back(edit);
        }
      const std::string batch = "entries, turn " + std::to_string(turn);
      const DeviceState before = State();
      const auto check = run->Press("cmdCheck");
      if (check.empty() || check.back() != test_support::kCheckCompleteBox) {
        // The user downloads all the same: the check before DOWNLOAD refuses it too.
        const auto download = run->Press("cmdDownload");
        if (!download.empty() && download.back() == BoxOf(MsgDownloadComplete))
          report_.Add("DOWNLOAD completes a batch CHECK refuses", batch + ":" + Shown(check));
        if (State() != before) report_.Add("a refused batch reaches the device", batch + ": " + Changes(before));
        // Then mends the values the choice freed or refused.
        if (!CheckMending(*run, edits, batch, false)) continue;
      }
      DownloadAndReadBack(*run, edits, batch);
    }
  }

  const Report& report() const { return report_; }

 private:
  // What the device holds: its items and its EEPROM.
  struct DeviceState {
    std::map<std::pair<std::string, std::string>, std::string> items;
    std::string eeprom;
    // The same items, each as the same text or the same numbers (the device keeps a number as it
    // was sent, "1" or "1.000").
    bool operator==(const DeviceState& other) const {
      return eeprom == other.eeprom && std::ranges::equal(items, other.items, [](const auto& a, const auto& b) {
               return a.first == b.first && (a.second == b.second || SameNumberTexts(a.second, b.second));
             });
    }
  };
  static bool SameNumberTexts(const std::string& a, const std::string& b) {
    return IsNumeric(FirstToken(a)) && IsNumeric(FirstToken(b)) && IsNumeric(SecondToken(a)) == IsNumeric(SecondToken(b)) &&
           SecondToken(a).empty() == SecondToken(b).empty() && SameNumbers(a, b);
  }
  DeviceState State() {
    return {device_->device().store().Values(), device_->eeprom().Peek(0, devsim::Eeprom::kSize)};
  }
  // The items that differ from the state, and whether the EEPROM does.
  std::string Changes(const DeviceState& before) {
    const DeviceState now = State();
    std::string text;
    for (const auto& [item, value] : now.items)
      if (const auto was = before.items.find(item);
          was == before.items.end() || (was->second != value && !SameNumberTexts(was->second, value)))
        text += item.first + "," + item.second + " \"" + (was == before.items.end() ? "" : was->second) + "\" -> \"" + value + "\" ";
    return text + (now.eeprom != before.eeprom ? "(EEPROM changed)" : "");
  }

  std::string model_;
  std::unique_ptr<devsim::ServedDevice> device_;
  Report report_;
};

class ShippedModelEditsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedModelEditsTest, EditedValuesDownloadAndReadBack) {
  ModelEdits edits(GetParam());
  edits.RetypeNumbers();
  edits.ChangeValues();
  edits.EmptyBoxes();
  edits.BlanksInTags();
  edits.NumberForms();
  edits.ChooseOtherEntries();
  EXPECT_TRUE(edits.report().Empty()) << edits.report().Text();
}

INSTANTIATE_TEST_SUITE_P(EveryShippedModel, ShippedModelEditsTest, ::testing::ValuesIn(test_support::ShippedModelFiles()),
                         test_support::ModelTestName);

}  // namespace shipped_model_edits_test
}  // namespace virdal
