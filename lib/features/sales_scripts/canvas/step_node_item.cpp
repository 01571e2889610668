#include "features/sales_scripts/canvas/step_node_item.h"

#include "core/translation/tr.h"
#include "kit/widgets/count_words.h"
#include "features/sales_scripts/canvas/flow_layout.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/text_lines.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kavsar::sales_scripts {

namespace {

constexpr double kNodePadding = 14;
constexpr double kNodeRadius = 14;
constexpr double kBadgeSize = 28;
constexpr double kChipHeight = 22;
const QColor kNodeBlue = QColor::fromRgba(0xFF2563EB);
const QColor kNodeRed = QColor::fromRgba(0xFFDC2626);
const QColor kNodeGrey = QColor::fromRgba(0xFFE5E7EB);
const QColor kNodeMuted = QColor::fromRgba(0xFF6B7280);

QFont nodeFont(double pointSize, bool bold) {
    QFont font = QApplication::font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

const QPixmap& nodeIcon(const QString& name, const QColor& color, int size) {
    static QHash<QString, QPixmap> cache;
    const QString key = name + color.name(QColor::HexArgb) + QString::number(size);
    auto found = cache.find(key);
    if (found == cache.end())
        found = cache.insert(key, AppStyle::icon(name, color, size).pixmap(size, size));
    return *found;
}

struct NodePiece {
    QRectF rect;
    QString text;
    QFont font;
    QColor color;
};

}  // namespace

// The laid-out texts of a card, made when its step or language changes and only drawn by paint.
struct StepNodePieces {
    QList<NodePiece> texts;
    QList<std::pair<QPointF, QString>> icons;  // top-left, icon name (blue or red by name)
    QList<std::pair<QRectF, QColor>> chips;
};

StepNodeItem::StepNodeItem(const Tr& tr, QGraphicsItem* parent) : QGraphicsObject(parent), m_tr(tr) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::OpenHandCursor);
    m_emphasisAnimation.setDuration(160);
    connect(&m_emphasisAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_emphasis = value.toDouble();
        update();
        Q_EMIT looksChanged();
    });
}

StepNodeItem::~StepNodeItem() = default;

void StepNodeItem::setStep(const SalesScriptStepDto& step, int number, bool selected) {
    const bool contentChanged = number != m_number || step.title != m_step.title || step.goal != m_step.goal ||
                                step.aiCheckCriteria != m_step.aiCheckCriteria ||
                                step.transitionRule != m_step.transitionRule || step.replies != m_step.replies;
    const bool firstTime = m_number == 0;
    const QPointF place(double(step.positionX), double(step.positionY));
    const bool moved = place != pos();
    m_step = step;
    m_number = number;
    setPos(place);
    if (contentChanged)
        relayout();
    else if (moved)
        Q_EMIT looksChanged();
    if (selected != m_selected) {
        m_selected = selected;
        if (firstTime) {
            m_emphasis = selected ? 1 : 0;
            update();
            Q_EMIT looksChanged();
        } else {
            m_emphasisAnimation.stop();
            m_emphasisAnimation.setStartValue(m_emphasis);
            m_emphasisAnimation.setEndValue(selected ? 1.0 : 0.0);
            m_emphasisAnimation.start();
        }
    }
}

void StepNodeItem::retranslate() {
    relayout();
}

void StepNodeItem::relayout() {
    prepareGeometryChange();
    StepNodePieces pieces;
    const double inner = kCardWidth - 2 * kNodePadding;
    double y = kNodePadding;
    // First row: the badge, the title beside it, the move sign at the end.
    pieces.chips.push_back({QRectF(kNodePadding, y, kBadgeSize, kBadgeSize), kNodeBlue});
    pieces.texts.push_back({QRectF(kNodePadding, y, kBadgeSize, kBadgeSize), QString::number(m_number),
                            nodeFont(9.5, true), kNodeBlue});
    const double titleLeft = kNodePadding + kBadgeSize + 10;
    const double titleWidth = kCardWidth - kNodePadding - 22 - titleLeft;
    const QFont titleFont = nodeFont(10.5, true);
    const QString title = m_step.title.isEmpty() ? m_tr.text(QStringLiteral("sales_scripts.step")) : m_step.title;
    const double titleLine = QFontMetricsF(titleFont).height();
    double titleY = y + 2;
    for (const QString& line : elidedLines(title, titleFont, titleWidth, 2)) {
        pieces.texts.push_back({QRectF(titleLeft, titleY, titleWidth, titleLine), line, titleFont, AppColors::text});
        titleY += titleLine;
    }
    pieces.icons.push_back({QPointF(kCardWidth - kNodePadding - 18, y + 4), QStringLiteral("open_with")});
    y = std::max(y + kBadgeSize, titleY) + 8;

    const QFont bodyFont = nodeFont(9, false);
    const double bodyLine = QFontMetricsF(bodyFont).height();
    if (!m_step.goal.isEmpty()) {
        for (const QString& line : elidedLines(m_step.goal, bodyFont, inner, 2)) {
            pieces.texts.push_back({QRectF(kNodePadding, y, inner, bodyLine), line, bodyFont, kNodeMuted});
            y += bodyLine;
        }
        y += 6;
    }
    const QFont labelFont = nodeFont(8.5, true);
    const auto infoLine = [&](const QString& icon, const QString& label, const QString& text) {
        pieces.icons.push_back({QPointF(kNodePadding, y + 1), icon});
        const QString head = label + QStringLiteral(": ");
        const double headWidth = QFontMetricsF(labelFont).horizontalAdvance(head);
        const double textLeft = kNodePadding + 20;
        pieces.texts.push_back({QRectF(textLeft, y, headWidth, bodyLine), head, labelFont, AppColors::text});
        double lineY = y;
        const QStringList lines = elidedLines(text, bodyFont, inner - 20 - headWidth, 2);
        for (const QString& line : lines) {
            pieces.texts.push_back(
                {QRectF(textLeft + headWidth, lineY, inner - 20 - headWidth, bodyLine), line, bodyFont, kNodeMuted});
            lineY += bodyLine;
        }
        y = std::max(lineY, y + bodyLine) + 4;
    };
    if (!m_step.aiCheckCriteria.isEmpty())
        infoLine(QStringLiteral("psychology"), QStringLiteral("AI"), m_step.aiCheckCriteria);
    if (!m_step.transitionRule.isEmpty())
        infoLine(QStringLiteral("alt_route"), m_tr.text(QStringLiteral("sales_scripts.transition")), m_step.transitionRule);

    // The chips: the number of replies, and the end of the conversation when a reply ends it.
    y += 4;
    const QFont chipFont = nodeFont(8.5, true);
    const QFontMetricsF chipMetrics(chipFont);
    double x = kNodePadding;
    const auto chip = [&](const QString& icon, const QString& text, const QColor& color) {
        const double width = 8 + 14 + 4 + chipMetrics.horizontalAdvance(text) + 8;
        pieces.chips.push_back({QRectF(x, y, width, kChipHeight), color});
        pieces.icons.push_back({QPointF(x + 8, y + 4), icon});
        pieces.texts.push_back({QRectF(x + 26, y, width - 30, kChipHeight), text, chipFont, color});
        x += width + 8;
    };
    chip(QStringLiteral("forum"), countWords(m_tr, m_step.replies.size(), QStringLiteral("sales_scripts.replies_count")),
         kNodeBlue);
    const bool endsHere = std::any_of(m_step.replies.cbegin(), m_step.replies.cend(),
                                      [](const SalesScriptReplyDto& reply) { return reply.deadEnd; });
    if (endsHere)
        chip(QStringLiteral("flag"), m_tr.text(QStringLiteral("sales_scripts.end")), kNodeRed);
    m_height = y + kChipHeight + kNodePadding;
    ++m_version;
    m_pieces = std::make_unique<StepNodePieces>(std::move(pieces));
    update();
    Q_EMIT looksChanged();
}

QRectF StepNodeItem::boundingRect() const {
    return QRectF(-8, -8, kCardWidth + 16, m_height + 16);
}

void StepNodeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!m_inBackdrop)
        paintInto(*painter);
}

void StepNodeItem::paintInto(QPainter& target) {
    QPainter* painter = &target;
    const QTransform world = painter->worldTransform();
    // Only a plain scale and shift is drawn from the picture; anything else is drawn afresh.
    if (world.isRotating() || world.m11() <= 0 || std::abs(world.m11() - world.m22()) > 1e-9) {
        paintCard(*painter);
        return;
    }
    const double scale = world.m11();
    const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (m_picture.isNull() || m_pictureScale != scale * ratio || m_pictureEmphasis != m_emphasis ||
        m_pictureVersion != m_version) {
        const QRectF bounds = boundingRect();
        const QSize size = (bounds.size() * scale * ratio).toSize() + QSize(2, 2);
        m_picture = QPixmap(size);
        m_picture.fill(Qt::transparent);
        QPainter picture(&m_picture);
        picture.scale(scale * ratio, scale * ratio);
        picture.translate(-bounds.topLeft());
        paintCard(picture);
        picture.end();
        m_picture.setDevicePixelRatio(ratio);
        m_pictureScale = scale * ratio;
        m_pictureEmphasis = m_emphasis;
        m_pictureVersion = m_version;
    }
    const QPointF corner = world.map(boundingRect().topLeft());
    painter->save();
    painter->resetTransform();
    painter->drawPixmap(QPointF(std::round(corner.x()), std::round(corner.y())), m_picture);
    painter->restore();
}

void StepNodeItem::paintCard(QPainter& target) const {
    QPainter* painter = &target;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card(0, 0, kCardWidth, m_height);
    // The shadow: stronger on the selected card.
    QColor shadow(0, 0, 0);
    shadow.setAlphaF(0.08 + 0.08 * m_emphasis);
    painter->setPen(Qt::NoPen);
    painter->setBrush(shadow);
    painter->drawRoundedRect(card.translated(0, 4), kNodeRadius, kNodeRadius);
    const double borderWidth = 1 + m_emphasis;
    QColor border;
    border.setRgbF(kNodeGrey.redF() + (kNodeBlue.redF() - kNodeGrey.redF()) * m_emphasis,
                   kNodeGrey.greenF() + (kNodeBlue.greenF() - kNodeGrey.greenF()) * m_emphasis,
                   kNodeGrey.blueF() + (kNodeBlue.blueF() - kNodeGrey.blueF()) * m_emphasis);
    painter->setPen(QPen(border, borderWidth));
    painter->setBrush(Qt::white);
    const double half = borderWidth / 2;
    painter->drawRoundedRect(card.adjusted(half, half, -half, -half), kNodeRadius, kNodeRadius);

    if (!m_pieces)
        return;
    const StepNodePieces& pieces = *m_pieces;
    painter->setPen(Qt::NoPen);
    for (const auto& [rect, color] : pieces.chips) {
        QColor tint = color;
        tint.setAlphaF(0.10);
        painter->setBrush(tint);
        painter->drawRoundedRect(rect, 8, 8);
    }
    for (const NodePiece& piece : pieces.texts) {
        painter->setFont(piece.font);
        painter->setPen(piece.color);
        const int alignment = piece.text.size() <= 3 && piece.rect.width() <= kBadgeSize
                                  ? int(Qt::AlignCenter)
                                  : int(Qt::AlignLeft | Qt::AlignVCenter);
        painter->drawText(piece.rect, alignment | Qt::TextSingleLine, piece.text);
    }
    for (const auto& [point, name] : pieces.icons) {
        const QColor color = name == QLatin1String("flag") ? kNodeRed
                             : name == QLatin1String("forum") ? kNodeBlue
                                                              : kNodeMuted;
        painter->drawPixmap(point, nodeIcon(name, color, name == QLatin1String("open_with") ? 18 : 14));
    }
}

double StepNodeItem::viewScale() const {
    if (!scene() || scene()->views().isEmpty())
        return 1;
    const double scale = scene()->views().front()->transform().m11();
    return scale > 0 ? scale : 1;
}

void StepNodeItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    m_pressScreen = event->screenPos();
    m_lastScreen = m_pressScreen;
    m_dragging = false;
    event->accept();
}

void StepNodeItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    const QPointF screen = event->screenPos();
    if (!m_dragging) {
        if ((screen - m_pressScreen).manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = true;
        m_lastScreen = m_pressScreen;
    }
    // The pointer's movement in plane units: the view's zoom is taken out, and the view may
    // be fitted anew between two movements, so screen positions are what is compared.
    const QPointF delta = (screen - m_lastScreen) / viewScale();
    m_lastScreen = screen;
    const SalesScriptStepDto step = m_step;
    Q_EMIT dragged(step, delta);
}

void StepNodeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
    const SalesScriptStepDto step = m_step;
    if (m_dragging) {
        m_dragging = false;
        Q_EMIT dragEnded(step);
        return;
    }
    Q_EMIT tapped(step);
}

}  // namespace kavsar::sales_scripts
