#include "features/attendance/widgets/day_views.h"
#include "kit/widgets/flush_layouts.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::attendance {

namespace {

constexpr int kStripGap = 6;
constexpr int kGridGap = 4;
constexpr int kGridHeader = 24;

void drawTile(QPainter& painter, const QRectF& box, const DayTile& tile, bool twoLines) {
    QPainterPath shape;
    shape.addRoundedRect(box, 8, 8);
    painter.fillPath(shape, tile.fill);
    if (tile.selected) {
        painter.setPen(QPen(QColor::fromRgb(0xFF1976D2), 2.5));
    } else {
        painter.setPen(QPen(QColor::fromRgb(0xFFE0E0E0), 1));
    }
    painter.drawPath(shape);
    QFont font = painter.font();
    if (!twoLines) {
        font.setBold(tile.bottomBold);
        painter.setFont(font);
        painter.setPen(tile.text);
        painter.drawText(box, Qt::AlignCenter, tile.bottom);
        return;
    }
    const QRectF upper(box.left(), box.top() + 4, box.width(), box.height() / 2 - 4);
    const QRectF lower(box.left(), box.center().y(), box.width(), box.height() / 2 - 4);
    font.setBold(tile.topBold);
    painter.setFont(font);
    painter.setPen(tile.topText.isValid() ? tile.topText : tile.text);
    painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, tile.top);
    font.setBold(tile.bottomBold);
    painter.setFont(font);
    painter.setPen(tile.text);
    painter.drawText(lower, Qt::AlignHCenter | Qt::AlignTop, tile.bottom);
}

}  // namespace

DayStrip::DayStrip(int tileWidth, int height, QWidget* parent)
    : DayTiles(parent), m_tileWidth(tileWidth), m_height(height) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void DayStrip::setTiles(QList<DayTile> tiles) {
    m_tiles = std::move(tiles);
    updateGeometry();
    resize(sizeHint());
    update();
}

QRect DayStrip::tileRect(int index) const {
    return {index * (m_tileWidth + kStripGap), 0, m_tileWidth, m_height};
}

QSize DayStrip::sizeHint() const {
    const int count = int(m_tiles.size());
    return {count > 0 ? count * (m_tileWidth + kStripGap) - kStripGap : m_tileWidth, m_height};
}

void DayStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < m_tiles.size(); ++index)
        drawTile(painter, QRectF(tileRect(index)).adjusted(1.5, 1.5, -1.5, -1.5), m_tiles[index], true);
}

void DayTiles::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    for (int index = 0; index < m_tiles.size(); ++index) {
        if (placeOf(index).contains(event->position().toPoint())) {
            // A copy: the receiver may lay the tiles out anew before it reads the day.
            const QDate day = m_tiles[index].date;
            Q_EMIT dayClicked(day);
            return;
        }
    }
}

DayGrid::DayGrid(QStringList weekdayInitials, QWidget* parent)
    : DayTiles(parent), m_initials(std::move(weekdayInitials)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
}

void DayGrid::setTiles(QList<DayTile> tiles) {
    m_tiles = std::move(tiles);
    updateGeometry();
    update();
}

void DayGrid::setWeekdayInitials(QStringList initials) {
    m_initials = std::move(initials);
    update();
}

int DayGrid::leadingBlanks() const {
    return m_tiles.isEmpty() ? 0 : m_tiles.first().date.dayOfWeek() - 1;
}

int DayGrid::rowCount() const {
    return (leadingBlanks() + int(m_tiles.size()) + 6) / 7;
}

int DayGrid::heightForWidth(int width) const {
    const double cellWidth = (width - 6.0 * kGridGap) / 7.0;
    const double cellHeight = cellWidth / 1.1;
    return kGridHeader + int(std::ceil(rowCount() * (cellHeight + kGridGap)));
}

QSize DayGrid::sizeHint() const {
    return {350, heightForWidth(350)};
}

QRect DayGrid::cellRect(int index) const {
    const int slot = leadingBlanks() + index;
    const double cellWidth = (width() - 6.0 * kGridGap) / 7.0;
    const double cellHeight = cellWidth / 1.1;
    const double x = (slot % 7) * (cellWidth + kGridGap);
    const double y = kGridHeader + (slot / 7) * (cellHeight + kGridGap);
    return QRectF(x, y, cellWidth, cellHeight).toRect();
}

void DayGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double cellWidth = (width() - 6.0 * kGridGap) / 7.0;
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(0xFF616161));
    for (int column = 0; column < 7 && column < m_initials.size(); ++column)
        painter.drawText(QRectF(column * (cellWidth + kGridGap), 0, cellWidth, kGridHeader), Qt::AlignCenter,
                         m_initials[column]);
    for (int index = 0; index < m_tiles.size(); ++index)
        drawTile(painter, QRectF(cellRect(index)), m_tiles[index], false);
}

WidthSwitch::WidthSwitch(QWidget* wide, QWidget* narrow, QWidget* measured, QWidget* parent)
    : QWidget(parent), m_wide(wide), m_narrow(narrow), m_measured(measured) {
    auto* column = flushColumn(this);
    column->addWidget(m_wide);
    column->addWidget(m_narrow);
    m_measured->installEventFilter(this);
    follow();
}

bool WidthSwitch::showsWide() const {
    return m_measured->width() > kNarrowWidth;
}

bool WidthSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_measured && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        follow();
    return QWidget::eventFilter(watched, event);
}

void WidthSwitch::follow() {
    const bool wide = showsWide();
    m_wide->setVisible(wide);
    m_narrow->setVisible(!wide);
}

}  // namespace kavsar::attendance
