/*
 * Checks how user commands are refused while a device operation is under way. The first test works
 * real controls on a configuration screen from the middle of three operations; the other two call
 * the guard functions directly with states made by hand. Those states combine the CommBusy flag,
 * the scopes open on the link and the cause of the event. The two guards differ: one refuses a
 * user's event on the flag or on an open scope, the other needs a transfer's scope. Both run the
 * put-back callback once when they refuse.
 */
#include "files/busy_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/protocol/mode_writer.h"
#include "files/transfer_state.h"
#include "support/family_fixture.h"

namespace virdal {
namespace busy_guard_test {

using test_support::FamilyFixture;
using test_support::ShellFixture;

// Device operations that leave the File tab and the model list within the user's reach.
struct Operation {
  const char* name;
  // Runs the operation; `user` is what the user does in its middle.
  std::function<void(FamilyFixture&, ConfigScreen&, const std::function<void()>& user)> run;
};

// The entries cover a scope together with the download calls, a bare scope, and a transfer begun
// and cleared with no scope opened here.
const Operation kOperations[] = {
    {"a write that locks nothing",
     [](FamilyFixture& f, ConfigScreen& screen, const std::function<void()>& user) {
       SerialLink::OperationScope scope(f.app.link());
       BeginDownload(screen);
       // Booked before the write starts, because once the call below is running this function has
       // no other point at which to act.
       f.headless.runtime.At(f.Now() + 10, user);
       ModeWriter(f.app, screen.id()).EnterProgrammingMode();
       FinishDownload(screen);
     }},
    {"an adjustment loop, which sets no busy flag",
     [](FamilyFixture& f, ConfigScreen&, const std::function<void()>& user) {
       SerialLink::OperationScope scope(f.app.link());
       f.headless.runtime.At(f.Now() + 10, user);
       f.app.link().WaitFor(500);
     }},
    {"an output held between two clicks",
     [](FamilyFixture&, ConfigScreen& screen, const std::function<void()>& user) {
       BeginTransfer(screen);
       // Nothing waits here, so the user's part is called directly between the begin and the
       // clear.
       user();
       ClearBusyFlags(screen);
     }},
};

TEST(BusyGuardTest, TheUsersCommandsDoNothingDuringAnOperationAndTheListGoesBack) {
  for (const Operation& operation : kOperations) {
    SCOPED_TRACE(operation.name);
    FamilyFixture f(ScreenId::QyConfig);
    ConfigScreen& screen = f.Show();
    auto& list = screen.Get<ListBox>("lst_TypeSelect");
    screen.Image.SetValue(1, 10, "K");
    screen.DataModified = true;  // unguarded, OPEN, NEW and the model list would ask first
    const std::string settings = f.headless.port.Settings();
    std::vector<bool> reached;
    operation.run(f, screen, [&] {
      for (const char* button : {"cmdOpen", "cmdSave", "cmdNew"})
        reached.push_back(screen.Get<CommandButton>(button).UserClick());
      reached.push_back(list.UserChoose(ShellFixture::RowOf("Zett")));
    });
    // Four true results prove that the clicks got through to the controls, so the empty logs below
    // come from the guard and not from a disabled button.
    EXPECT_EQ(reached, std::vector<bool>(4, true)) << "the user could reach every control";
    EXPECT_TRUE(f.headless.messages.Log().empty());
    EXPECT_TRUE(f.headless.files.Log().empty());
    // The user had picked the row of "Zett", so the refusal has to put the old row back.
    EXPECT_EQ(list.ListIndex(), ShellFixture::RowOf("First")) << "the list shows the model on the screen";
    EXPECT_EQ(f.app.forms().Existing<g8QyConfig>(), nullptr) << "no other screen was shown";
    EXPECT_EQ(f.headless.port.Settings(), settings);
    EXPECT_EQ(screen.Image.Value(1, 10), "K");
    EXPECT_TRUE(screen.DataModified);

    // The counter-check: with the same modified data NEW does ask now, which shows that the
    // silence above was due to the operation.
    f.headless.messages.Answer(MsgAnswer::kCancel);
    ASSERT_TRUE(screen.Get<CommandButton>("cmdNew").UserClick());
    EXPECT_EQ(f.headless.messages.Log().size(), 1u) << "once the operation is over, NEW asks again";
  }
}

TEST(BusyGuardTest, OnlyTheUsersEventsAreRefused) {
  struct Case {
    Cause cause;
    bool comm_busy;
    bool scope_open;
    bool refused;
  };
  const Case cases[] = {
      {Cause::User, false, false, false}, {Cause::User, true, false, true},  {Cause::User, false, true, true},
      {Cause::Code, true, true, false},
  };
  for (const Case& c : cases) {
    ShellFixture f;
    f.app.globals().CommBusy = c.comm_busy;
    // Optional, so that a case can run without a scope; declared after the fixture, so it closes
    // while the link still exists.
    std::optional<SerialLink::OperationScope> scope;
    if (c.scope_open) scope.emplace(f.app.link());
    // Counts the calls, so a callback that ran twice would be noticed too.
    int put_back = 0;
    EXPECT_EQ(RefusedWhileBusy(f.app, c.cause, [&] { ++put_back; }), c.refused);
    EXPECT_EQ(put_back, c.refused ? 1 : 0);
  }
}

// Only a transfer's scope counts: monitoring and the adjustment loops hold live scopes and leave the
// tables to the user.
TEST(BusyGuardTest, OnlyATransferRefusesTheTableEditors) {
  using Kind = SerialLink::OperationKind;
  struct Case {
    const char* name;
    std::vector<Kind> scopes;
    bool comm_busy;
    bool refused;
  };
  const Case cases[] = {
      {"nothing runs", {}, false, false},
      {"a transfer", {Kind::kTransfer}, true, true},
      {"monitoring", {Kind::kLive}, true, false},
      {"an adjustment loop", {Kind::kLive}, false, false},
      {"an output held between two clicks", {}, true, false},
      {"a live operation inside a transfer", {Kind::kTransfer, Kind::kLive}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShellFixture f;
    f.app.globals().CommBusy = c.comm_busy;
    // A vector does not specify the order in which it destroys its elements, so the scopes are
    // popped from the back below: the last opened closes first.
    std::vector<std::unique_ptr<SerialLink::OperationScope>> scopes;
    for (Kind kind : c.scopes) scopes.push_back(std::make_unique<SerialLink::OperationScope>(f.app.link(), kind));
    int put_back = 0;
    EXPECT_EQ(TransferRunning(f.app), c.refused);
    EXPECT_EQ(RefusedDuringTransfer(f.app, Cause::User, [&] { ++put_back; }), c.refused);
    EXPECT_EQ(put_back, c.refused ? 1 : 0);
    // The same state with the program itself as the cause is let through, even inside a transfer.
    EXPECT_FALSE(RefusedDuringTransfer(f.app, Cause::Code));
    while (!scopes.empty()) scopes.pop_back();
    EXPECT_FALSE(TransferRunning(f.app));
  }
}

}  // namespace busy_guard_test
}  // namespace virdal
