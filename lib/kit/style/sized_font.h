#pragma once

#include <QFont>

class QWidget;

namespace kavsar {

// Sets the widget's own font to `points` points in `weight`, its other font settings kept.
void setPointFont(QWidget& widget, int points, QFont::Weight weight);

// The same in `pixels` pixels, for texts sized to the screen's pixels rather than its points.
void setPixelFont(QWidget& widget, int pixels, QFont::Weight weight);
// `pixels` pixels high, bold or not, italic or not.
void setPixelFont(QWidget& widget, int pixels, bool bold, bool italic = false);

// Sets the widget's own font to `factor` times its size, and bold when asked; its other font
// settings are kept.
void scaleFont(QWidget& widget, double factor, bool bold = false);

}  // namespace kavsar
