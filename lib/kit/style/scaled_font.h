#pragma once

class QWidget;

namespace kavsar {

// Sets the widget's own font to `factor` times its size, and bold when asked; its other font
// settings are kept.
void scaleFont(QWidget& widget, double factor, bool bold = false);

}  // namespace kavsar
