#include "kit/widgets/zoomable_row.h"

#include <QApplication>
#include <QGestureEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kavsar {

namespace {

// Each widget's own font size at zoom 1, kept on it the first time the row is zoomed; the
// sizes it inherits have been zoomed already by then.
constexpr const char* kZoomBasePoints = "zoomBasePoints";
constexpr const char* kZoomBasePixels = "zoomBasePixels";
constexpr qreal kZoomPerWheelNotch = 1.1;
constexpr qreal kWheelNotch = 120.0;

// The row and everything in it, but not the windows (menus, popups) made from its widgets.
void collectRowWidgets(QWidget* widget, QList<QWidget*>& into) {
    into.append(widget);
    for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            collectRowWidgets(child, into);
    }
}

}  // namespace

ZoomableRow::ZoomableRow(Settings settings, QWidget* parent)
    : QScrollArea(parent), m_settings(settings), m_stage(new QWidget) {
    m_settings.minimum = std::max<qreal>(0.01, std::min(m_settings.minimum, m_settings.maximum));
    m_zoom = std::clamp<qreal>(1.0, m_settings.minimum, m_settings.maximum);
    setWidgetResizable(false);
    m_stage->setObjectName(QStringLiteral("zoomableRowStage"));
    m_stage->installEventFilter(this);
    setWidget(m_stage);
    viewport()->grabGesture(Qt::PinchGesture);
    // Ctrl with the wheel over a card, or a column's own list, zooms the row too; those would
    // take the wheel for themselves before it reached the row.
    qApp->installEventFilter(this);
}

QWidget* ZoomableRow::setRow(QWidget* row) {
    const QPoint offset = m_row ? scrolledBy() : QPoint();
    QWidget* old = m_row;
    if (old) {
        old->hide();
        old->setParent(nullptr);
    }
    m_row = row;
    if (row) {
        row->setParent(m_stage);
        applyZoom(*row);
        row->show();
    }
    placeRow(offset);
    return old;
}

void ZoomableRow::zoomBy(qreal ratio, const QPointF& anchor) {
    const qreal zoom = std::clamp(m_zoom * ratio, m_settings.minimum, m_settings.maximum);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    // The point under the pointer stays under it: the same share of the same widget. The row
    // does not grow evenly (its spacing and the view's size do not follow the zoom), so its
    // own size alone would not tell where that point went.
    QPointer<QWidget> under;
    QPointF share;
    if (m_row) {
        const QPoint onRow = m_row->mapFrom(viewport(), anchor.toPoint());
        under = m_row->childAt(onRow);
        if (!under)
            under = m_row;
        const QPointF local = under->mapFrom(m_row, onRow);
        share = QPointF(local.x() / std::max(1, under->width()), local.y() / std::max(1, under->height()));
    }
    m_zoom = zoom;
    if (m_row)
        applyZoom(*m_row);
    placeRow(scrolledBy());
    if (under) {
        const QPoint now = under->mapTo(viewport(), QPointF(share.x() * under->width(), share.y() * under->height()).toPoint());
        placeRow(scrolledBy() + now - anchor.toPoint());
    }
    Q_EMIT zoomChanged(m_zoom);
}

bool ZoomableRow::insideViewport(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && (widget == viewport() || viewport()->isAncestorOf(widget));
}

bool ZoomableRow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::LayoutRequest:
        if (watched == m_stage && !m_placing)
            placeRow(scrolledBy());
        break;
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier) || !insideViewport(watched))
            break;
        const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
        if (delta != 0)
            zoomBy(std::pow(kZoomPerWheelNotch, delta / kWheelNotch),
                   viewport()->mapFromGlobal(wheel->globalPosition()));
        return true;
    }
    case QEvent::NativeGesture: {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() != Qt::ZoomNativeGesture || !insideViewport(watched))
            break;
        zoomBy(1.0 + gesture->value(), viewport()->mapFromGlobal(gesture->globalPosition()));
        return true;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

bool ZoomableRow::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
                zoomBy(pinch->scaleFactor(), viewport()->mapFromGlobal(pinch->centerPoint()));
            gestures->accept(pinch);
            return true;
        }
    }
    const bool handled = QScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Resize && !m_placing)
        placeRow(scrolledBy());
    return handled;
}

void ZoomableRow::resizeEvent(QResizeEvent* event) {
    // Read before the scroll bars are fitted to the new size, which may cut their values.
    const QPoint offset = scrolledBy();
    m_placing = true;
    QScrollArea::resizeEvent(event);
    m_placing = false;
    placeRow(offset);
}

void ZoomableRow::applyZoom(QWidget& root) {
    QList<QWidget*> widgets;
    collectRowWidgets(&root, widgets);
    for (QWidget* widget : std::as_const(widgets)) {
        if (widget->property(kZoomBasePoints).isValid() || widget->property(kZoomBasePixels).isValid())
            continue;
        const QFont font = widget->font();
        if (font.pointSizeF() > 0)
            widget->setProperty(kZoomBasePoints, font.pointSizeF());
        else
            widget->setProperty(kZoomBasePixels, font.pixelSize());
    }
    for (QWidget* widget : std::as_const(widgets)) {
        QFont font = widget->font();
        if (const QVariant points = widget->property(kZoomBasePoints); points.isValid())
            font.setPointSizeF(points.toReal() * m_zoom);
        else
            font.setPixelSize(std::max(1, qRound(widget->property(kZoomBasePixels).toInt() * m_zoom)));
        widget->setFont(font);
        if (const QVariant width = widget->property(kZoomWidth); width.isValid())
            widget->setFixedWidth(std::max(1, qRound(width.toInt() * m_zoom)));
    }
}

QPoint ZoomableRow::scrolledBy() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()) -
           QPoint(m_settings.margin, m_settings.margin);
}

void ZoomableRow::placeRow(QPoint offset) {
    const int margin = m_settings.margin;
    if (!m_row) {
        m_stage->resize(viewport()->size());
        return;
    }
    m_placing = true;
    // As a picture of the row scaled by the zoom would be: at least the view's size at 1.
    const QSize hint = m_row->sizeHint().expandedTo(m_row->minimumSizeHint());
    const QSize view = viewport()->size();
    const QSize size(std::max(hint.width(), qRound(view.width() * m_zoom)),
                     std::max(hint.height(), qRound(view.height() * m_zoom)));
    m_row->setGeometry(margin, margin, size.width(), size.height());
    m_stage->resize(size + QSize(2 * margin, 2 * margin));
    // The scroll area fits its bars to the stage only once it is shown; the row's place is
    // kept meanwhile too.
    horizontalScrollBar()->setRange(0, std::max(0, m_stage->width() - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_stage->height() - view.height()));
    horizontalScrollBar()->setValue(margin + offset.x());
    verticalScrollBar()->setValue(margin + offset.y());
    m_placing = false;
}

void ZoomableRow::scrollNearEdge(const QPoint& globalPos) {
    constexpr int kEdge = 80;
    constexpr int kStep = 25;
    QScrollBar* bar = horizontalScrollBar();
    const int x = window()->mapFromGlobal(globalPos).x();
    if (x > window()->width() - kEdge)
        bar->setValue(std::min(bar->maximum(), bar->value() + kStep));
    else if (x < kEdge)
        bar->setValue(std::max(bar->minimum(), bar->value() - kStep));
}

}  // namespace kavsar
