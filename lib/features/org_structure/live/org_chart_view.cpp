#include "features/org_structure/live/org_chart_view.h"

#include "features/org_structure/live/chart_painting.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QWheelEvent>

#include <cmath>

namespace kavsar::org_structure {

namespace {

const ChartConfig& defaultChartConfig() {
    static const ChartConfig config;
    return config;
}

}  // namespace

// The whole chart as one item of the scene: thousands of cards stay cheap to index and paint.
class ChartCanvas : public QGraphicsItem {
public:
    void setController(ChartController* controller) {
        prepareGeometryChange();
        m_controller = controller;
        renew();
    }
    void setConfig(const ChartConfig* config) {
        m_config = config;
        renew();
    }
    void setLineColour(const QColor& colour) {
        m_lineColour = colour;
        update();
    }
    void renew() {
        prepareGeometryChange();
        if (m_controller) {
            const ChartConfig& config = m_config ? *m_config : defaultChartConfig();
            m_connectors = connectorPath(m_controller->layout(), m_controller->options().orientation,
                                         m_controller->options().levelSpacing, config.cornerRadius);
            m_bounds = m_controller->layout().bounds.adjusted(-8, -8, 8, 12);
        } else {
            m_connectors = {};
            m_bounds = {};
        }
        update();
    }
    void setDrag(int dragged, int under) {
        if (dragged == m_dragged && under == m_under)
            return;
        m_dragged = dragged;
        m_under = under;
        update();
    }

    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        if (!m_controller)
            return;
        const ChartConfig& config = m_config ? *m_config : defaultChartConfig();
        const qreal scale = option->levelOfDetailFromTransform(painter->worldTransform());
        painter->setRenderHint(QPainter::Antialiasing, scale > 0.3);
        ChartPicture picture{m_controller->items(),
                             m_controller->layout(),
                             m_controller->options(),
                             config,
                             m_lineColour,
                             m_dragged,
                             m_under,
                             &m_connectors,
                             m_controller->shownName()};
        paintChart(*painter, picture, option->exposedRect, scale);
    }

private:
    QPointer<ChartController> m_controller;
    const ChartConfig* m_config = nullptr;
    QColor m_lineColour = QColor::fromRgba(0xFF337AFF);
    QPainterPath m_connectors;
    QRectF m_bounds;
    int m_dragged = -1;
    int m_under = -1;
};

OrgChartView::OrgChartView(QWidget* parent)
    : QGraphicsView(parent),
      m_scene(new QGraphicsScene(this)),
      m_canvas(new ChartCanvas),
      m_focusFrame(new QWidget(this)),
      m_focusBadge(new QLabel(this)) {
    setObjectName(QStringLiteral("orgChartView"));
    m_canvas->setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    m_scene->addItem(m_canvas);
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(m_scene);
    setRenderHint(QPainter::Antialiasing);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(QColor::fromRgba(0xFFF5F7FA));
    // Neither mark takes the pointer: the chart under them stays usable.
    m_focusFrame->setObjectName(QStringLiteral("chartFocusFrame"));
    m_focusFrame->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_focusBadge->setObjectName(QStringLiteral("chartFocusBadge"));
    m_focusBadge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_focusBadge->setTextFormat(Qt::PlainText);

    m_focusFrame->hide();
    m_focusBadge->hide();
}

OrgChartView::~OrgChartView() = default;

void OrgChartView::setController(ChartController* controller) {
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    m_canvas->setController(controller);
    if (controller) {
        connect(controller, &ChartController::layoutChanged, this, &OrgChartView::onLayoutChanged);
        connect(controller, &ChartController::centreNodeRequested, this, [this](const QRectF& box, qreal zoom) {
            const qreal low = m_config ? m_config->minScale : 0.5;
            const qreal high = m_config ? m_config->maxScale : 4;
            m_zoom = std::clamp(zoom, low, high);
            m_centre = box.center();
            applyTransform();
        });
    }
    onLayoutChanged(true);
}

void OrgChartView::setConfig(const ChartConfig* config) {
    m_config = config;
    m_canvas->setConfig(config);
}

void OrgChartView::setLineColour(const QColor& colour) {
    m_canvas->setLineColour(colour);
}

void OrgChartView::onLayoutChanged(bool centre) {
    m_canvas->renew();
    if (centre)
        centreChart();
    else
        applyTransform();
}

void OrgChartView::zoomBy(qreal relative) {
    const qreal factor = relative >= 0 ? m_zoom * (1 + relative) : m_zoom / (1 + std::abs(relative));
    const qreal low = m_config ? m_config->minScale : 0.5;
    const qreal high = m_config ? m_config->maxScale : 4;
    m_zoom = std::clamp(factor, low, high);
    applyTransform();
}

void OrgChartView::panBy(const QPointF& offset) {
    // The offset is in the view's units; the centre moves the other way, in chart units.
    QTransform turn;
    turn.rotateRadians(-m_rotation);
    m_centre -= turn.map(offset) / m_zoom;
    applyTransform();
}

void OrgChartView::rotateBy(qreal radians) {
    m_rotation += radians;
    applyTransform();
}

void OrgChartView::centreChart() {
    m_centre = m_controller ? m_controller->layout().bounds.center() : QPointF();
    applyTransform();
}

void OrgChartView::resetTransforms() {
    m_zoom = 1;
    m_rotation = 0;
    centreChart();
}

QRect OrgChartView::cardRect(int index) const {
    if (!m_controller || index < 0 || index >= m_controller->layout().boxes.size())
        return {};
    return mapFromScene(m_controller->layout().boxes[index]).boundingRect();
}

void OrgChartView::applyTransform() {
    QTransform transform;
    transform.rotateRadians(m_rotation);
    transform.scale(m_zoom, m_zoom);
    setTransform(transform);
    // Room on every side, so the chart can be moved anywhere in both directions.
    const QRectF bounds = m_canvas->boundingRect();
    const qreal room = 1e5;
    setSceneRect(bounds.adjusted(-room, -room, room, room));
    centerOn(m_centre);
    viewport()->update();
}

int OrgChartView::itemAtView(const QPoint& position) const {
    if (!m_controller)
        return -1;
    return m_controller->layout().itemAt(mapToScene(position));
}

void OrgChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_pressAt = m_lastAt = event->position().toPoint();
    m_pressed = itemAtView(m_pressAt);
    m_dragging = false;
    m_panning = m_pressed < 0;
    event->accept();
}

void OrgChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    if (m_panning) {
        panBy(at - m_lastAt);
    } else if (m_pressed >= 0 && (m_config ? m_config->enableDragging : true)) {
        if (!m_dragging && (at - m_pressAt).manhattanLength() >= QApplication::startDragDistance())
            m_dragging = true;
        if (m_dragging) {
            const int under = itemAtView(at);
            m_canvas->setDrag(m_pressed, under == m_pressed ? -1 : under);
        }
    }
    m_lastAt = at;
    event->accept();
}

void OrgChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    const int pressed = m_pressed;
    const bool dragging = m_dragging;
    m_pressed = -1;
    m_dragging = false;
    m_panning = false;
    m_canvas->setDrag(-1, -1);
    event->accept();
    if (pressed < 0 || !m_controller)
        return;
    const int under = itemAtView(event->position().toPoint());
    if (dragging) {
        if (under >= 0 && under != pressed)
            Q_EMIT nodeDropped(pressed, under);
        return;
    }
    if (under == pressed)
        m_controller->toggleChildren(m_controller->items()[pressed].id);
}

void OrgChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Off by default: a double click on a card is two taps that fold and unfold it.
    if (m_config && m_config->enableDoubleTapZoom && m_config->enableZoom &&
        itemAtView(event->position().toPoint()) < 0) {
        const QPointF towards = mapToScene(event->position().toPoint());
        m_centre = towards;
        zoomBy(m_config->doubleTapZoomFactor - 1);
        event->accept();
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}

void OrgChartView::contextMenuEvent(QContextMenuEvent* event) {
    const int index = itemAtView(event->pos());
    if (index < 0) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT nodeMenuRequested(index, event->globalPos());
}

void OrgChartView::wheelEvent(QWheelEvent* event) {
    const bool zoomAllowed = !m_config || (m_config->enableZoom && m_config->enableCtrlScrollZoom);
    if ((event->modifiers() & Qt::ControlModifier) && zoomAllowed) {
        zoomBy(event->angleDelta().y() > 0 ? 0.1 : -0.1);
    } else {
        panBy(QPointF(event->angleDelta().x(), event->angleDelta().y()) / 2);
    }
    event->accept();
}

void OrgChartView::keyPressEvent(QKeyEvent* event) {
    if (m_config && !m_config->enableKeyboardControls) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    if (event->isAutoRepeat() && m_config && !m_config->enableKeyRepeat) {
        event->accept();
        return;
    }
    const qreal step = m_config ? m_config->keyboardPanDistance : 20;
    const qreal direction = m_config && m_config->invertArrowKeys ? -1 : 1;
    const qreal zoomStep = (m_config ? m_config->keyboardZoomFactor : 1.1) - 1;
    switch (event->key()) {
    case Qt::Key_Left:
        panBy(QPointF(step * direction, 0));
        break;
    case Qt::Key_Right:
        panBy(QPointF(-step * direction, 0));
        break;
    case Qt::Key_Up:
        panBy(QPointF(0, step * direction));
        break;
    case Qt::Key_Down:
        panBy(QPointF(0, -step * direction));
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomBy(zoomStep);
        break;
    case Qt::Key_Minus:
        zoomBy(-zoomStep);
        break;
    default:
        QGraphicsView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void OrgChartView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    applyTransform();
    placeFocusMarks();
}

void OrgChartView::focusInEvent(QFocusEvent* event) {
    QGraphicsView::focusInEvent(event);
    placeFocusMarks();
    m_focusFrame->show();
    m_focusBadge->show();
    m_focusFrame->raise();
    m_focusBadge->raise();
}

void OrgChartView::focusOutEvent(QFocusEvent* event) {
    QGraphicsView::focusOutEvent(event);
    m_focusFrame->hide();
    m_focusBadge->hide();
}

void OrgChartView::placeFocusMarks() {
    m_focusFrame->setGeometry(rect());
    m_focusBadge->adjustSize();
    m_focusBadge->move(width() - m_focusBadge->width() - 16, 16);
}

}  // namespace kavsar::org_structure
