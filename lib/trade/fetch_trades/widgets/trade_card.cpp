#include "trade/fetch_trades/widgets/trade_card.h"

#include "app_ui/app_style.h"
#include "app_ui/date_extensions.h"
#include "app_ui/money_formatter.h"
#include "app_ui/plain_label.h"
#include "services/translation/tr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::trade {

namespace {

QString tradeCardOr(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QToolButton* tradeCardAction(const QString& icon, const QString& tip, const QColor& colour, const char* tone,
                             const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFixedSize(36, 36);
    AppStyle::setIcon(*button, icon, colour, 20);
    button->setProperty("tone", QString::fromLatin1(tone));
    return button;
}

QWidget* tradeCardTile(const QString& icon, const QString& label, const QString& value, const QColor& colour,
                       const QString& name, QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("tradeTile_") + name);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(6, 4, 6, 4);
    auto* glyph = new QLabel(tile);
    AppStyle::setIcon(*glyph, icon, kTradeGrey, 18);
    row->addWidget(glyph);
    auto* text = new QVBoxLayout;
    QLabel* caption = plainLabel(label, tile);
    caption->setObjectName(QStringLiteral("tradeTileCaption"));
    QLabel* shown = plainLabel(tradeCardOr(value), tile, QStringLiteral("tradeTileValue_") + name);
    shown->setProperty("tone", !colour.isValid() ? QStringLiteral("plain")
                               : colour == kTradeRed ? QStringLiteral("bad")
                                                     : QStringLiteral("good"));
    text->addWidget(caption);
    text->addWidget(shown);
    row->addLayout(text, 1);
    return tile;
}

}  // namespace

TradeStatusChip tradeStatusChip(const TradeContent& trade) {
    QColor colour = kTradeGreen;
    if (trade.debtSum > 0)
        colour = trade.paidSum > 0 ? kTradeAmber : kTradeRed;
    QString text = trade.paymentStatus.status;
    if (text.isEmpty())
        text = trade.debtSum > 0 ? QStringLiteral("QARZDOR") : QStringLiteral("TOLANGAN");
    return {text, colour};
}

bool tradeHasCustomer(const TradeContent& trade) {
    return trade.customer && (!trade.customer->name.trimmed().isEmpty() || !trade.customer->phoneNumber.trimmed().isEmpty());
}

QString tradeSellerText(const TradeContent& trade) {
    if (!trade.trader.username.isEmpty())
        return trade.trader.username;
    return tradeCardOr((trade.trader.firstName + u' ' + trade.trader.lastName).trimmed());
}

QString tradeInvoiceText(const TradeContent& trade) {
    return tradeCardOr(trade.invoice.value_or(QString()).trimmed());
}

bool tradeEditable(const TradeContent& trade) {
    return trade.canEdit && !trade.backing;
}

TradeCard::TradeCard(const TradeContent& trade, bool wide, Tr& tr, QWidget* parent)
    : QFrame(parent), m_trade(trade) {
    setObjectName(QStringLiteral("tradeCard"));
    setProperty("tradeId", trade.id);
    setFrameShape(QFrame::StyledPanel);
    setFixedHeight(wide ? 390 : 330);
    auto* column = new QVBoxLayout(this);

    // Invoice, status, date.
    auto* header = new QHBoxLayout;
    QLabel* invoice = plainLabel(tr.text(QStringLiteral("invoice_number")) + QStringLiteral(": ") + tradeInvoiceText(trade),
                                 this, QStringLiteral("tradeInvoice"));
    const TradeStatusChip chip = tradeStatusChip(trade);
    QLabel* status = plainLabel(QStringLiteral("● ") + chip.text, this, QStringLiteral("tradeStatusChip"));
    status->setProperty("tone", chip.colour == kTradeGreen ? QStringLiteral("good")
                                : chip.colour == kTradeAmber ? QStringLiteral("partial")
                                                              : QStringLiteral("bad"));
    QLabel* date = plainLabel(TimestampToFormattedDate::toFormattedDate(trade.payDate), this, QStringLiteral("tradeDate"));
    header->addWidget(invoice);
    header->addWidget(status);
    header->addStretch();
    header->addWidget(date);
    column->addLayout(header);

    // Customer.
    const bool attached = tradeHasCustomer(trade);
    auto* customerRow = new QHBoxLayout;
    auto* person = new QLabel(this);
    person->setObjectName(QStringLiteral("tradeCustomerIcon"));
    person->setProperty("attached", attached);
    AppStyle::setIcon(*person, attached ? QStringLiteral("person") : QStringLiteral("person_off"),
                      attached ? kTradeBlue : kTradeGrey, 24);
    customerRow->addWidget(person);
    auto* customerText = new QVBoxLayout;
    const QString name = trade.customer ? trade.customer->name.trimmed() : QString();
    const QString phone = trade.customer ? trade.customer->phoneNumber.trimmed() : QString();
    customerText->addWidget(plainLabel(attached && !name.isEmpty() ? name : QStringLiteral("Mijoz biriktirilmagan"),
                                       this, QStringLiteral("tradeCustomerName")));
    customerText->addWidget(plainLabel(QStringLiteral("☎ ") + (phone.isEmpty() ? QStringLiteral("Telefon raqam yo‘q") : phone),
                                       this, QStringLiteral("tradeCustomerPhone")));
    customerRow->addLayout(customerText, 1);
    column->addLayout(customerRow);

    // Info tiles.
    struct Tile {
        QString icon, label, value, name;
        QColor colour;
    };
    QList<Tile> tiles{
        {QStringLiteral("person"), tr.text(QStringLiteral("seller")), tradeSellerText(trade), QStringLiteral("seller"), {}},
        {QStringLiteral("store"), tr.text(QStringLiteral("branch")), trade.branch.name, QStringLiteral("branch"), {}},
        {QStringLiteral("payments"), tr.text(QStringLiteral("payment_type")), trade.payMethod.type,
         QStringLiteral("payment_type"), {}},
    };
    if (wide)
        tiles << Tile{QStringLiteral("paid"), tr.text(QStringLiteral("paid_amount")),
                      MoneyFormatterX::formatToSum(trade.paidSum), QStringLiteral("paid"), {}};
    tiles << Tile{QStringLiteral("account_balance_wallet"), tr.text(QStringLiteral("remaining_debt")),
                  MoneyFormatterX::formatToSum(trade.debtSum), QStringLiteral("debt"),
                  trade.debtSum > 0 ? kTradeRed : kTradeGreen};
    if (wide)
        tiles << Tile{QStringLiteral("trending_up"), QStringLiteral("Foyda"), MoneyFormatterX::formatToSum(trade.totalProfit),
                      QStringLiteral("profit"), trade.totalProfit >= 0 ? kTradeGreen : kTradeRed};
    auto* grid = new QGridLayout;
    const int columns = wide ? 3 : 2;
    grid->setHorizontalSpacing(wide ? 10 : 6);
    grid->setVerticalSpacing(wide ? 10 : 6);
    for (int i = 0; i < tiles.size(); ++i) {
        const Tile& tile = tiles[i];
        grid->addWidget(tradeCardTile(tile.icon, tile.label, tile.value, tile.colour, tile.name, this), i / columns,
                        i % columns);
    }
    column->addLayout(grid);
    column->addStretch();

    // Total and actions.
    auto* footer = new QHBoxLayout;
    QLabel* total = plainLabel(QStringLiteral("🛍 ") + tr.text(QStringLiteral("total")) + QStringLiteral(": ") +
                                   MoneyFormatterX::formatToSum(trade.totalSum),
                               this, QStringLiteral("tradeTotal"));
    footer->addWidget(total);
    footer->addStretch();
    const bool editable = tradeEditable(trade);
    QToolButton* edit = tradeCardAction(QStringLiteral("edit"), QStringLiteral("Tahrirlash"),
                                        editable ? kTradeBlue : kTradeGrey, editable ? "blue" : "grey",
                                        QStringLiteral("tradeEdit"), this);
    edit->setProperty("editable", editable);
    QToolButton* print = tradeCardAction(QStringLiteral("print"), QStringLiteral("Chop etish"), kTradeGreen, "green",
                                         QStringLiteral("tradePrint"), this);
    QToolButton* view = tradeCardAction(QStringLiteral("visibility"), QStringLiteral("Ko‘rish"), QColor(0xFF475467), "grey",
                                        QStringLiteral("tradeView"), this);
    QToolButton* remove = tradeCardAction(QStringLiteral("delete"), QStringLiteral("O‘chirish"), kTradeRed, "red",
                                          QStringLiteral("tradeDelete"), this);
    for (QToolButton* button : {edit, print, view, remove})
        footer->addWidget(button);
    column->addLayout(footer);

    connect(edit, &QToolButton::clicked, this, [this] { Q_EMIT editRequested(m_trade); });
    connect(print, &QToolButton::clicked, this, [this] { Q_EMIT printRequested(m_trade); });
    connect(view, &QToolButton::clicked, this, [this] { Q_EMIT viewRequested(m_trade); });
    connect(remove, &QToolButton::clicked, this, [this] { Q_EMIT deleteRequested(m_trade); });
}

}  // namespace kavsar::trade
