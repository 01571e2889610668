#pragma once

// The counter's sale controller: screen parts send it events, it builds the sale state and
// talks to the server.

#include "core/api_client/api_client.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "core/repositories/write_once_against_records.h"
#include "features/counter/bloc/kept_cart.h"
#include "features/counter/bloc/scale_barcode.h"
#include "features/counter/bloc/trade_window_event.h"
#include "features/counter/bloc/trade_window_state.h"
#include "features/sales/history/trade_info/trade_info_bloc.h"
#include "features/settings/scales/scale_repository.h"
#include "toolkit/bloc/bloc.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::counter {

class OfflineSearchIndex;

struct TradeWindowOptions {
    std::optional<QString> tradeId{};  // edit this stored sale
    std::optional<QString> invoice{};
    // Prints the receipt of a new sale; none: the sale is logged as not printed.
    sales::TradeReceiptPrinter receiptPrinter{};
    // "Now" for the sale's and the booking's dates; the local clock when none.
    std::function<QDateTime()> clock{};
    // A new sale a counter left, to go on with: on its branch when the user still has it.
    std::optional<KeptCart> kept{};
};

// The most percent the branch lets a whole sale be discounted by: the line price rules
// hold for the sale discount too, so a branch that forbids discounts allows 0, one with a
// maximum allows that maximum, and any other branch 100.
double saleDiscountLimit(const std::optional<BranchModel>& branch);

// A new sale as it was sent, with what finishes it once it stands: the receipt and the
// customer's booking (its date is set when it is written).
struct SentSale {
    TradeUploadModel request;
    bool printReceipt = false;
    QString customerId;
    std::optional<CustomerRepaymentModel> booking;
};

class TradeWindowBloc : public toolkit::bloc::Bloc<TradeWindowEvent, TradeWindowState> {
public:
    TradeWindowBloc(ApiClient& apiClient, std::optional<bool> backing, CustomerRepository& customerRepository,
                    ProductRepository& productRepository, TradeRepository& tradeRepository,
                    UserRepository& userRepository, TradeWindowOptions options = {}, QObject* parent = nullptr);

    // The weight-barcode reading with the current branch's scale prefixes.
    ScaleBarcodeParseResult parseScaleBarcode(const QString& text) const;
    const QStringList& scalePrefixes() const { return m_scalePrefixes; }
    // A sale was sent and its answer lost: the server may hold it, so its cart is no longer
    // only the cashier's unsaved work.
    bool holdsLostSale() const { return m_sales.holdsLost(); }
    // The sale being made, to be kept as its counter goes; none for an empty cart. A sale
    // still out is in doubt from now on: whoever sends the cart again asks the records first.
    std::optional<KeptCart> leave();

    // The pay status of a sale request by its paid sum and debt; throws std::runtime_error
    // when the server's statuses lack it.
    PaymentStatusModel getTradesStatus(const TradeUploadModel& sale) const;
    // The lines to send: one per cart line, carrying the stored line's identity when the
    // sale is being edited.
    static QList<ProductTraderDto> updateProductQuantities(const QList<ProductTraderDto>& loadedLines,
                                                           const QList<ProductTraderDto>& cartLines);
    // The cart line of an order line put back into the cart.
    static ProductTraderDto resetWaitingProduct(const WaitingProductGetDtoList& line);

protected:
    void onError(std::exception_ptr error) override;

private:
    // Each group below is defined in the file its comment names, beside trade_window_bloc.cpp.
    // loading, branch, customer, seller, rate (trade_window_loading.cpp)
    QCoro::Task<void> onDataLoaded(const DataLoaded& event, Emitter& emit);
    QCoro::Task<void> onBranchChanged(const BranchChanged& event, Emitter& emit);
    QCoro::Task<void> onSearchCustomers(const SearchCustomers& event, Emitter& emit);
    QCoro::Task<void> onCustomerChanged(const CustomerChanged& event, Emitter& emit);
    void onTraderChanged(const TraderChanged& event, Emitter& emit);
    void onTogglePrintReceipt(const TogglePrintReceipt& event, Emitter& emit);
    void onReceiptNotPrinted(const ReceiptNotPrinted& event, Emitter& emit);
    void onExchangeRateChanged(const ExchangeRateChanged& event, Emitter& emit);
    void onClearError(const ClearError& event, Emitter& emit);
    QCoro::Task<QStringList> loadScalePrefixes(QString branchId, QString businessId);
    // product lookup (trade_window_search.cpp)
    QCoro::Task<void> onSearchProduct(const SearchProduct& event, Emitter& emit);
    // A typed search still pausing or on its way is dropped.
    void dropTypedSearch();
    QCoro::Task<void> onSearchProductByBarcode(const SearchProductByBarcode& event, Emitter& emit);
    void onSearchLocalProduct(const SearchLocalProduct& event, Emitter& emit);
    QCoro::Task<void> onToggleOfflineMode(const ToggleOfflineMode& event, Emitter& emit);
    void onSearchClear(const SearchClear& event, Emitter& emit);
    void onLinkUnknownProduct(const LinkUnknownProduct& event, Emitter& emit);
    const OfflineSearchIndex& offlineIndex(const QList<ProductForTradeModel>& products);
    struct OfflineIndexJob;
    void prepareOfflineIndex(const QList<ProductForTradeModel>& products);
    // cart (trade_window_cart.cpp)
    void onAddProduct(const AddProduct& event, Emitter& emit);
    void onUpdateCount(const UpdateCount& event, Emitter& emit);
    void onChangeProductPrice(const ChangeProductPrice& event, Emitter& emit);
    void onChangePriceType(const ChangePriceType& event, Emitter& emit);
    void onRemoveProduct(const RemoveProduct& event, Emitter& emit);
    void onApplyDiscount(const ApplyDiscount& event, Emitter& emit);
    void onClearTrade(const ClearTrade& event, Emitter& emit);
    void startDeletedLineLog(ProductTraderDto line, std::optional<QString> branchId, double price);
    // payments (trade_window_payments.cpp)
    void onAddDifferentPayment(const AddDifferentPayment& event, Emitter& emit);
    void onPaymentChangedInDifferent(const PaymentChangedInDifferent& event, Emitter& emit);
    void onPriceChangedInDifferent(const PriceChangedInDifferent& event, Emitter& emit);
    void onRemoveDifferentPayMethod(const RemoveDifferentPayMethod& event, Emitter& emit);
    void onDollarToggledInDifferentPayment(const DollarToggledInDifferentPayment& event, Emitter& emit);
    void onUpdateDebtOrChange(const UpdateDebtOrChange& event, Emitter& emit);
    void onManyPaymentsCanceled(const ManyPaymentsCanceled& event, Emitter& emit);
    void onDollarToggled(const DollarToggled& event, Emitter& emit);
    // checkout (trade_window_checkout.cpp)
    QCoro::Task<void> onManyPaymentsSubmited(const ManyPaymentsSubmited& event, Emitter& emit);
    QCoro::Task<void> addPaymentOnly(const ManyPaymentsSubmited& event, Emitter& emit);
    QCoro::Task<void> submitSale(const ManyPaymentsSubmited& event, Emitter& emit);
    void startReceipt(QString tradeId, TradeUploadModel sale);
    // What follows a sale the server holds: the receipt, the success, the cleared cart and the
    // customer's booking.
    void finishSale(const QString& tradeId, const SentSale& sale, Emitter& emit);
    QCoro::Task<void> onBookSaleDebt(const BookSaleDebt& event, Emitter& emit);
    // held sales (trade_window_held_sales.cpp)
    void onHoldCurrentTrade(const HoldCurrentTrade& event, Emitter& emit);
    void onResumeHeldTrade(const ResumeHeldTrade& event, Emitter& emit);
    void onRemoveHeldTrade(const RemoveHeldTrade& event, Emitter& emit);
    // orders (trade_window_orders.cpp)
    QCoro::Task<void> onAddWaiting(const AddWaiting& event, Emitter& emit);
    void onResetWaiting(const ResetWaiting& event, Emitter& emit);
    // cashbox (trade_window_cashbox.cpp)
    QCoro::Task<void> onCheckCashboxStatus(const CheckCashboxStatus& event, Emitter& emit);
    QCoro::Task<void> onCloseCashboxRequested(const CloseCashboxRequested& event, Emitter& emit);
    QCoro::Task<void> onCloseAllCashboxRequested(const CloseAllCashboxRequested& event, Emitter& emit);
    QCoro::Task<void> closeCashbox(bool all, std::optional<QString> description, boost::json::object report,
                                   Emitter& emit);

    QDateTime now() const;

    ApiClient& m_apiClient;
    CustomerRepository& m_customers;
    ProductRepository& m_products;
    TradeRepository& m_trades;
    UserRepository& m_users;
    settings::ScaleRepository m_scales;
    sales::TradeReceiptPrinter m_receiptPrinter;
    std::function<QDateTime()> m_clock;
    QStringList m_scalePrefixes;
    // Newest answer wins: a branch change or a customer read answered after a newer one
    // started is dropped.
    quint64 m_loadGeneration = 0;
    quint64 m_customerGeneration = 0;
    quint64 m_offlineGeneration = 0;
    quint64 m_cashboxGeneration = 0;
    quint64 m_typedSearchGeneration = 0;
    // Built once per offline list rather than per keystroke; a newly loaded list's is built
    // beside the event loop before the first keystroke needs it.
    std::shared_ptr<const OfflineSearchIndex> m_offlineIndex;
    std::shared_ptr<OfflineIndexJob> m_offlineIndexJob;
    // The new sales: one whose answer said nothing is looked for in the server's records
    // before a like sale is sent again, from this counter or another, now or after a restart.
    WriteOnce m_sales;
    // This counter's sale among them, as it was sent, to be finished once found.
    struct LostSale {
        QString identity;
        SentSale sale;
    };
    std::optional<LostSale> m_lostSale;
    // The branch of a kept sale, chosen when the window loads.
    QString m_keptBranchId;
    // The new sale on its way, by its identity and the moment it went.
    struct SaleOut {
        QString identity;
        qint64 sentAtMs = 0;
    };
    std::optional<SaleOut> m_saleOut;
    // The customer's debt a sale books once it stands, as any form books a repayment.
    WriteOnce m_bookings;
    // The payments into stored sales, as the instalments page pays them too.
    WriteOnceAgainstRecords m_payments;
    // The orders taken at this counter: one whose answer was lost is looked for in the
    // branch's orders before another goes out, so its advance is never booked twice.
    WriteOnce m_orders;
    // The shift closes: one whose answer was lost is looked for in the closed-shift history
    // before any close is sent again, from this counter or after a restart.
    WriteOnce m_closes;
};

}  // namespace kavsar::counter
