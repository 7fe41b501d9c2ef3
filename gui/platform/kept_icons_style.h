#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QString>
#include <map>
#include <tuple>
#include <utility>

namespace virdal {

// The platform's own style, with each icon it draws again and again made once. The style makes a
// standard icon anew on every call, and Qt caches every drawn size of every new icon (its pixmap
// cache, up to 10 MB): each file dialog would add its buttons', places' and entries' icons to the
// cache once more, and the program would weigh more with every dialog it showed. Kept, an icon is
// drawn from the cache every time.
class KeptIconsStyle : public QProxyStyle {
 public:
  // Over the style of that name (the one Qt chose, or the user named): the platform's own without
  // one.
  explicit KeptIconsStyle(const QString& style) : QProxyStyle(style) {}

  QIcon standardIcon(StandardPixmap standard, const QStyleOption* option, const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;

 private:
  // By icon, layout direction and icon theme, which choose the picture.
  mutable std::map<std::tuple<int, bool, QString>, QIcon> icons_;
  // Transparent icons by width and height.
  mutable std::map<std::pair<int, int>, QIcon> spacers_;
};

}  // namespace virdal
