#include "kit/style/scaled_font.h"

#include <QFont>
#include <QWidget>

namespace kavsar {

void scaleFont(QWidget& widget, double factor, bool bold) {
    QFont font = widget.font();
    if (bold)
        font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * factor);
    widget.setFont(font);
}

}  // namespace kavsar
