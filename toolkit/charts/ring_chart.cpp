#include "toolkit/charts/ring_chart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace toolkit::charts {

namespace {

constexpr int kRingMargin = 10;
const QColor kEmptyRing(0xEE, 0xEE, 0xEE);

double usable(double value) {
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

// A point at `radius` from `centre`, `degrees` clockwise from twelve o'clock.
QPointF onCircle(QPointF centre, double radius, double degrees) {
    const double radians = qDegreesToRadians(degrees - 90.0);
    return centre + QPointF(radius * std::cos(radians), radius * std::sin(radians));
}

}  // namespace

QList<RingSweep> ringSweeps(const QList<RingSection>& sections) {
    double total = 0.0;
    for (const RingSection& section : sections)
        total += usable(section.value);
    QList<RingSweep> sweeps;
    double start = 0.0;
    for (const RingSection& section : sections) {
        const double sweep = total > 0 && std::isfinite(total) ? usable(section.value) / total * 360.0 : 0.0;
        sweeps.append({start, sweep});
        start += sweep;
    }
    return sweeps;
}

RingChart::RingChart(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void RingChart::setSections(QList<RingSection> sections) {
    m_sections = std::move(sections);
    updateGeometry();
    update();
}

void RingChart::setCentre(QString title, QString subtitle) {
    m_centreTitle = std::move(title);
    m_centreSubtitle = std::move(subtitle);
    update();
}

void RingChart::setHoleRadius(double radius) {
    m_holeRadius = std::max(radius, 0.0);
    updateGeometry();
    update();
}

void RingChart::setSeparatorWidth(double width) {
    m_separatorWidth = std::isfinite(width) ? std::max(width, 0.0) : 0.0;
    update();
}

double RingChart::largestRadius() const {
    double largest = m_holeRadius + 20;
    for (const RingSection& section : m_sections)
        largest = std::max(largest, section.radius);
    return largest;
}

QSize RingChart::sizeHint() const {
    const int side = int(std::ceil(2 * largestRadius())) + 2 * kRingMargin;
    return {side, side};
}

void RingChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QList<RingSweep> sweeps = ringSweeps(m_sections);
    bool drawn = false;
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (sweeps[i].sweep <= 0)
            continue;
        drawn = true;
        const RingSection& section = m_sections[i];
        const QRectF outer(centre - QPointF(section.radius, section.radius), QSizeF(2 * section.radius, 2 * section.radius));
        const QRectF inner(centre - QPointF(m_holeRadius, m_holeRadius), QSizeF(2 * m_holeRadius, 2 * m_holeRadius));
        // Qt's angles run counter-clockwise from three o'clock.
        const double qtStart = 90.0 - sweeps[i].start;
        QPainterPath path;
        path.arcMoveTo(outer, qtStart);
        path.arcTo(outer, qtStart, -sweeps[i].sweep);
        path.arcTo(inner, qtStart - sweeps[i].sweep, sweeps[i].sweep);
        path.closeSubpath();
        // The white outline of each section leaves half the width on either side of a border.
        painter.setPen(m_separatorWidth > 0 ? QPen(Qt::white, m_separatorWidth) : QPen(Qt::NoPen));
        painter.setBrush(section.color);
        painter.drawPath(path);
    }
    if (!drawn && !m_sections.isEmpty()) {
        // Sections whose values are all 0: the ring is shown empty rather than not at all.
        const double radius = largestRadius();
        QPainterPath ring;
        ring.addEllipse(centre, radius, radius);
        ring.addEllipse(centre, m_holeRadius, m_holeRadius);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kEmptyRing);
        painter.drawPath(ring);
    }
    QFont small(font());
    small.setPixelSize(10);
    small.setBold(true);
    painter.setFont(small);
    const QFontMetrics smallMetrics(small);
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (sweeps[i].sweep <= 0 || m_sections[i].lines.isEmpty())
            continue;
        const double middle = (m_holeRadius + m_sections[i].radius) / 2;
        const QPointF at = onCircle(centre, middle, sweeps[i].start + sweeps[i].sweep / 2);
        const QStringList& lines = m_sections[i].lines;
        const double lineHeight = smallMetrics.height();
        painter.setPen(Qt::white);
        for (qsizetype l = 0; l < lines.size(); ++l) {
            const double top = at.y() - lines.size() * lineHeight / 2 + l * lineHeight;
            painter.drawText(QRectF(at.x() - 60, top, 120, lineHeight), Qt::AlignCenter, lines[l]);
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, m_holeRadius, m_holeRadius);
    QFont title(font());
    title.setPixelSize(13);
    title.setBold(true);
    QFont subtitle(font());
    subtitle.setPixelSize(10);
    const double titleHeight = QFontMetrics(title).height();
    const double subtitleHeight = QFontMetrics(subtitle).height();
    const double top = centre.y() - (titleHeight + subtitleHeight) / 2;
    const QRectF across(centre.x() - m_holeRadius, top, 2 * m_holeRadius, titleHeight);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(title);
    painter.drawText(across, Qt::AlignCenter, m_centreTitle);
    painter.setFont(subtitle);
    painter.setPen(QColor(0x75, 0x75, 0x75));
    painter.drawText(across.translated(0, titleHeight).adjusted(0, 0, 0, subtitleHeight - titleHeight), Qt::AlignCenter,
                     m_centreSubtitle);
}

}  // namespace toolkit::charts
