#pragma once

#include <QFontMetrics>
#include <map>
#include <string>
#include <utility>

#include "gui/auto_layout.h"

namespace virdal {

// Sizes that show a control whole: from its caption or items and the font the screens name for it.
class QtLayoutMetrics : public LayoutMetrics {
 public:
  QSize NaturalSize(const Control& control) const override;
  QMargins Chrome(const Control& container) const override;

 private:
  const QFontMetrics& MetricsOf(const Control& control) const;
  // A picture file's size, read once; a placeholder's for none.
  QSize PictureSize(const std::string& path) const;

  mutable std::map<std::pair<std::string, double>, QFontMetrics> fonts_;
  mutable std::map<std::string, QSize> pictures_;
};

}  // namespace virdal
