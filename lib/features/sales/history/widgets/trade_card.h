#pragma once

// The card of one sale in the sales list: invoice, status and date, the customer, the info
// tiles and the four actions (edit, print, view, delete). A card is painted, not built from
// widgets, so a page of a hundred sales appears at once; what it shows is worked out here
// and drawn by the list's view.

#include "core/formats/number_format.h"
#include "core/page_fwd.h"
#include "core/records/trade/trade_model.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

namespace kavsar::sales {

inline const QColor kTradeGreen = QColor(0xFF12B76A);
inline const QColor kTradeAmber = QColor(0xFFF79009);
inline const QColor kTradeRed = QColor(0xFFF04438);
inline const QColor kTradeBlue = QColor(0xFF0A66D8);
inline const QColor kTradeGrey = QColor(0xFF98A2B3);

struct TradeStatusChip {
    QString text;
    QColor colour;
};
// The server's payment status, or QARZDOR / TOLANGAN from the debt; the known status codes
// by their names in the chosen language, any other status as the server wrote it.
TradeStatusChip tradeStatusChip(const TradeContent& trade, const Tr& tr);
// A customer whose trimmed name or phone number is not empty.
bool tradeHasCustomer(const TradeContent& trade);
// The seller's user name, else first and last name; "-" when neither.
QString tradeSellerText(const TradeContent& trade);
// The pay method's known codes by their names in the interface language, any other as it came.
QString tradePayTypeText(const TradeContent& trade, const Tr& tr);
// The trimmed invoice, "-" when missing or blank.
QString tradeInvoiceText(const TradeContent& trade);
// Editable: the server allows it and the sale was not edited before.
bool tradeEditable(const TradeContent& trade);

// One tile of the info grid; an invalid colour is the default dark text.
struct TradeCardTile {
    QString name;  // seller, branch, payment_type, paid, debt, profit
    QString icon;
    QString label;
    QString value;
    QColor colour;
};

// Everything a card shows, in the texts it shows them.
struct TradeCardContent {
    QString invoice;
    TradeStatusChip status;
    QString date;
    bool attached = false;
    QString customerName;
    QString customerPhone;
    QList<TradeCardTile> tiles;
    QString total;
    bool editable = false;
};
TradeCardContent tradeCardContent(const TradeContent& trade, bool wide, Tr& tr, const AppNumberFormatter& formatter);

enum class TradeCardAction { edit, print, view, remove };
inline constexpr TradeCardAction kTradeCardActions[] = {TradeCardAction::edit, TradeCardAction::print,
                                                        TradeCardAction::view, TradeCardAction::remove};
QString tradeCardActionTip(const Tr& tr, TradeCardAction action);

// The height of a card's row in the list, the gap to the next card included: the blocks at
// their own heights one gap apart. `headerHeight` is what the invoice, status and date take
// (a narrow card may wrap them); a footer not on one line puts the total above the buttons.
int tradeCardRowHeight(bool wide, int headerHeight, int tiles, bool footerOnOneLine);
int tradeCardBlockGap(bool wide);
int tradeCardCustomerHeight(bool wide);
int tradeCardTileColumns(bool wide);
int tradeCardTileGap(bool wide);
int tradeCardTileHeight(bool wide);
// The card's frame inside its row.
QRect tradeCardFrame(const QRect& row);
int tradeCardPadding(bool wide);
// Where an action button lies in a card's row: the four sit in the bottom right corner.
QRect tradeCardActionRect(const QRect& row, bool wide, TradeCardAction action);

}  // namespace kavsar::sales
