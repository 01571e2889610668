#pragma once

// The designer's canvas: the label as a white sheet of its size in canvas pixels, its
// elements drawn in list order, the selected one framed with eight resize handles. Elements
// are selected by a tap and moved or resized by dragging; palette entries are dropped on it.

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <optional>

class QColor;
class QPainter;

namespace kavsar::labels {

class DesignProvider;
struct CanvasWidget;

// A colour text of a design: hexadecimal, "#" removed, six digits read as RRGGBB, any
// other count as AARRGGBB; black when it does not read.
QColor designColor(const QString& text);

// Draws one element's preview filling `box` (buildWidgetContent of the designer).
void paintCanvasWidgetContent(QPainter& painter, const CanvasWidget& widget, const QRectF& box);

// The eight handles, in their order.
enum class ResizeHandle { topLeft, topCentre, topRight, centreLeft, centreRight, bottomLeft, bottomCentre, bottomRight };

struct WidgetBounds {
    double x, y, width, height;
    bool operator==(const WidgetBounds&) const = default;
};
// One pointer movement applied to a box by a handle; sizes never fall below 20.
WidgetBounds applyHandleMovement(WidgetBounds bounds, ResizeHandle handle, QPointF delta);
Qt::CursorShape cursorForHandle(ResizeHandle handle);

class CanvasView : public QWidget {
    Q_OBJECT
public:
    explicit CanvasView(DesignProvider& provider, QWidget* parent = nullptr);

    void setDropHighlight(bool on);
    bool dropHighlight() const { return m_dropHighlight; }
    void syncSize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<ResizeHandle> handleAt(QPointF point) const;
    std::optional<QString> elementAt(QPointF point) const;

    DesignProvider& m_provider;
    bool m_dropHighlight = false;
    enum class Drag { none, body, handle } m_drag = Drag::none;
    QString m_dragId;
    ResizeHandle m_dragHandle = ResizeHandle::topLeft;
    QPointF m_lastPoint;
    bool m_moved = false;
};

class CanvasArea : public QScrollArea {
    Q_OBJECT
public:
    explicit CanvasArea(DesignProvider& provider, QWidget* parent = nullptr);

    CanvasView* canvas() const { return m_canvas; }

private:
    CanvasView* m_canvas;
};

}  // namespace kavsar::labels
