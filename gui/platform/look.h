#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <string>

#include "platform/control.h"

class QWidget;

namespace virdal {

// Positions and sizes come in twips; the screen has 96 pixels to the inch (15 twips a pixel).
int Pixels(int twips);
int Twips(int pixels);

// A colour as the program keeps it: a system colour code (0x800000nn) or 0x00BBGGRR.
QColor ColorOf(std::uint32_t code);

// The colour text in `fore` is drawn with on `back`: a text colour on a background that the palette
// pairs with a text of its own (info, button face, highlight) takes that text, so that it reads on
// any palette; any other colour is drawn as given.
QColor TextColorOn(std::uint32_t back, std::uint32_t fore);

// Paints a control's widget with its back and fore colours (the fore as TextColorOn gives it). On labels, frames, buttons and option
// buttons the window background, which the control model starts every control with, stands for the
// platform's own background, as those controls have no white background of their own. A disabled
// control keeps the platform's disabled colours.
void ApplyColors(QWidget& widget, ControlKind kind, std::uint32_t back, std::uint32_t fore);

// The installed font that stands for a font the screens name. The Japanese fonts map to the
// installed CJK font (fixed pitch where the named font has it); Japanese text in any font is drawn
// with the Japanese forms of the characters. An empty name is the screens' own font.
QFont FontFor(const std::string& name, double points);

// Texts joined with LF then CR (or CR LF) show one line break.
QString DisplayText(const std::string& text);

}  // namespace virdal
