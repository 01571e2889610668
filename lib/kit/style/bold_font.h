#pragma once

class QWidget;

namespace kavsar {

// Sets the widget's own font in bold, its other font settings kept.
void makeBold(QWidget& widget);

}  // namespace kavsar
