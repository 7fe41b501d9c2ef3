#include "gui/views/accessible_names.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <algorithm>
#include <vector>

#include "gui/platform/look.h"

namespace virdal {

namespace {

const QString kUnitWord = QStringLiteral("単位");

bool TakesValue(ControlKind kind) {
  return kind == ControlKind::TextBox || kind == ControlKind::ComboBox || kind == ControlKind::ListBox ||
         kind == ControlKind::Grid || kind == ControlKind::OptionButton || kind == ControlKind::CheckBox;
}

bool NamedByItsCaption(ControlKind kind) { return kind == ControlKind::OptionButton || kind == ControlKind::CheckBox; }

bool GivesNames(ControlKind kind) {
  return kind == ControlKind::Label || kind == ControlKind::Frame || NamedByItsCaption(kind);
}

// The caption a control's widget had when the names were last given, kept on the widget: the names
// are given again only when one of them changes, not at each change of a label's colour.
constexpr const char* kNamedWith = "virdal_named_with";
// The label that gives a list its title, kept on the list.
constexpr const char* kTitleLabel = "virdal_title_label";

QString CaptionOf(const Control& control) { return DisplayText(control.Caption()).simplified(); }

struct ShownControl {
  const Control* control;
  QWidget* widget;
  QString caption;
  QRect at() const { return widget->geometry(); }
};

// Two controls on one line: the middle of either lies within the height of the other.
bool OnOneLine(const QRect& a, const QRect& b) {
  return (a.center().y() >= b.top() && a.center().y() <= b.bottom()) ||
         (b.center().y() >= a.top() && b.center().y() <= a.bottom());
}

// A label that says what a value is: not an item's number, nor the unit after a value.
bool IsTitle(const ShownControl& shown) {
  const Control& control = *shown.control;
  if (control.Kind() != ControlKind::Label || shown.caption.isEmpty()) return false;
  if (control.Line().part == LinePart::kNumber || control.Line().part == LinePart::kUnit) return false;
  return !(control.Buddy() && control.SideOfBuddy() == BuddySide::kAfter);
}

// The controls of one area (a page, a frame) the user sees there.
class LabelledArea {
 public:
  void Add(const ShownControl& shown) { shown_.push_back(shown); }

  // The title of the value's line: the labels before the line's first value (its caption) and those
  // between the value before it on the line and the value (its own name), left to right.
  QString LineTitle(const ShownControl& value) const { return LineLabels(value, IsTitle); }

  // The item number on the value's line, for a line that shows no title.
  QString LineNumber(const ShownControl& value) const {
    return LineLabels(value, [](const ShownControl& label) {
      return label.control->Line().part == LinePart::kNumber && !label.caption.isEmpty();
    });
  }

  template <class Wanted>
  QString LineLabels(const ShownControl& value, Wanted wanted) const {
    int first_value = value.at().left(), previous_value = -1;
    for (const ShownControl& other : shown_)
      if (TakesValue(other.control->Kind()) && OnOneLine(other.at(), value.at()) &&
          other.at().left() < value.at().left()) {
        first_value = std::min(first_value, other.at().left());
        previous_value = std::max(previous_value, other.at().right());
      }
    std::vector<const ShownControl*> titles;
    for (const ShownControl& label : shown_) {
      if (!wanted(label) || !OnOneLine(label.at(), value.at())) continue;
      const int middle = label.at().center().x();
      if (middle < first_value || (middle > previous_value && middle < value.at().left())) titles.push_back(&label);
    }
    return Joined(titles);
  }

  // The title right above the value, over some of its width, with nothing between them.
  QString TitleAbove(const ShownControl& value) const {
    const auto over = [&value](const QRect& at) {
      return at.bottom() <= value.at().top() && at.left() <= value.at().right() && at.right() >= value.at().left();
    };
    const ShownControl* nearest = nullptr;
    for (const ShownControl& other : shown_)
      if (other.control != value.control && over(other.at()) &&
          (!nearest || other.at().bottom() > nearest->at().bottom()))
        nearest = &other;
    return nearest && IsTitle(*nearest) ? nearest->caption : QString();
  }

  // The nearest label above the value that names no one control and stands alone on its line or
  // before the value: a heading over the lines below, or the caption of a line the value continues.
  QString HeadingAbove(const ShownControl& value) const {
    const ShownControl* nearest = nullptr;
    for (const ShownControl& label : shown_)
      if (IsTitle(label) && !label.control->Buddy() && label.at().bottom() <= value.at().top() &&
          (Alone(label) || label.at().right() <= value.at().left()) &&
          (!nearest || label.at().bottom() > nearest->at().bottom()))
        nearest = &label;
    return nearest ? nearest->caption : QString();
  }

 private:
  bool Alone(const ShownControl& label) const {
    return std::none_of(shown_.begin(), shown_.end(), [&label](const ShownControl& other) {
      return other.control != label.control && OnOneLine(other.at(), label.at());
    });
  }
  static QString Joined(std::vector<const ShownControl*> labels) {
    std::sort(labels.begin(), labels.end(),
              [](const ShownControl* a, const ShownControl* b) { return a->at().left() < b->at().left(); });
    QStringList texts;
    for (const ShownControl* label : labels) texts << label->caption;
    return texts.join(QLatin1Char(' '));
  }

  std::vector<ShownControl> shown_;
};

QString FrameTitle(const QWidget& widget) {
  for (const QWidget* on = widget.parentWidget(); on && !on->isWindow(); on = on->parentWidget())
    if (const auto* frame = qobject_cast<const QGroupBox*>(on); frame && !frame->title().isEmpty())
      return frame->title().simplified();
  return {};
}

// `prefix` before `name`, where it adds something.
QString Prefixed(const QString& prefix, const QString& name) {
  if (prefix.isEmpty() || name.contains(prefix)) return name;
  return name.isEmpty() ? prefix : prefix + QLatin1Char(' ') + name;
}

// The title of the tab page the widget stands on.
QString PageTitle(const QWidget& widget) {
  for (const QWidget* on = &widget; on && !on->isWindow(); on = on->parentWidget())
    if (const auto* tabs =
            qobject_cast<const QTabWidget*>(on->parentWidget() ? on->parentWidget()->parentWidget() : nullptr))
      if (const int page = tabs->indexOf(const_cast<QWidget*>(on)); page >= 0) return tabs->tabText(page).simplified();
  return {};
}

// What the value's own line calls it: an option button's or check box's caption, the line's title,
// or the title right above it.
QString TitleOfItsLine(const LabelledArea& area, const ShownControl& value) {
  if (NamedByItsCaption(value.control->Kind()) && !value.caption.isEmpty()) return value.caption;
  const QString line = area.LineTitle(value);
  return line.isEmpty() ? area.TitleAbove(value) : line;
}

// A value whose line shows no title is known by the frame around it, else by its page: the item
// number a line shows is no title, and tells such values apart only where they share one.
QString OwnName(const LabelledArea& area, const ShownControl& value) {
  QString name = TitleOfItsLine(area, value);
  for (const QString& title : {FrameTitle(*value.widget), PageTitle(*value.widget)})
    if (name.isEmpty()) name = title;
  // A unit list beside a value is called after the value's title.
  if (value.control->Line().part == LinePart::kUnit) name = Prefixed(name, kUnitWord);
  return name;
}

using NamedValues = std::vector<std::pair<ShownControl, QString>>;

// How many values bear each name.
std::map<QString, int> Uses(const NamedValues& named) {
  std::map<QString, int> uses;
  for (const auto& [value, name] : named) ++uses[name];
  return uses;
}

// The names of the values that share one with another value: `more` taken before each of them.
template <class More>
void TellApart(NamedValues& named, More more) {
  std::map<QString, int> uses = Uses(named);
  for (auto& [value, name] : named)
    if (uses[name] > 1) name = Prefixed(more(value), name);
}

// Where names are shared, a value whose line shows no title takes its line's item number after its
// name, as the user reads the frame's title and then the number: "出力シミュレーション 05".
void NumberUntitledLines(NamedValues& named, const std::map<const QWidget*, LabelledArea>& areas) {
  std::map<QString, int> uses = Uses(named);
  for (auto& [value, name] : named) {
    const LabelledArea& area = areas.at(value.widget->parentWidget());
    if (uses[name] < 2 || !TitleOfItsLine(area, value).isEmpty()) continue;
    if (const QString number = area.LineNumber(value); !number.isEmpty()) name += QLatin1Char(' ') + number;
  }
}

// Qt on Linux names a list by the entry it shows, and a screen reader takes the list's title from
// the label it is the buddy of: a label beside the list, never shown, holds the title for the reader.
void GiveListItsTitle(QComboBox& list, const QString& title) {
  auto* label = list.property(kTitleLabel).value<QLabel*>();
  if (!label) {
    label = new QLabel(list.parentWidget());
    label->hide();
    label->setBuddy(&list);
    QObject::connect(&list, &QObject::destroyed, label, &QObject::deleteLater);
    list.setProperty(kTitleLabel, QVariant::fromValue(label));
  } else if (label->parentWidget() != list.parentWidget()) {
    label->setParent(list.parentWidget());
  }
  if (label->accessibleName() != title) label->setAccessibleName(title);
}

}  // namespace

void NameValueWidgets(const std::map<const Control*, std::unique_ptr<ControlView>>& views) {
  std::map<const QWidget*, LabelledArea> areas;
  std::vector<ShownControl> values;
  for (const auto& [control, view] : views) {
    if (!view) continue;
    const QString caption = CaptionOf(*control);
    if (GivesNames(control->Kind())) view->widget()->setProperty(kNamedWith, caption);
    if (view->widget()->isHidden()) continue;
    const ShownControl shown{control, view->widget(), caption};
    areas[shown.widget->parentWidget()].Add(shown);
    if (TakesValue(control->Kind())) values.push_back(shown);
  }
  NamedValues named;
  for (const ShownControl& value : values)
    named.emplace_back(value, OwnName(areas[value.widget->parentWidget()], value));
  NumberUntitledLines(named, areas);
  TellApart(named,
            [&areas](const ShownControl& value) { return areas[value.widget->parentWidget()].HeadingAbove(value); });
  TellApart(named, [](const ShownControl& value) { return FrameTitle(*value.widget); });
  TellApart(named, [](const ShownControl& value) { return PageTitle(*value.widget); });
  for (const auto& [value, name] : named) {
    if (value.widget->accessibleName() != name) value.widget->setAccessibleName(name);
    if (auto* list = qobject_cast<QComboBox*>(value.widget)) GiveListItsTitle(*list, name);
  }
}

bool NamesMayHaveMoved(const std::map<const Control*, std::unique_ptr<ControlView>>& views,
                       const std::set<Control*>& changed) {
  return std::any_of(changed.begin(), changed.end(), [&views](const Control* control) {
    if (!control || !GivesNames(control->Kind())) return false;
    const auto view = views.find(control);
    return view != views.end() && view->second && view->second->widget()->property(kNamedWith) != CaptionOf(*control);
  });
}

}  // namespace virdal
