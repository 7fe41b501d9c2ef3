#pragma once

#include <cstdint>
#include <string>

namespace virdal {

class Form;

// Whether an event came from a user action or from program code setting a property. The program
// marks data as modified only for changes the user made.
enum class Cause { Code, User };

// System colour codes as the program keeps them; a front end maps them to real colours.
namespace SysColor {
constexpr std::uint32_t kDesktop = 0x80000001u;
constexpr std::uint32_t kWindowBackground = 0x80000005u;
constexpr std::uint32_t kWindowText = 0x80000008u;
constexpr std::uint32_t kButtonFace = 0x8000000Fu;
constexpr std::uint32_t kButtonText = 0x80000012u;
constexpr std::uint32_t kHighlight = 0x8000000Du;
constexpr std::uint32_t kHighlightText = 0x8000000Eu;
constexpr std::uint32_t kGrayText = 0x80000011u;
constexpr std::uint32_t kInfoBackground = 0x80000018u;
}  // namespace SysColor

enum class ControlKind {
  Label,
  TextBox,
  ComboBox,
  ListBox,
  OptionButton,
  CheckBox,
  CommandButton,
  Frame,
  Image,
  ProgressBar,
  TabControl,
  Grid,
  Timer,
};

// The part a control plays on an item line: the line of one definition row shows the item number,
// its caption, its value control (box, list or option frame) and its unit, in that order.
enum class LinePart { kNone, kNumber, kCaption, kValue, kUnit };

// Which item line a control stands on: the definition row (-1: none) and its part there.
struct ItemLine {
  static constexpr int kNoRow = -1;
  int row = kNoRow;
  LinePart part = LinePart::kNone;
  bool operator==(const ItemLine&) const = default;
};

// Where a label stands beside the control it names: before it (a name) or after it (a unit).
enum class BuddySide { kBefore, kAfter };

// Common part of every control: identity within its form (name and, in a control array, index),
// containment, and the properties whose setting raises no event.
class Control {
 public:
  static constexpr int kNoIndex = -1;

  Control(Form& owner, std::string name, int index);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual ControlKind Kind() const = 0;

  Form& Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }

  // The frame or tab control this control sits on (nullptr: directly on the form), and for a tab
  // control the page.
  Control* Container() const { return container_; }
  int TabPage() const { return tab_page_; }
  void PlaceIn(Control* container, int tab_page = -1);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  virtual bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  // How often the program has enabled the control after it was disabled: a front end that looks
  // now and then tells from it that the control was enabled again, though it looked enabled both
  // times.
  int Enablings() const { return enablings_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  std::uint32_t BackColor() const { return back_color_; }
  void SetBackColor(std::uint32_t color);
  std::uint32_t ForeColor() const { return fore_color_; }
  void SetForeColor(std::uint32_t color);

  const std::string& FontName() const { return font_name_; }
  void SetFontName(const std::string& name);
  double FontSize() const { return font_size_; }
  void SetFontSize(double size);

  // Position and size in twips, as the screen descriptions give them.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Move(int left, int top, int width, int height);
  void SetHeight(int height);

  // The item line the control belongs to: set by the item build for the controls a shown row
  // uses, cleared when a model change hides them. A front end lays each line out as one row.
  const ItemLine& Line() const { return line_; }
  void SetLine(ItemLine line);

  // The control a label names (nullptr: none) and the side it stands on, set at design: a front
  // end stands the label right beside it, on its line where it has one.
  const Control* Buddy() const { return buddy_; }
  BuddySide SideOfBuddy() const { return buddy_side_; }
  void SetBuddy(const Control* buddy, BuddySide side) { buddy_ = buddy, buddy_side_ = side; }

  // Set at design for a control shown for a while over the others (a notice): a front end gives it
  // no room among them, so that showing it moves nothing.
  bool Floats() const { return floats_; }
  void SetFloats(bool floats) { floats_ = floats; }

  // True when a user could reach the control now: it and every container are visible and enabled,
  // each tab page on the way is the current one (enabled or not: a disabled tab only keeps the user
  // from choosing its page), the form is loaded and visible, and no modal form of another screen is
  // open.
  bool Reachable() const;

  // Makes the control the form's focused control (Form::ActiveControl), where keys typed go; a
  // control the user cannot reach takes no focus (false).
  bool SetFocus();

 protected:
  // Tells the form (and through it a front end) that something shown has changed.
  void Changed();

 private:
  Form& owner_;
  std::string name_;
  int index_;
  Control* container_ = nullptr;
  int tab_page_ = -1;
  bool visible_ = true;
  bool enabled_ = true;
  int enablings_ = 0;
  std::string caption_;
  std::uint32_t back_color_ = SysColor::kWindowBackground;
  std::uint32_t fore_color_ = SysColor::kWindowText;
  std::string font_name_;
  double font_size_ = 9;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  ItemLine line_;
  const Control* buddy_ = nullptr;
  BuddySide buddy_side_ = BuddySide::kBefore;
  bool floats_ = false;
};

// True when the control lies inside the container, directly or through frames and tab pages.
// With a tab page given, only controls on that page of the tab control count.
bool IsInside(const Control& control, const Control& container, int tab_page = -1);

}  // namespace virdal
