#include "features/sales/history/widgets/trade_cards_view.h"

#include "kit/style/app_style.h"
#include "kit/widgets/translated_text.h"

#include <QAbstractListModel>
#include <QHash>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace kavsar::sales {

namespace {

const QColor kTradeCardText = QColor(0xFF101828);
const QColor kTradeCardMuted = QColor(0xFF667085);

QFont tradeCardScaled(const QFont& base, double factor, bool bold) {
    QFont font = base;
    if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF() * factor);
    else
        font.setPixelSize(qMax(1, int(base.pixelSize() * factor)));
    font.setBold(bold);
    return font;
}

QColor tradeCardTint(const QColor& colour, int alpha) {
    QColor tint = colour;
    tint.setAlpha(alpha);
    return tint;
}

void tradeCardFill(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& border, qreal radius) {
    painter.setPen(border.isValid() ? QPen(border) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void tradeCardText(QPainter& painter, const QRect& rect, const QString& text, const QFont& font, const QColor& colour,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, int(align), QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
}

struct TradeCardButtonLook {
    QString icon;
    QColor colour;
    QColor background;
};

TradeCardButtonLook tradeCardButtonLook(TradeCardAction action, bool editable) {
    switch (action) {
    case TradeCardAction::edit:
        return editable ? TradeCardButtonLook{QStringLiteral("edit"), kTradeBlue, QColor(0xFFE8F1FF)}
                        : TradeCardButtonLook{QStringLiteral("edit"), kTradeGrey, QColor(0xFFF2F4F7)};
    case TradeCardAction::print:
        return {QStringLiteral("print"), kTradeGreen, QColor(0xFFE7F8F0)};
    case TradeCardAction::view:
        return {QStringLiteral("visibility"), QColor(0xFF475467), QColor(0xFFF2F4F7)};
    case TradeCardAction::remove:
        return {QStringLiteral("delete"), kTradeRed, QColor(0xFFFEECEB)};
    }
    return {};
}

}  // namespace

class TradeCardsModel : public QAbstractListModel {
public:
    TradeCardsModel(Tr& tr, const NumberFormatStore& formats, QObject* parent)
        : QAbstractListModel(parent), m_tr(tr), m_formats(formats) {}
    const Tr& tr() const { return m_tr; }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_trades.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= m_cards.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return m_cards[index.row()].invoice;
        return {};
    }

    void set(const QList<TradeContent>& trades, bool wide) {
        beginResetModel();
        m_trades = trades;
        m_cards.clear();
        m_cards.reserve(trades.size());
        for (const TradeContent& trade : trades)
            m_cards << tradeCardContent(trade, wide, m_tr, m_formats.formatter());
        endResetModel();
    }
    void setWide(bool wide) { set(m_trades, wide); }

    const QList<TradeContent>& trades() const { return m_trades; }
    const QList<TradeCardContent>& cards() const { return m_cards; }

private:
    Tr& m_tr;
    const NumberFormatStore& m_formats;
    QList<TradeContent> m_trades;
    QList<TradeCardContent> m_cards;
};

class TradeCardDelegate : public QStyledItemDelegate {
public:
    explicit TradeCardDelegate(TradeCardsView& view) : QStyledItemDelegate(&view), m_view(view) {}

    // Each card is as tall as its blocks: a narrow card's header may wrap and its footer may
    // take two lines, so the height follows the card and the list's width.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.row() >= m_view.count())
            return {1, 1};
        const bool wide = m_view.m_wide;
        const int padding = tradeCardPadding(wide);
        const QRect row(0, 0, m_view.viewport()->width(), 0);
        const QRect frame = tradeCardFrame(row);
        const QRect inner(frame.left() + padding, 0, qMax(0, frame.width() - 2 * padding), 0);
        const HeaderBoxes header =
            headerBoxes(m_view.card(index.row()), inner, wide, option.font, tradeCardScaled(option.font, 1.0, true));
        return {1, tradeCardRowHeight(wide, header.bottom, int(m_view.card(index.row()).tiles.size()),
                                      footerOnOneLine(inner, wide))};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.row() >= m_view.count())
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        paintCard(*painter, option, index.row());
        painter->restore();
    }

private:
    // Icons are drawn from the icon font once per name, colour and size.
    const QPixmap& iconPixmap(const QString& name, const QColor& colour, int size, qreal ratio) const {
        const QString key = name + u'|' + QString::number(colour.rgba(), 16) + u'|' + QString::number(size) + u'|' +
                            QString::number(ratio);
        auto found = m_icons.find(key);
        if (found == m_icons.end())
            found = m_icons.insert(key, AppStyle::icon(name, colour, size).pixmap(QSize(size, size), ratio));
        return *found;
    }
    void drawIcon(QPainter& painter, const QRect& box, const QString& name, const QColor& colour, int size) const {
        const QPixmap& pixmap = iconPixmap(name, colour, size, painter.device()->devicePixelRatioF());
        const QRect target(box.center().x() - size / 2 + 1, box.center().y() - size / 2 + 1, size, size);
        painter.drawPixmap(target, pixmap);
    }

    void paintCard(QPainter& painter, const QStyleOptionViewItem& option, int row) const {
        const TradeCardContent& card = m_view.card(row);
        const bool wide = m_view.m_wide;
        const QRect frame = tradeCardFrame(option.rect);
        tradeCardFill(painter, frame, Qt::white, QColor(0xFFEAECF0), 12);
        const int padding = tradeCardPadding(wide);
        const QRect inner = frame.adjusted(padding, padding, -padding, -padding);
        const QFont base = option.font;
        const QFont bold = tradeCardScaled(base, 1.0, true);
        const QFont small = tradeCardScaled(base, 0.85, false);
        const int gap = tradeCardBlockGap(wide);

        // The row is as tall as the blocks (sizeHint), so the footer at its bottom follows the
        // tiles at one gap.
        const int headerBottom = paintHeader(painter, card, inner, wide, base, bold);
        const int customerBottom = paintCustomer(painter, card, inner, headerBottom + gap, wide, bold, small);
        paintTiles(painter, card, inner, customerBottom + gap, wide, bold, small);
        paintFooter(painter, card, option.rect, inner, wide, row, bold);
    }

    // A narrow footer under 340 pixels puts the total above the buttons.
    static bool footerOnOneLine(const QRect& inner, bool wide) { return wide || inner.width() >= 340; }

    struct HeaderBoxes {
        QRect pill;
        QRect chip;
        QRect date;
        int bottom = 0;  // below the header's last line
    };

    // Where the invoice pill, status chip and date lie in a card whose inner box is `inner`.
    static HeaderBoxes headerBoxes(const TradeCardContent& card, const QRect& inner, bool wide, const QFont& base,
                                   const QFont& bold) {
        constexpr int line = 28;
        constexpr int spacing = 8;
        const QFontMetrics boldMetrics(bold);
        const QFontMetrics metrics(base);
        const int dateWidth = metrics.horizontalAdvance(card.date) + 2;
        const int chipWidth = metrics.horizontalAdvance(card.status.text) + 32;
        int pillWidth = boldMetrics.horizontalAdvance(card.invoice) + 26;
        if (wide)
            pillWidth = qMin(pillWidth, inner.width() - chipWidth - dateWidth - 3 * spacing);
        pillWidth = qMax(0, qMin(pillWidth, inner.width()));
        int x = inner.left();
        int y = inner.top();
        // Narrow cards let the three wrap onto as many lines as they need.
        const auto place = [&](int width) {
            if (!wide && x > inner.left() && x + width > inner.right() + 1) {
                x = inner.left();
                y += line + 6;
            }
            const QRect box(x, y, qMin(width, inner.width()), line);
            x += width + spacing;
            return box;
        };

        HeaderBoxes boxes;
        boxes.pill = place(pillWidth);
        boxes.chip = place(chipWidth);
        if (wide)
            boxes.date = QRect(inner.right() + 1 - dateWidth, inner.top(), dateWidth, line);
        else
            boxes.date = place(dateWidth);
        boxes.bottom = y + line;
        return boxes;
    }

    // Invoice pill, status chip and date; answers the bottom of the header.
    int paintHeader(QPainter& painter, const TradeCardContent& card, const QRect& inner, bool wide, const QFont& base,
                    const QFont& bold) const {
        const HeaderBoxes boxes = headerBoxes(card, inner, wide, base, bold);
        tradeCardFill(painter, boxes.pill, QColor(0xFFEEF4FF), {}, 10);
        tradeCardText(painter, boxes.pill.adjusted(11, 0, -11, 0), card.invoice, bold, kTradeCardText);

        const QRect chip = boxes.chip;
        const QColor colour = card.status.colour;
        tradeCardFill(painter, chip, tradeCardTint(colour, 31), tradeCardTint(colour, 71), 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(chip.left() + 12, chip.center().y() + 0.5), 3.5, 3.5);
        tradeCardText(painter, chip.adjusted(22, 0, -8, 0), card.status.text, base, colour);

        tradeCardText(painter, boxes.date, card.date, base, kTradeCardMuted);
        return boxes.bottom;
    }

    int paintCustomer(QPainter& painter, const TradeCardContent& card, const QRect& inner, int top, bool wide,
                      const QFont& bold, const QFont& small) const {
        const int circle = tradeCardCustomerHeight(wide);
        const QRect badge(inner.left(), top, circle, circle);
        painter.setPen(Qt::NoPen);
        painter.setBrush(card.attached ? QColor(0xFFE8F1FF) : QColor(0xFFF2F4F7));
        painter.drawEllipse(QRectF(badge).adjusted(0.5, 0.5, -0.5, -0.5));
        if (card.attached)
            drawIcon(painter, badge, QStringLiteral("person"), kTradeBlue, circle / 2 + 2);
        else
            drawIcon(painter, badge, QStringLiteral("person_off"), kTradeGrey, circle / 2 + 2);
        const int left = badge.right() + 11;
        const int width = inner.right() + 1 - left;
        tradeCardText(painter, QRect(left, top, width, circle / 2), card.customerName, bold, kTradeCardText);
        tradeCardText(painter, QRect(left, top + circle / 2, width, circle / 2), card.customerPhone, small,
                      kTradeCardMuted);
        return top + circle;
    }

    void paintTiles(QPainter& painter, const TradeCardContent& card, const QRect& inner, int top, bool wide,
                    const QFont& bold, const QFont& small) const {
        const int columns = tradeCardTileColumns(wide);
        const int gap = tradeCardTileGap(wide);
        const int height = tradeCardTileHeight(wide);
        const int width = (inner.width() - (columns - 1) * gap) / columns;
        for (int i = 0; i < card.tiles.size(); ++i) {
            const TradeCardTile& tile = card.tiles[i];
            const QRect box(inner.left() + (i % columns) * (width + gap), top + (i / columns) * (height + gap), width,
                            height);
            tradeCardFill(painter, box, QColor(0xFFF9FAFB), QColor(0xFFF2F4F7), 10);
            drawIcon(painter, QRect(box.left() + 6, box.top(), 24, box.height()), tile.icon, kTradeGrey, 18);
            const QRect text = box.adjusted(36, 5, -8, -5);
            const int half = text.height() / 2;
            tradeCardText(painter, QRect(text.left(), text.top(), text.width(), half), tile.label, small,
                          kTradeCardMuted);
            tradeCardText(painter, QRect(text.left(), text.top() + half, text.width(), text.height() - half),
                          tile.value, bold, tile.colour.isValid() ? tile.colour : kTradeCardText);
        }
    }

    void paintFooter(QPainter& painter, const TradeCardContent& card, const QRect& rowRect, const QRect& inner,
                     bool wide, int row, const QFont& bold) const {
        const QRect first = tradeCardActionRect(rowRect, wide, TradeCardAction::edit);
        const bool oneLine = footerOnOneLine(inner, wide);
        const int natural = QFontMetrics(bold).horizontalAdvance(card.total) + 50;
        QRect pill;
        if (oneLine) {
            const int room = first.left() - 12 - inner.left();
            pill = QRect(inner.left(), first.top(), qMax(0, wide ? qMin(natural, room) : room), first.height());
        } else {
            pill = QRect(inner.left(), first.top() - 8 - first.height(), inner.width(), first.height());
        }
        tradeCardFill(painter, pill, kTradeCardText, {}, 10);
        drawIcon(painter, QRect(pill.left() + 8, pill.top(), 24, pill.height()), QStringLiteral("shopping_bag"),
                 Qt::white, 18);
        tradeCardText(painter, pill.adjusted(38, 0, -10, 0), card.total, bold, Qt::white);

        for (TradeCardAction action : kTradeCardActions) {
            if (!m_view.offers(row, action))
                continue;
            const QRect box = tradeCardActionRect(rowRect, wide, action);
            const TradeCardButtonLook look = tradeCardButtonLook(action, card.editable);
            const bool hovered = m_view.m_hovered && *m_view.m_hovered == std::pair(row, action);
            tradeCardFill(painter, box, hovered ? look.background.darker(108) : look.background, {}, 8);
            drawIcon(painter, box, look.icon, look.colour, 20);
        }
    }

    TradeCardsView& m_view;
    mutable QHash<QString, QPixmap> m_icons;
};

TradeCardsView::TradeCardsView(Tr& tr, const NumberFormatStore& formats, QWidget* parent)
    : QListView(parent), m_model(new TradeCardsModel(tr, formats, this)) {
    setObjectName(QStringLiteral("tradesTable"));
    setModel(m_model);
    setItemDelegate(new TradeCardDelegate(*this));
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    // The cards carry their texts as made (the status chip among them): make them anew.
    followLanguage(*this, tr, [this] { m_model->setWide(m_wide); });
    connect(&formats, &NumberFormatStore::changed, this, [this] { m_model->setWide(m_wide); });
}

TradeCardsView::~TradeCardsView() = default;

void TradeCardsView::setTrades(const QList<TradeContent>& trades) {
    m_hovered.reset();
    m_pressed.reset();
    m_model->set(trades, m_wide);
}

void TradeCardsView::setWide(bool wide) {
    if (wide == m_wide)
        return;
    m_wide = wide;
    m_hovered.reset();
    m_pressed.reset();
    m_model->setWide(wide);
}

int TradeCardsView::count() const {
    return int(m_model->trades().size());
}

const TradeContent& TradeCardsView::trade(int row) const {
    return m_model->trades().at(row);
}

const TradeCardContent& TradeCardsView::card(int row) const {
    return m_model->cards().at(row);
}

QRect TradeCardsView::actionRect(int row, TradeCardAction action) const {
    const QRect rowRect = visualRect(m_model->index(row));
    if (rowRect.isEmpty())
        return {};
    return tradeCardActionRect(rowRect, m_wide, action);
}

void TradeCardsView::setActionOffered(ActionOffered offered) {
    m_offered = std::move(offered);
    setHovered(std::nullopt);
    viewport()->update();
}

bool TradeCardsView::offers(int row, TradeCardAction action) const {
    return !m_offered || row < 0 || row >= count() || m_offered(trade(row), action);
}

std::optional<TradeCardsView::Hit> TradeCardsView::actionAt(const QPoint& position) const {
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return std::nullopt;
    const QRect rowRect = visualRect(index);
    for (TradeCardAction action : kTradeCardActions) {
        if (offers(index.row(), action) && tradeCardActionRect(rowRect, m_wide, action).contains(position))
            return Hit{index.row(), action};
    }
    return std::nullopt;
}

void TradeCardsView::setHovered(std::optional<Hit> hit) {
    if (hit == m_hovered)
        return;
    for (const std::optional<Hit>& changed : {m_hovered, hit}) {
        if (changed)
            viewport()->update(actionRect(changed->first, changed->second));
    }
    m_hovered = hit;
    viewport()->setCursor(hit ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool TradeCardsView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<Hit> hit = actionAt(help->pos());
        if (hit)
            QToolTip::showText(help->globalPos(), tradeCardActionTip(m_model->tr(), hit->second), viewport(),
                               actionRect(hit->first, hit->second));
        else
            QToolTip::hideText();
        return true;
    }
    if (event->type() == QEvent::Leave)
        setHovered(std::nullopt);
    return QListView::viewportEvent(event);
}

void TradeCardsView::mouseMoveEvent(QMouseEvent* event) {
    setHovered(actionAt(event->position().toPoint()));
    QListView::mouseMoveEvent(event);
}

void TradeCardsView::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton ? actionAt(event->position().toPoint()) : std::nullopt;
    if (m_pressed) {
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void TradeCardsView::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<Hit> pressed = std::exchange(m_pressed, std::nullopt);
    if (!pressed || event->button() != Qt::LeftButton) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (actionAt(event->position().toPoint()) != pressed)
        return;
    // A copy: the answer to an action may replace the rows.
    const TradeContent trade = m_model->trades().at(pressed->first);
    switch (pressed->second) {
    case TradeCardAction::edit:
        Q_EMIT editRequested(trade);
        break;
    case TradeCardAction::print:
        Q_EMIT printRequested(trade);
        break;
    case TradeCardAction::view:
        Q_EMIT viewRequested(trade);
        break;
    case TradeCardAction::remove:
        Q_EMIT deleteRequested(trade);
        break;
    }
}

}  // namespace kavsar::sales
