#include "features/org_structure/preview/role_card_item.h"

#include "features/org_structure/preview/two_line_text.h"

#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>

namespace kavsar::org_structure {

namespace {

constexpr double kChip = 24;
constexpr double kRadius = 12;

struct TitleColour {
    QStringList words;
    QRgb colour;
};

}  // namespace

QColor getRoleColor(const QString& title) {
    static const TitleColour table[] = {
        {{QStringLiteral("ceo"), QStringLiteral("director")}, 0xFFE53935},
        {{QStringLiteral("manager")}, 0xFF3949AB},
        {{QStringLiteral("head")}, 0xFF3949AB},
        {{QStringLiteral("hr")}, 0xFF00897B},
        {{QStringLiteral("finance"), QStringLiteral("cfo")}, 0xFF43A047},
    };
    const QString lower = title.toLower();
    for (const TitleColour& entry : table) {
        for (const QString& word : entry.words) {
            if (lower.contains(word))
                return QColor::fromRgba(entry.colour);
        }
    }
    return QColor::fromRgba(0xFF546E7A);
}

RoleCardItem::RoleCardItem(PlacedCard card, bool highlighted, const CardIcons& icons, const CardActions& actions)
    : m_card(std::move(card)),
      m_colour(getRoleColor(m_card.role.title)),
      m_highlighted(highlighted),
      m_icons(icons),
      m_actions(actions) {
    setPos(m_card.rect.topLeft());
    setCursor(Qt::PointingHandCursor);
    setAcceptedMouseButtons(Qt::LeftButton);
}

int RoleCardItem::titlePixelSize(double cardWidth) {
    return cardWidth > 150 ? 14 : 12;
}

QRectF RoleCardItem::boundingRect() const {
    // The shadow falls 4 px below the card and spreads a little.
    return QRectF(QPointF(0, 0), m_card.rect.size()).adjusted(-4, -2, 4, 10);
}

QRectF RoleCardItem::actionRect(Action action) const {
    const int index = static_cast<int>(action);
    if (index >= actionCount())
        return {};
    const QSizeF size = m_card.rect.size();
    const double slot = (size.width() - 20) / actionCount();
    const double x = 10 + slot * index + (slot - kChip) / 2;
    return QRectF(x, size.height() - 4 - kChip, kChip, kChip);
}

void RoleCardItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    const QRectF box(QPointF(0, 0), m_card.rect.size());
    // A card drawn a few pixels wide (a large structure fitted to the window) is only its colour:
    // its text and buttons could not be read, and drawing them for thousands of cards is slow.
    if (option->levelOfDetailFromTransform(painter->worldTransform()) * box.width() < kLeastDrawnWidth) {
        painter->fillRect(box, m_colour);
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    QColor shadow = m_colour;
    shadow.setAlphaF(0.4f);
    painter->setPen(Qt::NoPen);
    painter->setBrush(shadow);
    painter->drawRoundedRect(box.translated(0, 4), kRadius, kRadius);

    QColor top = m_colour;
    top.setAlphaF(0.9f);
    const QColor bottom = QColor::fromRgbF(m_colour.redF() * 0.6f, m_colour.greenF() * 0.6f, m_colour.blueF() * 0.6f);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter->setBrush(fill);
    if (m_highlighted)
        painter->setPen(QPen(QColor(0xFF, 0xF1, 0x76), 4));
    painter->drawRoundedRect(box, kRadius, kRadius);

    QFont font = painter->font();
    font.setBold(true);
    font.setPixelSize(titlePixelSize(box.width()));
    painter->setFont(font);
    painter->setPen(Qt::white);
    const QRectF titleArea(10, 4, box.width() - 20, box.height() - 8 - kChip);
    painter->drawText(titleArea, Qt::AlignCenter,
                      twoLineText(m_card.shownTitle, QFontMetrics(font), static_cast<int>(titleArea.width())));

    const auto chip = [&](Action action, const QColor& colour, const QPixmap& icon) {
        const QRectF rect = actionRect(action);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawEllipse(rect);
        painter->drawPixmap(rect.adjusted(4, 4, -4, -4), icon, QRectF(icon.rect()));
    };
    QColor editColour = Qt::white;
    editColour.setAlphaF(0.8f);
    chip(Action::edit, editColour, m_icons.edit);
    chip(Action::add, QColor(0x66, 0xBB, 0x6A), m_icons.add);
    if (m_card.hasSubordinates)
        chip(Action::fold, QColor(0xFF, 0xA7, 0x26), m_card.folded ? m_icons.foldDown : m_icons.foldUp);
}

void RoleCardItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

void RoleCardItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    const QPointF at = event->pos();
    if (!QRectF(QPointF(0, 0), m_card.rect.size()).contains(at))
        return;
    if (actionRect(Action::add).contains(at)) {
        m_actions.add(m_card.role.roleId);
        return;
    }
    if (actionRect(Action::fold).contains(at)) {
        m_actions.fold(m_card.role.roleId);
        return;
    }
    m_actions.edit(m_card.role);
}

}  // namespace kavsar::org_structure
