#include "kit/widgets/field_frame.h"
#include "kit/widgets/repolish.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QStyle>

namespace kavsar {

FieldFrame::FieldFrame(const QString& variant, QWidget* parent) : QFrame(parent) {
    setProperty("variant", variant);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const bool inside = now && (now == this || isAncestorOf(now));
        if (inside == m_focused)
            return;
        m_focused = inside;
        repolish();
        Q_EMIT focusedChanged(inside);
    });
}

void FieldFrame::setError(bool error) {
    if (error == m_error)
        return;
    m_error = error;
    repolish();
}

void FieldFrame::setShadow(const QColor& color, qreal blurRadius, qreal offsetY) {
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(color);
    shadow->setBlurRadius(blurRadius);
    shadow->setOffset(0, offsetY);
    setGraphicsEffect(shadow);
}

void FieldFrame::repolish() {
    kavsar::repolish(*this);
    update();
}

}  // namespace kavsar
