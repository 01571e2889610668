#pragma once

class QColor;
class QWidget;

namespace kavsar {

// Fills the widget's own background with `color`, behind its children, whatever the style
// paints.
void fillBackground(QWidget& widget, const QColor& color);

// Writes the widget's own text in `colour` (the palette's window text), its background left as it is.
void setTextColour(QWidget& widget, const QColor& colour);

// Sets a shadow under the widget, `offsetY` down and blurred over `blurRadius`, in `color`.
void castShadow(QWidget& widget, double blurRadius, double offsetY, const QColor& color);

}  // namespace kavsar
