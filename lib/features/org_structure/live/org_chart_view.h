#pragma once

// The organisation chart on a pan-and-zoom view: the cards and connectors of a controller,
// a tap folding a card's children, a right click asking for its menu, a drag dropping a card
// onto another, the wheel and keys panning and zooming as the chart settings allow.

#include "features/org_structure/live/chart_controller.h"
#include "kit/widgets/widget_fwd.h"

#include <QGraphicsView>
#include <QPointer>

class QGraphicsScene;

namespace kavsar::org_structure {

class ChartCanvas;

class OrgChartView : public QGraphicsView {
    Q_OBJECT

public:
    explicit OrgChartView(QWidget* parent = nullptr);
    ~OrgChartView() override;

    void setController(ChartController* controller);
    ChartController* controller() const { return m_controller; }
    // The settings the chart is drawn and handled with; the caller keeps them alive.
    void setConfig(const ChartConfig* config);
    void setLineColour(const QColor& colour);

    // The viewer's own transform, apart from the chart's layout.
    void zoomBy(qreal relative);
    void panBy(const QPointF& offset);
    void rotateBy(qreal radians);
    void centreChart();
    void resetTransforms();
    qreal zoomFactor() const { return m_zoom; }
    qreal rotation() const { return m_rotation; }
    QPointF chartCentre() const { return m_centre; }

    // The card of item `index` in view coordinates, for tests and the drop.
    QRect cardRect(int index) const;
    // Shown with a frame round the chart while the chart has the keyboard focus.
    QLabel* focusBadge() const { return m_focusBadge; }

Q_SIGNALS:
    void nodeMenuRequested(int index, const QPoint& globalPosition);
    void nodeDropped(int dragged, int target);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void onLayoutChanged(bool centre);
    void applyTransform();
    void placeFocusMarks();
    int itemAtView(const QPoint& position) const;

    QGraphicsScene* m_scene;
    ChartCanvas* m_canvas;
    QWidget* m_focusFrame;
    QLabel* m_focusBadge;
    QPointer<ChartController> m_controller;
    const ChartConfig* m_config = nullptr;
    qreal m_zoom = 1;
    qreal m_rotation = 0;
    QPointF m_centre;
    // The pointer's story from press to release.
    QPoint m_pressAt;
    QPoint m_lastAt;
    int m_pressed = -1;
    bool m_dragging = false;
    bool m_panning = false;
};

}  // namespace kavsar::org_structure
