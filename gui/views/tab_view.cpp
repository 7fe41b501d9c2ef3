#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include "gui/platform/look.h"
#include "gui/views/views.h"

namespace virdal {

namespace {

bool TakesTab(const QWidget& widget) {
  return widget.isVisible() && widget.isEnabled() && (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy();
}

}  // namespace

TabView::TabView(TabControl& tabs, ViewHost& host)
    : ControlView(tabs, new QTabWidget, host), tabs_(tabs), widget_(static_cast<QTabWidget*>(widget())) {
  QObject::connect(widget_, &QTabWidget::currentChanged, [this](int page) {
    // Qt hands the focus from the page left (Ctrl+Tab, a click on a tab) to the page shown: to a
    // control it last had there, or to the page itself while its controls are not built yet, where
    // no control shows it.
    const QWidget* focus = widget_->window()->focusWidget();
    const bool focus_on_page = focus && widget_->currentWidget()->isAncestorOf(focus);
    Forward([this, page] { tabs_.UserChooseTab(page); });
    if (focus_on_page) FocusFirstStop();
  });
}

// The page's first control takes the focus, as Tab from the row of tabs comes to it (the window
// chains the controls after the tabs, page by page), else the row of tabs. (Qt shows the focus as
// after Tab when the keys turned the page.)
void TabView::FocusFirstStop() {
  QWidget* page = widget_->currentWidget();
  QWidget* bar = widget_->tabBar();
  for (QWidget* stop = bar->nextInFocusChain(); stop && stop != bar; stop = stop->nextInFocusChain())
    if (page->isAncestorOf(stop) && TakesTab(*stop)) {
      stop->setFocus(Qt::OtherFocusReason);
      return;
    }
  bar->setFocus(Qt::OtherFocusReason);
}

// The row of tabs; the pages take no focus of their own, only their controls do.
QWidget* TabView::TabStop() const { return widget_->tabBar(); }

QWidget* TabView::ChildArea(int tab_page) {
  if (tab_page < 0) return widget_;
  EnsurePages(tab_page + 1);
  return pages_[tab_page]->widget();
}

void TabView::SizeChildArea(int tab_page, QSize room) {
  if (tab_page < 0) return;
  EnsurePages(tab_page + 1);
  QWidget* content = pages_[tab_page]->widget();
  if (content->size() != room) content->resize(room);
}

// Pages are only ever added, so the controls placed on them stay alive; pages beyond the
// control's count are hidden.
void TabView::EnsurePages(int count) {
  const QSignalBlocker quiet(widget_);
  while (static_cast<int>(pages_.size()) < count) {
    auto* page = new QScrollArea;
    page->setFrameShape(QFrame::NoFrame);
    page->setFocusPolicy(Qt::NoFocus);
    page->setWidget(new QWidget);
    pages_.push_back(page);
    widget_->addTab(page, QString());
  }
}

void TabView::SyncContent() {
  const QSignalBlocker quiet(widget_);
  EnsurePages(tabs_.Tabs());
  for (int page = 0; page < static_cast<int>(pages_.size()); ++page) {
    widget_->setTabText(page, DisplayText(tabs_.TabCaption(page)));
    // Only the tab button: the page shown stays usable while its tab is disabled.
    widget_->tabBar()->setTabEnabled(page, tabs_.TabEnabled(page));
    widget_->setTabVisible(page, page < tabs_.Tabs() && tabs_.TabVisible(page));
  }
  widget_->setCurrentIndex(tabs_.Tab());
}

}  // namespace virdal
