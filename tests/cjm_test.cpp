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
namespace {

using test_support::DefinitionRow;
using test_support::FamilyFixture;
using test_support::Repeated;
using test_support::Transcript;

constexpr ScreenId kUniv = ScreenId::UnivConfig;
constexpr ScreenId kCompact = ScreenId::g2QyConfig;
constexpr ScreenId kCompactUniv = ScreenId::g2UnivConfig;
constexpr ScreenId kMicro = ScreenId::g8QyConfig;
constexpr ScreenId kAllScreens[] = {kUniv, kCompact, kCompactUniv, kMicro};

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
  const std::string second_name = id == kMicro ? "" : "CJM Volt";
  return {DefinitionRow("00", "99", {}),
          DefinitionRow("01", "34", {{2, std::to_string(layout.first_label)}, {3, "34"}, {4, "N"}, {5, "Y"},
                                     {6, std::to_string(layout.first_title)}, {9, std::to_string(layout.first_text)},
                                     {24, first_name}}),
          DefinitionRow("01", "35", {{2, std::to_string(layout.second_label)}, {3, "35"}, {4, "N"}, {5, "Y"},
                                     {6, std::to_string(layout.first_title + 1)},
                                     {9, std::to_string(layout.first_text + 1)}, {24, second_name}})};
}

Transcript Read(const char* group, const char* item) { return {std::string("G") + group, std::string("I") + item, "D"}; }
Transcript Write(const char* group, const char* item, const std::string& value) {
  return {std::string("G") + group, std::string("I") + item, "D" + value};
}
Transcript Join(std::initializer_list<Transcript> parts) {
  Transcript all;
  for (const Transcript& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct CjmFixture : FamilyFixture {
  static constexpr int kCjmTab = 4;
  ConfigScreen& screen;
  // The bar as each command arrived at the device.
  std::vector<std::pair<std::string, double>> bar_at_commands;

  explicit CjmFixture(ScreenId id, std::vector<std::string> rows = {})
      : FamilyFixture(id), screen((WriteDefinition(rows.empty() ? CjmRows(id) : rows), Show())) {
    screen.Tabs().SetTabEnabled(kCjmTab, true);
    screen.Tabs().SetTab(kCjmTab);
    // The value boxes' change handling of the item screen, which stores a box's text in the image.
    for (int index : {LayoutOf(id).first_text, LayoutOf(id).first_text + 1})
      screen.Get<TextBox>("Text", index).OnChange = [this, index](Cause) { Text_Change(screen, index); };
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
    headless.messages.Answer(MsgAnswer::kYes);
    button("cmdChangeCJM").UserClick();
    box(0).SetText(temperature);
    box(1).SetText(voltage);
    headless.messages.ClearLog();
    device.ClearTranscript();
  }

  // Answers the question of WRITE IN, then OK to every box, noting the bar at each.
  std::vector<double> bar_at_boxes;
  void AnswerQuestion(int answer) {
    headless.messages.AnswerWith([this, answer](const ShownBox&) {
      bar_at_boxes.push_back(bar().Value());
      return answer;
    });
    for (int n = 0; n < 4; ++n)
      headless.messages.AnswerWith([this](const ShownBox&) {
        bar_at_boxes.push_back(bar().Value());
        return MsgAnswer::kOk;
      });
  }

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
    cases.push_back({id, "20", "500", true, true});
    cases.push_back({id, "29.99999", "699.99999", true, true});
    cases.push_back({id, "19.99999", "699.99999", false, true});
    cases.push_back({id, "30", "500", false, true});
    cases.push_back({id, "25", "499.99999", true, false});
    cases.push_back({id, "30", "700", false, false});
    cases.push_back({id, "abc", "574", false, true});
  }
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
    EXPECT_EQ(f.Messages(), std::vector<ShownBox>{valid ? kCheckedBox : kInvalidBox});
    EXPECT_EQ(f.Inverted(0), !c.temperature_valid);
    EXPECT_EQ(f.Inverted(1), !c.voltage_valid);
    EXPECT_EQ(f.bar().Value(), 0);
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
    f.screen.Image.SetValue(1, 34, "25.5 degC");
    f.headless.messages.ClearLog();
    f.button("cmdCJMcheck").UserClick();
    EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kCheckedBox});
  }
}

TEST(CjmCheckTest, BlankBoxesGiveOneMessageAndKeepTheColours) {
  for (ScreenId id : kAllScreens)
    for (const auto& [temperature, voltage] : {std::pair{"", "574"}, {"25", " "}, {"", ""}}) {
      SCOPED_TRACE(IdentityOf(id).name);
      CjmFixture f(id);
      f.headless.messages.AcceptOkBoxes(true);
      f.Open(temperature, voltage);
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
    f.Open("99", "");
    f.box(1).SetLocked(true);
    f.button("cmdCJMcheck").UserClick();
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
      f.screen.Image.SetValue(1, 34, id == kMicro ? "25.1 574.2" : "25.1");
      f.screen.Image.SetValue(1, 35, "574.2");
      Label& second_label = f.screen.Get<Label>("lbl_Item", LayoutOf(id).second_label);
      second_label.SetVisible(true);
      f.headless.messages.Answer(answer);
      f.button("cmdChangeCJM").UserClick();
      EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kQuestion});
      EXPECT_EQ(f.frame().Visible(), answer == MsgAnswer::kYes);
      EXPECT_EQ(second_label.Visible(), id != kMicro);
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
    f.screen.DataModified = false;
    f.screen.Tabs().SetTab(0);
    f.button("cmdNew").UserClick();
    EXPECT_FALSE(f.frame().Visible());
  }
}

TEST(CjmFrameTest, TheMicroUploadFillsTheBoxesFromThePair) {
  CjmFixture f(kMicro);
  f.screen.Image.SetValue(1, 34, "25.300 571.200");
  f.screen.Upload.FillCjmTexts();
  EXPECT_EQ(f.box(0).Text(), "25.300");
  EXPECT_EQ(f.box(1).Text(), "571.200");
  EXPECT_TRUE(f.screen.ServiceCalls.empty() ||
              std::find(f.screen.ServiceCalls.begin(), f.screen.ServiceCalls.end(), "FillCjmTexts") ==
                  f.screen.ServiceCalls.end());
}

// --- WRITE IN ------------------------------------------------------------------------------------

struct GoldenCase {
  ScreenId screen;
  Transcript commands;
  // The bar as the first command and each item's data command arrived.
  std::vector<std::pair<std::string, double>> bar_steps;
};

TEST(CjmWriteTest, ASuccessfulWriteInSendsTheGoldenTranscript) {
  const Transcript monitor = Write("01", "01", "0");
  const GoldenCase cases[] = {
      {kCompactUniv,
       Join({Read("00", "01"), Write("01", "01", "1"), Write("01", "34", "25.5"), Read("01", "34"),
             Write("01", "35", "574.2"), Read("01", "35"), monitor, monitor}),
       {{"G00", 20}, {"D25.5", 30}, {"D574.2", 70}}},
      {kCompact,
       Join({{"G00", "I99"}, Write("01", "01", "1"), Write("01", "34", "25.5"), Read("01", "34"),
             Write("01", "35", "574.2"), Read("01", "35"), monitor, monitor}),
       {{"G00", 20}, {"D25.5", 30}, {"D574.2", 70}}},
      {kMicro,
       Join({Read("00", "01"), Write("01", "01", "1"), Write("01", "34", "25.5 574.2"), monitor, monitor}),
       {{"G00", 20}, {"D25.5 574.2", 50}}},
      {kUniv,
       Join({{"G00", "I99"}, Write("01", "01", "1"), Write("01", "34", "25.5"), {"G01", "I34"},
             Write("01", "35", "574.2"), {"G01", "I35"}, monitor, monitor}),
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
    EXPECT_EQ(f.bar_at_boxes[1], 100) << "while the closing message is open";
    EXPECT_EQ(f.bar().Value(), 0);
    for (const auto& [command, percent] : c.bar_steps) {
      const auto at = std::find_if(f.bar_at_commands.begin(), f.bar_at_commands.end(),
                                   [&command](const auto& seen) { return seen.first == command; });
      ASSERT_NE(at, f.bar_at_commands.end()) << command;
      EXPECT_EQ(at->second, percent) << command;
    }
    EXPECT_TRUE(f.frame().Visible());
    EXPECT_FALSE(f.app.globals().CommBusy);
    EXPECT_EQ(f.personality->Mode(), "0");
  }
}

}  // namespace
}  // namespace virdal
