#pragma once

// The detail of one stored sale: its date, payment, customer, amounts and sold lines, in som
// or in dollars as the sale was made, and from it the A4 invoice.

#include "core/formats/number_format.h"
#include "core/page_fwd.h"
#include "features/sales/history/trade_info/trade_info_bloc.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <functional>
#include <memory>

class QTableWidget;

namespace kavsar {
class ImageSource;
class TradeRepository;
}  // namespace kavsar

namespace kavsar::sales {

// What the detail is built from: the sales repository it loads with, the client its line
// pictures come through, and the interface texts.
struct SaleDetailServices {
    TradeRepository& trades;
    ApiClient& client;
    Tr& tr;
    const NumberFormatStore& formats;
    // Hands a loaded sale's invoice to the print dialog; empty: no print button.
    std::function<void(QWidget* parent, const TradeInfoModel& sale)> printInvoice{};
};

class TradeInfoDialog : public AppDialog {
    Q_OBJECT

public:
    TradeInfoDialog(SaleDetailServices services, QString tradeId, QWidget* parent = nullptr);
    ~TradeInfoDialog() override;

    const TradeInfoBloc& bloc() const { return *m_bloc; }

private:
    void render();
    QWidget* buildSummary(const TradeInfoModel& sale);
    QWidget* buildProducts(const TradeInfoModel& sale);

    SaleDetailServices m_services;
    QString m_tradeId;
    std::unique_ptr<TradeInfoBloc> m_bloc;
    std::unique_ptr<ImageSource> m_images;
    QLabel* m_invoice;
    QVBoxLayout* m_body;
    QWidget* m_shown = nullptr;
    QPushButton* m_print;
};

// Opens the detail over `parent` and loads the sale at once; the dialog deletes itself when
// closed (nothing waits for it).
TradeInfoDialog* showTradeInfoDialog(QWidget* parent, SaleDetailServices services, const QString& tradeId);

}  // namespace kavsar::sales
