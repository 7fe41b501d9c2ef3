#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include "gui/platform/look.h"
#include "gui/views/views.h"

namespace virdal {

TabView::TabView(TabControl& tabs, ViewHost& host)
    : ControlView(tabs, new QTabWidget, host), tabs_(tabs), widget_(static_cast<QTabWidget*>(widget())) {
  QObject::connect(widget_, &QTabWidget::currentChanged, [this](int page) {
    Forward([this, page] { tabs_.UserChooseTab(page); });
  });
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
