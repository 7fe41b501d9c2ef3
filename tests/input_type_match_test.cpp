// The first-series DOWNLOAD's input-type check: the device's type (item 10) against the chosen one.

#include "transfer/input_type_match.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "support/upload_fixture.h"

namespace virdal {
namespace input_type_match_test {

using test_support::BoxOf;
using test_support::DefinitionFile;
using test_support::UploadFixture;

// Two types the device cannot change, one it can change to, one that cannot be chosen.
const std::vector<std::string> kInputTypes = {"$I10", "01,FIX-1,0,100,10,N,,,deg C", "02,FIX-2,0,100,10,N,X,,deg C",
                                              "03,FREE,0,100,10,N,Y,,deg C", "04,NOSET,0,100,10,N,N,,deg C"};

// The title text stays in the row either way and just the label number comes and goes. The
// untitled case expects a message with an empty title, so the title has to come by way of the
// label and not straight from the row.
std::vector<std::string> Definition(bool titled) {
  return DefinitionFile({{.item = "10",
                          .title_label = titled ? "4" : "",
                          .title = "入力種類",
                          .combo = "0",
                          .key = "$I10",
                          .condition = "Y",
                          .send_slot = "1"}},
                        kInputTypes);
}

struct MatchCase {
  const char* what;
  // What the device answers for its type, set on the device.
  std::function<void(UploadFixture&)> device;
  // Compared without the blanks at its ends: " FIX-1 " passes against a device that holds FIX-1.
  const char* chosen;
  bool titled;
  bool passes;
  // The complete message log expected; it is empty in each passing case and holds one box in each
  // refused one.
  std::vector<ShownBox> boxes;
};

void Holds(UploadFixture& f, const char* type) { f.device->store().SetValue("01", "10", type); }

// The seventh field of a type's row decides. A device type with an empty field or X is fixed and
// must equal the choice. One with Y can change, and refuses just a choice whose own row holds N:
// FREE passes FIX-1 and the unlisted OTHER but stops NOSET. With no reply, a refused read or a
// device type in no row there is nothing to judge against, and the check passes.
std::vector<MatchCase> Cases() {
  const auto mismatch = [](const char* title) {
    return BoxOf([=](MessageBoxHost& h) { MsgItem10Mismatch(h, title); });
  };
  return {
      {"a fixed type equal to the chosen one", [](auto& f) { Holds(f, "FIX-1"); }, "FIX-1", true, true, {}},
      {"a fixed type, the chosen one with blanks", [](auto& f) { Holds(f, "FIX-1"); }, " FIX-1 ", true, true, {}},
      {"a fixed type other than the chosen one",
       [](auto& f) { Holds(f, "FIX-2"); },
       "FIX-1",
       true,
       false,
       {mismatch("入力種類")}},
      {"a fixed type, no title for item 10", [](auto& f) { Holds(f, "FIX-1"); }, "FIX-2", false, false, {mismatch("")}},
      {"a changeable type, a chosen type that cannot be set",
       [](auto& f) { Holds(f, "FREE"); },
       "NOSET",
       true,
       false,
       {BoxOf(MsgItem10NotSettable)}},
      {"a changeable type, a settable choice", [](auto& f) { Holds(f, "FREE"); }, "FIX-1", true, true, {}},
      {"a changeable type, a choice in no row", [](auto& f) { Holds(f, "FREE"); }, "OTHER", true, true, {}},
      {"no reply", [](auto& f) { f.line.InjectFault("I10", 0, devsim::Silence()); }, "FIX-1", true, true, {}},
      {"a refused read", [](auto& f) { f.device->AnswerInstead("I10", 0, "CNG"); }, "FIX-1", true, true, {}},
      {"a type the model does not list", [](auto& f) { Holds(f, "UNKNOWN"); }, "FIX-1", true, true, {}},
  };
}

TEST(InputTypeMatchTest, TheDevicesTypeIsJudgedAgainstTheChosenOne) {
  for (const MatchCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    UploadFixture f;
    ConfigScreen& screen = f.StartOnModel(ScreenId::QyConfig, Definition(c.titled));
    // The device is prepared after the start and before the check, so the answer or fault set here
    // is the one the check's own read of item 10 meets.
    c.device(f);
    screen.Image.SetValue(1, 10, c.chosen);
    EXPECT_EQ(CheckInputTypeMatch(screen), c.passes);
    EXPECT_EQ(f.headless.messages.Log(), c.boxes);
    // The index depends on the definition alone, 4 or -1, whatever the device answered.
    EXPECT_EQ(InputTypeLabelIndex(screen), c.titled ? 4 : -1);
  }
}

}  // namespace input_type_match_test
}  // namespace virdal
