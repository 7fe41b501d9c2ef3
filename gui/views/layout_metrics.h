#pragma once

#include <QFontMetrics>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "gui/views/auto_layout.h"
#include "platform/controls.h"

namespace virdal {

// Sizes that show a control whole: from its caption or items and the font the screens name for it.
// A text is measured once per font and use: a form is laid out anew after every change (a progress
// bar's step included), and shaping every caption each time would cost more than the change.
class QtLayoutMetrics : public LayoutMetrics {
 public:
  QSize NaturalSize(const Control& control) const override;
  QMargins Chrome(const Control& container) const override;

 private:
  using FontKey = std::pair<std::string, double>;
  enum class Use { kLabel, kButton, kRowButton, kIndicatorCaption, kFrameCaption, kAdvance };

  const QFontMetrics& MetricsOf(const FontKey& font) const;
  QSize TextBoxSize(const FontKey& font, const TextBox& box) const;
  QSize ListSize(const FontKey& font, const ListControl& list) const;
  // The size of `text` in the font for this use, measured by `measure` the first time only.
  QSize Measured(const FontKey& font, Use use, const QString& text,
                 const std::function<QSize(const QFontMetrics&, const QString&)>& measure) const;
  // A picture file's size, read once; a placeholder's for none.
  QSize PictureSize(const std::string& path) const;

  mutable std::map<FontKey, QFontMetrics> fonts_;
  mutable std::map<std::tuple<FontKey, Use, QString>, QSize> measured_;
  mutable std::map<std::string, QSize> pictures_;
};

}  // namespace virdal
