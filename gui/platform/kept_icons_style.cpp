#include "gui/platform/kept_icons_style.h"

#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QStyleOptionHeader>

namespace virdal {

namespace {

// The file list's header in a file dialog gives its name column a transparent image one pixel
// high, which lines the caption up with the names below their icons; the list makes it anew for
// every drawing of the header.
bool IsFileListSpacer(const QStyleOptionHeader& header, const QWidget* widget) {
  const auto* view = qobject_cast<const QHeaderView*>(widget);
  const QList<QSize> sizes = header.icon.availableSizes();
  return view && qobject_cast<const QFileSystemModel*>(view->model()) && header.section == 0 && sizes.size() == 1 &&
         sizes.front().height() == 1;
}

}  // namespace

QIcon KeptIconsStyle::standardIcon(StandardPixmap standard, const QStyleOption* option, const QWidget* widget) const {
  // An option may ask for another state or direction of the icon: made as asked.
  if (option) return QProxyStyle::standardIcon(standard, option, widget);
  const auto key = std::make_tuple(static_cast<int>(standard), QGuiApplication::isRightToLeft(), QIcon::themeName());
  auto kept = icons_.find(key);
  if (kept == icons_.end()) kept = icons_.emplace(key, QProxyStyle::standardIcon(standard, option, widget)).first;
  return kept->second;
}

void KeptIconsStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
  if (element != CE_HeaderLabel || !header || !IsFileListSpacer(*header, widget)) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const QSize size = header->icon.availableSizes().front();
  auto spacer = spacers_.find({size.width(), size.height()});
  if (spacer == spacers_.end()) {
    QPixmap transparent(size);
    transparent.fill(Qt::transparent);
    spacer = spacers_.emplace(std::pair{size.width(), size.height()}, QIcon(transparent)).first;
  }
  QStyleOptionHeader same = *header;
  same.icon = spacer->second;
  QProxyStyle::drawControl(element, &same, painter, widget);
}

}  // namespace virdal
