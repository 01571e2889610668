#pragma once

// How a widget's own text looks, set on its font and palette rather than by a style sheet.

class QColor;
class QWidget;

namespace kavsar {

// The text `pixelSize` pixels high, bold or not, italic or not.
void setPixelFont(QWidget& widget, int pixelSize, bool bold, bool italic = false);
// The text drawn in `colour` (the palette's window text).
void setTextColour(QWidget& widget, const QColor& colour);

}  // namespace kavsar
