#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/views/composition_hand_over.h"
#include "gui/views/control_view.h"
#include "platform/controls.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableWidget;
class QTabWidget;

namespace virdal {

class LabelView : public ControlView {
 public:
  LabelView(Label& label, ViewHost& host);

 protected:
  void SyncContent() override;

 private:
  Label& label_;
  QLabel* widget_;
};

class ButtonView : public ControlView {
 public:
  ButtonView(CommandButton& button, ViewHost& host);

 protected:
  void SyncContent() override;

 private:
  CommandButton& button_;
  QPushButton* widget_;
};

class OptionButtonView : public ControlView {
 public:
  OptionButtonView(OptionButton& option, ViewHost& host);

 protected:
  void SyncContent() override;

 private:
  OptionButton& option_;
  QRadioButton* widget_;
};

class CheckBoxView : public ControlView {
 public:
  CheckBoxView(CheckBox& check, ViewHost& host);

 protected:
  void SyncContent() override;

 private:
  CheckBox& check_;
  QCheckBox* widget_;
};

class FrameView : public ControlView {
 public:
  FrameView(Frame& frame, ViewHost& host);
  QWidget* ChildArea(int tab_page) override;

 protected:
  void SyncContent() override;

 private:
  Frame& frame_;
  QGroupBox* widget_;
};

class ImageView : public ControlView {
 public:
  ImageView(Image& image, ViewHost& host);

 protected:
  void SyncContent() override;

 private:
  Image& image_;
  QLabel* widget_;
  std::string shown_picture_;
};

class ProgressView : public ControlView {
 public:
  ProgressView(ProgressBar& bar, ViewHost& host);

 protected:
  void SyncContent() override;

 private:
  ProgressBar& bar_;
  QProgressBar* widget_;
};

// A single-line box is a line edit, a multi-line one a plain text editor. Enter, Escape and the
// arrow keys go through the box's KeyDown first, and every typed character through its KeyPress,
// which may change or drop them. A selection the program sets is shown. What an input method
// composes in the box stays in the box when the keyboard leaves it.
class TextBoxView : public ControlView {
 public:
  TextBoxView(TextBox& box, ViewHost& host);
  void SetGeometry(const QRect& laid_out) override;

 protected:
  void SyncContent() override;

 private:
  // Where the box stands: where the layout put it or, where that is over a table's cell, over the
  // whole cell as the table draws it.
  void Cover();
  bool KeyPressed(QEvent* event);
  // Enter, Escape and the arrow keys go to the box's KeyDown first; true when it swallowed the key.
  bool KeyDown(QEvent* event);
  void Edited(const QString& text);
  void SyncSelection();

  TextBox& box_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* lines_ = nullptr;
  CompositionHandOver composition_;
  // The program's last selection that the widget shows.
  int selection_shown_ = 0;
  // Where the layout put the box.
  QRect laid_out_;
};

// A click on the row already chosen is a click on the list too, though it changes no row.
class ListBoxView : public ControlView {
 public:
  ListBoxView(ListBox& list, ViewHost& host);

 protected:
  void SyncContent() override;

 private:
  ListBox& list_;
  QListWidget* widget_;
  // The chosen row when the left button went down on the list; -1 otherwise.
  int row_before_press_ = -1;
  // True while the view shows the first visible line the program holds.
  bool showing_top_ = false;
};

class ComboBoxView : public ControlView {
 public:
  ComboBoxView(ComboBox& combo, ViewHost& host);

 protected:
  void SyncContent() override;

 private:
  ComboBox& combo_;
  QComboBox* widget_;
};

// Controls on a page sit on that page, placed from its top-left corner; a page scrolls them when
// they need more room than it has.
class TabView : public ControlView {
 public:
  TabView(TabControl& tabs, ViewHost& host);
  QWidget* TabStop() const override;
  QWidget* ChildArea(int tab_page) override;
  void SizeChildArea(int tab_page, QSize room) override;

 protected:
  void SyncContent() override;

 private:
  void EnsurePages(int count);
  // Gives the focus to the first control of the page shown.
  void FocusFirstStop();

  TabControl& tabs_;
  QTabWidget* widget_;
  std::vector<QScrollArea*> pages_;
};

// The first fixed row and column show as the table's headers; the cells below and to the right
// of them are the table's own. The grid's row geometry is that of the drawn rows. The current cell
// is where the user is: the grid's, unless the program left that on a cell it filled or out of
// sight; the arrows move it, Return, F2 and a typed number open it as a click does, a frame shows
// that the grid has the focus.
class GridView : public ControlView, public GridRowGeometry {
 public:
  GridView(Grid& grid, ViewHost& host);
  ~GridView() override;
  int RowHeight(int row) const override;
  int Border() const override;
  int TopRowOffset() const override;
  int PageRows() const override;

 protected:
  void SyncContent() override;

 private:
  int HeaderRows() const;
  int HeaderCols() const;
  // What a cell last showed.
  struct ShownCell {
    std::string text;
    std::uint32_t back;
    std::uint32_t fore;
    bool operator==(const ShownCell&) const = default;
  };
  struct ShownShape {
    int rows = 0, cols = 0, header_rows = 0, header_cols = 0;
    bool operator==(const ShownShape&) const = default;
  };

  // A cell by row and column of the grid.
  using Cell = std::pair<int, int>;

  // Forwards a click or key of the user's on the grid: the table then shows the current cell it
  // leaves.
  void UserAction(const std::function<void()>& action);
  void MoveShownCell(int key_code, int shift);
  void OpenShownCell(const QString& typed);
  void SyncShape();
  void SyncColumnWidths();
  void SyncCells();
  void ShowCell(int row, int col, const ShownCell& cell);
  int TopRowShowing(int row) const;
  bool IsDataCell(Cell cell) const;
  bool RowInSight(int row) const;
  Cell CellToShow(Cell current, bool written) const;
  void SyncPosition(std::optional<std::uint64_t> looked);

  Grid& grid_;
  QTableWidget* widget_;
  // The cells as the table shows them, row by row (nothing: not shown yet), for this shape, and
  // the grid's cell revision they show (nothing: every cell still to be looked at).
  ShownShape shown_shape_;
  std::vector<std::optional<ShownCell>> shown_;
  std::optional<std::uint64_t> shown_revision_;
  // True while the table is brought in line with the grid.
  bool syncing_ = false;
  // True while an action of the user's on the grid runs.
  bool user_acting_ = false;
  // The cell the table shows current, and the grid's current cell when it last looked.
  std::optional<Cell> shown_cell_;
  std::optional<Cell> grid_cell_seen_;
};

}  // namespace virdal
