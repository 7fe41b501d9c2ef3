// Every model of the shipped model list, edited as a user edits it after UPLOAD from the device of
// its model as it leaves the factory: each value box DOWNLOAD sends retyped without its zero
// decimals ("4" for "4.00"), then each number given another value and each tag another text, then
// each list set to each of its other entries and each option group to each of its other buttons in
// turn, a batch of edits at a time. A batch CHECK accepts is sent: DOWNLOAD completes, the device
// holds each value, and an UPLOAD into a fresh program shows what the user typed, in the device's
// format; or DOWNLOAD refuses it for a reason it knows before its first write, with the device as it
// was. A batch CHECK refuses is refused by DOWNLOAD too and never reaches the device. Failures are
// reported by rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>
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
// end in), a table the step after the items would write that is blank or fails its check.
constexpr const char* kTableNotShipped = "が見つからないか、正しくありません";
bool KnownRefusal(const std::vector<ShownBox>& log) {
  if (log.empty()) return false;
  const ShownBox& last = log.back();
  return last.prompt.find(kTableNotShipped) != std::string::npos || last == BoxOf(MsgEepromWriteError) ||
         last == BoxOf(MsgTableBlankItem) || last == BoxOf(MsgInvalidData);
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

int ShownDecimals(const std::string& text) {
  const auto point = text.find('.');
  if (point == std::string::npos) return 0;
  int decimals = 0;
  for (std::size_t at = point + 1; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
    ++decimals;
  return decimals;
}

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
};

// The program after UPLOAD from the model's device, which outlives it.
struct EditRun : test_support::InstalledProgram {
  devsim::SimDevice line{headless.port, 1200};
  ConfigScreen* screen = nullptr;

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

  // The value boxes that take a text (a tag), each row's box once: UPLOAD showed a text there.
  std::vector<Edit> TextBoxes() {
    std::vector<Edit> edits;
    for (Edit& edit : ValueBoxes())
      if (!TrimBlanks(edit.before).empty() && !IsNumeric(edit.before)) edits.push_back(edit);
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

  // CHECK, letting each value box CHECK inverts try its next value, and go back to where it was
  // when none is left; where CHECK inverts no edited box (a rule that joins two items), the last
  // edit still in force goes back. False when CHECK never passes.
  bool CheckTrying(EditRun& run, std::vector<Edit>& edits, const std::string& batch) {
    for (std::size_t round = 0; round < 4 * edits.size() + 1; ++round) {
      const auto check = run.Press("cmdCheck");
      if (!check.empty() && check.back() == test_support::kCheckCompleteBox) return true;
      bool moved = false;
      for (Edit& edit : edits) {
        if (!run.Inverted(edit) || edit.typed == edit.before) continue;
        moved = true;
        run.Type(edit, ++edit.tried < edit.tries.size() ? edit.tries[edit.tried] : edit.before);
      }
      const auto in_force = std::ranges::find_if(edits.rbegin(), edits.rend(),
                                                 [](const Edit& edit) { return edit.typed != edit.before; });
      if (!moved && in_force != edits.rend()) {
        run.Type(*in_force, in_force->before);
        moved = true;
      }
      if (!moved) {
        report_.Add("CHECK refuses a batch it should accept", batch + ":" + Shown(check) + " " +
                                                                  devsim::ItemsMarkedInvalid(run.s()));
        return false;
      }
    }
    report_.Add("CHECK refuses a batch it should accept", batch + ": no value passes");
    return false;
  }

  // DOWNLOAD of a checked batch; the device holds each value and a fresh program's UPLOAD shows it.
  void DownloadAndReadBack(EditRun& run, std::vector<Edit>& edits, const std::string& batch) {
    // What the user sees once CHECK passed is what goes down (CHECK brings some values to their
    // step).
    for (Edit& edit : edits)
      if (edit.box) edit.typed = edit.box->Text();
    const auto items_before = device_->device().store().Values();
    const std::string eeprom_before = EepromBytes();
    const auto download = run.Press("cmdDownload");
    if (download.empty() || download.back() != BoxOf(MsgDownloadComplete)) {
      const bool untouched = device_->device().store().Values() == items_before && EepromBytes() == eeprom_before;
      if (!KnownRefusal(download))
        report_.Add("DOWNLOAD does not complete", batch + ":" + Shown(download) + LastHeard(run));
      else if (!untouched)
        report_.Add("a refused DOWNLOAD changes the device", batch + ":" + Shown(download) + LastHeard(run));
      return;
    }
    const SendList list = BuildSendList(run.s());
    auto fresh = Uploaded();
    for (const Edit& edit : edits) {
      const std::string held = device_->device().store().Value(edit.group, edit.item);
      if (edit.box && !IsNumeric(edit.typed)) {
        const auto* box = fresh->s().Find<TextBox>("Text", edit.box->Index());
        const std::string read = box ? box->Text() : "(no box)";
        if (TrimBlanks(read) != TrimBlanks(edit.typed))
          report_.Add("UPLOAD does not show the text typed", batch + ": " + edit.name + " typed \"" + edit.typed +
                                                                 "\", device \"" + held + "\", shown \"" + read + "\"");
      } else if (edit.box) {
        const std::string& sent = SentValue(list, edit);
        if (!SameNumbers(held, sent))
          report_.Add("the device does not hold the value sent", batch + ": " + edit.name + " typed \"" + edit.typed +
                                                                      "\", sent \"" + sent + "\", held \"" + held + "\"");
        const auto* box = fresh->s().Find<TextBox>("Text", edit.box->Index());
        const std::string read = box ? box->Text() : "(no box)";
        if (!box || std::abs(LeadingNumber(read) - LeadingNumber(edit.typed)) > 1e-9)
          report_.Add("UPLOAD does not show the value typed",
                      batch + ": " + edit.name + " typed \"" + edit.typed + "\", device \"" + held + "\", shown \"" +
                          read + "\"");
      } else if (!edit.buttons.empty()) {
        const OptionButton& clicked = *edit.buttons[edit.chosen];
        const auto* button = fresh->s().Find<OptionButton>(clicked.Name(), clicked.Index());
        if (!button || !button->Value())
          report_.Add("UPLOAD does not show the option clicked",
                      batch + ": " + edit.name + " clicked " + edit.typed + ", device \"" + held + "\"");
      } else if (!edit.list->Text().empty()) {
        const auto* list = fresh->s().Find<ComboBox>("Combo", edit.list->Index());
        const std::string read = list ? list->Text() : "(no list)";
        if (read != edit.list->Text())
          report_.Add("UPLOAD does not show the entry chosen", batch + ": " + edit.name + " chose \"" +
                                                                  edit.list->Text() + "\", shown \"" + read + "\"");
      }
    }
  }

  // Every number box retyped as a user types its value: without its zero decimals.
  void RetypeNumbers() {
    auto run = Uploaded();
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
    auto run = Uploaded();
    std::vector<Edit> edits = run->NumberBoxes();
    for (Edit& edit : edits) edit.tries = OtherValues(edit.before);
    for (Edit& edit : run->TextBoxes()) {
      edit.tries = OtherTexts(edit.before);
      edits.push_back(edit);
    }
    for (Edit& edit : edits) run->Type(edit, edit.tries.front());
    if (CheckTrying(*run, edits, "other values")) DownloadAndReadBack(*run, edits, "other values");
  }

  // Each list set to each of its other entries in turn, one batch per turn. A batch CHECK refuses
  // is not sent.
  void ChooseOtherEntries() {
    for (int turn = 1;; ++turn) {
      auto run = Uploaded();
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
      // A list that follows another (a range on its type) is filled anew by that choice: the user
      // chooses in it again.
      for (Edit& edit : edits)
        if (edit.list && edit.list->Text().empty()) run->ChooseEntry(edit, turn % edit.list->ListCount());
      const std::string batch = "entries, turn " + std::to_string(turn);
      const auto before = device_->device().store().Values();
      const auto check = run->Press("cmdCheck");
      if (check.empty() || check.back() != test_support::kCheckCompleteBox) {
        // The user downloads all the same: the check before DOWNLOAD refuses it too.
        const auto download = run->Press("cmdDownload");
        if (!download.empty() && download.back() == BoxOf(MsgDownloadComplete))
          report_.Add("DOWNLOAD completes a batch CHECK refuses", batch + ":" + Shown(check));
        if (device_->device().store().Values() != before) report_.Add("a refused batch reaches the device", batch);
        continue;
      }
      DownloadAndReadBack(*run, edits, batch);
    }
  }

  const Report& report() const { return report_; }

 private:
  std::string EepromBytes() { return device_->eeprom().Peek(0, devsim::Eeprom::kSize); }

  std::string model_;
  std::unique_ptr<devsim::ServedDevice> device_;
  Report report_;
};

class ShippedModelEditsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedModelEditsTest, EditedValuesDownloadAndReadBack) {
  ModelEdits edits(GetParam());
  edits.RetypeNumbers();
  edits.ChangeValues();
  edits.ChooseOtherEntries();
  EXPECT_TRUE(edits.report().Empty()) << edits.report().Text();
}

INSTANTIATE_TEST_SUITE_P(EveryShippedModel, ShippedModelEditsTest, ::testing::ValuesIn(test_support::ShippedModelFiles()),
                         test_support::ModelTestName);

}  // namespace shipped_model_edits_test
}  // namespace virdal
