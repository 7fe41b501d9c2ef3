/*
 * Drives forms through a manager on the headless platform and compares the load, activate and
 * unload events they record with an expected order. Every form in a test appends to one shared
 * journal, so its entries show the order across forms as well as within one. A modal form or a
 * DoEvents loop moves virtual time forward, which is how timers and scheduled actions come to run.
 * Answers to message boxes and file dialogs are queued before the call that shows them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/headless/headless_platform.h"

namespace virdal {
namespace platform_forms_test {

// A screen that logs its lifecycle events into a shared journal.
class JournalForm : public Form {
 public:
  // The journal is kept by reference, so the vector has to outlive every event the form can still
  // raise.
  JournalForm(FormManager& manager, std::string name, std::vector<std::string>& journal)
      : Form(manager, std::move(name)), journal_(journal) {}
  bool cancel_unload = false;

 protected:
  void Form_Load() override { journal_.push_back(Name() + ".Load"); }
  void Form_Activate() override { journal_.push_back(Name() + ".Activate"); }
  void Form_Unload(bool& cancel) override {
    journal_.push_back(Name() + ".Unload");
    // Set after the entry is written, so a refused unload still leaves its ".Unload" line in the
    // journal.
    cancel = cancel_unload;
  }

 private:
  std::vector<std::string>& journal_;
};

class MainScreen : public JournalForm {
 public:
  MainScreen(FormManager& m, std::vector<std::string>& j) : JournalForm(m, "Main", j) {}
};
class OtherScreen : public JournalForm {
 public:
  OtherScreen(FormManager& m, std::vector<std::string>& j) : JournalForm(m, "Other", j) {}
};

// A wait dialog that unloads itself after a while, as the device-reset dialog does.
class WaitDialog : public JournalForm {
 public:
  WaitDialog(FormManager& m, std::vector<std::string>& j) : JournalForm(m, "Wait", j), timer_(Add<TimerControl>("Timer1")) {
    // The timer is switched off before Unload, so one load gives one tick.
    timer_.OnTimer() = [this] {
      timer_.SetEnabled(false);
      Unload();
    };
  }

 protected:
  // The base handler is called explicitly, as without it "Wait.Load" would be missing from the
  // journal. The 1500 count starts at load, so a dialog shown at time 0 unloads at 1500.
  void Form_Load() override {
    JournalForm::Form_Load();
    timer_.SetInterval(1500);
    timer_.SetEnabled(true);
  }

 private:
  TimerControl& timer_;
};

// Member order matters: the manager is built from the headless runtime, and the initializer of
// main uses both the manager and the journal.
struct FormsFixture {
  HeadlessPlatform headless;
  FormManager manager{headless.runtime};
  std::vector<std::string> journal;
  MainScreen& main = manager.Instance<MainScreen>(manager, journal);
};

TEST(FormLifecycleTest, ShowRunsLoadOnceThenActivateBeforeReturning) {
  FormsFixture f;
  f.main.Show();
  EXPECT_EQ(f.journal, (std::vector<std::string>{"Main.Load", "Main.Activate"}));
  f.main.Show();
  EXPECT_EQ(f.journal.size(), 2u) << "showing the active form again runs nothing";
  EXPECT_EQ(&f.manager.Instance<MainScreen>(f.manager, f.journal), &f.main) << "one instance per screen class";
}

TEST(FormLifecycleTest, SwitchingScreensActivatesTheNewOneAndBackAgain) {
  FormsFixture f;
  f.main.Show();
  auto& other = f.manager.Instance<OtherScreen>(f.manager, f.journal);
  // Hiding Main adds no entry because Other is already the active form. Main is still loaded, so
  // showing it again adds Main.Activate without a second Main.Load, and hiding Other then adds
  // nothing.
  other.Show();
  f.main.Hide();
  f.main.Show();
  other.Hide();
  EXPECT_EQ(f.journal, (std::vector<std::string>{"Main.Load", "Main.Activate", "Other.Load", "Other.Activate",
                                                   "Main.Activate"}));
  EXPECT_TRUE(other.Loaded()) << "a hidden screen stays loaded";
}

TEST(FormLifecycleTest, ModalFormReturnsAfterItUnloadsAndItsOwnerIsActivatedAgain) {
  FormsFixture f;
  f.main.Show();
  auto& wait = f.manager.Instance<WaitDialog>(f.manager, f.journal);
  // Returns only once the dialog's own timer has unloaded it, so the owner's second Main.Activate
  // is already in the journal here.
  wait.ShowModal();
  EXPECT_EQ(f.headless.runtime.Now(), 1500);
  EXPECT_FALSE(wait.Loaded());
  EXPECT_EQ(f.journal, (std::vector<std::string>{"Main.Load", "Main.Activate", "Wait.Load", "Wait.Activate",
                                                   "Wait.Unload", "Main.Activate"}));
}

TEST(FormLifecycleTest, WhileAModalFormIsOpenTheScreenBehindIsUnreachable) {
  FormsFixture f;
  auto& button = f.main.Add<CommandButton>("cmdExit");
  f.main.Show();
  // Starts as true so that the check below also fails if the action at 700 never runs. That time
  // falls within the 1500 the dialog stays open.
  bool clicked_during = true;
  f.headless.runtime.At(700, [&] { clicked_during = button.UserClick(); });
  f.manager.Instance<WaitDialog>(f.manager, f.journal).ShowModal();
  EXPECT_FALSE(clicked_during);
  EXPECT_TRUE(button.UserClick()) << "reachable again once the modal form has closed";
}

TEST(FormLifecycleTest, MessageBoxAndFileDialogDoNotActivate) {
  FormsFixture f;
  f.main.Show();
  f.headless.messages.Answer(MsgAnswer::kOk);
  f.headless.platform.messages.MsgBox("完了しました。", MsgStyle::kOk, "ｱｯﾌﾟﾛｰﾄﾞ");
  f.headless.files.Cancel();
  CommonDialog dialog(f.headless.files);
  EXPECT_EQ(dialog.ShowOpen(), DialogOutcome::Cancelled);
  EXPECT_EQ(f.journal, (std::vector<std::string>{"Main.Load", "Main.Activate"}));
}

TEST(FormLifecycleTest, UnloadWithCancelKeepsTheForm) {
  FormsFixture f;
  f.main.Show();
  // With the flag set, Unload returns false and the form stays loaded and visible. Clearing it
  // lets the second call through, and as Main is the only form loaded, the manager then reports
  // none.
  f.main.cancel_unload = true;
  EXPECT_FALSE(f.main.Unload());
  EXPECT_TRUE(f.main.Loaded());
  EXPECT_TRUE(f.main.Visible());
  f.main.cancel_unload = false;
  EXPECT_TRUE(f.main.Unload());
  EXPECT_FALSE(f.main.Loaded());
  EXPECT_FALSE(f.manager.AnyLoaded());
}

TEST(FormLifecycleTest, ProgramEndUnwindsWithoutUnloadHandlers) {
  FormsFixture f;
  f.main.Show();
  f.headless.runtime.At(200, [&] { f.headless.runtime.EndProgram(); });
  // Nothing sets this flag, so the loop can be left only by the ProgramEnd thrown out of DoEvents.
  bool never = false;
  EXPECT_THROW(
      {
        while (!never) f.headless.runtime.DoEvents();
      },
      ProgramEnd);
  EXPECT_EQ(f.journal, (std::vector<std::string>{"Main.Load", "Main.Activate"}));
}

TEST(FormLifecycleTest, UnscriptedBoxFailsWithItsText) {
  FormsFixture f;
  // The exception is caught by hand because its text is examined. The log check after it shows
  // that a box is recorded even when no answer was queued.
  try {
    f.headless.platform.messages.MsgBox("データは変更されています。", MsgStyle::kYesNoCancelQuestion, "ﾌｧｲﾙに保存");
    FAIL() << "an unscripted box must fail the test";
  } catch (const UnexpectedDialog& error) {
    EXPECT_NE(std::string(error.what()).find("データは変更されています。"), std::string::npos);
  }
  EXPECT_EQ(f.headless.messages.Log().size(), 1u);
}

TEST(FormLifecycleTest, FileDialogPropertiesPersistBetweenUses) {
  FormsFixture f;
  CommonDialog dialog(f.headless.files);
  dialog.InitDir = "/work/data";
  dialog.Filter = "Config Files (*.cfg)|*.cfg";
  f.headless.files.Choose("/work/data/a.cfg");
  EXPECT_EQ(dialog.ShowSave(), DialogOutcome::Chosen);
  EXPECT_EQ(dialog.FileName, "/work/data/a.cfg");
  EXPECT_EQ(dialog.FileTitle, "a.cfg");
  f.headless.files.Fail();
  EXPECT_EQ(dialog.ShowOpen(), DialogOutcome::Failed);
  EXPECT_EQ(dialog.FileName, "/work/data/a.cfg") << "a failed dialog keeps the last choice";
  // Stops the test here if an entry is missing, since the next lines index the log. The second
  // entry carries the folder set once and the file name chosen in the first use.
  ASSERT_EQ(f.headless.files.Log().size(), 2u);
  EXPECT_EQ(f.headless.files.Log()[1].init_dir, "/work/data");
  EXPECT_EQ(f.headless.files.Log()[1].file_name, "/work/data/a.cfg");
}

}  // namespace platform_forms_test
}  // namespace virdal
