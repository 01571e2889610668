#include "features/sales/history/widgets/trade_card.h"

#include "core/translation/tr.h"
#include "kit/style/date_extensions.h"
#include "kit/style/pay_method_names.h"

#include <QHash>

#include <iterator>

namespace kavsar::sales {

namespace {

constexpr int kTradeCardGap = 10;  // between two cards
constexpr int kTradeCardButton = 36;
constexpr int kTradeCardButtonGap = 8;
constexpr int kTradeCardFooterGap = 8;  // between the total and the buttons below it

QString tradeCardOr(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

}  // namespace

TradeStatusChip tradeStatusChip(const TradeContent& trade, const Tr& tr) {
    QColor colour = kTradeGreen;
    if (trade.debtSum > 0)
        colour = trade.paidSum > 0 ? kTradeAmber : kTradeRed;
    QString status = trade.paymentStatus.status;
    if (status.isEmpty())
        status = trade.debtSum > 0 ? QStringLiteral("QARZDOR") : QStringLiteral("TOLANGAN");
    // A code on a card reads as a word only in Uzbek, and as a code even there.
    static const QHash<QString, QString> names{
        {QStringLiteral("TOLANGAN"), QStringLiteral("payment_status.paid")},
        {QStringLiteral("QISMAN_TOLANGAN"), QStringLiteral("payment_status.partial")},
        {QStringLiteral("TOLANMAGAN"), QStringLiteral("payment_status.unpaid")},
        {QStringLiteral("QARZDOR"), QStringLiteral("payment_status.debtor")},
    };
    const auto name = names.find(status);
    return {name == names.end() ? status : tr.text(*name), colour};
}

bool tradeHasCustomer(const TradeContent& trade) {
    return trade.customer &&
           (!trade.customer->name.trimmed().isEmpty() || !trade.customer->phoneNumber.trimmed().isEmpty());
}

QString tradeSellerText(const TradeContent& trade) {
    if (!trade.trader.username.isEmpty())
        return trade.trader.username;
    return tradeCardOr((trade.trader.firstName + u' ' + trade.trader.lastName).trimmed());
}

QString tradePayTypeText(const TradeContent& trade, const Tr& tr) {
    return tradeCardOr(payMethodName(trade.payMethod.type, tr));
}

QString tradeInvoiceText(const TradeContent& trade) {
    return tradeCardOr(trade.invoice.value_or(QString()).trimmed());
}

bool tradeEditable(const TradeContent& trade) {
    return trade.canEdit && !trade.backing;
}

TradeCardContent tradeCardContent(const TradeContent& trade, bool wide, Tr& tr, const AppNumberFormatter& formatter) {
    TradeCardContent card;
    card.invoice = tr.text(QStringLiteral("invoice_number")) + QStringLiteral(": ") + tradeInvoiceText(trade);
    card.status = tradeStatusChip(trade, tr);
    card.date = TimestampToFormattedDate::toFormattedDate(trade.payDate);
    card.attached = tradeHasCustomer(trade);
    const QString name = trade.customer ? trade.customer->name.trimmed() : QString();
    const QString phone = trade.customer ? trade.customer->phoneNumber.trimmed() : QString();
    card.customerName =
        card.attached && !name.isEmpty() ? name : tr.text(QStringLiteral("trade_card.no_customer"));
    card.customerPhone =
        QStringLiteral("☎ ") + (phone.isEmpty() ? tr.text(QStringLiteral("trade_card.no_phone")) : phone);

    card.tiles << TradeCardTile{QStringLiteral("seller"),
                                QStringLiteral("person"),
                                tr.text(QStringLiteral("seller")),
                                tradeSellerText(trade),
                                {}};
    card.tiles << TradeCardTile{
        QStringLiteral("branch"), QStringLiteral("store"), tr.text(QStringLiteral("branch")), trade.branch.name, {}};
    card.tiles << TradeCardTile{QStringLiteral("payment_type"),
                                QStringLiteral("payments"),
                                tr.text(QStringLiteral("payment_type")),
                                tradePayTypeText(trade, tr),
                                {}};
    if (wide)
        card.tiles << TradeCardTile{QStringLiteral("paid"),
                                    QStringLiteral("paid"),
                                    tr.text(QStringLiteral("paid_amount")),
                                    formatter.format(trade.paidSum),
                                    {}};
    card.tiles << TradeCardTile{QStringLiteral("debt"), QStringLiteral("account_balance_wallet"),
                                tr.text(QStringLiteral("remaining_debt")), formatter.format(trade.debtSum),
                                trade.debtSum > 0 ? kTradeRed : kTradeGreen};
    if (wide)
        card.tiles << TradeCardTile{QStringLiteral("profit"), QStringLiteral("trending_up"),
                                    tr.text(QStringLiteral("trade_card.profit")),
                                    formatter.format(trade.totalProfit),
                                    trade.totalProfit >= 0 ? kTradeGreen : kTradeRed};
    for (TradeCardTile& tile : card.tiles)
        tile.value = tradeCardOr(tile.value);

    card.total = tr.text(QStringLiteral("total")) + QStringLiteral(": ") + formatter.format(trade.totalSum);
    card.editable = tradeEditable(trade);
    return card;
}

QString tradeCardActionTip(const Tr& tr, TradeCardAction action) {
    switch (action) {
    case TradeCardAction::edit:
        return tr.text(QStringLiteral("trade_card.edit"));
    case TradeCardAction::print:
        return tr.text(QStringLiteral("trade_card.print"));
    case TradeCardAction::view:
        return tr.text(QStringLiteral("trade_card.view"));
    case TradeCardAction::remove:
        return tr.text(QStringLiteral("trade_card.delete"));
    }
    return {};
}

int tradeCardBlockGap(bool wide) {
    return wide ? 12 : 8;
}

int tradeCardCustomerHeight(bool wide) {
    return wide ? 40 : 36;
}

int tradeCardTileColumns(bool wide) {
    return wide ? 3 : 2;
}

int tradeCardTileGap(bool wide) {
    return wide ? 10 : 6;
}

int tradeCardTileHeight(bool wide) {
    return wide ? 52 : 44;
}

int tradeCardRowHeight(bool wide, int headerHeight, int tiles, bool footerOnOneLine) {
    const int rows = (tiles + tradeCardTileColumns(wide) - 1) / tradeCardTileColumns(wide);
    const int grid = rows == 0 ? 0 : rows * tradeCardTileHeight(wide) + (rows - 1) * tradeCardTileGap(wide);
    const int footer = footerOnOneLine ? kTradeCardButton : 2 * kTradeCardButton + kTradeCardFooterGap;
    // The frame leaves half the card gap above and below it and one pixel for its border.
    return kTradeCardGap + 1 + 2 * tradeCardPadding(wide) + headerHeight + 3 * tradeCardBlockGap(wide) +
           tradeCardCustomerHeight(wide) + grid + footer;
}

QRect tradeCardFrame(const QRect& row) {
    return row.adjusted(0, kTradeCardGap / 2, -1, -kTradeCardGap / 2 - 1);
}

int tradeCardPadding(bool wide) {
    return wide ? 14 : 12;
}

QRect tradeCardActionRect(const QRect& row, bool wide, TradeCardAction action) {
    const QRect frame = tradeCardFrame(row);
    const int padding = tradeCardPadding(wide);
    const int count = int(std::size(kTradeCardActions));
    const int left = frame.right() + 1 - padding - count * kTradeCardButton - (count - 1) * kTradeCardButtonGap;
    const int top = frame.bottom() + 1 - padding - kTradeCardButton;
    return {left + int(action) * (kTradeCardButton + kTradeCardButtonGap), top, kTradeCardButton, kTradeCardButton};
}

}  // namespace kavsar::sales
