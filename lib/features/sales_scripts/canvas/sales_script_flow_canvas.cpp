#include "features/sales_scripts/canvas/sales_script_flow_canvas.h"

#include "core/translation/tr.h"
#include "features/sales_scripts/canvas/flow_layout.h"
#include "features/sales_scripts/canvas/step_node_item.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kavsar::sales_scripts {

// A set of arrows, stroked as one pen's paths.
class FlowArrowPaths {
public:
    void setArrows(const QList<FlowArrow>& arrows, const QRectF& plane) {
        m_count = arrows.size();
        m_plane = plane;
        m_paths.clear();
        m_paths.reserve(arrows.size());
        QRectF reach;
        for (const FlowArrow& arrow : arrows) {
            m_paths.push_back(arrowPath(arrow));
            reach = reach.united(m_paths.back().controlPointRect());
        }
        m_reach = reach.adjusted(-2, -2, 2, 2);
        ++m_version;
    }
    qsizetype count() const { return m_count; }
    const QRectF& plane() const { return m_plane; }
    const QRectF& reach() const { return m_reach; }
    quint64 version() const { return m_version; }

    void stroke(QPainter& painter, const QRectF& exposed) const {
        painter.setRenderHint(QPainter::Antialiasing);
        QColor blue = QColor::fromRgba(0xFF2563EB);
        blue.setAlphaF(0.45);
        painter.setPen(QPen(blue, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        for (const QPainterPath& path : m_paths) {
            if (path.controlPointRect().intersects(exposed))
                painter.drawPath(path);
        }
    }

private:
    QList<QPainterPath> m_paths;
    QRectF m_reach;
    QRectF m_plane;
    qsizetype m_count = 0;
    quint64 m_version = 0;
};

// The arrows of the cards being moved: few, and changed at every movement, so stroked anew.
class FlowArrowLayer : public QGraphicsItem {
public:
    void setArrows(const QList<FlowArrow>& arrows, const QRectF& plane) {
        prepareGeometryChange();
        m_paths.setArrows(arrows, plane);
        update();
    }
    const FlowArrowPaths& paths() const { return m_paths; }

    // Only where its arrows reach: a movement repaints what they cover, not the whole view.
    QRectF boundingRect() const override { return m_paths.count() > 0 ? m_paths.reach() : QRectF(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        m_paths.stroke(*painter, option ? option->exposedRect : boundingRect());
    }

private:
    FlowArrowPaths m_paths;
};

// The still arrows and cards, drawn with the view's background: the arrows once into an opaque
// picture of the whole view over the background colour, the cards that stand still over a
// copy of it, which each paint at the same scale and place only copies. A drag moves its card
// over it at the cost of one copy of pixels, where a picture with clear pixels cost a fill of
// the background and a blend of the whole view, and every card one more, at every paint.
class FlowBackdrop {
public:
    FlowArrowPaths& paths() { return m_paths; }
    // Draws the still cards where the painter's transform puts the plane.
    void setCards(std::function<void(QPainter&)> drawCards) { m_drawCards = std::move(drawCards); }
    // A still card looks different or stands elsewhere.
    void cardsChanged() { ++m_cardsVersion; }

    void paint(QPainter& painter, const QColor& background, const QRectF& exposed) {
        const QTransform world = painter.worldTransform();
        // The picture is taken of whatever pixels the painter fills: the view's own, or an image
        // the view is rendered into. Other devices (a printer) get the arrows as lines.
        QPaintDevice* target = painter.device();
        const bool raster = target && painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
        if (!raster || world.isRotating()) {
            painter.fillRect(exposed, background);
            m_paths.stroke(painter, exposed);
            if (m_drawCards)
                m_drawCards(painter);
            return;
        }
        const double ratio = target->devicePixelRatioF();
        const QRect device(0, 0, target->width(), target->height());
        if (m_arrowPicture.isNull() || m_pictureWorld != world || m_pictureSize != device.size() ||
            m_pictureRatio != ratio || m_arrowVersion != m_paths.version() || m_pictureBackground != background) {
            m_arrowPicture = QImage(device.size() * ratio, QImage::Format_RGB32);
            m_arrowPicture.setDevicePixelRatio(ratio);
            m_arrowPicture.fill(background);
            if (!device.isEmpty()) {
                QPainter picture(&m_arrowPicture);
                picture.setTransform(world);
                m_paths.stroke(picture, world.inverted().mapRect(QRectF(device)));
            }
            m_pictureWorld = world;
            m_pictureSize = device.size();
            m_pictureRatio = ratio;
            m_arrowVersion = m_paths.version();
            m_pictureBackground = background;
            m_composed = QImage();
        }
        if (m_composed.isNull() || m_composedCards != m_cardsVersion) {
            m_composed = m_arrowPicture.copy();
            if (m_drawCards && !device.isEmpty()) {
                QPainter picture(&m_composed);
                picture.setTransform(world);
                m_drawCards(picture);
            }
            m_composedCards = m_cardsVersion;
        }
        painter.save();
        painter.resetTransform();
        painter.drawImage(QPoint(0, 0), m_composed);
        painter.restore();
    }

private:
    FlowArrowPaths m_paths;
    std::function<void(QPainter&)> m_drawCards;
    quint64 m_cardsVersion = 0;
    QImage m_arrowPicture;
    QImage m_composed;
    QTransform m_pictureWorld;
    QSize m_pictureSize;
    double m_pictureRatio = 0;
    quint64 m_arrowVersion = 0;
    quint64 m_composedCards = 0;
    QColor m_pictureBackground;
};

FlowView::FlowView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent) {
    setObjectName(QStringLiteral("salesScriptFlowView"));
    setDragMode(QGraphicsView::ScrollHandDrag);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setBackgroundBrush(QColor::fromRgba(0xFFF8FAFC));
}

void FlowView::setBackdrop(FlowBackdrop* backdrop) {
    m_backdrop = backdrop;
    viewport()->update();
}

void FlowView::drawBackground(QPainter* painter, const QRectF& rect) {
    if (!m_backdrop) {
        QGraphicsView::drawBackground(painter, rect);
        return;
    }
    m_backdrop->paint(*painter, backgroundBrush().color(), rect);
}

void FlowView::wheelEvent(QWheelEvent* event) {
    const double step = event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1;
    const double target = std::clamp(zoom() * step, kMinZoom, kMaxZoom);
    const double factor = target / zoom();
    scale(factor, factor);
    event->accept();
}

void FlowView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    Q_EMIT resized();
}

SalesScriptFlowCanvas::SalesScriptFlowCanvas(const Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_stack(new QStackedLayout(this)),
      m_empty(new QWidget(this)),
      m_frame(new QWidget(this)),
      m_scene(new QGraphicsScene(this)),
      m_view(new FlowView(m_scene, m_frame)),
      m_arrows(std::make_unique<FlowBackdrop>()),
      m_liveArrows(new FlowArrowLayer) {
    setObjectName(QStringLiteral("salesScriptFlowCanvas"));
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_arrows->setCards([this](QPainter& painter) {
        const QTransform plane = painter.worldTransform();
        for (StepNodeItem* node : std::as_const(m_nodes)) {
            if (!node->inBackdrop())
                continue;
            painter.setWorldTransform(QTransform::fromTranslate(node->x(), node->y()) * plane);
            node->paintInto(painter);
        }
        painter.setWorldTransform(plane);
    });
    m_view->setBackdrop(m_arrows.get());
    m_scene->addItem(m_liveArrows);
    m_liveArrows->setZValue(-1);

    m_empty->setObjectName(QStringLiteral("salesScriptEmptyCanvas"));
    m_empty->setAttribute(Qt::WA_StyledBackground);
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setAlignment(Qt::AlignCenter);
    auto* sign = iconGlyph(m_empty, QStringLiteral("account_tree"), QColor::fromRgba(0xFF2563EB), 48);
    sign->setAlignment(Qt::AlignCenter);
    auto* title = plainLabel(QString(), m_empty, QStringLiteral("salesScriptEmptyCanvasTitle"));
    title->setAlignment(Qt::AlignCenter);
    bindText(*title, tr, QStringLiteral("Scriptda hali bosqich yo‘q"));
    auto* hint = new QLabel(m_empty);
    hint->setTextFormat(Qt::PlainText);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    bindText(*hint, tr, QStringLiteral("Birinchi bosqichni qo‘shing yoki AI orqali tayyor flow yarating."));
    auto* add = roleButton(QString(), m_empty, QStringLiteral("salesScriptCanvasAddStep"), ButtonRole::primary);
    AppStyle::setIcon(*add, QStringLiteral("add"), Qt::white, 18);
    bindText(*add, tr, QStringLiteral("Bosqich qo‘shish"));
    connect(add, &QPushButton::clicked, this, &SalesScriptFlowCanvas::addStepRequested);
    emptyColumn->addWidget(sign);
    emptyColumn->addWidget(title);
    emptyColumn->addWidget(hint);
    emptyColumn->addWidget(add, 0, Qt::AlignHCenter);

    m_frame->setObjectName(QStringLiteral("salesScriptCanvasFrame"));
    m_frame->setAttribute(Qt::WA_StyledBackground);
    auto* frameColumn = paddedColumn(m_frame, 1);
    frameColumn->addWidget(m_view);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_frame);
    connect(m_view, &FlowView::resized, this, [this] {
        m_moving.clear();
        layOutPlane(true);
        if (m_fitWhenSized && m_view->viewport()->width() > 0 && m_view->viewport()->height() > 0) {
            m_fitWhenSized = false;
            runFit();
        }
    });
    connect(&tr, &Tr::languageChanged, this, [this] {
        for (StepNodeItem* node : std::as_const(m_nodes))
            node->retranslate();
    });
}

SalesScriptFlowCanvas::~SalesScriptFlowCanvas() {
    // The view, a child deleted after the members, keeps no pointer to the gone arrows.
    m_view->setBackdrop(nullptr);
}

qsizetype SalesScriptFlowCanvas::arrowCount() const {
    return m_arrows->paths().count() + m_liveArrows->paths().count();
}

namespace {

// The indexes of the steps that only moved, when nothing else about the steps changed; none
// when anything else did.
std::optional<QSet<qsizetype>> onlyMoved(const QList<SalesScriptStepDto>& before,
                                         const QList<SalesScriptStepDto>& after) {
    if (before.size() != after.size())
        return std::nullopt;
    QSet<qsizetype> moved;
    for (qsizetype index = 0; index < after.size(); ++index) {
        const SalesScriptStepDto& was = before[index];
        const SalesScriptStepDto& now = after[index];
        if (was.id != now.id || was.replies != now.replies)
            return std::nullopt;
        if (was.positionX != now.positionX || was.positionY != now.positionY)
            moved.insert(index);
    }
    return moved;
}

}  // namespace

void SalesScriptFlowCanvas::setSteps(const QList<SalesScriptStepDto>& steps,
                                     const std::optional<QString>& selectedStepId) {
    QList<SalesScriptStepDto> display = withFallbackPositions(steps);
    const std::optional<QSet<qsizetype>> moved = onlyMoved(m_display, display);
    const bool sameMovers = moved && !moved->isEmpty() && (m_moving.isEmpty() || m_moving.contains(*moved));
    m_display = std::move(display);
    if (m_display.isEmpty()) {
        m_stack->setCurrentWidget(m_empty);
    } else {
        m_stack->setCurrentWidget(m_frame);
    }
    // Cards are kept and placed anew rather than made again: the card under a drag keeps the
    // pointer through every rebuild the drag causes.
    while (m_nodes.size() > m_display.size())
        delete m_nodes.takeLast();
    while (m_nodes.size() < m_display.size()) {
        auto* node = new StepNodeItem(m_tr);
        node->setObjectName(QStringLiteral("salesScriptStepNode"));
        m_scene->addItem(node);
        connect(node, &StepNodeItem::tapped, this, &SalesScriptFlowCanvas::stepTapped);
        connect(node, &StepNodeItem::dragged, this, &SalesScriptFlowCanvas::stepDragged);
        connect(node, &StepNodeItem::dragEnded, this, &SalesScriptFlowCanvas::stepDragEnded);
        connect(node, &StepNodeItem::looksChanged, this, [this, node] {
            if (!node->inBackdrop())
                return;
            m_arrows->cardsChanged();
            m_view->viewport()->update();
        });
        m_nodes.push_back(node);
    }
    for (qsizetype index = 0; index < m_display.size(); ++index) {
        const SalesScriptStepDto& step = m_display[index];
        const bool selected = step.id && selectedStepId && *step.id == *selectedStepId;
        m_nodes[index]->setStep(step, int(index + 1), selected);
        m_nodes[index]->setZValue(double(index));
    }
    if (sameMovers) {
        if (m_moving.isEmpty()) {
            m_moving = *moved;
            layOutPlane(true);
        } else {
            layOutPlane(false);
        }
    } else {
        m_moving.clear();
        layOutPlane(true);
    }
    if (!m_display.isEmpty())
        scheduleFit();
}

void SalesScriptFlowCanvas::layOutPlane(bool allArrows) {
    const FlowBounds bounds = boundsFor(m_display);
    const QSizeF plane = planeSize(bounds, QSizeF(m_view->viewport()->size()));
    const QRectF planeRect(QPointF(0, 0), plane);
    if (planeRect != m_arrows->paths().plane())
        allArrows = true;
    if (!allArrows) {
        m_liveArrows->setArrows(arrowsTouching(m_display, m_moving), planeRect);
    } else {
        QList<FlowArrow> still;
        QList<FlowArrow> live;
        for (const FlowArrow& arrow : arrowsFor(m_display)) {
            if (m_moving.contains(arrow.from) || m_moving.contains(arrow.to))
                live.push_back(arrow);
            else
                still.push_back(arrow);
        }
        m_arrows->paths().setArrows(still, planeRect);
        // The cards that do not move are drawn under the ones that do.
        for (qsizetype index = 0; index < m_nodes.size(); ++index)
            m_nodes[index]->setInBackdrop(!m_moving.contains(index));
        m_arrows->cardsChanged();
        m_view->viewport()->update();
        m_liveArrows->setArrows(live, planeRect);
    }
    m_scene->setSceneRect(planeRect.adjusted(-kPanOverscroll, -kPanOverscroll, kPanOverscroll, kPanOverscroll));
}

void SalesScriptFlowCanvas::scheduleFit() {
    const QString signature = fitSignature(m_display);
    if (m_fitSignature == signature)
        return;
    m_fitSignature = signature;
    if (m_fitPending)
        return;
    m_fitPending = true;
    QTimer::singleShot(0, this, [this] {
        m_fitPending = false;
        runFit();
    });
}

void SalesScriptFlowCanvas::runFit() {
    const QSizeF viewport(m_view->viewport()->size());
    const std::optional<QTransform> fit = fitTransform(boundsFor(m_display), viewport);
    if (!fit) {
        m_fitWhenSized = true;
        return;
    }
    const double scale = fit->m11();
    m_view->setTransform(QTransform::fromScale(scale, scale));
    // The plane point shown at the viewport's centre: s·p + t = centre.
    const QPointF centre((viewport.width() / 2 - fit->dx()) / scale, (viewport.height() / 2 - fit->dy()) / scale);
    m_view->centerOn(centre);
}

}  // namespace kavsar::sales_scripts
