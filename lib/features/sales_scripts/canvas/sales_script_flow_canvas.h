#pragma once

// A sales script as a flow chart: every step a card at its place on a plane that pans and
// zooms, every reply that leads on an arrow to its next step. The canvas owns only the view
// (zoom, pan, the automatic fit) and the grid of unplaced steps; the steps, the selection and
// every save belong to the page, which hands in new steps after each change.

#include "core/page_fwd.h"
#include "features/sales_scripts/models/sales_script_models.h"
#include "kit/widgets/widget_fwd.h"

#include <QGraphicsView>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

class QGraphicsScene;

namespace kavsar::sales_scripts {

class FlowArrowLayer;
class FlowBackdrop;
class StepNodeItem;

class FlowView : public QGraphicsView {
    Q_OBJECT

public:
    explicit FlowView(QGraphicsScene* scene, QWidget* parent = nullptr);

    double zoom() const { return transform().m11(); }
    // The still arrows, drawn under every item with the background.
    void setBackdrop(FlowBackdrop* backdrop);

Q_SIGNALS:
    void resized();

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FlowBackdrop* m_backdrop = nullptr;
};

class SalesScriptFlowCanvas : public QWidget {
    Q_OBJECT

public:
    explicit SalesScriptFlowCanvas(const Tr& tr, QWidget* parent = nullptr);
    ~SalesScriptFlowCanvas() override;

    void setSteps(const QList<SalesScriptStepDto>& steps, const std::optional<QString>& selectedStepId);

    // The steps as drawn: grid places filled in, pulled towards the origin.
    const QList<SalesScriptStepDto>& displaySteps() const { return m_display; }
    FlowView* view() const { return m_view; }
    QGraphicsScene* scene() const { return m_scene; }
    StepNodeItem* node(qsizetype index) const { return m_nodes.value(index); }
    // How many arrows are drawn.
    qsizetype arrowCount() const;

Q_SIGNALS:
    void stepTapped(const kavsar::sales_scripts::SalesScriptStepDto& step);
    void stepDragged(const kavsar::sales_scripts::SalesScriptStepDto& step, QPointF delta);
    void stepDragEnded(const kavsar::sales_scripts::SalesScriptStepDto& step);
    void addStepRequested();

private:
    void layOutPlane(bool allArrows);
    void scheduleFit();
    void runFit();

    const Tr& m_tr;
    QStackedLayout* m_stack;
    QWidget* m_empty;
    QWidget* m_frame;
    QGraphicsScene* m_scene;
    FlowView* m_view;
    // The arrows of the cards being moved lie on a layer of their own, so the others stay
    // drawn in their picture while a card is dragged.
    std::unique_ptr<FlowBackdrop> m_arrows;
    FlowArrowLayer* m_liveArrows;
    QSet<qsizetype> m_moving;
    QList<StepNodeItem*> m_nodes;
    QList<SalesScriptStepDto> m_display;
    std::optional<QString> m_fitSignature;
    bool m_fitPending = false;
    // A fit that found the view not laid out yet runs once the view has a size.
    bool m_fitWhenSized = false;
};

}  // namespace kavsar::sales_scripts
