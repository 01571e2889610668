#include "kit/style/sized_font.h"

#include <QWidget>

namespace kavsar {

void setPointFont(QWidget& widget, int points, QFont::Weight weight) {
    QFont font = widget.font();
    font.setPointSize(points);
    font.setWeight(weight);
    widget.setFont(font);
}

void setPixelFont(QWidget& widget, int pixels, QFont::Weight weight) {
    QFont font = widget.font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    widget.setFont(font);
}

void setPixelFont(QWidget& widget, int pixels, bool bold, bool italic) {
    QFont font = widget.font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    widget.setFont(font);
}

void scaleFont(QWidget& widget, double factor, bool bold) {
    QFont font = widget.font();
    if (bold)
        font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * factor);
    widget.setFont(font);
}

}  // namespace kavsar
