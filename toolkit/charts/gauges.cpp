#include "toolkit/charts/gauges.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace toolkit::charts {

namespace {

double limited(double fraction) {
    return std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
}

QColor track(const QColor& color) {
    QColor faint = color;
    faint.setAlphaF(0.15f);
    return faint;
}

}  // namespace

double fillFraction(double part, double whole) {
    if (!(whole > 0) || std::isnan(part))
        return 0.0;
    return limited(part / whole);
}

FillBar::FillBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(8);
}

void FillBar::setFraction(double fraction) {
    m_fraction = limited(fraction);
    update();
}

void FillBar::setColor(const QColor& color) {
    m_color = color;
    update();
}

void FillBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double radius = height() / 2.0;
    painter.setBrush(track(m_color));
    painter.drawRoundedRect(rect(), radius, radius);
    if (m_fraction <= 0)
        return;
    painter.setBrush(m_color);
    painter.drawRoundedRect(QRectF(0, 0, std::max(width() * m_fraction, double(height())), height()), radius, radius);
}

CircularGauge::CircularGauge(QWidget* parent) : QWidget(parent), m_grow(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_grow->setDuration(kGrowMs);
    m_grow->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shown = value.toDouble();
        update();
    });
}

void CircularGauge::setFraction(double fraction) {
    m_fraction = limited(fraction);
    if (m_grown) {
        m_grow->stop();
        m_shown = m_fraction;
    }
    update();
}

void CircularGauge::setColor(const QColor& color) {
    m_color = color;
    update();
}

void CircularGauge::setText(const QString& text) {
    m_text = text;
    update();
}

void CircularGauge::setDiameter(int pixels) {
    m_diameter = std::max(pixels, 8);
    updateGeometry();
    update();
}

void CircularGauge::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_grown)
        return;
    m_grown = true;
    m_grow->setStartValue(0.0);
    m_grow->setEndValue(m_fraction);
    m_grow->start();
}

void CircularGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const double pen = std::max(side / 10.0, 3.0);
    const QRectF ring(QPointF((width() - side) / 2 + pen / 2, (height() - side) / 2 + pen / 2),
                      QSizeF(side - pen, side - pen));
    painter.setPen(QPen(track(m_color), pen));
    painter.drawEllipse(ring);
    if (m_shown > 0) {
        painter.setPen(QPen(m_color, pen, Qt::SolidLine, Qt::RoundCap));
        // Qt's angles are sixteenths of a degree, counter-clockwise from three o'clock.
        painter.drawArc(ring, 90 * 16, -int(std::round(m_shown * 360 * 16)));
    }
    QFont font(this->font());
    font.setPixelSize(std::max(int(side / 5), 8));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(m_color);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

}  // namespace toolkit::charts
