#include "kit/style/surface.h"

#include <QGraphicsDropShadowEffect>
#include <QPalette>
#include <QWidget>

namespace kavsar {

void fillBackground(QWidget& widget, const QColor& color) {
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
}

void setTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

void castShadow(QWidget& widget, double blurRadius, double offsetY, const QColor& color) {
    auto* shadow = new QGraphicsDropShadowEffect(&widget);
    shadow->setBlurRadius(blurRadius);
    shadow->setOffset(0, offsetY);
    shadow->setColor(color);
    widget.setGraphicsEffect(shadow);
}

}  // namespace kavsar
