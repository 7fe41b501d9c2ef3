#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/runtime.h"

namespace virdal {

// The event rules the program relies on:
// - setting a text box's Text raises Change only when the text differs;
// - setting a list's ListIndex raises Click only when the index differs;
// - setting an option button's Value to true raises Click only if it was not chosen, and clears its
//   siblings silently; setting it false raises nothing;
// - setting a combo box's Text, Clear and AddItem raise nothing;
// - captions, visibility, enabling, locking, colours and tab flags raise nothing.
// User actions follow the same rules, plus the events a user causes (a click on the row already
// chosen in a list box still raises Click; a combo box's entry chosen again, the one it shows and
// the user did not type, raises nothing). A user action on a control the user cannot reach does nothing and returns false.
// - a choice control (list, combo, option button) also tells its user-choice listeners of every
//   Click a user causes, after the Click handler has run.

using EventHandler = std::function<void(Cause)>;

// Codes of the keys that type no character of their own, as KeyDown reports them.
namespace KeyCode {
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
}  // namespace KeyCode

// The shift state reported with a key: a bit for each modifier key held (Shift 1, Ctrl 2, Alt 4).
namespace ShiftState {
constexpr int kCtrl = 2;
}  // namespace ShiftState

// The listeners of a choice control that hear of every choice its user makes. A screen assigns the
// control one Click handler and may replace it at any time; listeners can only be added, so a rule
// that must hold for every user choice (such as marking the data modified) cannot be dropped by a
// handler installed after it. Each listener runs after the Click handler, so no handler undoes it.
class UserChoiceSource {
 public:
  void ListenToUserChoice(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

 protected:
  // Raises the Click event and, when the user caused it, the listeners.
  void RaiseClick(const EventHandler& on_click, Cause cause) const;

 private:
  std::vector<std::function<void()>> listeners_;
};

class Label : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::Label; }
  EventHandler OnClick;
  bool UserClick();
};

// What a text box asks of the input method: nothing, or half-width letters and digits (a text the
// device keeps in single bytes).
enum class InputMethodMode { kAny, kHalfWidthAlphanumeric };

class TextBox : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::TextBox; }

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text, Cause cause = Cause::Code);
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);
  int MaxLength() const { return max_length_; }  // in characters; 0 = no limit
  void SetMaxLength(int length) { max_length_ = length; }
  bool MultiLine() const { return multi_line_; }
  void SetMultiLine(bool multi_line) { multi_line_ = multi_line; }
  InputMethodMode InputMode() const { return input_mode_; }
  void SetInputMode(InputMethodMode mode);

  // The selection, in characters: where it starts (the caret when it is empty) and how long it is.
  // Setting the start empties the selection; both are kept within the text.
  int SelStart() const { return sel_start_; }
  void SetSelStart(int start);
  int SelLength() const { return sel_length_; }
  void SetSelLength(int length);
  // How often the program has set the selection: a front end shows it when this count grows.
  int SelectionRequests() const { return selection_requests_; }

  // Raised by every change of the text that the user makes (never by the program's SetText); only
  // the program clears it.
  bool DataChanged() const { return data_changed_; }
  void SetDataChanged(bool changed) { data_changed_ = changed; }

  EventHandler OnChange;
  // Gets the key code of every typed character; the handler may change it, 0 drops the key.
  std::function<void(int& key)> OnKeyPress;
  // Gets the code of every key pressed (KeyCode) before the box handles it, and the shift state;
  // the handler may set the code to 0 so that the box does not handle the key.
  std::function<void(int& key_code, int shift)> OnKeyDown;
  EventHandler OnClick;

  // Selects the whole text and types the given characters over it: each goes through KeyPress,
  // then Locked and MaxLength; every accepted character raises Change. An empty text deletes. The
  // caret ends after the text.
  bool UserType(const std::string& text);
  // Presses one key (Enter = 13 and the like): only KeyPress runs.
  bool UserPressKey(int key);
  // Presses a key that types no character of its own (KeyCode): KeyDown runs first; Enter, unless
  // KeyDown set its code to 0, then goes on through KeyPress.
  bool UserKeyDown(int key_code, int shift = 0);
  bool UserClick();

 private:
  void ClampSelection();

  std::string text_;
  bool locked_ = false;
  int max_length_ = 0;
  bool multi_line_ = false;
  InputMethodMode input_mode_ = InputMethodMode::kAny;
  int sel_start_ = 0;
  int sel_length_ = 0;
  int selection_requests_ = 0;
  bool data_changed_ = false;
};

// Items shared by list and combo boxes.
class ListControl : public Control, public UserChoiceSource {
 public:
  using Control::Control;

  int ListCount() const { return static_cast<int>(items_.size()); }
  // The item at a row; "" for a row outside the list.
  std::string List(int row) const;
  void SetList(int row, const std::string& text);
  void AddItem(const std::string& text, int at = -1);
  void RemoveItem(int row);
  int ListIndex() const { return list_index_; }

  EventHandler OnClick;

 protected:
  std::vector<std::string> items_;
  int list_index_ = -1;
};

class ListBox : public ListControl {
 public:
  using ListControl::ListControl;
  ControlKind Kind() const override { return ControlKind::ListBox; }

  void Clear();
  void SetListIndex(int row, Cause cause = Cause::Code);
  int TopIndex() const { return top_index_; }
  void SetTopIndex(int row);
  bool UserChoose(int row);

 private:
  int top_index_ = 0;
};

class ComboBox : public ListControl {
 public:
  static constexpr int kDropdownCombo = 0;
  static constexpr int kDropdownList = 2;

  using ListControl::ListControl;
  ControlKind Kind() const override { return ControlKind::ComboBox; }

  void Clear();
  void SetListIndex(int row, Cause cause = Cause::Code);
  const std::string& Text() const { return text_; }
  // Raises nothing; the chosen row follows the text (the row holding exactly it, or none).
  void SetText(const std::string& text);
  // The entry the box shows: the chosen row, else the first row holding exactly its text (a text
  // set before the entries were added); -1 for none. A drop-down and the arrow keys start here.
  int ShownRow() const;
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);
  int Style() const { return style_; }
  void SetStyle(int style) { style_ = style; }

  EventHandler OnChange;

  // The user's choice of an entry; the entry the box already shows, unless the user typed it, is
  // no change and raises nothing.
  bool UserChoose(int row);
  // Types into the edit part of a drop-down combo: Change, no Click.
  bool UserType(const std::string& text);

 private:
  std::string text_;
  // The text is the user's typing, not yet a chosen entry.
  bool text_typed_ = false;
  bool locked_ = false;
  int style_ = kDropdownCombo;
};

// Option buttons form a group with the other option buttons in the same container (and page).
class OptionButton : public Control, public UserChoiceSource {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::OptionButton; }

  bool Value() const { return value_; }
  void SetValue(bool value, Cause cause = Cause::Code);
  EventHandler OnClick;
  bool UserClick();

 private:
  friend class Form;
  bool value_ = false;
};

class CheckBox : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::CheckBox; }
  int Value() const { return value_; }  // 0 unchecked, 1 checked
  void SetValue(int value, Cause cause = Cause::Code);
  EventHandler OnClick;
  bool UserClick();

 private:
  int value_ = 0;
};

class CommandButton : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::CommandButton; }
  EventHandler OnClick;
  bool UserClick();
};

class Frame : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::Frame; }
};

class Image : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::Image; }
  // The picture file shown; "" for none.
  const std::string& Picture() const { return picture_; }
  void SetPicture(const std::string& path);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch) { stretch_ = stretch; }

 private:
  std::string picture_;
  bool stretch_ = false;
};

class ProgressBar : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::ProgressBar; }
  double Value() const { return value_; }
  void SetValue(double value);  // 0 to 100; fractions are kept
  double Max() const { return 100; }

 private:
  double value_ = 0;
};

// A tab control: pages with captions and enabled flags, one current page. Its Click tells the
// handler the page that was current before.
class TabControl : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::TabControl; }

  int Tabs() const { return static_cast<int>(pages_.size()); }
  void SetTabs(int count);
  std::string TabCaption(int page) const;
  void SetTabCaption(int page, const std::string& caption);
  bool TabEnabled(int page) const;
  void SetTabEnabled(int page, bool enabled);
  bool TabVisible(int page) const;
  void SetTabVisible(int page, bool visible);
  int Tab() const { return tab_; }
  void SetTab(int page, Cause cause = Cause::Code);

  std::function<void(int previous_tab, Cause)> OnClick;
  bool UserChooseTab(int page);

 private:
  struct Page {
    std::string caption;
    bool enabled = true;
    bool visible = true;
  };
  bool ValidPage(int page) const { return page >= 0 && page < Tabs(); }
  std::vector<Page> pages_;
  int tab_ = 0;
};

// How a front end draws a grid's rows, in twips.
class GridRowGeometry {
 public:
  virtual ~GridRowGeometry() = default;
  // The height row `row` is drawn with.
  virtual int RowHeight(int row) const = 0;
  // The grid's border above its first row.
  virtual int Border() const = 0;
  // How far below the top of the scrolled rows the grid's top row is drawn (negative: above it),
  // where the front end cannot draw it there (the end of a table, whose last row it draws whole at
  // the bottom).
  virtual int TopRowOffset() const = 0;
  // How many rows below the fixed ones the grid shows whole at once: a page of rows.
  virtual int PageRows() const = 0;
};

// A grid of text cells with fixed header rows and columns, a current cell and per-cell colours.
class Grid : public Control {
 public:
  Grid(Form& owner, std::string name, int index);
  ControlKind Kind() const override { return ControlKind::Grid; }

  int Rows() const { return rows_; }
  void SetRows(int rows);
  int Cols() const { return cols_; }
  void SetCols(int cols);
  int FixedRows() const { return fixed_rows_; }
  void SetFixedRows(int rows) { fixed_rows_ = rows; }
  int FixedCols() const { return fixed_cols_; }
  void SetFixedCols(int cols) { fixed_cols_ = cols; }

  // The current cell. The program's setting of it raises nothing and scrolls nothing.
  int Row() const { return row_; }
  void SetRow(int row);
  int Col() const { return col_; }
  void SetCol(int col);
  int TopRow() const { return top_row_; }
  void SetTopRow(int row);

  // Where rows are shown, in twips: the height a row is drawn with, and the distance from the
  // grid's top to the top of a row as it stands now (the fixed rows, then the rows from TopRow on,
  // where the front end draws them).
  // Without a front end's geometry every row is 240 twips high and the grid has no border.
  static constexpr int kDefaultRowHeight = 240;
  int RowHeight(int row) const;
  int RowPos(int row) const;
  // A front end that draws the grid gives its geometry here, and takes it back (nullptr) when it
  // stops drawing it.
  void SetRowGeometry(const GridRowGeometry* geometry) { row_geometry_ = geometry; }

  // Cells outside the grid read as "" and ignore writes.
  std::string TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const std::string& text);
  std::string Text() const { return TextMatrix(row_, col_); }
  void SetText(const std::string& text) { SetTextMatrix(row_, col_, text); }
  // Empties every cell, headers included.
  void Clear();

  // Each change of cells (text, colours, the grid's size) counts the grid's revision up, and every
  // cell it changed takes that revision: a front end brings its copy up to date by the cells changed
  // since it last looked, instead of comparing them all.
  std::uint64_t CellsRevision() const { return cells_revision_; }
  std::uint64_t CellRevision(int row, int col) const { return Inside(row, col) ? cells_[row][col].revision : 0; }

  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);

  std::uint32_t CellBackColor(int row, int col) const;
  std::uint32_t CellForeColor(int row, int col) const;
  // Colour the current cell, as the grid's own cell colour properties do.
  void SetCellBackColor(std::uint32_t color);
  void SetCellForeColor(std::uint32_t color);

  EventHandler OnClick;
  EventHandler OnScroll;
  // A click on a cell of the fixed rows or columns does nothing.
  bool UserClickCell(int row, int col);
  bool UserScrollTo(int top_row);
  // A key (KeyCode) moves the current cell as in any table, within the cells below and right of the
  // fixed ones: an arrow by one cell along its row or column, PageUp and PageDown by a page of rows
  // (PageRows), Home and End to the first and last cell of its row, and with Ctrl held
  // (ShiftState) to the first and last cell of the grid. Other keys do nothing (false). It raises
  // no event: the program hears of a click only, and of the scroll a front end makes to show the
  // cell.
  bool UserKeyDown(int key_code, int shift = 0);
  // How many rows below the fixed ones the grid shows at once, as its front end draws them; without
  // one, as many rows of the default height as its height holds below the fixed rows (at least 1).
  int PageRows() const;
  // The current cell as it stood before the last user click, for a handler that refuses the click.
  int RowBeforeClick() const { return row_before_click_; }
  int ColBeforeClick() const { return col_before_click_; }

 private:
  struct Cell {
    std::string text;
    std::uint32_t back = SysColor::kWindowBackground;
    std::uint32_t fore = SysColor::kWindowText;
    std::uint64_t revision = 0;
  };
  bool Inside(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
  void Resize(int rows, int cols);
  void CellChanged(Cell& cell);
  int rows_ = 2, cols_ = 2, fixed_rows_ = 1, fixed_cols_ = 1;
  int row_ = 1, col_ = 1, top_row_ = 1;
  int row_before_click_ = 1, col_before_click_ = 1;
  std::vector<std::vector<Cell>> cells_;
  std::uint64_t cells_revision_ = 0;
  std::vector<int> col_widths_;
  const GridRowGeometry* row_geometry_ = nullptr;
};

// A timer placed on a form.
class TimerControl : public Control {
 public:
  TimerControl(Form& owner, std::string name, int index);
  ControlKind Kind() const override { return ControlKind::Timer; }
  Timer& timer() { return timer_; }
  int Interval() const { return timer_.Interval(); }
  void SetInterval(int ms) { timer_.SetInterval(ms); }
  // A timer's Enabled starts and stops it.
  bool Enabled() const override { return timer_.Enabled(); }
  void SetEnabled(bool enabled) override { timer_.SetEnabled(enabled); }
  std::function<void()>& OnTimer() { return timer_.OnTimer; }

 private:
  Timer timer_;
};

}  // namespace virdal
