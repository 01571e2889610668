#include "features/labels/designer/widgets/canvas_area.h"

#include "features/labels/designer/provider/design_provider.h"
#include "features/labels/widgets/barcode_drawing.h"
#include "kit/style/surface.h"
#include "toolkit/json/json.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kavsar::labels {

namespace {

constexpr double kMinimumElementSize = 20;
constexpr double kHandleTouch = 30;
constexpr double kHandleSquare = 10;
// Sizes of zero or below, or beyond any label, are drawn within these bounds.
constexpr int kCanvasMaxPixels = 6000;
const QColor kSelectionBlue(0x21, 0x96, 0xF3);
// What an element without a colour of its own prints in.
const QString kInkName = QColor(Qt::black).name();

double designNumber(const boost::json::object& properties, const char* key, double fallback) {
    const boost::json::value* value = properties.if_contains(key);
    if (!value || !value->is_number())
        return fallback;
    const double number = value->to_number<double>();
    return std::isfinite(number) ? number : fallback;
}

QString designText(const boost::json::object& properties, const char* key, const QString& fallback) {
    const boost::json::value* value = properties.if_contains(key);
    return value && value->is_string() ? toolkit::json::toQString(value->get_string()) : fallback;
}

QPointF handlePoint(const QRectF& box, ResizeHandle handle) {
    switch (handle) {
    case ResizeHandle::topLeft:
        return box.topLeft();
    case ResizeHandle::topCentre:
        return {box.center().x(), box.top()};
    case ResizeHandle::topRight:
        return box.topRight();
    case ResizeHandle::centreLeft:
        return {box.left(), box.center().y()};
    case ResizeHandle::centreRight:
        return {box.right(), box.center().y()};
    case ResizeHandle::bottomLeft:
        return box.bottomLeft();
    case ResizeHandle::bottomCentre:
        return {box.center().x(), box.bottom()};
    case ResizeHandle::bottomRight:
        return box.bottomRight();
    }
    return box.center();
}

constexpr ResizeHandle kAllHandles[] = {ResizeHandle::topLeft,      ResizeHandle::topCentre,   ResizeHandle::topRight,
                                        ResizeHandle::centreLeft,   ResizeHandle::centreRight, ResizeHandle::bottomLeft,
                                        ResizeHandle::bottomCentre, ResizeHandle::bottomRight};

QRectF elementBox(const CanvasWidget& widget) {
    return {widget.x, widget.y, widget.width, widget.height};
}

// One axis of a drag on a resize handle: the near edge moves the start and keeps the far edge
// where it was (a drag past the smallest size only shrinks it to that size, the start left in
// place); the far edge moves alone.
void dragEdge(double& start, double& length, double delta, bool nearEdge, bool farEdge) {
    if (nearEdge) {
        const double shortened = length - delta;
        if (shortened >= kMinimumElementSize) {
            length = shortened;
            start += delta;
        } else {
            length = kMinimumElementSize;
        }
    } else if (farEdge) {
        length = qMax(kMinimumElementSize, length + delta);
    }
}

}  // namespace

QColor designColor(const QString& text) {
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));
    bool read = false;
    const uint argb = digits.toUInt(&read, 16);
    return read ? QColor::fromRgba(argb) : QColor(Qt::black);
}

void paintCanvasWidgetContent(QPainter& painter, const CanvasWidget& widget, const QRectF& box) {
    const boost::json::object& p = widget.properties;
    painter.save();
    if (widget.type.startsWith(QLatin1String("text"))) {
        QFont font = painter.font();
        font.setPixelSize(qBound(1, qRound(designNumber(p, "fontSize", 16)), 1000));
        painter.setFont(font);
        painter.setPen(designColor(designText(p, "color", kInkName)));
        painter.drawText(box.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                         designText(p, "content", QStringLiteral("Text")));
    } else if (widget.type == QLatin1String("barcode")) {
        const QString data = designText(p, "data", QStringLiteral("1234567890"));
        const bool qr = designText(p, "barcodeType", QStringLiteral("code128")) == QLatin1String("qr");
        painter.setBrush(Qt::black);
        bool drawn = false;
        if (!data.isEmpty()) {
            if (qr) {
                drawn = paintBarcode(painter, box, data, BarcodeSymbology::qr);
            } else {
                const QRectF bars = box.adjusted(0, 0, 0, -14);
                drawn = paintBarcode(painter, bars, data, BarcodeSymbology::code128);
                if (drawn) {
                    QFont font = painter.font();
                    font.setPixelSize(10);
                    painter.setFont(font);
                    painter.setPen(Qt::black);
                    painter.drawText(QRectF(box.left(), bars.bottom(), box.width(), 14), Qt::AlignCenter, data);
                }
            }
        }
        if (!drawn) {
            painter.fillRect(box, QColor(0xE0, 0xE0, 0xE0));
            painter.setPen(Qt::red);
            painter.drawText(box, Qt::AlignCenter, QStringLiteral("No Data"));
        }
    } else if (widget.type == QLatin1String("line")) {
        const double thickness = designNumber(p, "thickness", 2);
        painter.fillRect(QRectF(box.left(), box.center().y() - thickness / 2, box.width(), thickness),
                         designColor(designText(p, "color", kInkName)));
    } else if (widget.type == QLatin1String("vertical_line")) {
        const double thickness = designNumber(p, "thickness", 2);
        painter.fillRect(QRectF(box.center().x() - thickness / 2, box.top(), thickness, box.height()),
                         designColor(designText(p, "color", kInkName)));
    } else if (widget.type == QLatin1String("rectangle")) {
        const double border = designNumber(p, "borderWidth", 2);
        QPen pen(designColor(designText(p, "borderColor", kInkName)));
        pen.setWidthF(qMax(0.0, border));
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(border > 0 ? pen : QPen(Qt::NoPen));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(border / 2, border / 2, -border / 2, -border / 2));
    } else {
        painter.fillRect(box, QColor(0xE0, 0xE0, 0xE0));
    }
    painter.restore();
}

WidgetBounds applyHandleMovement(WidgetBounds b, ResizeHandle handle, QPointF delta) {
    const bool left =
        handle == ResizeHandle::topLeft || handle == ResizeHandle::centreLeft || handle == ResizeHandle::bottomLeft;
    const bool right =
        handle == ResizeHandle::topRight || handle == ResizeHandle::centreRight || handle == ResizeHandle::bottomRight;
    const bool top =
        handle == ResizeHandle::topLeft || handle == ResizeHandle::topCentre || handle == ResizeHandle::topRight;
    const bool bottom = handle == ResizeHandle::bottomLeft || handle == ResizeHandle::bottomCentre ||
                        handle == ResizeHandle::bottomRight;
    dragEdge(b.x, b.width, delta.x(), left, right);
    dragEdge(b.y, b.height, delta.y(), top, bottom);
    return b;
}

Qt::CursorShape cursorForHandle(ResizeHandle handle) {
    switch (handle) {
    case ResizeHandle::topLeft:
    case ResizeHandle::bottomRight:
        return Qt::SizeFDiagCursor;
    case ResizeHandle::topRight:
    case ResizeHandle::bottomLeft:
        return Qt::SizeBDiagCursor;
    case ResizeHandle::topCentre:
    case ResizeHandle::bottomCentre:
        return Qt::SizeVerCursor;
    case ResizeHandle::centreLeft:
    case ResizeHandle::centreRight:
        return Qt::SizeHorCursor;
    }
    return Qt::ArrowCursor;
}

CanvasView::CanvasView(DesignProvider& provider, QWidget* parent) : QWidget(parent), m_provider(provider) {
    setObjectName(QStringLiteral("labelCanvas"));
    setMouseTracking(true);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);
    connect(&m_provider, &DesignProvider::changed, this, [this] {
        syncSize();
        update();
    });
    syncSize();
}

void CanvasView::syncSize() {
    auto pixels = [](double mm) {
        const double value = mm * kPixelsPerMm;
        return std::isfinite(value) ? qBound(1, qRound(value), kCanvasMaxPixels) : 1;
    };
    setFixedSize(pixels(m_provider.labelWidthMm()), pixels(m_provider.labelHeightMm()));
}

void CanvasView::setDropHighlight(bool on) {
    if (m_dropHighlight == on)
        return;
    m_dropHighlight = on;
    update();
}

void CanvasView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect(), Qt::white);
    painter.setClipRect(rect());
    const std::optional<QString> selected = m_provider.selectedWidgetId();
    for (const CanvasWidget& widget : m_provider.widgets()) {
        const QRectF box = elementBox(widget);
        paintCanvasWidgetContent(painter, widget, box.adjusted(2, 2, -2, -2));
        if (selected && *selected == widget.id) {
            painter.setPen(QPen(kSelectionBlue, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box.adjusted(1, 1, -1, -1));
        }
    }
    if (const std::optional<CanvasWidget> chosen = m_provider.selectedWidget()) {
        for (ResizeHandle handle : kAllHandles) {
            const QPointF point = handlePoint(elementBox(*chosen), handle);
            painter.setPen(QPen(kSelectionBlue, 2));
            painter.setBrush(Qt::white);
            painter.drawRect(
                QRectF(point.x() - kHandleSquare / 2, point.y() - kHandleSquare / 2, kHandleSquare, kHandleSquare));
        }
    }
    if (m_dropHighlight) {
        painter.setPen(QPen(kSelectionBlue, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
}

std::optional<ResizeHandle> CanvasView::handleAt(QPointF point) const {
    const std::optional<CanvasWidget> chosen = m_provider.selectedWidget();
    if (!chosen)
        return std::nullopt;
    for (ResizeHandle handle : kAllHandles) {
        const QPointF centre = handlePoint(elementBox(*chosen), handle);
        if (QRectF(centre.x() - kHandleTouch / 2, centre.y() - kHandleTouch / 2, kHandleTouch, kHandleTouch)
                .contains(point))
            return handle;
    }
    return std::nullopt;
}

std::optional<QString> CanvasView::elementAt(QPointF point) const {
    const QList<CanvasWidget>& widgets = m_provider.widgets();
    for (qsizetype i = widgets.size() - 1; i >= 0; --i) {
        if (elementBox(widgets[i]).contains(point))
            return widgets[i].id;
    }
    return std::nullopt;
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_lastPoint = event->position();
    m_moved = false;
    m_drag = Drag::none;
    if (const std::optional<ResizeHandle> handle = handleAt(m_lastPoint)) {
        m_drag = Drag::handle;
        m_dragHandle = *handle;
        m_dragId = *m_provider.selectedWidgetId();
    } else if (const std::optional<QString> id = elementAt(m_lastPoint)) {
        m_drag = Drag::body;
        m_dragId = *id;
    }
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = event->position();
    if (m_drag == Drag::none) {
        const std::optional<ResizeHandle> handle = handleAt(point);
        setCursor(handle ? cursorForHandle(*handle) : Qt::ArrowCursor);
        return;
    }
    const QPointF delta = point - m_lastPoint;
    m_lastPoint = point;
    if (delta.isNull())
        return;
    m_moved = true;
    try {
        if (m_drag == Drag::body) {
            m_provider.moveWidget(m_dragId, delta);
            return;
        }
        for (const CanvasWidget& widget : m_provider.widgets()) {
            if (widget.id != m_dragId)
                continue;
            const WidgetBounds next =
                applyHandleMovement({widget.x, widget.y, widget.width, widget.height}, m_dragHandle, delta);
            m_provider.updateWidgetBounds(m_dragId, next.x, next.y, next.width, next.height);
            return;
        }
    } catch (const UnknownWidgetError&) {
        m_drag = Drag::none;
    }
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (m_drag == Drag::body && !m_moved)
        m_provider.selectWidget(m_dragId);
    m_drag = Drag::none;
}

CanvasArea::CanvasArea(DesignProvider& provider, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("canvasArea"));
    setWidgetResizable(true);
    auto* ground = new QWidget(this);
    ground->setObjectName(QStringLiteral("canvasGround"));
    fillBackground(*ground, QColor(0xEE, 0xEE, 0xEE));
    auto* centre = new QGridLayout(ground);
    centre->setContentsMargins(32, 32, 32, 32);
    m_canvas = new CanvasView(provider, ground);
    centre->addWidget(m_canvas, 0, 0, Qt::AlignCenter);
    setWidget(ground);
}

}  // namespace kavsar::labels
