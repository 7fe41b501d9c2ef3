#include "gui/views/tab_order.h"

#include <algorithm>
#include <utility>

#include "platform/controls.h"
#include "platform/form.h"

namespace virdal {

namespace {

using AreaKey = std::pair<const Control*, int>;

struct Placed {
  const Control* control;
  QRect rect;
};

// Controls whose tops lie above the middle of a band's first control stand on its line (a box
// and a list of one item line differ in height); the lines go down, each left to right.
void SortByLines(std::vector<Placed>& placed) {
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.rect.top() < b.rect.top(); });
  for (auto band = placed.begin(); band != placed.end();) {
    const int middle = band->rect.top() + band->rect.height() / 2;
    const auto end = std::find_if(band, placed.end(), [middle](const Placed& p) { return p.rect.top() > middle; });
    std::stable_sort(band, end, [](const Placed& a, const Placed& b) { return a.rect.left() < b.rect.left(); });
    band = end;
  }
}

// A button of the area's own (no box names it as its buddy) goes after the area's other controls.
bool StandsAfterTheArea(const Control& control) {
  return control.Kind() == ControlKind::CommandButton && !control.Buddy();
}

class TabWalk {
 public:
  TabWalk(const Form& form, const std::map<const Control*, QRect>& rects) : rects_(rects) {
    for (const Control* control : form.Controls()) children_[{control->Container(), control->TabPage()}].push_back(control);
  }

  void Walk(const AreaKey& area) {
    const auto found = children_.find(area);
    if (found == children_.end()) return;
    std::vector<Placed> lines, buttons, unplaced;
    for (const Control* control : found->second) {
      const auto rect = rects_.find(control);
      if (rect == rects_.end())
        unplaced.push_back({control, {}});
      else
        (StandsAfterTheArea(*control) ? buttons : lines).push_back({control, rect->second});
    }
    SortByLines(lines);
    SortByLines(buttons);
    for (const auto* group : {&lines, &buttons, &unplaced})
      for (const Placed& placed : *group) Add(*placed.control);
  }

  std::vector<const Control*> order;

 private:
  void Add(const Control& control) {
    order.push_back(&control);
    if (control.Kind() == ControlKind::Frame) Walk({&control, -1});
    if (control.Kind() == ControlKind::TabControl) {
      Walk({&control, -1});
      for (int page = 0; page < static_cast<const TabControl&>(control).Tabs(); ++page) Walk({&control, page});
    }
  }

  const std::map<const Control*, QRect>& rects_;
  std::map<AreaKey, std::vector<const Control*>> children_;
};

}  // namespace

std::vector<const Control*> TabOrder(const Form& form, const std::map<const Control*, QRect>& rects) {
  TabWalk walk(form, rects);
  walk.Walk({nullptr, -1});
  return std::move(walk.order);
}

}  // namespace virdal
