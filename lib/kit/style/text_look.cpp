#include "kit/style/text_look.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace kavsar {

void setPixelFont(QWidget& widget, int pixelSize, bool bold, bool italic) {
    QFont font = widget.font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    widget.setFont(font);
}

void setTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

}  // namespace kavsar
