#pragma once

// One card of the variant chart: a role's title on its colour, with round buttons to edit the
// role, add a role under it and fold its branch. Painted, so a chart of thousands of cards
// stays light.

#include "features/org_structure/preview/org_chart_layout.h"

#include <QColor>
#include <QGraphicsItem>
#include <QPixmap>

#include <functional>

namespace kavsar::org_structure {

// The role colour a title gives: the first of a few English words it holds decides.
QColor getRoleColor(const QString& title);

struct CardIcons {
    QPixmap edit;
    QPixmap add;
    QPixmap foldDown;
    QPixmap foldUp;
};

struct CardActions {
    std::function<void(const RoleModel&)> edit;
    std::function<void(const QString&)> add;
    std::function<void(const QString&)> fold;
};

class RoleCardItem : public QGraphicsItem {
public:
    enum class Action { edit, add, fold };

    // Below this width on screen a card is only its colour.
    static constexpr double kLeastDrawnWidth = 40;

    RoleCardItem(PlacedCard card, bool highlighted, const CardIcons& icons, const CardActions& actions);

    // The pixel size of the title of a card `cardWidth` wide, before the view's scale.
    static int titlePixelSize(double cardWidth);

    const PlacedCard& card() const { return m_card; }
    bool highlighted() const { return m_highlighted; }
    // In the item's coordinates; empty for the fold button of a role without subordinates.
    QRectF actionRect(Action action) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    int actionCount() const { return m_card.hasSubordinates ? 3 : 2; }

    PlacedCard m_card;
    QColor m_colour;
    bool m_highlighted;
    const CardIcons& m_icons;
    const CardActions& m_actions;
};

}  // namespace kavsar::org_structure
