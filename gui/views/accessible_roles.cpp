/*
 * Supplies Qt's accessibility layer with replacement interfaces for two kinds of widget. Once the
 * factory is installed, Qt calls it with a class name and an object when an interface is first
 * needed, and a null answer leaves the widget to Qt's own. The interfaces keep no state: each
 * query reads the live widget, and what they don't override goes to QAccessibleWidget.
 */
#include "gui/views/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>

#include "gui/views/form_window.h"

namespace virdal {

namespace {

class OptionButtonAccessible : public QAccessibleWidget {
 public:
  explicit OptionButtonAccessible(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Button().isChecked();
    return state;
  }
  QString text(QAccessible::Text t) const override {
    // A name set on the widget wins over the caption, whose mnemonic mark is dropped: "&Auto" is
    // read as "Auto".
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return QString(Button().text()).remove(QLatin1Char('&'));
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled()) names.prepend(toggleAction());
    return names;
  }
  // Choosing the button is a click on it, as the keyboard's Space is.
  void doAction(const QString& action) override {
    if (action == toggleAction() || action == pressAction()) {
      // On a disabled button the action ends here without effect, matching actionNames(), which
      // then offers no toggle.
      if (widget()->isEnabled()) Button().click();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  QRadioButton& Button() const { return *static_cast<QRadioButton*>(widget()); }
};

// The modal form's window (the wait while the device resets) is a dialog; what its labels say
// describes it.
class FormWindowAccessible : public QAccessibleWidget {
 public:
  explicit FormWindowAccessible(FormWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

  QAccessible::Role role() const override {
    // Worked out per query, so a modality set after the interface was created still counts.
    return widget()->windowModality() == Qt::NonModal ? QAccessible::Window : QAccessible::Dialog;
  }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Description || role() != QAccessible::Dialog) return QAccessibleWidget::text(t);
    QStringList texts;
    // Visibility is taken relative to the window, so the labels count even before the window
    // itself is shown.
    for (const QLabel* label : widget()->findChildren<QLabel*>())
      if (label->isVisibleTo(widget()) && !label->text().isEmpty()) texts << label->text();
    return texts.join(QLatin1Char('\n'));
  }
};

QAccessibleInterface* RoleFactory(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("QRadioButton")) {
    auto* button = static_cast<QRadioButton*>(object);
    // Qt keeps the interface it gets, so autoExclusive must be set before the first query.
    if (!button->autoExclusive()) return new OptionButtonAccessible(button);
  }
  if (class_name == QLatin1String("QWidget"))
    if (auto* window = dynamic_cast<FormWindow*>(object)) return new FormWindowAccessible(window);
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() { QAccessible::installFactory(RoleFactory); }

}  // namespace virdal
