#include "gui/views/auto_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/headless/headless_runtime.h"

namespace virdal {
namespace auto_layout_test {

// Sizes that do not depend on fonts, so that the expected places are plain numbers.
class FixedMetrics : public LayoutMetrics {
 public:
  QSize NaturalSize(const Control& control) const override {
    switch (control.Kind()) {
      case ControlKind::ListBox:
        return {150, 120};
      case ControlKind::Grid:
        return {200, 150};
      case ControlKind::Frame:
        return {60, 20};
      default:
        return {80, 20};
    }
  }
  QMargins Chrome(const Control& /*container*/) const override { return {2, 16, 2, 2}; }
};

// A screen as the descriptions build it: no places or sizes but the list's height, a tab control
// on a form of 400 x 300 pixels, a hidden notice on the form, a page that needs more room than
// it has, and one button placed by the model.
class SampleForm : public Form {
 public:
  explicit SampleForm(FormManager& forms) : Form(forms, "Sample") {
    SetClientSize(6000, 4500);
    auto& tabs = Add<TabControl>("Tabs");
    tabs.SetTabs(2);
    auto& fixed = Add<CommandButton>("cmdFixed");
    fixed.PlaceIn(&tabs, 0);
    fixed.Move(150, 150, 1200, 450);
    Add<ListBox>("lst_Model").PlaceIn(&tabs, 0);
    Get<ListBox>("lst_Model").SetHeight(1140);
    Add<Label>("lbl_Model").PlaceIn(&tabs, 0);
    for (int index : {3, 1, 2}) Add<TextBox>("Text", index).PlaceIn(&tabs, 0);
    auto& frame = Add<Frame>("Frame", 0);
    frame.PlaceIn(&tabs, 0);
    for (int index = 0; index < 3; ++index) Add<OptionButton>("Opt", index).PlaceIn(&frame);
    Add<Grid>("grid").PlaceIn(&tabs, 0);
    for (int index = 0; index < 40; ++index) Add<Label>("lbl_Item", index).PlaceIn(&tabs, 1);
    auto& notice = Add<Frame>("fraNotice");
    notice.SetVisible(false);
    Add<Label>("lblNotice").PlaceIn(&notice);
    Add<TimerControl>("tmr");
  }
};

struct LayoutFixture {
  HeadlessRuntime runtime;
  FormManager forms{runtime};
  SampleForm& form = forms.Instance<SampleForm>(forms);
  FixedMetrics metrics;

  FormLayout LayOut() const { return LayOutForm(form, metrics); }
  const Control& Get(const std::string& name, int index = Control::kNoIndex) const {
    return form.Get<Control>(name, index);
  }
};

// Visible controls that share an area never overlap; the controls in a frame lie below its title
// and within its edges.
void ExpectReadable(const Form& form, const FormLayout& layout) {
  const auto& rects = layout.rects;
  for (const Control* control : form.Controls()) {
    if (!control->Visible() || control->Kind() == ControlKind::Timer) continue;
    ASSERT_TRUE(rects.count(control)) << control->Name();
    const QRect rect = rects.at(control);
    for (const Control* other : form.Controls()) {
      if (other == control || !other->Visible() || !rects.count(other)) continue;
      if (other->Container() != control->Container() || other->TabPage() != control->TabPage()) continue;
      EXPECT_FALSE(rect.intersects(rects.at(other))) << control->Name() << control->Index() << " on " << other->Name();
    }
    const Control* frame = control->Container();
    if (!frame || frame->Kind() != ControlKind::Frame) continue;
    const QRect inside = QRect(QPoint(0, 0), rects.at(frame).size()).marginsRemoved({2, 16, 2, 2});
    EXPECT_TRUE(inside.contains(rect)) << control->Name() << control->Index();
  }
}

TEST(AutoLayoutTest, LaysOutAScreenReadablyWithinTheFormsClientArea) {
  LayoutFixture f;
  const FormLayout layout = f.LayOut();
  ExpectReadable(f.form, layout);
  EXPECT_EQ(layout.client, QSize(400, 300));
  // The tab control fills the client area within the margins.
  EXPECT_EQ(layout.rects.at(&f.Get("Tabs")), QRect(8, 8, 384, 284));
  // The model's place is kept, and the other controls start below it.
  EXPECT_EQ(layout.rects.at(&f.Get("cmdFixed")), QRect(10, 10, 80, 30));
  const QRect list = layout.rects.at(&f.Get("lst_Model"));
  EXPECT_EQ(list.height(), 76);
  EXPECT_GT(list.top(), 40);
  // The label that names the list stands beside it.
  const QRect label = layout.rects.at(&f.Get("lbl_Model"));
  EXPECT_LT(label.right(), list.left());
  EXPECT_TRUE(label.top() >= list.top() && label.bottom() <= list.bottom());
  // An array stands together in index order.
  const int text1 = layout.rects.at(&f.Get("Text", 1)).top();
  EXPECT_EQ(layout.rects.at(&f.Get("Text", 2)).top(), text1 + 26);
  EXPECT_EQ(layout.rects.at(&f.Get("Text", 3)).top(), text1 + 52);
  // The frame is as large as its options: edges, margins, three options one above the other.
  EXPECT_EQ(layout.rects.at(&f.Get("Frame", 0)).size(), QSize(2 + 8 + 80 + 8 + 2, 16 + 8 + 3 * 20 + 2 * 6 + 8 + 2));
}

TEST(AutoLayoutTest, APageThatNeedsMoreRoomThanItHasScrolls) {
  LayoutFixture f;
  const FormLayout layout = f.LayOut();
  const QSize room = layout.rects.at(&f.Get("Tabs")).size().shrunkBy({2, 16, 2, 2});
  const QSize page = layout.pages.at({&f.Get("Tabs"), 1});
  // It scrolls down, never sideways: its columns end beside the scroll bar.
  EXPECT_GT(page.height(), room.height());
  EXPECT_LE(page.width(), room.width() - 20);
  EXPECT_LE(layout.pages.at({&f.Get("Tabs"), 0}).width(), room.width());
}

// The client area that fits a page is the form's, made as much larger as the page needs to show
// all its controls without a scroll; a page that has room, or a tab control of a size of its own,
// which a larger window does not make larger, leaves the form's client area as it is.
TEST(AutoLayoutTest, TheFittingClientAreaShowsAllOfThePagesItFits) {
  LayoutFixture f;
  const auto only = [](int fitted) { return [fitted](const Control&, int page) { return page == fitted; }; };
  const QSize designed(400, 300);
  ASSERT_EQ(f.LayOut().short_of_room.count({&f.Get("Tabs"), 1}), 1u);
  const QSize fitting = FittingClient(f.form, f.metrics, designed, only(1));
  EXPECT_EQ(fitting.width(), designed.width());
  EXPECT_GT(fitting.height(), designed.height());
  const FormLayout fitted = LayOutForm(f.form, f.metrics, fitting, only(1));
  EXPECT_TRUE(fitted.short_of_room.empty());
  const QSize room = fitted.rects.at(&f.Get("Tabs")).size().shrunkBy({2, 16, 2, 2});
  const QSize page = fitted.pages.at({&f.Get("Tabs"), 1});
  EXPECT_LE(page.height(), room.height());
  EXPECT_LE(page.width(), room.width());

  f.form.Get<TabControl>("Tabs").Move(120, 120, 4500, 3000);
  EXPECT_TRUE(f.LayOut().short_of_room.empty());
  EXPECT_EQ(FittingClient(f.form, f.metrics, designed, only(1)), designed);

  f.form.Get<TabControl>("Tabs").Move(0, 0, 0, 0);
  for (int index = 0; index < 40; ++index) f.form.Get<Control>("lbl_Item", index).SetVisible(false);
  EXPECT_EQ(FittingClient(f.form, f.metrics, designed, only(1)), designed);
}

// A single control hidden on a page keeps its room: showing it moves nothing else there.
TEST(AutoLayoutTest, AControlShownOnAPageMovesNothingElse) {
  LayoutFixture f;
  auto& progress = f.form.Add<Label>("lblProgress");
  progress.PlaceIn(&f.form.Get<TabControl>("Tabs"), 0);
  progress.SetVisible(false);
  f.form.Add<CommandButton>("cmdAfter").PlaceIn(&f.form.Get<TabControl>("Tabs"), 0);
  const FormLayout hidden = f.LayOut();
  progress.SetVisible(true);
  const FormLayout shown = f.LayOut();
  ExpectReadable(f.form, shown);
  EXPECT_EQ(shown.rects, hidden.rects);
}

TEST(AutoLayoutTest, AControlShownLaterTakesRoomOfItsOwn) {
  LayoutFixture f;
  f.form.Get<Frame>("fraNotice").SetVisible(true);
  const FormLayout layout = f.LayOut();
  ExpectReadable(f.form, layout);
  const QRect tabs = layout.rects.at(&f.Get("Tabs"));
  const QRect notice = layout.rects.at(&f.Get("fraNotice"));
  EXPECT_EQ(notice.bottom(), 300 - 8 - 1);
  EXPECT_EQ(tabs.bottom() + 1 + 6, notice.top());
  EXPECT_TRUE(QRect(0, 0, 400, 300).contains(notice));
}

// A notice that floats takes no room, on the form or on a page: it stands over the top right corner
// of the tab control's pages (clear of a page's scroll bar) or of its page, and keeps to the tab
// control's right edge in a smaller window.
TEST(AutoLayoutTest, AFloatingNoticeStandsOverTheTopRightCornerAndMovesNothing) {
  LayoutFixture f;
  auto& notice = f.form.Get<Frame>("fraNotice");
  notice.SetFloats(true);
  auto& on_page = f.form.Add<Frame>("fraPageNotice");
  on_page.PlaceIn(&f.form.Get<TabControl>("Tabs"), 0);
  on_page.SetFloats(true);
  on_page.SetVisible(false);
  f.form.Add<Label>("lblPageNotice").PlaceIn(&on_page);
  const FormLayout hidden = f.LayOut();
  notice.SetVisible(true);
  on_page.SetVisible(true);
  const FormLayout shown = f.LayOut();
  for (const auto& [control, rect] : hidden.rects) EXPECT_EQ(shown.rects.at(control), rect) << control->Name();
  // The page grows to hold the notice, but never under its scroll bar.
  EXPECT_LE(shown.pages.at({&f.Get("Tabs"), 0}).width(), 380 - 20);
  // The notice's frame holds its label: 2 + 8 + 80 + 8 + 2 wide, 16 + 8 + 20 + 8 + 2 high.
  const QSize size(100, 54);
  // The tab control's pages start 16 below its top at 10, 24 and end 2 within its right edge at 391.
  EXPECT_EQ(shown.rects.at(&notice), QRect(QPoint(389 - 20 - 8 - size.width() + 1, 24 + 8), size));
  // The page scrolls down, so its controls end 20 within its room of 380; they start below the
  // button the model places.
  EXPECT_EQ(shown.rects.at(&on_page), QRect(QPoint(380 - 20 - 8 - 20 - size.width(), 10 + 30 + 6), size));

  const FormLayout smaller = LayOutForm(f.form, f.metrics, QSize(300, 200));
  EXPECT_EQ(smaller.rects.at(&notice), shown.rects.at(&notice).translated(-100, 0));
}

// Item lines on a page: each row's number, caption, value and unit level with each other, in that
// order, the columns aligned, rows in row order whatever the creation order; an option frame that
// holds its row's number starts at the left, the number beside its buttons; the other controls
// below the lines.
TEST(AutoLayoutTest, ItemLinesStandInRowOrderWithTheirColumnsAligned) {
  LayoutFixture f;
  Form& form = f.form;
  auto& tabs = form.Get<TabControl>("Tabs");
  const struct {
    int index;
    int row;
  } rows[] = {{10, 7}, {11, 3}};
  for (const auto& r : rows) {
    const std::pair<const char*, LinePart> parts[] = {{"lbl_Num", LinePart::kNumber},
                                                      {"lbl_Title", LinePart::kCaption},
                                                      {"txt_Value", LinePart::kValue},
                                                      {"lbl_Unit", LinePart::kUnit}};
    for (const auto& [name, part] : parts) {
      auto& control = name[0] == 't' ? static_cast<Control&>(form.Add<TextBox>(name, r.index))
                                     : static_cast<Control&>(form.Add<Label>(name, r.index));
      control.PlaceIn(&tabs, 1);
      control.SetLine({r.row, part});
    }
  }
  form.Get<Control>("lbl_Title", 11).SetHeight(900);  // a caption of three lines
  auto& frame = form.Add<Frame>("Frame", 5);
  frame.PlaceIn(&tabs, 1);
  frame.SetLine({9, LinePart::kValue});
  for (int index = 0; index < 2; ++index) form.Add<OptionButton>("optLine", index).PlaceIn(&frame);
  auto& number = form.Add<Label>("lbl_Num", 12);
  number.PlaceIn(&frame);
  number.SetLine({9, LinePart::kNumber});
  for (int index = 0; index < 40; ++index) form.Get<Control>("lbl_Item", index).SetVisible(false);
  form.Add<CommandButton>("cmdAfter").PlaceIn(&tabs, 1);

  const FormLayout layout = f.LayOut();
  ExpectReadable(form, layout);
  const auto rect = [&](const char* name, int index) { return layout.rects.at(&f.Get(name, index)); };
  for (int index : {10, 11}) {
    SCOPED_TRACE(index);
    const int middle = rect("lbl_Num", index).center().y();
    for (const char* name : {"lbl_Title", "txt_Value", "lbl_Unit"})
      EXPECT_LE(std::abs(rect(name, index).center().y() - middle), 1) << name;
    EXPECT_LT(rect("lbl_Num", index).right(), rect("lbl_Title", index).left());
    EXPECT_LT(rect("lbl_Title", index).right(), rect("txt_Value", index).left());
    EXPECT_LT(rect("txt_Value", index).right(), rect("lbl_Unit", index).left());
  }
  for (const char* name : {"lbl_Num", "lbl_Title", "txt_Value", "lbl_Unit"})
    EXPECT_EQ(rect(name, 10).left(), rect(name, 11).left()) << name;
  // Row 3 (index 11) above row 7 (index 10), the frame's row 9 below both, the button last.
  EXPECT_LT(rect("lbl_Title", 11).bottom(), rect("lbl_Title", 10).top());
  EXPECT_LT(rect("txt_Value", 10).bottom(), rect("Frame", 5).top());
  EXPECT_EQ(rect("Frame", 5).left(), rect("lbl_Num", 10).left());
  EXPECT_LT(rect("Frame", 5).bottom(), rect("cmdAfter", -1).top());
  EXPECT_LT(rect("lbl_Num", 12).right(), rect("optLine", 0).left());
  EXPECT_GT(rect("lbl_Num", 12).top(), rect("optLine", 0).top());
  EXPECT_LT(rect("lbl_Num", 12).bottom(), rect("optLine", 1).bottom());
}

// A form that gives its client area fills a larger window: its tab control grows with it. In a
// smaller one the tab control shrinks to the window and its pages keep their layout, to scroll.
TEST(AutoLayoutTest, TheTabControlTakesTheWindowsRoomLargerOrSmaller) {
  LayoutFixture f;
  f.form.Get<Frame>("fraNotice").SetVisible(true);
  const FormLayout designed = f.LayOut();
  const FormLayout larger = LayOutForm(f.form, f.metrics, QSize(500, 450));
  EXPECT_TRUE(designed.resizable);
  EXPECT_EQ(larger.client, QSize(400, 300));
  const QRect tabs = designed.rects.at(&f.Get("Tabs"));
  EXPECT_EQ(larger.rects.at(&f.Get("Tabs")).size(), tabs.size() + QSize(100, 150));

  const FormLayout smaller = LayOutForm(f.form, f.metrics, QSize(300, 200));
  EXPECT_EQ(smaller.client, QSize(400, 300));
  EXPECT_EQ(smaller.rects.at(&f.Get("Tabs")), QRect(tabs.topLeft(), tabs.size() - QSize(100, 100)));
  // The notice below the tab control stays below it, within the window.
  const QRect notice = smaller.rects.at(&f.Get("fraNotice"));
  EXPECT_EQ(notice, designed.rects.at(&f.Get("fraNotice")).translated(0, -100));
  EXPECT_LE(notice.bottom(), 200);
  EXPECT_EQ(smaller.pages, designed.pages);
  for (const auto& [control, rect] : designed.rects) {
    if (!control->Container()) continue;
    EXPECT_EQ(smaller.rects.at(control), rect) << control->Name();
  }
}

TEST(AutoLayoutTest, AFormWithoutAClientAreaIsAsLargeAsItsControls) {
  HeadlessRuntime runtime;
  FormManager forms{runtime};
  struct Small : Form {
    explicit Small(FormManager& manager) : Form(manager, "Small") {
      Add<ProgressBar>("bar");
      Add<Label>("lbl");
    }
  };
  const FormLayout layout = LayOutForm(forms.Instance<Small>(forms), FixedMetrics());
  EXPECT_EQ(layout.client, QSize(8 + 80 + 8, 8 + 20 + 6 + 20 + 8));
}

// A form of labels, each made just before or just after the box its name names ("lblField0" and
// "txtField0"), of three kinds of box.
struct NamedPairsForm : Form {
  NamedPairsForm(FormManager& manager, const std::string& name, bool boxes_first) : Form(manager, name) {
    SetClientSize(9000, 9000);
    for (int pair = 0; pair < 12; ++pair) {
      const std::string stem = "Field" + std::to_string(pair);
      if (boxes_first) AddBox(pair, stem);
      Add<Label>("lbl" + stem);
      if (!boxes_first) AddBox(pair, stem);
    }
  }
  void AddBox(int pair, const std::string& stem) {
    if (pair % 3 == 0) Add<TextBox>("txt" + stem);
    else if (pair % 3 == 1) Add<ComboBox>("cmb" + stem);
    else Add<ListBox>("lst" + stem);
  }
};

// Each control's place, by name.
std::map<std::string, QRect> PlacesByName(const Form& form, const FormLayout& layout) {
  std::map<std::string, QRect> places;
  for (const Control* control : form.Controls()) places[control->Name()] = layout.rects.at(control);
  return places;
}

// A label and the box its name names stand together, the label just before the box, whichever of
// the two was made first and wherever they lie in memory: the flow is the same either way.
TEST(AutoLayoutTest, ALabelStandsBesideTheBoxItsNameNamesInEitherOrder) {
  HeadlessRuntime runtime;
  FormManager forms{runtime};
  NamedPairsForm labels_first(forms, "LabelsFirst", false);
  NamedPairsForm boxes_first(forms, "BoxesFirst", true);
  const FormLayout layout = LayOutForm(labels_first, FixedMetrics());
  ExpectReadable(labels_first, layout);
  const std::map<std::string, QRect> places = PlacesByName(labels_first, layout);
  EXPECT_EQ(PlacesByName(boxes_first, LayOutForm(boxes_first, FixedMetrics())), places);
  for (const auto& [name, label] : places) {
    if (!name.starts_with("lbl")) continue;
    for (const char* prefix : {"txt", "cmb", "lst"}) {
      const auto box = places.find(prefix + name.substr(3));
      if (box == places.end()) continue;
      EXPECT_EQ(box->second.left() - label.right() - 1, 6) << name;
      EXPECT_TRUE(label.top() >= box->second.top() && label.bottom() <= box->second.bottom()) << name;
    }
  }
}
}  // namespace auto_layout_test
}  // namespace virdal
