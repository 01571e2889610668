#pragma once

// The card of one sale in the sales list: invoice, status and date, the customer, the info
// tiles and the four actions (edit, print, view, delete).

#include "models/trade/trade_model.h"

#include <QColor>
#include <QFrame>
#include <QString>

namespace kavsar {
class Tr;
}

namespace kavsar::trade {

inline const QColor kTradeGreen = QColor(0xFF12B76A);
inline const QColor kTradeAmber = QColor(0xFFF79009);
inline const QColor kTradeRed = QColor(0xFFF04438);
inline const QColor kTradeBlue = QColor(0xFF0A66D8);
inline const QColor kTradeGrey = QColor(0xFF98A2B3);

struct TradeStatusChip {
    QString text;
    QColor colour;
};
// The server's payment status name, or QARZDOR / TOLANGAN from the debt.
TradeStatusChip tradeStatusChip(const TradeContent& trade);
// A customer whose trimmed name or phone number is not empty.
bool tradeHasCustomer(const TradeContent& trade);
// The seller's user name, else first and last name; "-" when neither.
QString tradeSellerText(const TradeContent& trade);
// The trimmed invoice, "-" when missing or blank.
QString tradeInvoiceText(const TradeContent& trade);
// Editable: the server allows it and the sale was not edited before.
bool tradeEditable(const TradeContent& trade);

class TradeCard : public QFrame {
    Q_OBJECT

public:
    TradeCard(const TradeContent& trade, bool wide, Tr& tr, QWidget* parent = nullptr);

    const TradeContent& trade() const { return m_trade; }

Q_SIGNALS:
    void editRequested(const kavsar::TradeContent& trade);
    void printRequested(const kavsar::TradeContent& trade);
    void viewRequested(const kavsar::TradeContent& trade);
    void deleteRequested(const kavsar::TradeContent& trade);

private:
    TradeContent m_trade;
};

}  // namespace kavsar::trade
