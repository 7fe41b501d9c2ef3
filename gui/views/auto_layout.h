#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <functional>
#include <map>
#include <utility>

#include "platform/control.h"

namespace virdal {

class Control;
class Form;

// What the layout needs to know of sizes, in pixels.
class LayoutMetrics {
 public:
  virtual ~LayoutMetrics() = default;
  // The size a control takes when the model gives it none; for a frame, the least that shows its
  // title.
  virtual QSize NaturalSize(const Control& control) const = 0;
  // The border around the controls inside a frame or tab control: title or tab row, and edges.
  virtual QMargins Chrome(const Control& container) const = 0;
};

// Where every control of a form goes. A control whose model gives its place and size (Left, Top,
// Width, Height) keeps them; the others are laid out within their area (the form's client area, a
// frame, a tab page). The controls of each item line (Control::Line) stand on one line, lines in
// definition order from the top, with number, caption, value and unit each in a column aligned
// down the area. The others follow below the lines (beside them in a frame) in columns: top to
// bottom, a new column where the area's height runs out, longer columns where the area's width
// would run out. Visible controls take room, and so do hidden single controls (not members of a
// control array) but grids on a page or in a frame, so that showing one moves nothing else there.
// A tab control without a size fills its area; a frame is as large as its contents; a label named
// like a box ("lblMemo" and "txtMemo") sits beside it, and labels and buttons that name a box
// (Control::Buddy) stand with it, buttons that do not fit on its line in a row below the box;
// control arrays stand together in index order; frames of item lines follow their first rows'
// definition order. A page taller than its room scrolls down. A control that floats (a notice) takes
// no room: it stands over the others in the top right corner of its area, or, on a form that a tab
// control fills, of the tab control's pages.
struct FormLayout {
  // In the coordinates of the area each control sits in.
  std::map<const Control*, QRect> rects;
  // The room the controls of each tab page take, by tab control and page; a page shows them in a
  // scroll area when they need more than it has.
  std::map<std::pair<const Control*, int>, QSize> pages;
  // The form's client area: as the form gives it, else as its controls need.
  QSize client;
  // A form that gives its client area may be made larger (its layout then fills the window) or
  // smaller (its tab control then shrinks, and its pages scroll both ways); the
  // others keep the size their controls need.
  bool resizable = false;
  // For each laid-out page of the tab control that fills the form and that its controls do not fit,
  // how much larger the client area would have to be for the page to show them all without a
  // scroll.
  std::map<std::pair<const Control*, int>, QSize> short_of_room;
};

// Whether the controls of a tab page are laid out: a window lays out only the pages it has built.
// A page's layout touches nothing outside the page, so the pages left out change no other place.
using PageWanted = std::function<bool(const Control& tabs, int page)>;

// `window`: the client area the form's window has, when it differs from what the form gives.
// `wanted`: the tab pages to lay out (none given: every page).
FormLayout LayOutForm(const Form& form, const LayoutMetrics& metrics, QSize window = {}, const PageWanted& wanted = {});

// The client area, at least `from`, in which the pages `fitted` names show all their controls
// without a scroll, however large the fonts draw them: `from` made larger by what the pages fall
// short of in it, and again where a page laid out anew there still does.
QSize FittingClient(const Form& form, const LayoutMetrics& metrics, QSize from, const PageWanted& fitted);

// What the layout reads of one control. The layout of a form changes only when this changes for
// one of its controls, a control is added or the form's client area changes: a new value, cell
// text or progress step moves nothing, so a window need not lay its form out again for them.
struct LayoutInputs {
  bool visible = false;
  const Control* container = nullptr;
  int tab_page = -1;
  ItemLine line;
  bool floats = false;
  QRect model_rect;  // Left, Top, Width, Height as the model gives them, in twips
  QSize natural;     // for a control without a place of its own
  QMargins chrome;   // for a frame or a tab control
  int tabs = 0;      // for a tab control
  bool operator==(const LayoutInputs&) const = default;
};

LayoutInputs LayoutInputsOf(const Control& control, const LayoutMetrics& metrics);

}  // namespace virdal
