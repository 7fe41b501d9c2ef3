/*
 * Implements the concrete controls as plain state plus events, without drawing anything. Program
 * code uses the setters, while the User... methods play a user's action: they refuse with false
 * when the control is not reachable, and otherwise change the state and raise the events with
 * Cause::User. State is stored and reported through Changed() before an event is raised, so a
 * handler reads the new values. Text lengths and selections count UTF-8 characters, not bytes, and
 * the grid stamps its cells with a growing revision number.
 */
#include "platform/controls.h"

#include <algorithm>

#include "platform/form.h"

namespace virdal {

namespace {

// Splits UTF-8 text into its characters (code points), as typed one by one.
std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For C3 A9,
    // extra is 1 and the mask 0x1F, so 3 shifted by 6 plus 0x29 gives 0xE9. A sequence cut off by
    // the end of the text still yields one character from the bytes present.
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
    out.push_back(code);
    i += extra + 1;
  }
  return out;
}

// The reverse of DecodeUtf8 for one character: 0x20AC takes the three-byte branch and becomes E2
// 82 AC.
std::string EncodeUtf8(char32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

int CountChars(const std::string& text) { return static_cast<int>(DecodeUtf8(text).size()); }

void Raise(const EventHandler& handler, Cause cause) {
  if (handler) handler(cause);
}

}  // namespace

void UserChoiceSource::RaiseClick(const EventHandler& on_click, Cause cause) const {
  // The control's own handler runs before the listeners, so they find its effects in place. A
  // change made by code stops after the handler.
  Raise(on_click, cause);
  if (cause != Cause::User) return;
  for (const auto& listener : listeners_) listener();
}

bool Label::UserClick() {
  if (!Reachable()) return false;
  Raise(OnClick, Cause::User);
  return true;
}

void TextBox::SetText(const std::string& text, Cause cause) {
  // An equal text raises no event and leaves data_changed_ alone; it also ends the recursion when
  // an OnChange handler sets the same text again.
  if (text_ == text) return;
  text_ = text;
  // The selection is fitted to the new text before OnChange runs, so a handler does not see one
  // that reaches past the end.
  ClampSelection();
  if (cause == Cause::User) data_changed_ = true;
  Changed();
  Raise(OnChange, cause);
}

void TextBox::ClampSelection() {
  const int length = CountChars(text_);
  // The start is limited first because the room for the length depends on it: start 3 and length 2
  // on the text "12" become 2 and 0.
  sel_start_ = std::clamp(sel_start_, 0, length);
  sel_length_ = std::clamp(sel_length_, 0, length - sel_start_);
}

void TextBox::SetSelStart(int start) {
  sel_start_ = start;
  // Setting the start drops the selected length, so a caller that wants a range sets the start
  // first and the length second. The request counter rises even when the selection stays the same.
  sel_length_ = 0;
  ClampSelection();
  ++selection_requests_;
  Changed();
}

void TextBox::SetSelLength(int length) {
  sel_length_ = length;
  ClampSelection();
  ++selection_requests_;
  Changed();
}

void TextBox::SetLocked(bool locked) {
  locked_ = locked;
  Changed();
}

void TextBox::SetInputMode(InputMethodMode mode) {
  if (input_mode_ == mode) return;
  input_mode_ = mode;
  Changed();
}

bool TextBox::UserType(const std::string& text) {
  if (!Reachable()) return false;
  // Typing replaces the whole text: the first accepted character starts from an empty base, later
  // ones append to text_ as it then stands, including what an OnChange handler made of it. Typing
  // "12" over "7" gives "1", then "12". If no character is accepted, the old text stays.
  bool replace_selection = true;
  // An empty input has no characters for the loop, so clearing the box is handled here.
  if (text.empty() && !locked_) SetText("", Cause::User);
  for (char32_t typed : DecodeUtf8(text)) {
    int key = static_cast<int>(typed);
    if (OnKeyPress) OnKeyPress(key);
    // A key that is 0 after the handler is dropped. A locked box still raises OnKeyPress but keeps
    // its text.
    if (key == 0 || locked_) continue;
    const std::string base = replace_selection ? std::string() : text_;
    // The limit is tested against the base, so the old text does not count for the first
    // character. With a maximum of 3, "1234" ends as "123"; a maximum of 0 sets no limit.
    if (max_length_ > 0 && CountChars(base) >= max_length_) continue;
    replace_selection = false;
    SetText(base + EncodeUtf8(static_cast<char32_t>(key)), Cause::User);
  }
  sel_start_ = CountChars(text_);
  sel_length_ = 0;
  return true;
}

bool TextBox::UserPressKey(int key) {
  if (!Reachable()) return false;
  // Only the handler runs; the text is not changed by the key itself.
  if (OnKeyPress) OnKeyPress(key);
  return true;
}

bool TextBox::UserKeyDown(int key_code, int shift) {
  if (!Reachable()) return false;
  if (OnKeyDown) OnKeyDown(key_code, shift);
  // Enter raises the key press after the key down, with the same code; other keys raise the key
  // down alone.
  if (key_code == KeyCode::kEnter && OnKeyPress) OnKeyPress(key_code);
  return true;
}

bool TextBox::UserClick() {
  if (!Reachable()) return false;
  Raise(OnClick, Cause::User);
  return true;
}

std::string ListControl::List(int row) const {
  if (row < 0 || row >= ListCount()) return "";
  return items_[row];
}

void ListControl::SetList(int row, const std::string& text) {
  if (row < 0) return;
  // Writing past the end fills the gap with empty rows: row 4 of a two-row list makes five rows,
  // with 2 and 3 empty.
  if (row >= ListCount()) items_.resize(row + 1);
  items_[row] = text;
  Changed();
}

void ListControl::AddItem(const std::string& text, int at) {
  if (at < 0 || at > ListCount()) {
    items_.push_back(text);
  } else {
    items_.insert(items_.begin() + at, text);
    // The selection stays on the same entry: with row 2 selected, an insertion at row 1 moves the
    // index to 3. No click is raised, as the choice has not changed.
    if (list_index_ >= at) ++list_index_;
  }
  Changed();
}

void ListControl::RemoveItem(int row) {
  if (row < 0 || row >= ListCount()) return;
  items_.erase(items_.begin() + row);
  // Removing the selected row leaves no selection; removing one above it moves the index down by
  // one, from 3 to 2.
  if (list_index_ == row) list_index_ = -1;
  else if (list_index_ > row) --list_index_;
  Changed();
}

void ListBox::Clear() {
  items_.clear();
  list_index_ = -1;
  top_index_ = 0;
  Changed();
}

void ListBox::SetListIndex(int row, Cause cause) {
  // Row -1 is accepted and takes the selection away. An invalid or already selected row raises no
  // click.
  if (row < -1 || row >= ListCount() || row == list_index_) return;
  list_index_ = row;
  Changed();
  RaiseClick(OnClick, cause);
}

void ListBox::SetTopIndex(int row) {
  top_index_ = std::clamp(row, 0, std::max(0, ListCount() - 1));
  Changed();
}

bool ListBox::UserChoose(int row) {
  if (!Reachable() || row < 0 || row >= ListCount()) return false;
  // The index is set directly, not through SetListIndex, so that choosing the selected row again
  // still raises a click.
  list_index_ = row;
  Changed();
  RaiseClick(OnClick, Cause::User);
  return true;
}

void ComboBox::Clear() {
  items_.clear();
  list_index_ = -1;
  text_.clear();
  text_typed_ = false;
  Changed();
}

void ComboBox::SetListIndex(int row, Cause cause) {
  if (row < -1 || row >= ListCount() || row == list_index_) return;
  list_index_ = row;
  // For row -1, List() gives an empty string, so dropping the selection also empties the text.
  text_ = List(row);
  text_typed_ = false;
  Changed();
  RaiseClick(OnClick, cause);
}

void ComboBox::SetText(const std::string& text) {
  text_ = text;
  text_typed_ = false;
  // A text not in the list is kept with index -1; among equal rows the first is taken. No event is
  // raised.
  const auto found = std::find(items_.begin(), items_.end(), text);
  list_index_ = found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
  Changed();
}

void ComboBox::SetLocked(bool locked) {
  locked_ = locked;
  Changed();
}

int ComboBox::ShownRow() const {
  if (list_index_ >= 0) return list_index_;
  // The index can be -1 although a row matches: a text set while the list was empty finds its row
  // here once that row has been added.
  const auto found = std::find(items_.begin(), items_.end(), text_);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

bool ComboBox::UserChoose(int row) {
  if (!Reachable() || locked_ || row < 0 || row >= ListCount()) return false;
  // Choosing the row already shown succeeds without a click. The click is still raised when the
  // row's text was changed since, or when the same text was typed, because typing raises OnChange
  // only.
  if (row == ShownRow() && List(row) == text_ && !text_typed_) return true;
  list_index_ = row;
  text_ = List(row);
  text_typed_ = false;
  Changed();
  RaiseClick(OnClick, Cause::User);
  return true;
}

bool ComboBox::UserType(const std::string& text) {
  if (!Reachable() || locked_ || style_ == kDropdownList) return false;
  if (text_ == text) return true;
  SetText(text);
  // Must follow SetText, which resets the flag.
  text_typed_ = true;
  Raise(OnChange, Cause::User);
  return true;
}

void OptionButton::SetValue(bool value, Cause cause) {
  // Switching off raises no click and leaves the sibling options alone.
  if (!value) {
    if (value_) {
      value_ = false;
      Changed();
    }
    return;
  }
  if (value_) return;
  // The siblings are cleared before the click is raised, so the handler does not find two options
  // set.
  Owner().ClearOptionSiblings(*this);
  value_ = true;
  Changed();
  RaiseClick(OnClick, cause);
}

bool OptionButton::UserClick() {
  if (!Reachable()) return false;
  // SetValue would return early for an option already set, so the repeated click is raised here.
  if (value_) {
    RaiseClick(OnClick, Cause::User);
  } else {
    SetValue(true, Cause::User);
  }
  return true;
}

void CheckBox::SetValue(int value, Cause cause) {
  if (value_ == value) return;
  value_ = value;
  Changed();
  Raise(OnClick, cause);
}

bool CheckBox::UserClick() {
  if (!Reachable()) return false;
  // A click turns any value other than 0 into 0, and 0 into 1.
  SetValue(value_ ? 0 : 1, Cause::User);
  return true;
}

bool CommandButton::UserClick() {
  if (!Reachable()) return false;
  Raise(OnClick, Cause::User);
  return true;
}

void Image::SetPicture(const std::string& path) {
  picture_ = path;
  Changed();
}

void ProgressBar::SetValue(double value) {
  value_ = std::clamp(value, 0.0, 100.0);
  Changed();
}

void TabControl::SetTabs(int count) {
  pages_.resize(std::max(0, count));
  // When the current page is cut off, page 0 takes its place without OnClick: going from 4 tabs to
  // 2 while page 3 is shown gives page 0.
  if (tab_ >= Tabs()) tab_ = 0;
  Changed();
}

std::string TabControl::TabCaption(int page) const { return ValidPage(page) ? pages_[page].caption : ""; }

void TabControl::SetTabCaption(int page, const std::string& caption) {
  if (!ValidPage(page)) return;
  pages_[page].caption = caption;
  Changed();
}

bool TabControl::TabEnabled(int page) const { return ValidPage(page) && pages_[page].enabled; }

void TabControl::SetTabEnabled(int page, bool enabled) {
  if (!ValidPage(page)) return;
  pages_[page].enabled = enabled;
  Changed();
}

bool TabControl::TabVisible(int page) const { return ValidPage(page) && pages_[page].visible; }

void TabControl::SetTabVisible(int page, bool visible) {
  if (!ValidPage(page)) return;
  pages_[page].visible = visible;
  Changed();
}

void TabControl::SetTab(int page, Cause cause) {
  // Code may switch to a disabled or hidden page; only UserChooseTab tests for these. The handler
  // receives the page that was left, as tab_ already holds the new one.
  if (!ValidPage(page) || page == tab_) return;
  const int previous = tab_;
  tab_ = page;
  Changed();
  if (OnClick) OnClick(previous, cause);
}

bool TabControl::UserChooseTab(int page) {
  if (!Reachable() || !TabEnabled(page) || !TabVisible(page)) return false;
  SetTab(page, Cause::User);
  return true;
}

Grid::Grid(Form& owner, std::string name, int index) : Control(owner, std::move(name), index) {
  Resize(rows_, cols_);
}

void Grid::Resize(int rows, int cols) {
  rows_ = std::max(0, rows);
  cols_ = std::max(0, cols);
  cells_.resize(rows_);
  // One new revision is stamped on all cells, old and new, so that a resize marks the whole grid
  // as changed. Cells that remain keep their text and colours.
  ++cells_revision_;
  for (auto& row : cells_) {
    row.resize(cols_);
    for (auto& cell : row) cell.revision = cells_revision_;
  }
  col_widths_.resize(cols_, -1);
  // Positions beyond the new end move to the last row or column: current row 9 becomes 4 when 5
  // rows remain. An empty grid keeps position 0.
  row_ = std::min(row_, std::max(0, rows_ - 1));
  col_ = std::min(col_, std::max(0, cols_ - 1));
  top_row_ = std::min(top_row_, std::max(0, rows_ - 1));
  Changed();
}

void Grid::SetRows(int rows) { Resize(rows, cols_); }

void Grid::SetCols(int cols) { Resize(rows_, cols); }

void Grid::SetRow(int row) {
  if (row < 0 || row >= rows_ || row == row_) return;
  row_ = row;
  Changed();
}

void Grid::SetCol(int col) {
  if (col < 0 || col >= cols_ || col == col_) return;
  col_ = col;
  Changed();
}

void Grid::SetTopRow(int row) {
  if (row < 0 || row >= rows_ || row == top_row_) return;
  top_row_ = row;
  Changed();
}

int Grid::RowHeight(int row) const { return row_geometry_ ? row_geometry_->RowHeight(row) : kDefaultRowHeight; }

// The position follows from the scroll state. With one fixed row, top row 5, height h for each row
// and no row geometry, row 7 lies at h + 2h = 3h, and row 3, scrolled out above, at h - 2h = -h.
int Grid::RowPos(int row) const {
  int pos = row_geometry_ ? row_geometry_->Border() : 0;
  for (int fixed = 0; fixed < std::min(row, fixed_rows_); ++fixed) pos += RowHeight(fixed);
  if (row < fixed_rows_) return pos;
  // The offset is added after the return for fixed rows, because those do not scroll.
  if (row_geometry_) pos += row_geometry_->TopRowOffset();
  for (int shown = top_row_; shown < row; ++shown) pos += RowHeight(shown);
  for (int above = row; above < top_row_; ++above) pos -= RowHeight(above);
  return pos;
}

std::string Grid::TextMatrix(int row, int col) const { return Inside(row, col) ? cells_[row][col].text : ""; }

void Grid::SetTextMatrix(int row, int col, const std::string& text) {
  if (!Inside(row, col)) return;
  cells_[row][col].text = text;
  CellChanged(cells_[row][col]);
}

void Grid::Clear() {
  // The cells share one new revision. Colours, size and current position are kept.
  ++cells_revision_;
  for (auto& row : cells_)
    for (auto& cell : row) {
      cell.text.clear();
      cell.revision = cells_revision_;
    }
  Changed();
}

void Grid::CellChanged(Cell& cell) {
  // Each change takes a higher number than those before it, so comparing with a remembered
  // revision finds the cells changed since.
  cell.revision = ++cells_revision_;
  Changed();
}

int Grid::ColWidth(int col) const { return col >= 0 && col < cols_ ? col_widths_[col] : -1; }

void Grid::SetColWidth(int col, int twips) {
  if (col < 0 || col >= cols_) return;
  col_widths_[col] = twips;
  Changed();
}

std::uint32_t Grid::CellBackColor(int row, int col) const {
  return Inside(row, col) ? cells_[row][col].back : SysColor::kWindowBackground;
}

std::uint32_t Grid::CellForeColor(int row, int col) const {
  return Inside(row, col) ? cells_[row][col].fore : SysColor::kWindowText;
}

void Grid::SetCellBackColor(std::uint32_t color) {
  // Colours go to the current cell, so the caller sets row and column first.
  if (!Inside(row_, col_)) return;
  cells_[row_][col_].back = color;
  CellChanged(cells_[row_][col_]);
}

void Grid::SetCellForeColor(std::uint32_t color) {
  if (!Inside(row_, col_)) return;
  cells_[row_][col_].fore = color;
  CellChanged(cells_[row_][col_]);
}

bool Grid::UserClickCell(int row, int col) {
  if (!Reachable() || !Inside(row, col) || row < fixed_rows_ || col < fixed_cols_) return false;
  // The old position is saved before the move, so that an OnClick handler can still tell which
  // cell was left.
  row_before_click_ = row_;
  col_before_click_ = col_;
  row_ = row;
  col_ = col;
  Changed();
  Raise(OnClick, Cause::User);
  return true;
}

bool Grid::UserScrollTo(int top_row) {
  if (!Reachable() || top_row < 0 || top_row >= rows_) return false;
  top_row_ = top_row;
  Changed();
  // The event marks a scroll by the user; SetTopRow raises none.
  Raise(OnScroll, Cause::User);
  return true;
}

int Grid::PageRows() const {
  if (row_geometry_) return std::max(1, row_geometry_->PageRows());
  // At least 1, so that a page key still moves in a grid too low for a whole row.
  return std::max(1, Height() / kDefaultRowHeight - fixed_rows_);
}

bool Grid::UserKeyDown(int key_code, int shift) {
  const int first_row = fixed_rows_, last_row = rows_ - 1, first_col = fixed_cols_, last_col = cols_ - 1;
  const bool whole_grid = (shift & ShiftState::kCtrl) != 0;
  // The target may run outside the grid here and is limited at the end: with 10 rows, row 8 and a
  // page of 5, Page Down gives 13, then 9.
  int row = row_, col = col_;
  switch (key_code) {
    case KeyCode::kLeft: --col; break;
    case KeyCode::kRight: ++col; break;
    case KeyCode::kUp: --row; break;
    case KeyCode::kDown: ++row; break;
    case KeyCode::kPageUp: row -= PageRows(); break;
    case KeyCode::kPageDown: row += PageRows(); break;
    case KeyCode::kHome:
      col = first_col;
      if (whole_grid) row = first_row;
      break;
    case KeyCode::kEnd:
      col = last_col;
      if (whole_grid) row = last_row;
      break;
    default: return false;
  }
  // A grid with only fixed cells has no place to go, and std::clamp needs its lower bound not to
  // exceed the upper one.
  if (!Reachable() || last_row < first_row || last_col < first_col) return false;
  SetRow(std::clamp(row, first_row, last_row));
  SetCol(std::clamp(col, first_col, last_col));
  return true;
}

TimerControl::TimerControl(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), index), timer_(owner.runtime()) {}

}  // namespace virdal
