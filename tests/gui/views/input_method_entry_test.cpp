// What an input method commits into a number box of the window is what the box holds and what
// CHECK judges: with the input method on, "." comes as "。", a blank as a full-width one, letters
// full-width; the box showing such a number is marked, and nothing reaches the device.

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "items/item_colors.h"
#include "monitor/item_blink.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/screen_on_device.h"

namespace virdal {
namespace input_method_entry_test {

using test_support::ScreenOnDevice;
using test_support::Settle;

// The model's screen after UPLOAD, its window active.
struct Uploaded : ScreenOnDevice {
  explicit Uploaded(const std::string& def_file) : ScreenOnDevice(def_file, {}) {
    QApplication::setActiveWindow(windows.WindowOf(*screen));
    Settle(*this);
    EXPECT_EQ(Press("cmdUpload"), PromptOf(MsgUploadComplete));
    Settle(*this);
  }

  // The user clicks the tab of the page the control stands on.
  void ShowPageOf(const Control& control) {
    for (const Control* at = &control; at->Container(); at = at->Container())
      if (at->Container()->Kind() == ControlKind::TabControl) {
        QTabBar& bar = *Tabs().tabBar();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(at->TabPage()).center());
      }
    Settle(*this);
  }
  std::string Click(const std::string& button) {
    ShowPageOf(screen->Get<CommandButton>(button));
    return Press(button);
  }

  // The line edit of the item's box, on its page shown and with the keyboard.
  QLineEdit& LineOf(TextBox& box) {
    ShowPageOf(box);
    auto* line = qobject_cast<QLineEdit*>(windows.WindowOf(*screen)->ViewOf(box)->widget());
    EXPECT_NE(line, nullptr);
    line->setFocus(Qt::MouseFocusReason);
    line->selectAll();
    return *line;
  }
};

// The input method's composition committed over the box's text, as it ends a composition.
void Commit(QLineEdit& line, const QString& text) {
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(&line, &commit);
}

TEST(InputMethodEntryTest, ANumberCommittedWithAnInputMethodsMarkIsMarkedByCheck) {
  const struct {
    const char* model;
    const char* item;
    const char* committed;
  } cases[] = {
      {"QHY.def", "15", "5。5"},
      {"G8YT2.def", "14_100", "500．5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " [" + c.committed + "]");
    Uploaded f(c.model);
    TextBox& box = *ItemBox(*f.screen, "01", c.item);
    QLineEdit& line = f.LineOf(box);
    Commit(line, QString::fromUtf8(c.committed));
    Settle(f);
    ASSERT_EQ(box.Text(), c.committed) << "the box holds what the window shows";
    ASSERT_EQ(line.text(), QString::fromUtf8(c.committed));
    const std::size_t heard = f.device.Transcript().size();

    EXPECT_EQ(f.Click("cmdCheck"), PromptOf(MsgInvalidData));
    EXPECT_EQ(box.BackColor(), ItemColors::kInvalidBack);
    EXPECT_EQ(f.Click("cmdDownload"), PromptOf(MsgInvalidData));
    // No value follows a selection of the item.
    const std::vector<std::string>& transcript = f.device.Transcript();
    const std::string select = "I" + std::string(c.item).substr(0, 2);
    for (std::size_t at = heard; at + 1 < transcript.size(); ++at)
      if (transcript[at] == select || transcript[at].starts_with(select + "_")) {
        EXPECT_EQ(transcript[at + 1], "D") << "the item is not written";
      }
  }
}

}  // namespace input_method_entry_test
}  // namespace virdal
