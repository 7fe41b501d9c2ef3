#include "gui/views/auto_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gui/platform/look.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace virdal {

namespace {

constexpr int kMargin = 8;      // between an area's edge and its controls
constexpr int kGap = 6;         // between two controls of a column
constexpr int kColumnGap = 10;  // between two columns
constexpr int kPairGap = 6;     // between a label and the box it names
constexpr int kScrollBar = 20;  // what a page's horizontal scroll bar takes off its height
// The room of a form that gives no client area: the screens' usual one (8880 x 6345 twips).
constexpr QSize kUsualClient(592, 423);

// A place for controls: a container (nullptr: the form) and, on a tab control, the page.
using Area = std::pair<const Control*, int>;

// A unit of a column: one control, or a label and the box it names, with the labels and buttons
// that stand with that box.
struct FlowItem {
  std::vector<const Control*> members;
  std::vector<QSize> sizes;
  std::vector<QPoint> offsets;  // from the item's top left
  QSize size;
};

bool HasGeometry(const Control& control) { return control.Width() > 0 && control.Height() > 0; }

bool Fills(const Control& control) { return control.Kind() == ControlKind::TabControl && !HasGeometry(control); }

QRect ModelRect(const Control& control) {
  return {Pixels(control.Left()), Pixels(control.Top()), Pixels(control.Width()), Pixels(control.Height())};
}

// The name after its three-letter type prefix ("lblMemo", "txtMemo", "lst_TypeSelect"); "" for a
// name without one.
std::string Stem(const std::string& name) {
  const auto lower = [](unsigned char c) { return std::islower(c) != 0; };
  if (name.size() < 4 || !std::all_of(name.begin(), name.begin() + 3, lower)) return {};
  return name.substr(name[3] == '_' ? 4 : 3);
}

// Creation order, with the members of each control array together, in index order, where the
// first of them stands.
std::vector<const Control*> Ordered(std::vector<const Control*> controls) {
  std::map<std::string, std::size_t> first;
  for (std::size_t i = 0; i < controls.size(); ++i) first.emplace(controls[i]->Name(), i);
  std::stable_sort(controls.begin(), controls.end(), [&first](const Control* a, const Control* b) {
    return std::pair(first[a->Name()], a->Index()) < std::pair(first[b->Name()], b->Index());
  });
  return controls;
}

// Labels and the single boxes they name by their names, both ways round.
std::map<const Control*, const Control*> NamedPairs(const std::vector<const Control*>& controls) {
  std::map<std::string, const Control*> boxes;
  for (const Control* control : controls)
    if (control->Kind() != ControlKind::Label && control->Index() == Control::kNoIndex)
      boxes.emplace(Stem(control->Name()), control);
  std::map<const Control*, const Control*> pairs;
  for (const Control* label : controls) {
    if (label->Kind() != ControlKind::Label || label->Index() != Control::kNoIndex) continue;
    if (label->Name().rfind("lbl", 0) != 0 || Stem(label->Name()).empty()) continue;
    const auto box = boxes.find(Stem(label->Name()));
    if (box == boxes.end() || pairs.count(box->second)) continue;
    pairs[label] = box->second;
    pairs[box->second] = label;
  }
  return pairs;
}

// The controls that stand together in a flow, left to right, for each of them: a control with the
// labels that name it by design (names before, units after), else a label and the box its name
// names.
std::map<const Control*, std::vector<const Control*>> Groups(const std::vector<const Control*>& controls) {
  const std::set<const Control*> present(controls.begin(), controls.end());
  std::map<const Control*, std::vector<const Control*>> groups;
  for (const Control* label : controls)
    if (label->Buddy() && present.count(label->Buddy())) {
      std::vector<const Control*>& group = groups[label->Buddy()];
      if (group.empty()) group.push_back(label->Buddy());
      if (label->SideOfBuddy() == BuddySide::kBefore)
        group.insert(std::find(group.begin(), group.end(), label->Buddy()), label);
      else
        group.push_back(label);
    }
  for (const auto& [box, group] : std::map(groups))
    for (const Control* member : group) groups[member] = group;
  // A pair is found under both its members, so the one that comes first in the flow takes it,
  // whichever of them that is.
  for (const auto& [control, partner] : NamedPairs(controls))
    if (!groups.count(control) && !groups.count(partner)) {
      const auto pair = control->Kind() == ControlKind::Label ? std::vector{control, partner}
                                                               : std::vector{partner, control};
      groups[control] = groups[partner] = pair;
    }
  return groups;
}

// Where each item of a column flow starts: top to bottom from `origin`, a new column where an item
// would pass `bottom`.
std::vector<QPoint> Columns(const std::vector<FlowItem>& items, QPoint origin, int bottom) {
  std::vector<QPoint> starts;
  QPoint at = origin;
  int column_width = 0;
  for (const FlowItem& item : items) {
    if (at.y() > origin.y() && at.y() + item.size.height() > bottom) {
      at = {at.x() + column_width + kColumnGap, origin.y()};
      column_width = 0;
    }
    starts.push_back(at);
    at.ry() += item.size.height() + kGap;
    column_width = std::max(column_width, item.size.width());
  }
  return starts;
}

int HeightOf(const std::vector<FlowItem>& items, const std::vector<QPoint>& starts, int top) {
  int bottom = top;
  for (std::size_t i = 0; i < items.size(); ++i) bottom = std::max(bottom, starts[i].y() + items[i].size.height());
  return bottom - top;
}

// Columns within `room` that end at its right edge where they can: a flow that is too wide gets
// longer columns, so that the area scrolls down rather than sideways.
std::vector<QPoint> FitColumns(const std::vector<FlowItem>& items, QRect room) {
  int bottom = room.bottom() + 1;
  for (const FlowItem& item : items) bottom = std::max(bottom, room.top() + item.size.height());
  for (;;) {
    std::vector<QPoint> starts = Columns(items, room.topLeft(), bottom);
    int right = room.left();
    for (std::size_t i = 0; i < items.size(); ++i) right = std::max(right, starts[i].x() + items[i].size.width());
    const bool one_column = starts.empty() || starts.back().x() == room.left();
    if (right <= room.right() + 1 || one_column) return starts;
    bottom += 4 * kGap;
  }
}

bool OnLine(const Control& control) { return control.Visible() && control.Line().row != ItemLine::kNoRow; }

// A button that acts on the box it names (a START, a step, a RESET): it stands with that box, on
// its line, or, where the line has no room left, in a row just below the box.
bool ActsOnBox(const Control& control) {
  return control.Kind() == ControlKind::CommandButton && control.Buddy() && control.SideOfBuddy() == BuddySide::kAfter;
}

// A shown label that names a control on an item line stands on that line, just before it.
bool NamesLinedControl(const Control& control) {
  return control.Visible() && control.Buddy() && OnLine(*control.Buddy());
}

int LineRowOf(const Control& control) {
  return NamesLinedControl(control) ? control.Buddy()->Line().row : control.Line().row;
}

// On a page or in a frame, a single control (no member of a control array) keeps its room while
// hidden, so that showing or hiding it (a notice, a progress label) moves nothing else there. On
// the form, a hidden control leaves its room to the tab control, whose pages then scroll.
// A grid is one of the tables a page shows in turn: a hidden one leaves its room to the one shown.
bool KeepsRoom(const Control& control) {
  if (control.Visible()) return true;
  return control.Index() == Control::kNoIndex && control.Container() && control.Kind() != ControlKind::Grid;
}

// The columns of the item lines: number, caption, the label that names the value, value, unit.
constexpr int kSlots = 5;
constexpr int kValueSlot = 3;

// The controls of one item line in an area, by column.
struct Line {
  std::array<std::vector<const Control*>, kSlots> parts;
  std::array<int, kSlots> widths{};
  int height = 0;
  bool framed = false;  // its value is an option frame
};

int SlotOf(const Control& control) {
  if (NamesLinedControl(control)) return control.SideOfBuddy() == BuddySide::kBefore ? kValueSlot - 1 : kValueSlot + 1;
  switch (control.Line().part) {
    case LinePart::kNumber: return 0;
    case LinePart::kCaption: return 1;
    case LinePart::kUnit: return kValueSlot + 1;
    default: return kValueSlot;
  }
}

class Layouter {
 public:
  Layouter(const Form& form, const LayoutMetrics& metrics, const PageWanted& wanted)
      : metrics_(metrics), wanted_(wanted) {
    for (const Control* control : form.Controls())
      if (control->Kind() != ControlKind::Timer)
        children_[{control->Container(), control->TabPage()}].push_back(control);
  }

  FormLayout Run(const Form& form, QSize window) {
    const bool given = form.ClientWidth() > 0 && form.ClientHeight() > 0;
    const QSize designed = given ? QSize(Pixels(form.ClientWidth()), Pixels(form.ClientHeight())) : kUsualClient;
    const QSize client = given ? designed.expandedTo(window) : designed;
    const QPoint far = LayOutArea({nullptr, -1}, QRect(QPoint(0, 0), client));
    if (given && window.isValid()) FitSmallerWindow(client - client.boundedTo(window));
    layout_.client = given ? designed : QSize(far.x(), far.y());
    layout_.resizable = given;
    if (given) FindPagesShortOfRoom();
    return std::move(layout_);
  }

 private:
  // The pages of the tab control that fills the form, as it stands in the window, whose controls
  // need more room than the page has.
  void FindPagesShortOfRoom() {
    for (const Control* fill : children_[{nullptr, -1}]) {
      if (!fill->Visible() || !Fills(*fill)) continue;
      const QSize room = layout_.rects[fill].size().shrunkBy(metrics_.Chrome(*fill));
      for (const auto& [page, needed] : layout_.pages) {
        const QSize short_by = (needed - room).expandedTo(QSize(0, 0));
        if (page.first == fill && !short_by.isNull()) layout_.short_of_room[page] = short_by;
      }
    }
  }

  // A window smaller than the form's client area takes `short_by` off the tab control that fills
  // the form, whose pages keep their layout and scroll both ways; what stands below or to the
  // right of it moves with its edges.
  void FitSmallerWindow(QSize short_by) {
    if (short_by.isNull()) return;
    const auto& on_form = children_[{nullptr, -1}];
    const auto fill = std::find_if(on_form.begin(), on_form.end(), [](const Control* control) {
      return control->Visible() && Fills(*control);
    });
    if (fill == on_form.end()) return;
    const QRect filled = layout_.rects[*fill];
    for (const Control* control : on_form) {
      QRect& rect = layout_.rects[control];
      if (control == *fill) {
        rect.setSize((rect.size() - short_by).expandedTo(QSize(0, 0)));
        continue;
      }
      // A control that floats over the tab control keeps to its right edge.
      if (control->Floats()) {
        rect.translate(-short_by.width(), 0);
        continue;
      }
      if (rect.top() > filled.bottom()) rect.translate(0, -short_by.height());
      if (rect.left() > filled.right()) rect.translate(-short_by.width(), 0);
    }
  }

  // Places the controls of an area within `room` (in the area's coordinates); returns the corner
  // beyond the controls, margin included.
  QPoint LayOutArea(Area area, QRect room) {
    int top = room.top() + kMargin;
    std::vector<const Control*> flowing;
    for (const Control* control : children_[area]) {
      if (!HasGeometry(*control)) {
        flowing.push_back(control);
        continue;
      }
      Place(*control, ModelRect(*control));
      if (control->Visible()) top = std::max(top, ModelRect(*control).bottom() + 1 + kGap);
    }
    const int bottom = room.bottom() + 1 - kMargin;
    const bool in_frame = area.first && area.first->Kind() == ControlKind::Frame;
    Flow(flowing, QRect(room.left() + kMargin, top, room.width() - 2 * kMargin, bottom - top), in_frame);
    return FarCorner(area, room);
  }

  // Lays out the controls without a place of their own in `free`: the item lines first, then the
  // other controls in columns, below the lines (beside them in a frame, where the lines are the
  // number of the frame's own item). A tab control takes what the others, in columns along the
  // bottom, leave.
  void Flow(const std::vector<const Control*>& controls, QRect free, bool beside) {
    const Control* fill = nullptr;
    std::vector<const Control*> lined;
    std::vector<const Control*> shown;
    std::vector<const Control*> floating;
    for (const Control* control : controls) {
      if (control->Floats())
        floating.push_back(control);
      else if (OnLine(*control) || NamesLinedControl(*control))
        lined.push_back(control);
      else if (!KeepsRoom(*control))
        Place(*control, QRect(free.topLeft(), SizeOf(*control, free.size())));
      else if (control->Visible() && Fills(*control) && !fill)
        fill = control;
      else
        shown.push_back(control);
    }
    QRect lines = LayOutLines(lined, free);
    std::vector<FlowItem> items = Items(Ordered(shown), free.size());
    // Beside the lines where the others fit there, else below them.
    int widest = 0;
    for (const FlowItem& item : items) widest = std::max(widest, item.size.width());
    beside = beside && free.right() - lines.right() - kColumnGap >= widest;
    if (beside)
      items = InDefinitionOrder(std::move(items));
    else
      items = InsertAmongLines(std::move(items), lined, free, lines);
    QRect rest = free;
    if (!lines.isEmpty() && beside) rest.setLeft(lines.right() + 1 + kColumnGap);
    if (!lines.isEmpty() && !beside) rest.setTop(lines.bottom() + 1 + kGap);
    std::vector<QPoint> starts = FitColumns(items, rest);
    if (fill) {
      const int height = HeightOf(items, starts, rest.top());
      for (QPoint& start : starts) start.ry() += rest.height() - height;
      Place(*fill, QRect(rest.left(), rest.top(), rest.width(), rest.height() - (height > 0 ? height + kGap : 0)));
    }
    for (std::size_t i = 0; i < items.size(); ++i) PlaceItem(items[i], starts[i]);
    if (beside && !lines.isEmpty()) CentreLines(lined, lines, HeightOf(items, starts, rest.top()));
    PlaceFloating(floating, fill ? PageRoom(*fill) : free);
  }

  // Controls that float stand in the top right corner of `over`, where the item lines, which start
  // at the left, and the columns below them leave room, and clear of a page's scroll bar, so that
  // they never make a page scroll.
  void PlaceFloating(const std::vector<const Control*>& floating, QRect over) {
    for (const Control* control : floating) {
      const QSize size = SizeOf(*control, over.size());
      Place(*control, QRect(QPoint(over.right() + 1 - kScrollBar - size.width(), over.top()), size));
    }
  }

  // Where a filling tab control's pages show their controls.
  QRect PageRoom(const Control& tabs) {
    const QMargins margins(kMargin, kMargin, kMargin, kMargin);
    return layout_.rects[&tabs].marginsRemoved(metrics_.Chrome(tabs)).marginsRemoved(margins);
  }

  // The first definition row among an item's members.
  std::optional<int> FirstRowOf(const FlowItem& item) {
    std::optional<int> first;
    for (const Control* member : item.members)
      if (const auto row = FirstRowIn(*member); row && (!first || *row < *first)) first = row;
    return first;
  }

  // Items that hold item lines (a frame of them) stand among the lines, each before the first line
  // of a later row, so that rows go down the area in definition order; `lines` grows by them.
  // Returns the others.
  std::vector<FlowItem> InsertAmongLines(std::vector<FlowItem> items, const std::vector<const Control*>& lined,
                                         QRect free, QRect& lines) {
    std::vector<std::pair<int, FlowItem>> keyed;
    std::vector<FlowItem> others;
    for (FlowItem& item : items) {
      if (const auto row = FirstRowOf(item))
        keyed.emplace_back(*row, std::move(item));
      else
        others.push_back(std::move(item));
    }
    if (keyed.empty()) return others;
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<int, int>> inserts;
    for (const auto& [row, item] : keyed) inserts.emplace_back(row, item.size.height());
    std::vector<int> tops;
    lines = LayOutLines(lined, free, inserts, &tops);
    for (std::size_t k = 0; k < keyed.size(); ++k) {
      const QPoint at(free.left(), tops[k]);
      PlaceItem(keyed[k].second, at);
      lines |= QRect(at, keyed[k].second.size);
    }
    return others;
  }

  // The item lines, in definition order from the top of `free`, each control centred on its line
  // and the columns (number, caption, value's label, value, unit) aligned down the area. A line
  // whose option frame holds its number and caption starts at the left. `inserts` (row, height),
  // by row, keep room before the first line of a later row, or after the lines; `tops` gets where
  // each starts. Returns the room the lines take.
  QRect LayOutLines(const std::vector<const Control*>& lined, QRect free,
                    const std::vector<std::pair<int, int>>& inserts = {}, std::vector<int>* tops = nullptr) {
    std::map<int, Line> lines;
    for (const Control* control : Ordered(lined)) lines[LineRowOf(*control)].parts[SlotOf(*control)].push_back(control);
    std::array<int, kSlots> columns{};
    for (auto& [row, line] : lines) {
      // The unit stays right after its value; the buttons that act on the value follow it.
      std::stable_partition(line.parts[kValueSlot + 1].begin(), line.parts[kValueSlot + 1].end(),
                            [](const Control* control) { return !ActsOnBox(*control); });
      MeasureLine(line, free.size());
      for (int slot = 0; slot < kSlots; ++slot)
        if (slot != kValueSlot || !line.framed) columns[slot] = std::max(columns[slot], line.widths[slot]);
    }
    QRect taken;
    int y = free.top();
    auto insert = inserts.begin();
    const auto keep_room = [&](int before_row) {
      for (; insert != inserts.end() && insert->first < before_row; ++insert) {
        tops->push_back(y);
        y += insert->second + kGap;
      }
    };
    for (const auto& [row, line] : lines) {
      keep_room(row);
      int x = free.left();
      int value_x = x;
      int row_top = y;
      const bool bare = line.framed && line.parts[0].empty() && line.parts[1].empty();
      for (int slot = 0; slot < kSlots; ++slot) {
        if (bare && slot < kValueSlot) continue;
        if (slot == kValueSlot) value_x = x;
        int at = x;
        for (const Control* control : line.parts[slot]) {
          const QSize size = SizeOf(*control, free.size());
          if (FirstOfRow(line.parts[slot], control) && at > value_x &&
              at + RowWidth(line.parts[slot], control, free.size()) > free.right() + 1) {
            at = value_x;
            row_top += line.height + kGap;
          }
          Place(*control, QRect(QPoint(at, row_top + (line.height - size.height()) / 2), size));
          taken |= layout_.rects[control];
          at += size.width() + kPairGap;
        }
        x = std::max(x + (columns[slot] > 0 ? columns[slot] + kPairGap : 0), at);
      }
      y = row_top + line.height + kGap;
    }
    keep_room(std::numeric_limits<int>::max());
    return taken;
  }

  void MeasureLine(Line& line, QSize room) {
    for (int slot = 0; slot < kSlots; ++slot)
      for (const Control* control : line.parts[slot]) {
        const QSize size = SizeOf(*control, room);
        line.widths[slot] += size.width() + (line.widths[slot] > 0 ? kPairGap : 0);
        line.height = std::max(line.height, size.height());
        line.framed |= control->Kind() == ControlKind::Frame;
      }
  }

  // The first definition row shown in a control: its own line's, or the first of a frame's.
  std::optional<int> FirstRowIn(const Control& control) {
    if (!control.Visible()) return std::nullopt;
    if (control.Line().row != ItemLine::kNoRow) return control.Line().row;
    std::optional<int> first;
    if (control.Kind() == ControlKind::Frame)
      for (const Control* child : children_[{&control, -1}])
        if (const auto row = FirstRowIn(*child); row && (!first || *row < *first)) first = row;
    return first;
  }

  // Items that hold item lines (a frame of them) take the places of such items in the order of
  // their first rows, so that rows go down a page in definition order; the others keep theirs.
  std::vector<FlowItem> InDefinitionOrder(std::vector<FlowItem> items) {
    std::vector<std::pair<int, std::size_t>> keyed;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (const auto first = FirstRowOf(items[i])) keyed.emplace_back(*first, i);
    std::vector<std::pair<int, std::size_t>> sorted = keyed;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<FlowItem> ordered = items;
    for (std::size_t k = 0; k < keyed.size(); ++k) ordered[keyed[k].second] = items[sorted[k].second];
    return ordered;
  }

  // Lines beside taller controls stand level with their middle.
  void CentreLines(const std::vector<const Control*>& lined, QRect lines, int beside_height) {
    const int drop = (beside_height - lines.height()) / 2;
    if (drop <= 0) return;
    for (const Control* control : lined) layout_.rects[control].translate(0, drop);
  }

  std::vector<FlowItem> Items(const std::vector<const Control*>& ordered, QSize room) {
    const auto groups = Groups(ordered);
    std::set<const Control*> taken;
    std::vector<FlowItem> items;
    for (const Control* control : ordered) {
      if (taken.count(control)) continue;
      FlowItem item;
      const auto group = groups.find(control);
      item.members = group == groups.end() ? std::vector{control} : group->second;
      taken.insert(item.members.begin(), item.members.end());
      Measure(item, room);
      items.push_back(std::move(item));
    }
    return items;
  }

  // Whether `control` starts the row of buttons that act on a box among `controls`.
  static bool FirstOfRow(const std::vector<const Control*>& controls, const Control* control) {
    const auto at = std::find(controls.begin(), controls.end(), control);
    return ActsOnBox(*control) && (at == controls.begin() || !ActsOnBox(**(at - 1)));
  }

  // The width of the row of buttons that starts with `first`: the row moves below its box whole.
  int RowWidth(const std::vector<const Control*>& controls, const Control* first, QSize room) {
    int width = -kPairGap;
    for (auto at = std::find(controls.begin(), controls.end(), first); at != controls.end() && ActsOnBox(**at); ++at)
      width += SizeOf(**at, room).width() + kPairGap;
    return width;
  }

  // Side by side; the buttons that act on the item's box go on in a row below the box where the
  // room ends. A label beside a box of a line or two sits level with its text.
  void Measure(FlowItem& item, QSize room) {
    std::vector<int> row_of;
    std::vector<int> heights{0};
    int at = 0;
    for (std::size_t i = 0; i < item.members.size(); ++i) {
      const Control& member = *item.members[i];
      // A hidden member takes no room: the labels that name one box by turns stand in one place.
      const QSize size = member.Visible() || item.members.size() == 1 ? SizeOf(member, room) : QSize(0, 0);
      if (size.isEmpty() && item.members.size() > 1) {
        item.sizes.push_back(size);
        item.offsets.emplace_back(at, 0);
        row_of.push_back(static_cast<int>(heights.size()) - 1);
        continue;
      }
      if (FirstOfRow(item.members, &member) && at + RowWidth(item.members, &member, room) > room.width()) {
        const auto box = std::find(item.members.begin(), item.members.begin() + i, member.Buddy());
        const int box_x = box == item.members.begin() + i ? 0 : item.offsets[box - item.members.begin()].x();
        if (at > box_x) {
          at = box_x;
          heights.push_back(0);
        }
      }
      item.sizes.push_back(size);
      item.offsets.emplace_back(at, 0);
      row_of.push_back(static_cast<int>(heights.size()) - 1);
      heights.back() = std::max(heights.back(), size.height());
      at += size.width() + kPairGap;
      item.size.setWidth(std::max(item.size.width(), at - kPairGap));
    }
    std::vector<int> tops{0};
    for (std::size_t row = 1; row < heights.size(); ++row) tops.push_back(tops.back() + heights[row - 1] + kGap);
    item.size.setHeight(tops.back() + heights.back());
    for (std::size_t i = 0; i < item.members.size(); ++i) {
      const int height = heights[row_of[i]], own = item.sizes[i].height();
      item.offsets[i].setY(tops[row_of[i]] + (height <= 2 * own ? (height - own) / 2 : 0));
    }
  }

  void PlaceItem(const FlowItem& item, QPoint at) {
    for (std::size_t i = 0; i < item.members.size(); ++i)
      Place(*item.members[i], QRect(at + item.offsets[i], item.sizes[i]));
  }

  // The size of a control without a place of its own, within `room`. A frame lays out its
  // contents to know it; a width or height that the model gives is kept.
  QSize SizeOf(const Control& control, QSize room) {
    QSize size = metrics_.NaturalSize(control);
    if (control.Kind() == ControlKind::Frame) {
      const QMargins chrome = metrics_.Chrome(control);
      const QRect inside(QPoint(chrome.left(), chrome.top()), room.shrunkBy(chrome));
      const QPoint far = LayOutArea({&control, -1}, inside);
      size = size.expandedTo(QSize(far.x() + chrome.right(), far.y() + chrome.bottom()));
    }
    if (control.Width() > 0) size.setWidth(Pixels(control.Width()));
    if (control.Height() > 0) size.setHeight(Pixels(control.Height()));
    return size;
  }

  void Place(const Control& control, QRect rect) {
    layout_.rects[&control] = rect;
    const QMargins chrome = control.Kind() == ControlKind::Frame || control.Kind() == ControlKind::TabControl
                                ? metrics_.Chrome(control)
                                : QMargins();
    if (control.Kind() == ControlKind::Frame && HasGeometry(control))
      LayOutArea({&control, -1}, QRect(QPoint(chrome.left(), chrome.top()), rect.size().shrunkBy(chrome)));
    if (control.Kind() == ControlKind::TabControl)
      for (int page = 0; page < static_cast<const TabControl&>(control).Tabs(); ++page)
        if (!wanted_ || wanted_(control, page)) LayOutPage({&control, page}, rect.size().shrunkBy(chrome));
  }

  // A page taller than its room scrolls down: its controls then end beside the scroll bar. So do
  // those of a page that would reach under the bar, which a window once smaller may leave shown.
  void LayOutPage(Area page, QSize room) {
    QPoint far = LayOutArea(page, QRect(QPoint(0, 0), room));
    if (far.y() > room.height() || far.x() > room.width() - kScrollBar)
      far = LayOutArea(page, QRect(0, 0, room.width() - kScrollBar, room.height()));
    layout_.pages[page] = QSize(far.x(), far.y());
  }

  QPoint FarCorner(Area area, QRect room) {
    QPoint far(room.left() + kMargin, room.top() + kMargin);
    for (const Control* control : children_[area]) {
      if (!control->Visible()) continue;
      const QRect& rect = layout_.rects[control];
      far = {std::max(far.x(), rect.right() + 1 + kMargin), std::max(far.y(), rect.bottom() + 1 + kMargin)};
    }
    return far;
  }

  const LayoutMetrics& metrics_;
  const PageWanted& wanted_;
  std::map<Area, std::vector<const Control*>> children_;
  FormLayout layout_;
};

}  // namespace

FormLayout LayOutForm(const Form& form, const LayoutMetrics& metrics, QSize window, const PageWanted& wanted) {
  return Layouter(form, metrics, wanted).Run(form, window);
}

QSize FittingClient(const Form& form, const LayoutMetrics& metrics, QSize from, const PageWanted& fitted) {
  // Columns laid out anew in a larger room come out no longer than they were; a round or two
  // settles them.
  constexpr int kRounds = 4;
  QSize client = from;
  for (int round = 0; round < kRounds; ++round) {
    QSize short_by(0, 0);
    for (const auto& [page, by] : LayOutForm(form, metrics, client, fitted).short_of_room)
      short_by = short_by.expandedTo(by);
    if (short_by.isNull()) break;
    client += short_by;
  }
  return client;
}

LayoutInputs LayoutInputsOf(const Control& control, const LayoutMetrics& metrics) {
  LayoutInputs inputs;
  inputs.visible = control.Visible();
  inputs.container = control.Container();
  inputs.tab_page = control.TabPage();
  inputs.line = control.Line();
  inputs.floats = control.Floats();
  inputs.model_rect = QRect(control.Left(), control.Top(), control.Width(), control.Height());
  if (!HasGeometry(control)) inputs.natural = metrics.NaturalSize(control);
  if (control.Kind() == ControlKind::Frame || control.Kind() == ControlKind::TabControl)
    inputs.chrome = metrics.Chrome(control);
  if (control.Kind() == ControlKind::TabControl) inputs.tabs = static_cast<const TabControl&>(control).Tabs();
  return inputs;
}

}  // namespace virdal
