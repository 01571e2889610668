#pragma once

// One step's card on the flow plane, painted rather than built of widgets, so a script of
// hundreds of steps stays light to draw. The card never moves itself: a drag reports each
// movement and its end, and the page places the card again from its record.

#include "core/page_fwd.h"
#include "features/sales_scripts/models/sales_script_models.h"

#include <QGraphicsObject>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>

#include <memory>

namespace kavsar::sales_scripts {

struct StepNodePieces;

class StepNodeItem : public QGraphicsObject {
    Q_OBJECT

public:
    explicit StepNodeItem(const Tr& tr, QGraphicsItem* parent = nullptr);
    ~StepNodeItem() override;

    // The display copy of the step, its 1-based number and whether it is the selected one.
    void setStep(const SalesScriptStepDto& step, int number, bool selected);
    const SalesScriptStepDto& step() const { return m_step; }
    bool isSelectedStep() const { return m_selected; }
    // Texts were translated anew.
    void retranslate();

    // A card that stands still while others are dragged is drawn by the canvas into the
    // picture under the moving ones, not by the view.
    void setInBackdrop(bool inBackdrop) { m_inBackdrop = inBackdrop; }
    bool inBackdrop() const { return m_inBackdrop; }
    // Draws the card where the painter's transform puts the card's own origin.
    void paintInto(QPainter& painter);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

Q_SIGNALS:
    // Its look or place changed: a picture that holds it must be drawn again.
    void looksChanged();
    void tapped(const kavsar::sales_scripts::SalesScriptStepDto& step);
    void dragged(const kavsar::sales_scripts::SalesScriptStepDto& step, QPointF delta);
    void dragEnded(const kavsar::sales_scripts::SalesScriptStepDto& step);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void relayout();
    void paintCard(QPainter& painter) const;
    double viewScale() const;

    const Tr& m_tr;
    SalesScriptStepDto m_step;
    int m_number = 0;
    bool m_selected = false;
    double m_emphasis = 0;  // 0 plain, 1 selected; animated between
    QVariantAnimation m_emphasisAnimation;
    double m_height = 120;
    std::unique_ptr<StepNodePieces> m_pieces;
    // The card as last drawn at one scale: placing it again while another card is dragged
    // costs one copy of pixels instead of its texts drawn anew.
    QPixmap m_picture;
    double m_pictureScale = 0;
    double m_pictureEmphasis = -1;
    quint64 m_version = 0;
    quint64 m_pictureVersion = 0;
    QPointF m_pressScreen;
    QPointF m_lastScreen;
    bool m_dragging = false;
    bool m_inBackdrop = false;
};

}  // namespace kavsar::sales_scripts
