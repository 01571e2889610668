#include "features/online_market/delivery_areas/market_delivery_area_editor.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace kavsar::online_market {

namespace {

constexpr int kStartZoom = 13;
constexpr int kMinZoom = 3;
constexpr int kMaxZoom = 19;
constexpr int kDot = 14;
const QColor kBlue(0x1E, 0x88, 0xE5);
const QColor kGreen(0x2E, 0x7D, 0x32);
// Corners closer than this to the outline drawn through the others change no pixel.
constexpr double kOutlineTolerance = 0.35;
// A dense outline puts many corners on one spot: each spot of the map gets one marker.
constexpr int kMarkerCell = 3;
// How far the map may move before the drawn areas are drawn anew.
constexpr int kLayerMargin = 128;

QPixmap ringDot(const QColor& ring) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap dot(QSize(kDot, kDot) * ratio);
    dot.setDevicePixelRatio(ratio);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ring, 3));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(1.5, 1.5, kDot - 3, kDot - 3));
    return dot;
}

// The outline through the corners that an error of `tolerance` pixels can tell apart: the
// corners nearer than it to the one kept before go first, then those the straight line
// between two kept ones passes nearer than it (Douglas and Peucker).
QPolygonF thinned(const QPolygonF& outline, double tolerance) {
    if (outline.size() <= 3)
        return outline;
    QPolygonF spaced;
    spaced.reserve(outline.size());
    spaced.append(outline.first());
    const double squared = tolerance * tolerance;
    for (qsizetype i = 1; i < outline.size(); ++i) {
        const QPointF step = outline[i] - spaced.last();
        if (QPointF::dotProduct(step, step) >= squared || i == outline.size() - 1)
            spaced.append(outline[i]);
    }
    const qsizetype count = spaced.size();
    if (count <= 3)
        return spaced;
    std::vector<bool> keep(static_cast<std::size_t>(count), false);
    keep.front() = keep.back() = true;
    std::vector<std::pair<qsizetype, qsizetype>> spans{{0, count - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        const QPointF a = spaced[first];
        const QPointF along = spaced[last] - a;
        const double length = std::hypot(along.x(), along.y());
        double farthest = -1;
        qsizetype at = -1;
        for (qsizetype i = first + 1; i < last; ++i) {
            const QPointF off = spaced[i] - a;
            const double distance = length > 0 ? std::abs(along.x() * off.y() - along.y() * off.x()) / length
                                               : std::hypot(off.x(), off.y());
            if (distance > farthest) {
                farthest = distance;
                at = i;
            }
        }
        if (at >= 0 && farthest > tolerance) {
            keep[static_cast<std::size_t>(at)] = true;
            spans.push_back({first, at});
            spans.push_back({at, last});
        }
    }
    QPolygonF result;
    for (qsizetype i = 0; i < count; ++i) {
        if (keep[static_cast<std::size_t>(i)])
            result.append(spaced[i]);
    }
    return result;
}

}  // namespace

GeoPoint polygonCentre(const QList<GeoPoint>& corners) {
    GeoPoint sum;
    for (const GeoPoint& point : corners) {
        sum.latitude += point.latitude;
        sum.longitude += point.longitude;
    }
    if (corners.isEmpty())
        return sum;
    return {sum.latitude / corners.size(), sum.longitude / corners.size()};
}

DeliveryAreaMap::DeliveryAreaMap(const Tr& tr, QUrl tilesBase, GeoPoint center, QWidget* parent)
    : MapView(std::move(tilesBase), center, kStartZoom, true, parent),
      m_tr(tr),
      m_currentDot(ringDot(kGreen)),
      m_finishedDot(ringDot(kBlue)) {
    setObjectName(QStringLiteral("deliveryAreaMap"));
    setMarkPickedPoint(false);
    m_tap.setSingleShot(true);
    m_tap.setInterval(QApplication::doubleClickInterval());
    connect(this, &MapView::pointPicked, this, [this](GeoPoint point) {
        m_pendingTap = point;
        m_tap.start();
    });
    connect(&m_tap, &QTimer::timeout, this, [this] {
        if (const std::optional<GeoPoint> point = std::exchange(m_pendingTap, std::nullopt))
            Q_EMIT pointTapped(*point);
    });
}

void DeliveryAreaMap::setCorners(QList<Corner> corners) {
    m_corners = std::move(corners);
    forgetDrawing();
    update();
}

void DeliveryAreaMap::setAreas(QList<Polygon> areas) {
    m_areas = std::move(areas);
    forgetDrawing();
    update();
}

void DeliveryAreaMap::forgetDrawing() {
    m_projected.zoom = -1;
    m_layer.zoom = -1;
}

void DeliveryAreaMap::resizeEvent(QResizeEvent* event) {
    MapView::resizeEvent(event);
    m_layer.zoom = -1;
}

QPolygonF DeliveryAreaMap::drawnOutline(qsizetype index) {
    const Projected& drawn = projected();
    return drawn.outlines.value(index).translated(positionOf(drawn.reference));
}

const DeliveryAreaMap::Projected& DeliveryAreaMap::projected() {
    if (m_projected.zoom == zoom())
        return m_projected;
    // Pixels differ between two points as their positions do, wherever the map stands, so
    // what is made here serves every pan at this zoom.
    m_projected.zoom = zoom();
    m_projected.reference = center();
    const QPointF origin = positionOf(m_projected.reference);
    m_projected.outlines.clear();
    for (const Polygon& area : std::as_const(m_areas)) {
        QPolygonF outline;
        outline.reserve(area.points.size());
        for (const GeoPoint& point : area.points)
            outline.append(positionOf(point) - origin);
        m_projected.outlines.append(thinned(outline, kOutlineTolerance));
    }
    m_projected.dots.clear();
    std::unordered_set<quint64> taken;
    for (const Corner& corner : std::as_const(m_corners)) {
        const QPointF at = positionOf(corner.point) - origin;
        const auto column = static_cast<quint32>(static_cast<qint32>(std::floor(at.x() / kMarkerCell)));
        const auto row = static_cast<quint32>(static_cast<qint32>(std::floor(at.y() / kMarkerCell)));
        if (taken.insert(quint64(column) << 32 | row).second)
            m_projected.dots.emplace_back(at, corner.current);
    }
    return m_projected;
}

void DeliveryAreaMap::setLabels(QList<std::pair<GeoPoint, int>> labels) {
    m_labels = std::move(labels);
    update();
}

std::pair<const DeliveryAreaMap::Layer*, QPoint> DeliveryAreaMap::layer() {
    const Projected& drawn = projected();
    // A widget position is the offset from the reference point plus `shift`: its whole pixels
    // place the layer, its fraction is drawn into it.
    const QPointF shift = positionOf(drawn.reference);
    const QPoint whole(int(std::floor(shift.x())), int(std::floor(shift.y())));
    const QPointF fraction = shift - QPointF(whole);
    const QRect view(-whole, size());
    const qreal ratio = devicePixelRatioF();
    const bool same = m_layer.zoom == drawn.zoom && m_layer.image.devicePixelRatio() == ratio &&
                      std::abs(m_layer.fraction.x() - fraction.x()) < 1e-6 &&
                      std::abs(m_layer.fraction.y() - fraction.y()) < 1e-6;
    if (same && m_layer.area.contains(view))
        return {&m_layer, m_layer.area.topLeft() + whole};
    m_layer.zoom = drawn.zoom;
    m_layer.fraction = fraction;
    m_layer.area = view.adjusted(-kLayerMargin, -kLayerMargin, kLayerMargin, kLayerMargin);
    m_layer.image = QImage(m_layer.area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    m_layer.image.setDevicePixelRatio(ratio);
    m_layer.image.fill(Qt::transparent);
    QPainter painter(&m_layer.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(fraction - QPointF(m_layer.area.topLeft()));
    const QRectF area = QRectF(m_layer.area).translated(-fraction);
    for (qsizetype i = 0; i < m_areas.size(); ++i) {
        if (!drawn.outlines[i].boundingRect().intersects(area))
            continue;
        // The fill's edge lies under the outline, so it needs no smoothing; the outline is two
        // one-pixel lines half a pixel apart, which the painter draws many times faster than
        // one smoothed line of its width.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_areas[i].fill);
        painter.drawPolygon(drawn.outlines[i]);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_areas[i].outline, 1));
        const double half = std::max(m_areas[i].outlineWidth - 1.0, 0.0) / 4.0;
        painter.drawPolygon(drawn.outlines[i].translated(-half, -half));
        painter.drawPolygon(drawn.outlines[i].translated(half, half));
    }
    const QRectF bounds = area.adjusted(-kDot, -kDot, kDot, kDot);
    for (const auto& [at, current] : drawn.dots) {
        if (bounds.contains(at))
            painter.drawPixmap(at - QPointF(kDot / 2.0, kDot / 2.0), current ? m_currentDot : m_finishedDot);
    }
    return {&m_layer, m_layer.area.topLeft() + whole};
}

void DeliveryAreaMap::paintEvent(QPaintEvent* event) {
    MapView::paintEvent(event);
    const auto [drawn, corner] = layer();
    QPainter painter(this);
    painter.drawImage(corner, drawn->image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    for (const auto& [centre, number] : std::as_const(m_labels)) {
        const QString text = m_tr.text(QStringLiteral("Hudud %1")).arg(number);
        const QPointF at = positionOf(centre);
        QRectF box = painter.fontMetrics().boundingRect(text).toRectF().adjusted(-8, -4, 8, 4);
        box.moveCenter(at);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 230));
        painter.drawRoundedRect(box, 6, 6);
        painter.setPen(kBlue.darker(130));
        painter.drawText(box, Qt::AlignCenter, text);
    }
}

void DeliveryAreaMap::wheelEvent(QWheelEvent* event) {
    const int step = event->angleDelta().y() > 0 ? 1 : event->angleDelta().y() < 0 ? -1 : 0;
    if (step != 0)
        moveTo(center(), std::clamp(zoom() + step, kMinZoom, kMaxZoom));
    event->accept();
}

void DeliveryAreaMap::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_tap.stop();
    m_pendingTap.reset();
    moveTo(pointAt(event->position()), std::min(zoom() + 1, kMaxZoom));
}

MarketDeliveryAreaEditor::MarketDeliveryAreaEditor(const Tr& tr, QString branchName, GeoPoint centre,
                                                   std::optional<QString> initialArea, QUrl tilesBase, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_finished(readDeliveryArea(initialArea)) {
    setObjectName(QStringLiteral("marketDeliveryAreaEditor"));
    auto* column = flushColumn(this, 0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("deliveryAreaTitleBar"));
    auto* barRow = insetRow(bar, 8, 6);
    auto* back = tippedToolButton(bar, QStringLiteral("deliveryAreaBack"), QStringLiteral("arrow_back"),
                                  QColor(0x1F, 0x29, 0x37), 22, tr, QStringLiteral("Orqaga"));
    connect(back, &QToolButton::clicked, this, &MarketDeliveryAreaEditor::back);
    barRow->addWidget(back);
    auto* title = plainLabel(QString(), bar, QStringLiteral("deliveryAreaTitle"));
    scaleFont(*title, 1.15, true);
    followLanguage(*title, tr, [title, &tr, branchName] {
        title->setText(branchName + tr.text(QStringLiteral(" — yetkazish hududi")));
    });
    barRow->addWidget(title, 1);
    m_clear = tippedToolButton(bar, QStringLiteral("deliveryAreaClear"), QStringLiteral("delete_sweep"),
                               QColor(0xD3, 0x2F, 0x2F), 22, tr, QStringLiteral("Tozalash"));
    connect(m_clear, &QToolButton::clicked, this, &MarketDeliveryAreaEditor::_clear);
    barRow->addWidget(m_clear);
    column->addWidget(bar);

    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("deliveryAreaHintBand"));
    auto* bandRow = insetRow(band, 14, 8);
    auto* touch = iconGlyph(band, QStringLiteral("touch_app"), QColor(0x1E, 0x88, 0xE5), 20);
    bandRow->addWidget(touch);
    m_hint = plainLabel(QString(), band, QStringLiteral("deliveryAreaHint"), LabelWrap::Words);
    bandRow->addWidget(m_hint, 1);
    column->addWidget(band);

    m_map = new DeliveryAreaMap(tr, std::move(tilesBase), centre, this);
    m_map->setMinimumHeight(240);
    connect(m_map, &DeliveryAreaMap::pointTapped, this, &MarketDeliveryAreaEditor::_addPoint);
    column->addWidget(m_map, 1);

    auto* foot = insetColumn(nullptr, QMargins(14, 10, 14, 8), 8);
    auto* actions = new QHBoxLayout;
    m_undo = new QPushButton(this);
    m_undo->setObjectName(QStringLiteral("deliveryAreaUndo"));
    AppStyle::setIcon(*m_undo, QStringLiteral("undo"), QColor(0x1F, 0x29, 0x37), 18);
    bindText(*m_undo, tr, QStringLiteral("Orqaga"));
    connect(m_undo, &QPushButton::clicked, this, &MarketDeliveryAreaEditor::_undo);
    actions->addWidget(m_undo, 1);
    m_finish = new QPushButton(this);
    m_finish->setObjectName(QStringLiteral("deliveryAreaFinish"));
    AppStyle::setIcon(*m_finish, QStringLiteral("check_circle"), QColor(0x2E, 0x7D, 0x32), 18);
    bindText(*m_finish, tr, QStringLiteral("Poligonni yakunlash"));
    connect(m_finish, &QPushButton::clicked, this, &MarketDeliveryAreaEditor::_finishPolygon);
    actions->addWidget(m_finish, 2);
    foot->addLayout(actions);
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("deliveryAreaSave"));
    m_save->setProperty("role", QStringLiteral("primary"));
    connect(m_save, &QPushButton::clicked, this, &MarketDeliveryAreaEditor::_save);
    foot->addWidget(m_save);
    auto* credit = new QLabel(QStringLiteral("© OpenStreetMap contributors"), this);
    credit->setObjectName(QStringLiteral("deliveryAreaCredit"));
    credit->setTextFormat(Qt::PlainText);
    credit->setProperty("muted", true);
    credit->setAlignment(Qt::AlignCenter);
    foot->addWidget(credit);
    column->addLayout(foot);
    followLanguage(*this, tr, [this] { redraw(); });
}

void MarketDeliveryAreaEditor::_addPoint(GeoPoint point) {
    m_current.append(point);
    redraw();
}

void MarketDeliveryAreaEditor::_finishPolygon() {
    if (m_current.size() < 3) {
        _show();
        return;
    }
    m_finished.append(m_current);
    m_current.clear();
    redraw();
}

void MarketDeliveryAreaEditor::_undo() {
    if (!m_current.isEmpty())
        m_current.removeLast();
    else if (!m_finished.isEmpty())
        m_finished.removeLast();
    redraw();
}

void MarketDeliveryAreaEditor::_clear() {
    m_current.clear();
    m_finished.clear();
    redraw();
}

void MarketDeliveryAreaEditor::_save() {
    if (!m_current.isEmpty()) {
        _finishPolygon();
        if (!m_current.isEmpty())
            return;
    }
    Q_EMIT closed(m_finished.isEmpty() ? QString() : writeDeliveryArea(m_finished));
}

void MarketDeliveryAreaEditor::back() {
    Q_EMIT closed(std::nullopt);
}

void MarketDeliveryAreaEditor::_show() {
    NoticeBar::show(this, QString(), m_tr.text(QStringLiteral("Poligon chizish uchun kamida 3 ta nuqta belgilang")),
                    NoticeBar::kRed, NoticeBar::Edge::Bottom, std::chrono::seconds(3),
                    QStringLiteral("deliveryAreaNotice"));
}

void MarketDeliveryAreaEditor::redraw() {
    QList<MapView::Polygon> polygons;
    QList<std::pair<GeoPoint, int>> labels;
    QList<DeliveryAreaMap::Corner> corners;
    for (const GeoPoint& point : std::as_const(m_current))
        corners.append({point, true});
    for (qsizetype i = 0; i < m_finished.size(); ++i) {
        polygons.append({QStringLiteral("area-%1").arg(i), m_finished[i], kBlue, 2, QColor(30, 136, 229, 50)});
        labels.append({polygonCentre(m_finished[i]), static_cast<int>(i + 1)});
        for (const GeoPoint& point : m_finished[i])
            corners.append({point, false});
    }
    if (m_current.size() >= 3)
        polygons.append({QStringLiteral("current"), m_current, kGreen, 2, QColor(67, 160, 71, 60)});
    m_map->setAreas(std::move(polygons));
    m_map->setLabels(std::move(labels));
    m_map->setCorners(std::move(corners));
    m_hint->setText(m_tr.text(
        m_current.isEmpty() ? QStringLiteral("Xaritada yetkazish chegarasini ketma-ket nuqtalar bilan belgilang.")
                            : QStringLiteral("Xaritaga nuqtalarni qo‘shishda davom eting yoki poligonni yakunlang.")));
    const bool anything = !m_current.isEmpty() || !m_finished.isEmpty();
    m_clear->setEnabled(anything);
    m_undo->setEnabled(anything);
    m_finish->setEnabled(!m_current.isEmpty());
    m_save->setText(m_finished.isEmpty()
                        ? m_tr.text(QStringLiteral("Hududni olib tashlash"))
                        : m_tr.text(QStringLiteral("Hududni saqlash (%1 ta poligon)")).arg(m_finished.size()));
}

}  // namespace kavsar::online_market
