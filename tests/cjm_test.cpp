// The cold-junction calibration frame of the four screens that have it, against their simulated
// devices: opening, CHECK, WRITE IN and DEFAULT.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cjm/cjm_frame.h"
#include "cjm/cjm_write.h"
#include "devsim/sim_device.h"
#include "items/item_colors.h"
#include "items/item_events.h"
#include "platform/runtime.h"
#include "support/family_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace cjm_test {

using test_support::DefinitionRow;
using test_support::FamilyFixture;
using test_support::Repeated;
using test_support::ItemWrite;
using test_support::Join;
using test_support::PromptRead;
using test_support::Transcript;

// The test names and comments below call this screen the first series. It is the one whose frame
// offers DEFAULT.
constexpr ScreenId kUniv = ScreenId::UnivConfig;
constexpr ScreenId kCompact = ScreenId::g2QyConfig;
constexpr ScreenId kCompactUniv = ScreenId::g2UnivConfig;
constexpr ScreenId kMicro = ScreenId::g8QyConfig;
constexpr ScreenId kAllScreens[] = {kUniv, kCompact, kCompactUniv, kMicro};

// Asked when the frame opens and again by WRITE IN and DEFAULT, so a log that is not cleared in
// between holds it twice.
const ShownBox kQuestion{"このコマンドを実行すると、熱電対の温度補正値が変更されます。\n\r続けますか。", 308, "CJM交換"};
const ShownBox kBlankBox{"空白の項目があります。値を入力して下さい。", 48, "CJM交換"};
const ShownBox kInvalidBox{"不適当なデータがあります。色が反転した値を変更して下さい。", 48, "設定値ﾁｪｯｸ"};
const ShownBox kCheckedBox{"設定値ﾁｪｯｸ完了。", 0, "設定値ﾁｪｯｸ"};
const ShownBox kChangedBox{"温度補正値を変更しました。", 0, "CJM交換"};
const ShownBox kDefaultedBox{"温度補正値をﾃﾞﾌｫﾙﾄ設定値にしました。", 0, "CJM交換"};
const ShownBox kCommErrorBox{
    "通信が正しく行われていません。次の①・②を確認して下さい。\n\r①変換器は正しく接続されていますか。\n\r"
    "②ﾎﾟｰﾄは正しく設定されていますか。",
    48, "通信ﾃｽﾄ"};
const ShownBox kProgrammingRefusedBox{"ﾌﾟﾛｸﾞﾗﾐﾝｸﾞﾓｰﾄﾞに変更できませんでした。ﾀﾞｳﾝﾛｰﾄﾞを中止します。", 48, "ﾀﾞｳﾝﾛｰﾄﾞ"};
const ShownBox kMonitorRefusedBox{"ﾓﾆﾀﾓｰﾄﾞに変更できませんでした。", 48, "ﾀﾞｳﾝﾛｰﾄﾞ"};

// The frame's elements on each screen's design.
struct FrameLayout {
  int first_text;
  int first_label;
  // Kept apart from first_label because the two labels are not neighbours on every screen: 11 and
  // 16 on the compact one. The second box and the second title follow their first by one and need
  // no field.
  int second_label;
  int first_title;
};
FrameLayout LayoutOf(ScreenId id) {
  if (id == kCompact) return {9, 11, 16, 10};
  return {12, 20, 21, 20};
}

// The rows of items 34 and 35 naming the frame's elements, with the devices' item names, after the
// first row (which names no value box).
std::vector<std::string> CjmRows(ScreenId id) {
  const FrameLayout layout = LayoutOf(id);
  const std::string first_name = id == kMicro ? "CJM Data" : "CJM Temp";
  // The micro screen sends both values as one pair in item 34, so its item 35 gets no device name.
  // The row is still needed, because it names the second value box, without which the change
  // command stays disabled.
  const std::string second_name = id == kMicro ? "" : "CJM Volt";
  return {DefinitionRow("00", "99", {}),
          DefinitionRow("01", "34", {{2, std::to_string(layout.first_label)}, {3, "34"}, {4, "N"}, {5, "Y"},
                                     {6, std::to_string(layout.first_title)}, {9, std::to_string(layout.first_text)},
                                     {24, first_name}}),
          DefinitionRow("01", "35", {{2, std::to_string(layout.second_label)}, {3, "35"}, {4, "N"}, {5, "Y"},
                                     {6, std::to_string(layout.first_title + 1)},
                                     {9, std::to_string(layout.first_text + 1)}, {24, second_name}})};
}


// Shows one screen with its calibration tab in front, connected to a simulated device, and records
// the progress bar at two kinds of moment: as each command reaches the device and as each box
// queued by AnswerQuestion opens. A test normally calls Open, queues its answers, clicks a button
// and then compares the messages, the transcript and the bar.
struct CjmFixture : FamilyFixture {
  static constexpr int kCjmTab = 4;
  ConfigScreen& screen;
  // The bar as each command arrived at the device.
  std::vector<std::pair<std::string, double>> bar_at_commands;

  // The comma expression writes the definition before Show() runs, since the screen reads its
  // value boxes from it. Empty rows stand for the full set of CjmRows; a test passes its own rows
  // to leave a box out.
  explicit CjmFixture(ScreenId id, std::vector<std::string> rows = {})
      : FamilyFixture(id), screen((WriteDefinition(rows.empty() ? CjmRows(id) : rows), Show())) {
    screen.Tabs().SetTabEnabled(kCjmTab, true);
    screen.Tabs().SetTab(kCjmTab);
    // The value boxes' change handling of the item screen, which stores a box's text in the image.
    for (int index : {LayoutOf(id).first_text, LayoutOf(id).first_text + 1})
      screen.Get<TextBox>("Text", index).OnChange = [this, index](Cause) { Text_Change(screen, index); };
    // Only listens: returning no reply leaves the answer to the simulated device itself, so
    // recording the bar does not change the exchange.
    personality->SetTakeover([this](const std::string& command) -> std::optional<devsim::Reply> {
      bar_at_commands.emplace_back(command, bar().Value());
      return std::nullopt;
    });
  }

  TextBox& box(int n) { return screen.Get<TextBox>("Text", LayoutOf(id).first_text + n); }
  ProgressBar& bar() { return screen.Get<ProgressBar>("CJM_ProgressBar"); }
  Frame& frame() { return screen.Get<Frame>("fraCJM"); }
  CommandButton& button(const char* name) { return screen.Get<CommandButton>(name); }
  const std::vector<ShownBox>& Messages() const { return headless.messages.Log(); }
  std::string Stored(int item) const { return screen.Image.Value(1, item); }

  // Opens the frame (Yes to the question) and types the two values.
  void Open(const std::string& temperature, const std::string& voltage) {
    // The answer is queued before the click because the question opens and is answered inside it.
    headless.messages.Answer(MsgAnswer::kYes);
    button("cmdChangeCJM").UserClick();
    // Typed after the frame has opened, as opening fills the boxes from the image and would
    // overwrite them. The change handling set in the constructor carries each text on into items
    // 34 and 35.
    box(0).SetText(temperature);
    box(1).SetText(voltage);
    // Drops what opening left behind, so that a test sees only the messages and commands of the
    // step it looks at.
    headless.messages.ClearLog();
    device.ClearTranscript();
  }

  // Answers the question of WRITE IN, then OK to every box, noting the bar at each.
  std::vector<double> bar_at_boxes;
  void AnswerQuestion(int answer) {
    // The question's entry is the first in bar_at_boxes, so index 1 is the first box after it.
    headless.messages.AnswerWith([this, answer](const ShownBox&) {
      bar_at_boxes.push_back(bar().Value());
      return answer;
    });
    // Four are enough for the longest run here, a refused monitor mode, which shows three boxes
    // after the question.
    for (int n = 0; n < 4; ++n)
      headless.messages.AnswerWith([this](const ShownBox&) {
        bar_at_boxes.push_back(bar().Value());
        return MsgAnswer::kOk;
      });
  }

  // Looks at the background alone, while Normal wants both colours back, so a box can be neither,
  // such as one in the read-only colour.
  bool Inverted(int n) { return box(n).BackColor() == ItemColors::kInvalidBack; }
  bool Normal(int n) {
    return box(n).BackColor() == ItemColors::kNormalBack && box(n).ForeColor() == ItemColors::kNormalFore;
  }
};

// --- CHECK ------------------------------------------------------------------------------------

struct ValueCase {
  ScreenId screen;
  std::string temperature;
  std::string voltage;
  bool temperature_valid;
  bool voltage_valid;
};

TEST(CjmCheckTest, EachValueIsJudgedWithinItsRangeOrAsTheDefault) {
  std::vector<ValueCase> cases;
  for (ScreenId id : kAllScreens) {
    // The first seven cases set the limits: a temperature from 20 up to but not including 30, a
    // voltage from 500 up to but not including 700. So 29.99999 passes and 30 fails, 500 passes
    // and 499.99999 fails.
    cases.push_back({id, "20", "500", true, true});
    cases.push_back({id, "29.99999", "699.99999", true, true});
    cases.push_back({id, "19.99999", "699.99999", false, true});
    cases.push_back({id, "30", "500", false, true});
    cases.push_back({id, "25", "499.99999", true, false});
    cases.push_back({id, "30", "700", false, false});
    cases.push_back({id, "abc", "574", false, true});
  }
  // -999.9 is the default marker and passes although it lies outside both ranges. It is compared
  // as a number, so "-999.90" passes too. The other value of each pair is out of range, which
  // shows that the marker excuses its own box only.
  for (ScreenId id : {kUniv, kCompact, kCompactUniv}) {
    cases.push_back({id, "-999.9", "700", true, false});
    cases.push_back({id, "19", "-999.90", false, true});
  }
  cases.push_back({kMicro, "25.000", "574.000", true, true});
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(std::string(IdentityOf(c.screen).name) + " " + c.temperature + " / " + c.voltage);
    CjmFixture f(c.screen);
    f.headless.messages.AcceptOkBoxes(true);
    f.Open(c.temperature, c.voltage);
    f.button("cmdCJMcheck").UserClick();
    const bool valid = c.temperature_valid && c.voltage_valid;
    // One box closes CHECK however many values are wrong: 30 with 700 inverts both boxes but gives
    // a single message.
    EXPECT_EQ(f.Messages(), std::vector<ShownBox>{valid ? kCheckedBox : kInvalidBox});
    EXPECT_EQ(f.Inverted(0), !c.temperature_valid);
    EXPECT_EQ(f.Inverted(1), !c.voltage_valid);
    EXPECT_EQ(f.bar().Value(), 0);
    // CHECK works on the screen alone and sends the device nothing.
    EXPECT_TRUE(f.device.Transcript().empty());
  }
}

TEST(CjmCheckTest, AStoredValueWithAUnitIsShownAndJudgedByItsNumberOnTheCompactScreens) {
  for (ScreenId id : {kCompact, kCompactUniv}) {
    CjmFixture f(id);
    f.headless.messages.AcceptOkBoxes(true);
    f.screen.Image.SetValue(1, 34, "25.5 degC");
    f.screen.Image.SetValue(1, 35, "574.2 mV");
    f.headless.messages.Answer(MsgAnswer::kYes);
    f.button("cmdChangeCJM").UserClick();
    EXPECT_EQ(f.box(0).Text(), "25.5");
    EXPECT_EQ(f.box(1).Text(), "574.2");
    // The unit is put back because the change handling stores the box's text, "25.5", in the image
    // once the box is filled. Without this line CHECK would not meet a temperature with a unit.
    f.screen.Image.SetValue(1, 34, "25.5 degC");
    f.headless.messages.ClearLog();
    f.button("cmdCJMcheck").UserClick();
    EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kCheckedBox});
  }
}

TEST(CjmCheckTest, BlankBoxesGiveOneMessageAndKeepTheColours) {
  // The second pair shows that a text of blanks counts as blank, the third that two blank boxes
  // still give one message.
  for (ScreenId id : kAllScreens)
    for (const auto& [temperature, voltage] : {std::pair{"", "574"}, {"25", " "}, {"", ""}}) {
      SCOPED_TRACE(IdentityOf(id).name);
      CjmFixture f(id);
      f.headless.messages.AcceptOkBoxes(true);
      f.Open(temperature, voltage);
      // Box 0 starts inverted and box 1 normal, so either kind of recolouring would show. Both
      // must stay as they are, because the blank test ends CHECK before any value is judged.
      f.box(0).SetBackColor(ItemColors::kInvalidBack);
      f.button("cmdCJMcheck").UserClick();
      EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kBlankBox});
      EXPECT_TRUE(f.Inverted(0));
      EXPECT_TRUE(f.Normal(1));
    }
}

TEST(CjmCheckTest, ALockedBoxPassesUntestedOnTheCompactAndMicroScreensAndStopsCheckOnTheFirstSeries) {
  for (ScreenId id : kAllScreens) {
    SCOPED_TRACE(IdentityOf(id).name);
    CjmFixture f(id);
    f.headless.messages.AcceptOkBoxes(true);
    // 99 is out of range and the second box is empty, so either would be refused if it were
    // tested. Locking the second box alone keeps both from being judged, and box 0 is not inverted
    // on any screen.
    f.Open("99", "");
    f.box(1).SetLocked(true);
    f.button("cmdCJMcheck").UserClick();
    // The first series ends without a box at all; the others report a completed check.
    EXPECT_EQ(f.Messages(), id == kUniv ? std::vector<ShownBox>{} : std::vector<ShownBox>{kCheckedBox});
    EXPECT_TRUE(f.Normal(0));
  }
}

// --- Opening and closing ------------------------------------------------------------------------

TEST(CjmFrameTest, TheFrameOpensOnYesWithTheStoredValuesAndTheMicroScreenHidesItsItem35Label) {
  for (ScreenId id : kAllScreens)
    for (int answer : {MsgAnswer::kYes, MsgAnswer::kNo}) {
      SCOPED_TRACE(IdentityOf(id).name);
      CjmFixture f(id);
      // The micro screen takes both boxes from the pair in item 34: "25.1 574.2" is split at the
      // blank. The others read items 34 and 35 separately.
      f.screen.Image.SetValue(1, 34, id == kMicro ? "25.1 574.2" : "25.1");
      f.screen.Image.SetValue(1, 35, "574.2");
      Label& second_label = f.screen.Get<Label>("lbl_Item", LayoutOf(id).second_label);
      // Shown first, so that its hiding on the micro screen must come from the click. The label is
      // hidden there whichever answer is given.
      second_label.SetVisible(true);
      f.headless.messages.Answer(answer);
      f.button("cmdChangeCJM").UserClick();
      EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kQuestion});
      EXPECT_EQ(f.frame().Visible(), answer == MsgAnswer::kYes);
      EXPECT_EQ(second_label.Visible(), id != kMicro);
      // After No the frame was never opened, so its texts and buttons are not looked at.
      if (answer == MsgAnswer::kNo) continue;
      EXPECT_EQ(f.box(0).Text(), "25.1");
      EXPECT_EQ(f.box(1).Text(), "574.2");
      EXPECT_EQ(f.screen.Get<Label>("lbl_CJMmsg").Caption(),
                "温度補正値を変更します。\n\rCJMに添付されているﾃﾞｰﾀを入力してください。");
      EXPECT_EQ(f.button("cmdDefaultCJM").Enabled(), id == kUniv);
      f.button("cmdCancelCJM").UserClick();
      EXPECT_FALSE(f.frame().Visible());
    }
}

TEST(CjmFrameTest, AModelWithoutBothBoxesKeepsTheChangeCommandDisabled) {
  for (ScreenId id : kAllScreens) {
    SCOPED_TRACE(IdentityOf(id).name);
    CjmFixture with(id);
    EXPECT_TRUE(with.button("cmdChangeCJM").Enabled());
    // Leaves out the row of item 35, so the model names the first box only.
    CjmFixture without(id, {CjmRows(id)[0], CjmRows(id)[1]});
    EXPECT_FALSE(without.button("cmdChangeCJM").Enabled());
  }
}

TEST(CjmFrameTest, NewHidesTheFrame) {
  for (ScreenId id : kAllScreens) {
    SCOPED_TRACE(IdentityOf(id).name);
    CjmFixture f(id);
    f.Open("25", "574");
    ASSERT_TRUE(f.frame().Visible());
    // With the mark cleared, no save prompt is expected from New, and no answer to one is queued.
    f.screen.DataModified = false;
    f.screen.Tabs().SetTab(0);
    f.button("cmdNew").UserClick();
    EXPECT_FALSE(f.frame().Visible());
  }
}

TEST(CjmFrameTest, TheMicroUploadFillsTheBoxesFromThePair) {
  CjmFixture f(kMicro);
  f.screen.Image.SetValue(1, 34, "25.300 571.200");
  // The pair is split at its blank and each half is shown as it stands, trailing zeros included.
  f.screen.Upload.FillCjmTexts();
  EXPECT_EQ(f.box(0).Text(), "25.300");
  EXPECT_EQ(f.box(1).Text(), "571.200");
}

// --- WRITE IN ------------------------------------------------------------------------------------

struct GoldenCase {
  ScreenId screen;
  Transcript commands;
  // The bar as the first command and each item's data command arrived.
  std::vector<std::pair<std::string, double>> bar_steps;
};

TEST(CjmWriteTest, ASuccessfulWriteInSendsTheGoldenTranscript) {
  // Sent twice at the end of a completed write: once before the closing message and once on the
  // way out. The refused monitor mode below shows this, with one refusal on each side of the
  // closing message. Runs that stop early send the second one only.
  const Transcript monitor = ItemWrite("01", "01", "0");
  // Every run goes through the communication check, programming mode, the items and monitor mode.
  // The screens differ in the check, which either reads item 01 or only selects item 99, and in
  // the read-back: the micro screen has none, and the first series selects the item without a data
  // command. With two items the bar stands at 30 and 70 as their data arrive; the micro screen's
  // single pair arrives at 50.
  const GoldenCase cases[] = {
      {kCompactUniv,
       Join({PromptRead("00", "01"), ItemWrite("01", "01", "1"), ItemWrite("01", "34", "25.5"), PromptRead("01", "34"),
             ItemWrite("01", "35", "574.2"), PromptRead("01", "35"), monitor, monitor}),
       {{"G00", 20}, {"D25.5", 30}, {"D574.2", 70}}},
      {kCompact,
       Join({{"G00", "I99"}, ItemWrite("01", "01", "1"), ItemWrite("01", "34", "25.5"), PromptRead("01", "34"),
             ItemWrite("01", "35", "574.2"), PromptRead("01", "35"), monitor, monitor}),
       {{"G00", 20}, {"D25.5", 30}, {"D574.2", 70}}},
      {kMicro,
       Join({PromptRead("00", "01"), ItemWrite("01", "01", "1"), ItemWrite("01", "34", "25.5 574.2"), monitor, monitor}),
       {{"G00", 20}, {"D25.5 574.2", 50}}},
      {kUniv,
       Join({{"G00", "I99"}, ItemWrite("01", "01", "1"), ItemWrite("01", "34", "25.5"), {"G01", "I34"},
             ItemWrite("01", "35", "574.2"), {"G01", "I35"}, monitor, monitor}),
       {{"G00", 20}, {"D25.5", 30}, {"D574.2", 70}}},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(IdentityOf(c.screen).name);
    CjmFixture f(c.screen);
    f.Open("25.5", "574.2");
    f.AnswerQuestion(MsgAnswer::kYes);
    f.button("cmdWriteInCJM").UserClick();
    EXPECT_EQ(f.device.Transcript(), c.commands);
    EXPECT_EQ(f.Messages(), (std::vector<ShownBox>{kQuestion, kChangedBox}));
    // Index 0 is the question, so this is the closing message. The bar reaches 100 before that box
    // opens and falls to 0 after it is closed.
    EXPECT_EQ(f.bar_at_boxes[1], 100) << "while the closing message is open";
    EXPECT_EQ(f.bar().Value(), 0);
    for (const auto& [command, percent] : c.bar_steps) {
      // The init-capture gives the structured binding a name of its own, because C++17 does not
      // let a lambda capture the binding directly.
      const auto at = std::find_if(f.bar_at_commands.begin(), f.bar_at_commands.end(),
                                   [&sent = command](const auto& seen) { return seen.first == sent; });
      ASSERT_NE(at, f.bar_at_commands.end()) << command;
      EXPECT_EQ(at->second, percent) << command;
    }
    EXPECT_TRUE(f.frame().Visible());
    EXPECT_FALSE(f.app.globals().CommBusy);
    EXPECT_EQ(f.personality->Mode(), "0");
  }
}

// The steps of a write in the order they are reached, so a later fault lets more of the transcript
// through before it strikes.
enum class Fault { kSilentCheck, kProgrammingRefused, kSilentItemWrite, kSilentReadBack, kMonitorRefused };

// Makes the device fail at one step: every attempt of it goes unanswered.
void Inject(CjmFixture& f, Fault fault) {
  // Silences a run of attempts counted from 1: first 2 and count 4 cover the second to the fifth,
  // enough to use up the four tries of one step. The calls that pass 0 silence every attempt
  // instead.
  const auto silent = [&f](const std::string& command, int first, int count) {
    for (int n = first; n < first + count; ++n) f.device.InjectFault(command, n, devsim::Silence());
  };
  switch (fault) {
    case Fault::kSilentCheck: f.device.InjectFault("G00", 0, devsim::Silence()); break;
    case Fault::kProgrammingRefused: f.device.InjectFault("D1", 0, devsim::Silence()); break;
    case Fault::kSilentItemWrite:
      // The micro screen sends both values in one data command, so the fault must name the whole
      // pair to strike.
      f.device.InjectFault(f.id == kMicro ? "D25.5 574.2" : "D25.5", 0, devsim::Silence());
      break;
    case Fault::kSilentReadBack:
      // The reply-code device answers a read at the item select, which the write made first.
      if (f.id == kUniv) silent("I34", 2, 4);
      // The prompt devices: the data command after the value's write; on the universal compact
      // device the communication check read one before it.
      else silent("D", f.id == kCompactUniv ? 2 : 1, 4);
      break;
    case Fault::kMonitorRefused: f.device.InjectFault("D0", 0, devsim::Silence()); break;
  }
}

struct FailureCase {
  Fault fault;
  const char* name;
};

TEST(CjmWriteTest, FailuresAreToldOnceInOrderAndNeverLoseTheTypedValues) {
  const FailureCase cases[] = {{Fault::kSilentCheck, "silent check"},
                               {Fault::kProgrammingRefused, "programming mode refused"},
                               {Fault::kSilentItemWrite, "silent item write"},
                               {Fault::kSilentReadBack, "silent read-back"},
                               {Fault::kMonitorRefused, "monitor mode refused"}};
  for (const FailureCase& c : cases)
    for (ScreenId id : kAllScreens) {
      // The micro screen reads nothing back, so this fault has no step to strike there.
      if (c.fault == Fault::kSilentReadBack && id == kMicro) continue;
      SCOPED_TRACE(std::string(c.name) + " on " + std::string(IdentityOf(id).name));
      CjmFixture f(id);
      Inject(f, c.fault);
      f.Open("25.5", "574.2");
      f.AnswerQuestion(MsgAnswer::kYes);
      f.button("cmdWriteInCJM").UserClick();

      std::vector<ShownBox> expected{kQuestion};
      std::string temperature = "25.5";
      switch (c.fault) {
        case Fault::kSilentCheck: expected.push_back(kCommErrorBox); break;
        case Fault::kProgrammingRefused:
          expected.push_back(kProgrammingRefusedBox);
          // All but the first series follow the refusal with the general communication message.
          if (id != kUniv) expected.push_back(kCommErrorBox);
          break;
        case Fault::kSilentItemWrite:
          // The first series names the group and item that failed; the others give the general
          // communication message.
          expected.push_back(id == kUniv ? ShownBox{"Group=01, Item=34で ﾃﾞｰﾀ書き込みｴﾗｰ", 48, "ﾀﾞｳﾝﾛｰﾄﾞ"}
                                         : kCommErrorBox);
          break;
        case Fault::kSilentReadBack:
          // The first series empties the box; the compact screens keep what was typed.
          if (id == kUniv) temperature = "";
          // A failed read-back brings no message of its own: the write is still reported as done.
          expected.push_back(kChangedBox);
          break;
        case Fault::kMonitorRefused:
          // Monitor mode is asked for before and after the closing message, and each refusal is
          // told. The closing message still comes, as the values were written.
          expected.insert(expected.end(), {kMonitorRefusedBox, kChangedBox, kMonitorRefusedBox});
          break;
      }
      EXPECT_EQ(f.Messages(), expected);
      EXPECT_EQ(f.box(0).Text(), temperature);
      EXPECT_EQ(f.box(1).Text(), "574.2");
      // The micro screen joins the pair into the image only when it writes it.
      const bool pair_built = c.fault != Fault::kSilentCheck && c.fault != Fault::kProgrammingRefused;
      // The image follows the box, so where the first series empties the box after a silent
      // read-back, item 34 is empty too. On the micro screen item 34 is compared only once the
      // pair has been joined, which a failure in the check or in programming mode prevents.
      if (id != kMicro) {
        EXPECT_EQ(f.Stored(34), temperature);
      } else if (pair_built) {
        EXPECT_EQ(f.Stored(34), "25.5 574.2");
      }
      // Whatever step failed, the bar is back at 0, the frame stays open for another try and both
      // busy flags are down. A flag left set would keep later commands from running.
      EXPECT_EQ(f.bar().Value(), 0);
      EXPECT_TRUE(f.frame().Visible());
      EXPECT_FALSE(f.app.globals().CommBusy);
      EXPECT_FALSE(f.app.globals().DownloadRunning);
    }
}

TEST(CjmWriteTest, ASilentDeviceIsToldAfterFourChecksAndOnlyTheMonitorModeWriteFollows) {
  for (ScreenId id : kAllScreens) {
    SCOPED_TRACE(IdentityOf(id).name);
    CjmFixture f(id);
    Inject(f, Fault::kSilentCheck);
    f.Open("25.5", "574.2");
    f.AnswerQuestion(MsgAnswer::kYes);
    f.button("cmdWriteInCJM").UserClick();
    // The group command is tried four times, and as it is never answered no item is selected. The
    // monitor mode write still follows, once.
    EXPECT_EQ(f.device.Transcript(), Join({Repeated(4, {"G00"}), ItemWrite("01", "01", "0")}));
    EXPECT_EQ(f.bar_at_boxes.back(), 20) << "the bar while the failure is told";
  }
}

TEST(CjmWriteTest, AFailedItemWriteStillWritesTheOtherItemAndLeavesTheBarShort) {
  for (ScreenId id : {kCompact, kCompactUniv, kMicro}) {
    SCOPED_TRACE(IdentityOf(id).name);
    CjmFixture f(id);
    Inject(f, Fault::kSilentItemWrite);
    f.Open("25.5", "574.2");
    f.AnswerQuestion(MsgAnswer::kYes);
    f.button("cmdWriteInCJM").UserClick();
    // The last box is the communication message. It opens with the bar where the last data command
    // left it: 70 after the second of two items, 50 after the micro screen's pair. It does not
    // reach the 100 of a successful write.
    EXPECT_EQ(f.bar_at_boxes.back(), id == kMicro ? 50 : 70);
    const Transcript& sent = f.device.Transcript();
    if (id != kMicro) {
      // The voltage is sent although the temperature before it got no answer.
      EXPECT_NE(std::find(sent.begin(), sent.end(), "D574.2"), sent.end());
    }
    EXPECT_EQ(f.personality->Mode(), "0");
  }
}

TEST(CjmWriteTest, NoToTheQuestionHidesTheFrameKeepsTheValuesAndOnlyLeavesMonitorMode) {
  for (ScreenId id : kAllScreens) {
    SCOPED_TRACE(IdentityOf(id).name);
    CjmFixture f(id);
    f.Open("25.5", "574.2");
    f.AnswerQuestion(MsgAnswer::kNo);
    f.button("cmdWriteInCJM").UserClick();
    // Not even the communication check is sent after No; the monitor mode write belongs to leaving
    // the command, not to writing.
    EXPECT_EQ(f.device.Transcript(), ItemWrite("01", "01", "0"));
    EXPECT_FALSE(f.frame().Visible());
    EXPECT_EQ(f.box(0).Text(), "25.5");
    EXPECT_EQ(f.box(1).Text(), "574.2");
    EXPECT_FALSE(f.app.globals().CommBusy);
  }
}

TEST(CjmWriteTest, ACompactValueWithoutANumberFailsTheCheckAndNothingIsSent) {
  for (ScreenId id : {kCompact, kCompactUniv}) {
    SCOPED_TRACE(IdentityOf(id).name);
    CjmFixture f(id);
    f.headless.messages.AcceptOkBoxes(true);
    f.Open("25.5", "574.2");
    // Changes the image but not the box, which still shows 574.2. The refusal therefore proves
    // that the compact screens judge the stored value and not the text on the screen.
    f.screen.Image.SetValue(1, 35, "mV");
    f.button("cmdWriteInCJM").UserClick();
    // WRITE IN checks the values before it asks, so the question does not appear when they are
    // refused.
    EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kInvalidBox});
    EXPECT_TRUE(f.Inverted(1));
    EXPECT_TRUE(f.device.Transcript().empty());
  }
}

// --- DEFAULT ------------------------------------------------------------------------------------

TEST(CjmDefaultTest, DefaultWritesTheMarkerToBothItemsOfTheFirstSeries) {
  CjmFixture f(kUniv);
  f.Open("25.5", "574.2");
  bool locked_during_question = false;
  // The state is examined inside the answer because the lock lasts only while the command runs. By
  // the time the question is open, the marker is already in box 0, both boxes are locked and box 0
  // has the read-only colour.
  f.headless.messages.AnswerWith([&f, &locked_during_question](const ShownBox&) {
    locked_during_question = f.box(0).Locked() && f.box(1).Locked() &&
                             f.box(0).BackColor() == ItemColors::kReadOnlyBack && f.box(0).Text() == "-999.9";
    return MsgAnswer::kYes;
  });
  f.headless.messages.AcceptOkBoxes(true);
  f.button("cmdDefaultCJM").UserClick();
  EXPECT_TRUE(locked_during_question);
  const Transcript monitor = ItemWrite("01", "01", "0");
  // The same course as WRITE IN on this screen, with -999.9 as the value of both items.
  EXPECT_EQ(f.device.Transcript(),
            Join({{"G00", "I99"}, ItemWrite("01", "01", "1"), ItemWrite("01", "34", "-999.9"), {"G01", "I34"},
                  ItemWrite("01", "35", "-999.9"), {"G01", "I35"}, monitor, monitor}));
  EXPECT_EQ(f.Messages(), (std::vector<ShownBox>{kQuestion, kDefaultedBox}));
  EXPECT_FALSE(f.box(0).Locked());
  EXPECT_TRUE(f.Normal(0));
  EXPECT_EQ(f.bar().Value(), 0);
}

TEST(CjmDefaultTest, NoLeavesTheMarkerInTheUnlockedBoxesAndOnlyLeavesMonitorMode) {
  CjmFixture f(kUniv);
  f.Open("25.5", "574.2");
  f.headless.messages.Answer(MsgAnswer::kNo);
  f.button("cmdDefaultCJM").UserClick();
  EXPECT_EQ(f.device.Transcript(), ItemWrite("01", "01", "0"));
  for (int n : {0, 1}) {
    EXPECT_EQ(f.box(n).Text(), "-999.9");
    EXPECT_FALSE(f.box(n).Locked());
    EXPECT_TRUE(f.Normal(n));
  }
  // The marker replaces the typed values before the question is asked, and No does not bring them
  // back: 25.5 is gone from both the box and the image.
  EXPECT_EQ(f.Stored(34), "-999.9");
  EXPECT_FALSE(f.frame().Visible());
}

TEST(CjmDefaultTest, TheOtherScreensOfferNoDefault) {
  for (ScreenId id : {kCompact, kCompactUniv, kMicro}) {
    CjmFixture f(id);
    f.Open("25.5", "574.2");
    // Called directly because the button is disabled on these screens. The handler itself must do
    // nothing there either.
    cmdDefaultCJM_Click(f.screen);
    EXPECT_TRUE(f.device.Transcript().empty());
    EXPECT_EQ(f.box(0).Text(), "25.5");
  }
}

// --- Busy state and exit ------------------------------------------------------------------------

TEST(CjmWriteTest, ClicksDuringAWriteDoNothingAndAnExitWaitsForItsEnd) {
  for (ScreenId id : kAllScreens) {
    SCOPED_TRACE(IdentityOf(id).name);
    CjmFixture f(id);
    f.Open("25.5", "574.2");
    // Three answers in the order they are needed: Yes to the question, OK to the closing message,
    // No to the save prompt of the delayed exit. A click that got through during the write would
    // open a box and upset this order.
    f.headless.messages.Answer(MsgAnswer::kYes);
    f.headless.messages.Answer(MsgAnswer::kOk);
    f.headless.messages.Answer(MsgAnswer::kNo);
    bool refused = false;
    // Scheduled before the click and run by the runtime while the write is waiting on the device,
    // since the click itself returns only when the write is over.
    f.headless.runtime.At(f.Now() + 100, [&f, &refused] {
      for (const char* name : {"cmdChangeCJM", "cmdCJMcheck", "cmdWriteInCJM", "cmdCancelCJM"})
        f.button(name).UserClick();
      refused = !f.screen.Unload();
    });
    // The refused unload is remembered and carried out once the write has ended, so the program's
    // end comes out of the click that began the write.
    EXPECT_THROW(f.button("cmdWriteInCJM").UserClick(), ProgramEnd);
    EXPECT_TRUE(refused);
    ASSERT_EQ(f.Messages().size(), 3u) << "the closing message, then the save prompt of the exit";
    EXPECT_EQ(f.Messages()[1], kChangedBox);
    // Monitor mode is restored before the program ends, so the exit does not leave the device in
    // programming mode.
    EXPECT_EQ(f.device.Transcript().back(), "D0");
    EXPECT_EQ(f.personality->Mode(), "0");
  }
}

TEST(CjmFrameTest, AModelChoiceHidesTheFrameOnTheCompactAndMicroScreens) {
  for (ScreenId id : {kCompact, kMicro}) {
    SCOPED_TRACE(IdentityOf(id).name);
    CjmFixture f(id);
    f.Open("25.5", "574.2");
    f.screen.DataModified = false;
    f.screen.Tabs().SetTab(0);
    // Chooses the row of the fixture's own model, so choosing a model hides the frame even when it
    // is the same one again.
    ASSERT_TRUE(f.screen.Get<ListBox>("lst_TypeSelect").UserChoose(FamilyFixture::RowOf(f.tag)));
    EXPECT_FALSE(f.frame().Visible());
  }
}

}  // namespace cjm_test
}  // namespace virdal
