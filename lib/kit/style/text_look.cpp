#include "kit/style/text_look.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace kavsar {

void setTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

}  // namespace kavsar
