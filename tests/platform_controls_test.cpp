/*
 * Checks which events the form controls raise for an action, with which cause, and which state
 * they keep. Most tests build a ControlsFixture, whose handlers append each event to one shared
 * log as text. The table tests run arrange, clear the log, run act and compare the whole log with
 * the expected lines, so a missing, extra or misordered event fails. The other tests ask the
 * controls directly about lookup, containment, focus, selection, grid cells and counters. Set
 * calls stand for the program and User calls for the person at the screen, and the logged cause
 * tells them apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/headless/headless_runtime.h"

namespace virdal {
namespace platform_controls_test {

std::string Name(Cause cause) { return cause == Cause::User ? "user" : "code"; }

// A form with one control of each kind that raises events; every event is logged as
// "<control>.<event>(<cause>)".
struct ControlsFixture {
  // Members are initialised in the order they are declared: the manager takes the runtime, the
  // form takes the manager, and the references below come from the form. Moving one of them up
  // would use an object that does not exist yet.
  HeadlessRuntime runtime;
  FormManager manager{runtime};
  Form form{manager, "TestForm"};
  std::vector<std::string> events;

  TextBox& text = form.Add<TextBox>("txtValue");
  ListBox& list = form.Add<ListBox>("lstModel");
  // The index makes this an element of a control array. The three options below also share one
  // name, "Opt", so their indexes tell them apart, while their frames decide which of them exclude
  // each other.
  ComboBox& combo = form.Add<ComboBox>("Combo", 0);
  Frame& frame_a = form.Add<Frame>("fraA");
  Frame& frame_b = form.Add<Frame>("fraB");
  OptionButton& opt_a0 = form.Add<OptionButton>("Opt", 0);
  OptionButton& opt_a1 = form.Add<OptionButton>("Opt", 1);
  OptionButton& opt_b0 = form.Add<OptionButton>("Opt", 2);
  TabControl& tabs = form.Add<TabControl>("SSTab1");
  CommandButton& button = form.Add<CommandButton>("cmdGo");

  // The handlers are attached last, so filling the lists, placing the options and setting the tabs
  // leave no lines in the log.
  ControlsFixture() {
    form.Show();
    for (const char* item : {"a", "b", "c"}) {
      list.AddItem(item);
      combo.AddItem(item);
    }
    opt_a0.PlaceIn(&frame_a);
    opt_a1.PlaceIn(&frame_a);
    opt_b0.PlaceIn(&frame_b);
    tabs.SetTabs(3);
    Log(text.OnChange, "text.Change");
    Log(list.OnClick, "list.Click");
    // The combo box has two handlers because choosing a row and typing are different events: a
    // chosen row logs combo.Click, typed text logs combo.Change.
    Log(combo.OnClick, "combo.Click");
    Log(combo.OnChange, "combo.Change");
    Log(opt_a0.OnClick, "optA0.Click");
    Log(opt_a1.OnClick, "optA1.Click");
    Log(opt_b0.OnClick, "optB0.Click");
    Log(button.OnClick, "button.Click");
    // The tab handler also receives the page that was left, so it cannot go through Log. Going
    // from page 0 to page 2 in code logs "tabs.Click(0,code)".
    tabs.OnClick = [this](int previous, Cause cause) {
      events.push_back("tabs.Click(" + std::to_string(previous) + "," + Name(cause) + ")");
    };
  }
  // Assigns the handler, replacing whatever was there. The label is captured by value because
  // callers pass temporary strings. The captured this ties the handlers to this one fixture
  // object, so a fixture must not be copied or moved once they are attached.
  void Log(EventHandler& handler, const std::string& what) {
    handler = [this, what](Cause cause) { events.push_back(what + "(" + Name(cause) + ")"); };
  }
};

// One row of a rule table. What arrange raises is thrown away, so expected lists the events of act
// alone, in their order.
struct EventRuleCase {
  const char* rule;
  std::function<void(ControlsFixture&)> arrange;
  std::function<void(ControlsFixture&)> act;
  std::vector<std::string> expected;
};

// Fills arrange where a case needs no preparation. An empty std::function would throw when the
// loop calls it.
void Nothing(ControlsFixture&) {}

TEST(ControlEventRulesTest, EachRuleRaisesExactlyTheEventsItShould) {
  const std::vector<EventRuleCase> cases = {
      {"text set to a new value raises Change", Nothing, [](auto& f) { f.text.SetText("12"); }, {"text.Change(code)"}},
      {"text set to the same value raises nothing", [](auto& f) { f.text.SetText("12"); },
       [](auto& f) { f.text.SetText("12"); }, {}},
      {"user typing raises Change per accepted character", Nothing, [](auto& f) { f.text.UserType("ab"); },
       {"text.Change(user)", "text.Change(user)"}},
      {"typing into a locked box changes nothing", [](auto& f) { f.text.SetLocked(true); },
       [](auto& f) { f.text.UserType("ab"); }, {}},
      {"list index set to another row raises Click", Nothing, [](auto& f) { f.list.SetListIndex(1); },
       {"list.Click(code)"}},
      {"list index set to the same row raises nothing", [](auto& f) { f.list.SetListIndex(1); },
       [](auto& f) { f.list.SetListIndex(1); }, {}},
      {"user clicking the chosen row still raises Click", [](auto& f) { f.list.SetListIndex(1); },
       [](auto& f) { f.list.UserChoose(1); }, {"list.Click(user)"}},
      {"list Clear and AddItem raise nothing", Nothing,
       [](auto& f) {
         // The list starts with three rows from the fixture, so Clear really removes something
         // here.
         f.list.Clear();
         f.list.AddItem("x");
       },
       {}},
      {"combo Text, Clear and AddItem raise nothing", Nothing,
       [](auto& f) {
         // Unlike the text box, whose SetText logs a Change, the combo box stays silent when code
         // sets its text, even with a Change handler attached.
         f.combo.SetText("b");
         f.combo.Clear();
         f.combo.AddItem("x");
       },
       {}},
      {"combo index set to another row raises Click", Nothing, [](auto& f) { f.combo.SetListIndex(2); },
       {"combo.Click(code)"}},
      {"user choosing in a combo raises Click", Nothing, [](auto& f) { f.combo.UserChoose(0); },
       {"combo.Click(user)"}},
      {"user choosing the combo entry already chosen raises nothing", [](auto& f) { f.combo.SetListIndex(1); },
       [](auto& f) { f.combo.UserChoose(1); }, {}},
      {"user choosing the combo entry its text shows, set before the entries, raises nothing",
       [](auto& f) {
         // Setting the text while the list is empty leaves no row chosen, yet once the entries
         // exist the box shows "b", which is row 1. Choosing row 1 therefore picks what is already
         // shown and raises nothing. In the next case the same text was typed by the user, and
         // there the choice does raise Click.
         f.combo.Clear();
         f.combo.SetText("b");
         f.combo.AddItem("a");
         f.combo.AddItem("b");
       },
       [](auto& f) { f.combo.UserChoose(1); }, {}},
      {"user choosing the combo entry they typed raises Click", [](auto& f) { f.combo.UserType("b"); },
       [](auto& f) { f.combo.UserChoose(1); }, {"combo.Click(user)"}},
      {"user choosing another combo entry than the one shown raises Click",
       [](auto& f) {
         // The same preparation as in the silent case above, but row 0 holds "a" while the box
         // shows "b", so the choice is a real change.
         f.combo.Clear();
         f.combo.SetText("b");
         f.combo.AddItem("a");
         f.combo.AddItem("b");
       },
       [](auto& f) { f.combo.UserChoose(0); }, {"combo.Click(user)"}},
      {"option newly chosen raises Click and clears its sibling silently", [](auto& f) { f.opt_a1.SetValue(true); },
       [](auto& f) { f.opt_a0.SetValue(true); }, {"optA0.Click(code)"}},
      {"option already chosen raises nothing", [](auto& f) { f.opt_a0.SetValue(true); },
       [](auto& f) { f.opt_a0.SetValue(true); }, {}},
      {"option set false raises nothing", [](auto& f) { f.opt_a0.SetValue(true); },
       [](auto& f) { f.opt_a0.SetValue(false); }, {}},
      {"user clicking an option raises Click", Nothing, [](auto& f) { f.opt_b0.UserClick(); },
       {"optB0.Click(user)"}},
      {"captions, visibility, enabling, locking and colours raise nothing", Nothing,
       [](auto& f) {
         // Visibility and enabling are each switched off and on again, so both directions are
         // covered.
         f.button.SetCaption("GO");
         f.text.SetVisible(false);
         f.text.SetVisible(true);
         f.combo.SetEnabled(false);
         f.combo.SetEnabled(true);
         f.text.SetLocked(true);
         f.text.SetBackColor(SysColor::kHighlight);
         f.tabs.SetTabEnabled(2, false);
         f.tabs.SetTabCaption(1, "x");
       },
       {}},
      {"tab set to another page raises Click with the previous page", Nothing, [](auto& f) { f.tabs.SetTab(2); },
       {"tabs.Click(0,code)"}},
      {"tab set to the current page raises nothing", Nothing, [](auto& f) { f.tabs.SetTab(0); }, {}},
      {"user cannot choose a disabled tab", [](auto& f) { f.tabs.SetTabEnabled(1, false); },
       [](auto& f) { f.tabs.UserChooseTab(1); }, {}},
      {"user click on a disabled button does nothing", [](auto& f) { f.button.SetEnabled(false); },
       [](auto& f) { f.button.UserClick(); }, {}},
      {"user click on a button inside a hidden frame does nothing",
       [](auto& f) {
         // The button itself stays visible and enabled. The click must be refused because of its
         // container, so UserClick has to look further than the button's own properties.
         f.button.PlaceIn(&f.frame_a);
         f.frame_a.SetVisible(false);
       },
       [](auto& f) { f.button.UserClick(); }, {}},
      {"user click on a button on another tab page does nothing", [](auto& f) { f.button.PlaceIn(&f.tabs, 1); },
       [](auto& f) { f.button.UserClick(); }, {}},
      {"a disabled tab keeps the page it shows usable",
       [](auto& f) {
         // Page 0 is the current page from the start. Disabling its tab stops the user from
         // choosing it but leaves the controls on it working.
         f.button.PlaceIn(&f.tabs, 0);
         f.tabs.SetTabEnabled(0, false);
       },
       [](auto& f) { f.button.UserClick(); }, {"button.Click(user)"}},
      {"a handler's code change inside a user action is reported as code", Nothing,
       [](auto& f) {
         // This replaces the fixture's logging handler, so the button's own click leaves no line.
         // The one line expected comes from the text box and says code: the cause belongs to the
         // call that made the change, not to the user action around it.
         f.button.OnClick = [&f](Cause) { f.text.SetText("set by handler"); };
         f.button.UserClick();
       },
       {"text.Change(code)"}},
  };
  for (const auto& test : cases) {
    // Each case gets its own fixture, because cases replace handlers, move controls and disable
    // them, which would leak into the next case.
    ControlsFixture fixture;
    test.arrange(fixture);
    // Preparation often raises events itself, for example SetText("12") before the same text is
    // set again. Without this the log would hold those lines too.
    fixture.events.clear();
    test.act(fixture);
    EXPECT_EQ(fixture.events, test.expected) << test.rule;
  }
}

// A combo box whose text was set before its entries shows the entry holding that text, though its
// chosen row stays as the program left it.
TEST(ControlEventRulesTest, ComboShowsTheEntryHoldingItsTextWhenNoRowIsChosen) {
  ControlsFixture f;
  f.combo.Clear();
  f.combo.SetText("b");
  f.combo.AddItem("a");
  f.combo.AddItem("b");
  // The second "b" makes the text ambiguous: rows 1 and 2 both match, and ShownRow gives the first
  // one, 1.
  f.combo.AddItem("b");
  EXPECT_EQ(f.combo.ListIndex(), -1);
  EXPECT_EQ(f.combo.ShownRow(), 1);
  // A chosen row takes precedence over the search by text, which would still give 1 here.
  f.combo.SetListIndex(2);
  EXPECT_EQ(f.combo.ShownRow(), 2);
  // No entry holds this text, so ShownRow falls to -1 although row 2 was chosen a moment ago.
  f.combo.SetText("typed");
  EXPECT_EQ(f.combo.ShownRow(), -1);
}

// A choice control tells its listeners of the user's choices only, after the Click handler, and
// keeps them when a screen gives it another Click handler.
TEST(ControlEventRulesTest, UserChoiceListenersHearEveryUserChoiceWhateverTheClickHandler) {
  // The expected lines end with the UserChoice line wherever the user chose, even where Click is
  // replaced or set to null. Where code made the change, or the user merely typed, that line is
  // absent.
  const std::vector<EventRuleCase> cases = {
      {"user clicking an option", Nothing, [](auto& f) { f.opt_a0.UserClick(); },
       {"optA0.Click(user)", "optA0.UserChoice"}},
      {"user clicking the option already chosen", [](auto& f) { f.opt_a0.SetValue(true); },
       [](auto& f) { f.opt_a0.UserClick(); }, {"optA0.Click(user)", "optA0.UserChoice"}},
      {"option chosen in code", Nothing, [](auto& f) { f.opt_a0.SetValue(true); }, {"optA0.Click(code)"}},
      {"user choosing in a combo", Nothing, [](auto& f) { f.combo.UserChoose(1); },
       {"combo.Click(user)", "combo.UserChoice"}},
      {"combo row set in code", Nothing, [](auto& f) { f.combo.SetListIndex(1); }, {"combo.Click(code)"}},
      {"user typing into a combo is no choice", Nothing, [](auto& f) { f.combo.UserType("z"); },
       {"combo.Change(user)"}},
      {"user choosing in a list", Nothing, [](auto& f) { f.list.UserChoose(2); },
       {"list.Click(user)", "list.UserChoice"}},
      {"a Click handler assigned after the listener",
       [](auto& f) { f.opt_a0.OnClick = [&f](Cause) { f.events.push_back("new handler"); }; },
       [](auto& f) { f.opt_a0.UserClick(); }, {"new handler", "optA0.UserChoice"}},
      {"no Click handler at all", [](auto& f) { f.combo.OnClick = nullptr; },
       [](auto& f) { f.combo.UserChoose(2); }, {"combo.UserChoice"}},
  };
  for (const auto& test : cases) {
    ControlsFixture fixture;
    // The listeners are registered before arrange runs. That order matters for the case that
    // assigns a new OnClick: it proves that the assignment does not remove a listener already
    // there.
    fixture.opt_a0.ListenToUserChoice([&fixture] { fixture.events.push_back("optA0.UserChoice"); });
    fixture.combo.ListenToUserChoice([&fixture] { fixture.events.push_back("combo.UserChoice"); });
    fixture.list.ListenToUserChoice([&fixture] { fixture.events.push_back("list.UserChoice"); });
    test.arrange(fixture);
    fixture.events.clear();
    test.act(fixture);
    EXPECT_EQ(fixture.events, test.expected) << test.rule;
  }
}

// opt_a0 and opt_a1 stand in one frame, opt_b0 in another, though all three share the name "Opt".
// opt_b0 is chosen before opt_a1, so if groups went by name, choosing opt_a1 would clear it.
TEST(ControlEventRulesTest, OptionGroupsFollowTheirContainer) {
  ControlsFixture f;
  f.opt_a0.SetValue(true);
  f.opt_b0.SetValue(true);
  f.opt_a1.SetValue(true);
  EXPECT_FALSE(f.opt_a0.Value());
  EXPECT_TRUE(f.opt_a1.Value());
  EXPECT_TRUE(f.opt_b0.Value()) << "an option in another frame belongs to another group";
}

TEST(ControlEventRulesTest, KeyPressMayChangeOrDropKeysAndMaxLengthCountsCharacters) {
  ControlsFixture f;
  // The handler gets the key by reference: setting it to 0 drops the key, any other value replaces
  // it. From "1x,5" the x is dropped and the comma becomes a point, which leaves "1.5".
  f.text.OnKeyPress = [](int& key) {
    if (key == 'x') key = 0;
    if (key == ',') key = '.';
  };
  f.text.UserType("1x,5");
  EXPECT_EQ(f.text.Text(), "1.5");

  f.text.OnKeyPress = nullptr;
  // The box already holds the three characters "1.5", yet three typed ones fit: UserType replaces
  // the old text. The typed characters take several bytes each in UTF-8, so a limit counted in
  // bytes would cut the text earlier or inside a character.
  f.text.SetMaxLength(3);
  f.text.UserType("ﾌｧｲﾙ名");
  EXPECT_EQ(f.text.Text(), "ﾌｧｲ");
}

// Indexes 1, 3 and 4 are never added and must not be filled in. For a missing element Find returns
// null while Get throws, so code that walks an array should go by Indices or test with Has or
// Find.
TEST(ControlEventRulesTest, ControlArraysKeepTheirGaps) {
  HeadlessRuntime runtime;
  FormManager manager{runtime};
  Form form{manager, "F"};
  form.Add<TextBox>("Text", 0);
  form.Add<TextBox>("Text", 2);
  form.Add<TextBox>("Text", 5);
  EXPECT_EQ(form.Indices("Text"), (std::vector<int>{0, 2, 5}));
  EXPECT_FALSE(form.Has("Text", 1));
  EXPECT_EQ(form.Find<TextBox>("Text", 1), nullptr);
  EXPECT_THROW(form.Get<TextBox>("Text", 1), std::out_of_range);
  EXPECT_EQ(form.Find<ComboBox>("Text", 0), nullptr) << "a control of another kind is not found";
}

TEST(ControlEventRulesTest, ControlsAreFoundByTheirExactNameAndIndex) {
  HeadlessRuntime runtime;
  FormManager manager{runtime};
  Form form{manager, "F"};
  // Added out of order on purpose, so that the ascending result of Indices below cannot come from
  // the order of adding.
  for (int index : {5, 0, 2}) form.Add<TextBox>("Text", index);
  // A control added without an index is found under index -1. It can share its name with an array
  // and is not one of the array's elements.
  form.Add<Label>("Text");
  form.Add<Label>("Text1", 3);
  // The last case looks up the first four characters of this string, a view with more letters
  // right behind it. Lookup must respect the view's length: read up to the terminating zero, the
  // name would be "TextTex" and not match.
  const std::string longer_name = "TextTex";
  const struct {
    std::string_view name;
    int index;
    bool found;
  } kCases[] = {
      {"Text", 0, true},   {"Text", 5, true},  {"Text", -1, true}, {"Text", 1, false},
      {"Text", 3, false},  {"Text1", 3, true}, {"Text1", -1, false}, {"Tex", -1, false},
      {"text", 0, false},  {"", -1, false},    {std::string_view(longer_name).substr(0, 4), 2, true},
  };
  for (const auto& c : kCases) {
    const std::string what = std::string(c.name) + "(" + std::to_string(c.index) + ")";
    EXPECT_EQ(form.Has(c.name, c.index), c.found) << what;
    const Control* control = form.FindControl(c.name, c.index);
    ASSERT_EQ(control != nullptr, c.found) << what;
    if (!control) continue;
    EXPECT_EQ(control->Name(), c.name) << what;
    EXPECT_EQ(control->Index(), c.index) << what;
  }
  EXPECT_EQ(form.Indices("Text"), (std::vector<int>{0, 2, 5})) << "ascending, without the control outside the array";
  EXPECT_EQ(form.Indices("Text1"), (std::vector<int>{3}));
  EXPECT_TRUE(form.Indices("Tex").empty());

  Label& first = form.Get<Label>("Text1", 3);
  // Name and index together must be unique, whatever the kind of control: a text box is refused
  // where a label already has them.
  EXPECT_THROW(form.Add<TextBox>("Text1", 3), std::logic_error);
  EXPECT_EQ(form.FindControl("Text1", 3), &first) << "a control added twice keeps the first";
  // Three text boxes and two labels: the refused Add left nothing behind.
  EXPECT_EQ(form.Controls().size(), 5u);
}

// Builds a nesting two deep, the option in a frame and the frame on page 2 of the tabs. IsInside
// follows the whole chain, and without a page number it accepts any page.
TEST(ControlEventRulesTest, ContainmentThroughFramesAndTabPages) {
  ControlsFixture f;
  f.frame_a.PlaceIn(&f.tabs, 2);
  f.opt_a0.PlaceIn(&f.frame_a);
  EXPECT_TRUE(IsInside(f.opt_a0, f.frame_a));
  EXPECT_TRUE(IsInside(f.opt_a0, f.tabs));
  EXPECT_TRUE(IsInside(f.opt_a0, f.tabs, 2));
  EXPECT_FALSE(IsInside(f.opt_a0, f.tabs, 1));
  EXPECT_FALSE(IsInside(f.opt_a0, f.frame_b));
  EXPECT_TRUE(f.opt_a0.Visible()) << "Visible is the property, not on-screen visibility";
  // The tabs still show page 0 while the frame is on page 2, so the user cannot get at the option
  // although its Visible property is true.
  EXPECT_FALSE(f.opt_a0.Reachable());
}

TEST(ControlEventRulesTest, GridCellsOutsideReadEmptyAndKeepColours) {
  ControlsFixture f;
  Grid& grid = f.form.Add<Grid>("LnrFlexGrid");
  grid.SetRows(3);
  grid.SetCols(3);
  grid.SetTextMatrix(2, 1, "12.5");
  // The grid has rows 0 to 2. Writing to row 7 is dropped without an error, and reading it back
  // gives an empty text.
  grid.SetTextMatrix(7, 1, "ignored");
  EXPECT_EQ(grid.TextMatrix(2, 1), "12.5");
  EXPECT_EQ(grid.TextMatrix(7, 1), "");
  // The cell colour has no row and column arguments. It goes to the current cell, so row and
  // column must be set first.
  grid.SetRow(2);
  grid.SetCol(1);
  grid.SetCellBackColor(SysColor::kHighlight);
  EXPECT_EQ(grid.CellBackColor(2, 1), SysColor::kHighlight);
  EXPECT_EQ(grid.CellBackColor(1, 1), SysColor::kWindowBackground);
  grid.SetRows(5);
  EXPECT_EQ(grid.TextMatrix(2, 1), "12.5") << "growing the grid keeps its cells";
}

TEST(ControlEventRulesTest, KeyDownMayDropAKeyAndOnlyTypingRaisesDataChanged) {
  ControlsFixture f;
  std::vector<std::string> keys;
  // Setting the key code to 0 drops the key here as well, but UserKeyDown still returns true: its
  // result says that the box received the key, not what the handler did with it.
  f.text.OnKeyDown = [&keys](int& key_code, int shift) {
    keys.push_back("down " + std::to_string(key_code) + "," + std::to_string(shift));
    if (key_code == KeyCode::kUp) key_code = 0;
  };
  f.text.OnKeyPress = [&keys](int& key) { keys.push_back("press " + std::to_string(key)); };
  EXPECT_TRUE(f.text.UserKeyDown(KeyCode::kEnter));
  EXPECT_TRUE(f.text.UserKeyDown(KeyCode::kUp, 1));
  EXPECT_TRUE(f.text.UserKeyDown(KeyCode::kDown));
  // Enter, code 13, is followed by a key press. Down, code 40, raises none although the handler
  // let it through, so arrows reach OnKeyDown alone.
  EXPECT_EQ(keys, (std::vector<std::string>{"down 13,0", "press 13", "down 38,1", "down 40,0"}));

  f.text.SetText("set by code");
  EXPECT_FALSE(f.text.DataChanged());
  f.text.UserType("typed");
  EXPECT_TRUE(f.text.DataChanged());
  // The flag stays set until code clears it. Clearing it here lets the next SetText show that a
  // change by code does not raise it again.
  f.text.SetDataChanged(false);
  f.text.SetText("again by code");
  EXPECT_FALSE(f.text.DataChanged());

  f.text.SetVisible(false);
  EXPECT_FALSE(f.text.UserKeyDown(KeyCode::kEnter)) << "a hidden box gets no keys";
}

TEST(ControlEventRulesTest, SelectionCountsCharactersWithinTheText) {
  ControlsFixture f;
  f.text.SetText("ﾘﾆｱ12");
  f.text.SetSelStart(1);
  // The text has five characters and the selection starts after the first, so a length of 10 is
  // cut to 5 - 1 = 4.
  f.text.SetSelLength(10);
  EXPECT_EQ(f.text.SelStart(), 1);
  EXPECT_EQ(f.text.SelLength(), 4) << "the selection ends with the text";
  f.text.SetSelStart(3);
  EXPECT_EQ(f.text.SelLength(), 0) << "a new start empties the selection";
  // The start was 3, beyond the new one-character text, so it is pulled back to the end, 1.
  f.text.SetText("1");
  EXPECT_EQ(f.text.SelStart(), 1);
  f.text.UserType("ab");
  EXPECT_EQ(f.text.SelStart(), 2) << "the caret ends after what was typed";
  EXPECT_EQ(f.text.SelLength(), 0);
}

TEST(ControlEventRulesTest, OnlyAReachableControlTakesTheFocus) {
  ControlsFixture f;
  EXPECT_EQ(f.form.ActiveControl(), nullptr);
  EXPECT_TRUE(f.text.SetFocus());
  EXPECT_TRUE(f.button.SetFocus());
  EXPECT_EQ(f.form.ActiveControl(), &f.button);
  // Both requests counted here succeeded. The count is read before the refused request below.
  EXPECT_EQ(f.form.FocusRequests(), 2);
  f.text.SetEnabled(false);
  EXPECT_FALSE(f.text.SetFocus());
  EXPECT_EQ(f.form.ActiveControl(), &f.button);
}

// A row's position is counted from the top of the grid, where fixed row 0 stays put. With top row
// 4, row 4 comes right below it at 240 and row 5 at 480.
TEST(ControlEventRulesTest, GridRowsAre240TwipsFromTheTopRowOnAndItsFixedCellsTakeNoClick) {
  ControlsFixture f;
  Grid& grid = f.form.Add<Grid>("LnrFlexGrid");
  grid.SetRows(101);
  grid.SetCols(3);
  EXPECT_EQ(grid.RowHeight(1), 240);
  EXPECT_EQ(grid.RowPos(0), 0);
  EXPECT_EQ(grid.RowPos(1), 240);
  EXPECT_EQ(grid.RowPos(5), 1200);
  grid.SetTopRow(4);
  EXPECT_EQ(grid.RowPos(5), 480) << "rows above the top row are scrolled away";

  bool clicked = false;
  grid.OnClick = [&clicked](Cause) { clicked = true; };
  grid.SetRow(3);
  grid.SetCol(2);
  // Row 0 and column 0 are fixed. A refused click returns false, raises no Click and leaves the
  // current cell at row 3, column 2.
  EXPECT_FALSE(grid.UserClickCell(0, 1));
  EXPECT_FALSE(grid.UserClickCell(5, 0));
  EXPECT_FALSE(clicked);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_TRUE(grid.UserClickCell(7, 1));
  EXPECT_TRUE(clicked);
  EXPECT_EQ(grid.Row(), 7);
  // The click moves the current cell to row 7 and keeps the cell it left, so a handler can still
  // find out where the user came from.
  EXPECT_EQ(grid.RowBeforeClick(), 3);
  EXPECT_EQ(grid.ColBeforeClick(), 2);

  // Of 101 rows, row 90 is a valid top row. Cut to 17 rows, the last one is 16, and the top row
  // moves there.
  grid.SetTopRow(90);
  grid.SetRows(17);
  EXPECT_EQ(grid.TopRow(), 16) << "fewer rows keep the top row inside the grid";
}

// The arrows move a grid's current cell one cell at a time, PageUp and PageDown a page of the rows
// its height holds, Home and End to its row's first and last cell (with Ctrl the grid's), all within
// the cells below and right of the fixed ones; they raise nothing, and a front end hears of every
// change of the current cell.
TEST(ControlEventRulesTest, GridKeysMoveTheCurrentCellWithinItsDataCellsAndRaiseNothing) {
  constexpr int kCtrl = ShiftState::kCtrl;
  // With 17 rows and 3 columns the data cells are rows 1 to 16 and columns 1 to 2. A page is five
  // rows: PageDown goes from 3 to 8, but from 14 it stops at 16 instead of 19, and PageUp from 3
  // stops at 1. Some cases start in a fixed cell, from which the key must lead into the data
  // cells.
  const struct {
    int key, shift;
    int from_row, from_col;
    int to_row, to_col;
  } cases[] = {
      {KeyCode::kDown, 0, 3, 1, 4, 1},       {KeyCode::kUp, 0, 3, 2, 2, 2},        {KeyCode::kRight, 0, 3, 1, 3, 2},
      {KeyCode::kLeft, 0, 3, 2, 3, 1},       {KeyCode::kDown, 0, 16, 2, 16, 2},    {KeyCode::kUp, 0, 1, 1, 1, 1},
      {KeyCode::kRight, 0, 5, 2, 5, 2},      {KeyCode::kLeft, 0, 5, 1, 5, 1},      {KeyCode::kUp, 0, 0, 1, 1, 1},
      {KeyCode::kEnter, 0, 5, 1, 5, 1},      {KeyCode::kPageDown, 0, 3, 2, 8, 2},  {KeyCode::kPageDown, 0, 14, 1, 16, 1},
      {KeyCode::kPageUp, 0, 9, 1, 4, 1},     {KeyCode::kPageUp, 0, 3, 2, 1, 2},    {KeyCode::kPageDown, kCtrl, 3, 1, 8, 1},
      {KeyCode::kHome, 0, 7, 2, 7, 1},       {KeyCode::kEnd, 0, 7, 1, 7, 2},       {KeyCode::kHome, kCtrl, 7, 2, 1, 1},
      {KeyCode::kEnd, kCtrl, 7, 1, 16, 2},   {KeyCode::kEnd, kCtrl, 0, 0, 16, 2},  {KeyCode::kHome, kCtrl, 0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + "/" + std::to_string(c.shift) + " from " + std::to_string(c.from_row) + "," +
                 std::to_string(c.from_col));
    ControlsFixture f;
    Grid& grid = f.form.Add<Grid>("LnrFlexGrid");
    grid.SetRows(17);
    grid.SetCols(3);
    // Six rows high: the fixed row and a page of five.
    grid.Move(0, 0, 3000, 6 * Grid::kDefaultRowHeight);
    grid.SetRow(c.from_row);
    grid.SetCol(c.from_col);
    // Logging and the change counter are attached after the starting cell is set, so they see the
    // key's effect alone.
    f.Log(grid.OnClick, "grid.Click");
    f.Log(grid.OnScroll, "grid.Scroll");
    int changes = 0;
    // The manager reports changes of any control on its forms, so the comparison counts those of
    // the grid alone.
    f.manager.OnChanged = [&changes, &grid](Form&, Control* control) { changes += control == &grid; };

    // Enter is the one key in the table that the grid does not take. A movement key at the edge,
    // such as Down on row 16, still returns true although the cell stays where it is, and then no
    // change may be reported.
    EXPECT_EQ(grid.UserKeyDown(c.key, c.shift), c.key != KeyCode::kEnter);

    EXPECT_EQ(std::pair(grid.Row(), grid.Col()), std::pair(c.to_row, c.to_col));
    EXPECT_EQ(changes > 0, c.to_row != c.from_row || c.to_col != c.from_col) << "the front end shows the new cell";
    EXPECT_TRUE(f.events.empty());
    EXPECT_EQ(grid.TopRow(), 1) << "scrolling is the front end's";
  }
}

// A front end that looks now and then still learns that the program enabled a control again,
// though it was enabled both times it looked.
TEST(ControlEventRulesTest, EnablingsCountEachEnablingOfADisabledControl) {
  ControlsFixture f;
  // The test compares with the count at the start, so it does not depend on the counter beginning
  // at zero.
  const int before = f.button.Enablings();
  f.button.SetEnabled(true);
  EXPECT_EQ(f.button.Enablings(), before) << "enabling an enabled control is no enabling";
  // Disabling adds nothing by itself. It makes the next SetEnabled(true) a real transition, which
  // adds exactly one.
  f.button.SetEnabled(false);
  EXPECT_EQ(f.button.Enablings(), before);
  f.button.SetEnabled(true);
  EXPECT_EQ(f.button.Enablings(), before + 1);
}

TEST(ControlEventRulesTest, ProgressBarKeepsFractions) {
  ControlsFixture f;
  ProgressBar& bar = f.form.Add<ProgressBar>("ProgressBar1");
  // A third of the range is no whole number, so rounding or storing the value as an integer would
  // show here.
  bar.SetValue(100.0 / 3.0);
  EXPECT_DOUBLE_EQ(bar.Value(), 100.0 / 3.0);
  // A value above the range is cut to 100, so progress that overshoots shows a full bar.
  bar.SetValue(140);
  EXPECT_DOUBLE_EQ(bar.Value(), 100);
}

}  // namespace platform_controls_test
}  // namespace virdal
