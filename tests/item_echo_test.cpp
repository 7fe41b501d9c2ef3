// How the first series judges a device's echo of a written item: the echo rules as one table, on
// the screens of shipped models.

#include "transfer/item_echo.h"

#include <gtest/gtest.h>

#include <string>

#include "common/protocol/reply_filters.h"
#include "support/installed_program.h"

namespace virdal {
namespace item_echo_test {

using test_support::InstalledProgram;

// One echo against one send slot. The model picks the screen and with it the rules, so the same
// key can be judged differently: item 07 is a duty on QDK2.def and a frequency on QDZ3.def.
struct EchoCase {
  const char* what;
  const char* model;
  const char* key;
  // Goes into the slot's unit column and stands before the value in the echo; it is empty for
  // items whose echo is the bare text or code.
  const char* prefix;
  const char* stored;
  // What the write answered (the reply without its "D").
  const char* echo;
  bool accepted;
};

// For numbers the limit itself still passes: 1.02 for 1.00 is accepted, though in doubles the
// difference comes out slightly above 0.02 and a plain comparison would refuse it. An echo without
// a number must not count as 0, or "IZ:" would pass for a stored 0.01. A FINZER echo may differ by
// more, since 1.7 is accepted for 1.5.
const EchoCase kEchoCases[] = {
    {"a number within 0.02", "QK.def", "19", "IZ:", "12.30", "IZ:12.31", true},
    {"a number beyond 0.02", "QK.def", "19", "IZ:", "12.30", "IZ:12.33", false},
    {"a number exactly 0.02 off", "QK.def", "19", "IZ:", "1.00", "IZ:1.02", true},
    {"an echo no longer than its prefix holds no number", "QK.def", "19", "IZ:", "0.01", "IZ:", false},
    {"an echo without a number for 0", "QK.def", "19", "IZ:", "0", "IZ:NG", false},
    {"an echo without its prefix for 0", "QK.def", "19", "IZ:", "0", "NG", false},
    {"0 for 0", "QK.def", "19", "IZ:", "0", "IZ:0.00", true},
    {"an echo no longer than its prefix is no other number", "QK.def", "19", "IZ:", "5", "IZ", false},
    {"the empty tag's ten blanks", "QK.def", "02", "TG:", "          ", "TG:          ", true},
    {"another tag", "QK.def", "02", "TG:", "TAG1", "TG:TAG2", false},
    {"a tag sent without the blanks at its ends", "QK.def", "02", "TG:", "  TT 01  ", "TG:TT 01", true},
    {"an option's text, blank for blank", "QK.def", "10", "", "Tc-2: K(CA)", "Tc-2:K(CA)", false},
    {"an option's text", "QK.def", "10", "", "Tc-2: K(CA)", "Tc-2: K(CA)", true},
    {"a fine adjustment the device moved", "QK.def", "19", "FINZER", "1.5", "FINZER1.7", true},
    {"the counter's frequency with its unit", "QDK2.def", "06", "MF:", "1000", "MF:1000Hz", true},
    {"the counter's duty with its unit", "QDK2.def", "07", "PD:", "50", "PD:50%", true},
    {"the count direction's code, up", "QDK2.def", "09", "", "UP", "0", true},
    {"the count direction's code, down for up", "QDK2.def", "09", "", "UP", "1", false},
    {"the second counter's direction", "QDZ3.def", "10", "", "DOWN", "1", true},
    {"the second counter's frequency", "QDZ3.def", "07", "MF:", "20", "MF:20Hz", true},
    {"a skipped universal item", "QAE.def", "23", "", "ON", "It is not necessary to transmit Item23", true},
    {"a universal item without an echo", "QAE.def", "80", "P1:", "", "", false},
    {"a universal timer within 0.02", "QAE.def", "80", "P1:", "5", "P1:5.01", true},
    {"a universal timer beyond 0.02", "QAE.def", "80", "P1:", "5", "P1:5.05", false},
};

// Carries the parameter and nothing else. The plain TEST further down shares the suite name
// without using this class; the parameterised cases run as Echoes/EchoRuleTest, so the two do not
// clash.
class EchoRuleTest : public testing::TestWithParam<EchoCase> {};

TEST_P(EchoRuleTest, TheEchoIsJudgedByTheSlotsRule) {
  const EchoCase& c = GetParam();
  InstalledProgram program;
  const ConfigScreen& screen = program.Choose(c.model);
  constexpr int kSlot = 3;
  SendList list(37, 6);
  list.SetCell(kSlot, SendColumn::kGroup, "01");
  list.SetCell(kSlot, SendColumn::kItemKey, c.key);
  list.SetCell(kSlot, SendColumn::kStoredValue, c.stored);
  list.SetCell(kSlot, SendColumn::kUnit, c.prefix);
  // The send list sends a tag without the blanks at its ends, the blank tag as it is.
  const std::string stored = c.stored;
  list.SetCell(kSlot, SendColumn::kValueToSend, stored == std::string(10, ' ') ? stored : TrimBlanks(stored));

  // The echo goes through ApplyEchoRule first and the result is judged, so the text kept in the
  // list below is that result and not the raw echo.
  const bool accepted = VerifyItemEcho(screen, list, kSlot, ApplyEchoRule(screen, c.key, c.echo));

  EXPECT_EQ(accepted, c.accepted);
  // A skipped item counts as accepted, yet its notice is no value of the item, so the
  // accepted-echo cell must stay empty just as after a refusal.
  const bool skipped = std::string(c.echo).starts_with("It is not");
  EXPECT_EQ(list.Cell(kSlot, SendColumn::kAcceptedEcho),
            accepted && !skipped ? ApplyEchoRule(screen, c.key, c.echo) : "")
      << "the accepted echo is kept as it came, untrimmed";
}

// googletest takes letters and digits in a parameter's name, and the case texts hold blanks and
// punctuation, so the index names the case; the first is Case0.
INSTANTIATE_TEST_SUITE_P(Echoes, EchoRuleTest, testing::ValuesIn(kEchoCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// The alarm setpoints of the universal input in engineering units may differ by 0.05 % of the input
// span; in percent by 0.02.
struct AlarmCase {
  const char* setpoint_unit;
  const char* echo;
  bool accepted;
};

TEST(EchoRuleTest, TheUniversalAlarmsInEngineeringUnitsAllowAShareOfTheSpan) {
  const AlarmCase cases[] = {
      {"AL1SET REAL", "S1:50.05", true},
      {"AL1SET REAL", "S1:50.1", true},
      {"AL1SET REAL", "S1:50.15", false},
      {"AL1SET %", "S1:50.05", false},
  };
  for (const AlarmCase& c : cases) {
    SCOPED_TRACE(std::string(c.setpoint_unit) + " " + c.echo);
    InstalledProgram program;
    ConfigScreen& screen = program.Choose("QAE.def");
    // Columns 14 and 15 hold the two ends of the input span, and column 38 the setpoint's unit,
    // which selects the limit.
    screen.Image.SetValue(1, 14, "0");
    screen.Image.SetValue(1, 15, "200");
    screen.Image.SetValue(1, 38, c.setpoint_unit);
    constexpr int kAlarmSlot = 18;
    SendList list(37, 6);
    list.SetCell(kAlarmSlot, SendColumn::kItemKey, "26");
    list.SetCell(kAlarmSlot, SendColumn::kStoredValue, "50");
    list.SetCell(kAlarmSlot, SendColumn::kUnit, "S1:");
    EXPECT_EQ(VerifyItemEcho(screen, list, kAlarmSlot, c.echo), c.accepted);
  }
}

}  // namespace item_echo_test
}  // namespace virdal
