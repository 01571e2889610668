#pragma once

// A widget's own text colour, set on its palette rather than by a style sheet (its font is
// sized_font.h's).

class QColor;
class QWidget;

namespace kavsar {

// The text drawn in `colour` (the palette's window text).
void setTextColour(QWidget& widget, const QColor& colour);

}  // namespace kavsar
