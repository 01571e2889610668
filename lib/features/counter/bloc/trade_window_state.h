#pragma once

// Everything the counter knows about the sale being made, as one immutable value.

#include "core/currency/fallback_rate.h"
#include "core/records/branch/branch_model.h"
#include "core/records/business/business_model.h"
#include "core/records/category/category_model.h"
#include "core/records/customer/customer_trade_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/records/payment/payment_upload_model.h"
#include "core/records/products/product_for_trade_model.h"
#include "core/records/trade/trade_upload_model.h"
#include "core/records/user/user_model.h"
#include "features/counter/bloc/product_matches.h"
#include "features/sales/history/held_sales/held_trades_storage.h"
#include "toolkit/numbers/money.h"

#include <QList>
#include <QString>

#include <boost/describe/class.hpp>
#include <boost/json.hpp>

#include <exception>
#include <optional>

namespace kavsar::counter {

using toolkit::numbers::roundMoney;

enum class TradeStatus {
    initial,
    loading,
    success,
    failure,
    submitSuccess,
    submitFailure,
    searchLaoding,
    searchSuccess,
    searchFailure,
    waitingSuccess,
};

enum class PriceType { retail, wholesale };

// "TradeStatus.<name>", "PriceType.<name>".
QString toText(TradeStatus status);
QString toText(PriceType type);

struct TradeWindowState {
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    QList<PayMethodModel> payMethods;
    QList<PayMethodModel> manyPayMethods;
    QList<PaymentStatusModel> payStatuses;
    QList<ProductForTradeModel> products;
    std::optional<int> statusCode;
    ProductMatches searchProducts;
    QList<CustomerTradeModel> customers;
    std::optional<CustomerTradeModel> customer;
    TradeUploadModel tradeUploadModel;
    QList<ProductTraderDto> selectedProducts;
    QList<PaymentUploadModel> manyPayments;
    QList<CategoryModel> categories;
    BusinessModel businessModel;
    TradeStatus status = TradeStatus::initial;
    std::optional<QString> tradeId;
    QString invoice;
    std::optional<bool> backing;
    QString errorText;
    bool dollarTrade = false;
    double exchangeRate = kFallbackDollarRate;
    QList<UserModel> traders;
    std::optional<UserModel> selectedTrader;
    QList<sales::HeldTradeModel> heldTrades;
    PriceType priceType = PriceType::retail;
    bool isOffline = false;
    QList<ProductForTradeModel> offlineProducts;
    bool isCashboxOpen = false;
    boost::json::object cashboxReport;
    bool printReceipt = true;
    // The receipts that did not print, counted so that the same reason twice is told twice;
    // a cleared cart keeps both.
    qint64 receiptFailures = 0;
    std::exception_ptr receiptFailure;
    // Counts the barcode lookups whose result was published; with `scanQuantity` (the
    // parsed weight, else 1) it tells the search box that a new scan answered, even when the
    // same product was scanned again and `searchProducts` did not change.
    qint64 scanSerial = 0;
    double scanQuantity = 1.0;

    // One optional per field: given, it replaces the field; omitted, the field stays. The
    // three fields that may hold none take a nested optional, so that they can be cleared:
    // `customer = std::optional<CustomerTradeModel>()` clears it. `statusCode` cannot be
    // cleared by a copy (only a state built anew has none).
    struct Changes {
        std::optional<QList<BranchModel>> branches{};
        std::optional<std::optional<BranchModel>> branch{};
        std::optional<QList<PayMethodModel>> payMethods{};
        std::optional<QList<PayMethodModel>> manyPayMethods{};
        std::optional<QList<PaymentStatusModel>> payStatuses{};
        std::optional<QList<ProductForTradeModel>> products{};
        std::optional<int> statusCode{};
        std::optional<ProductMatches> searchProducts{};
        std::optional<QList<CustomerTradeModel>> customers{};
        std::optional<std::optional<CustomerTradeModel>> customer{};
        std::optional<TradeUploadModel> tradeUploadModel{};
        std::optional<QList<ProductTraderDto>> selectedProducts{};
        std::optional<QList<PaymentUploadModel>> manyPayments{};
        std::optional<QList<CategoryModel>> categories{};
        std::optional<BusinessModel> businessModel{};
        std::optional<TradeStatus> status{};
        std::optional<QString> tradeId{};
        std::optional<QString> invoice{};
        std::optional<bool> backing{};
        std::optional<QString> errorText{};
        std::optional<bool> dollarTrade{};
        std::optional<double> exchangeRate{};
        std::optional<QList<UserModel>> traders{};
        std::optional<std::optional<UserModel>> selectedTrader{};
        std::optional<QList<sales::HeldTradeModel>> heldTrades{};
        std::optional<PriceType> priceType{};
        std::optional<bool> isOffline{};
        std::optional<QList<ProductForTradeModel>> offlineProducts{};
        std::optional<bool> isCashboxOpen{};
        std::optional<boost::json::object> cashboxReport{};
        std::optional<bool> printReceipt{};
        std::optional<qint64> receiptFailures{};
        std::optional<std::exception_ptr> receiptFailure{};
        std::optional<qint64> scanSerial{};
        std::optional<double> scanQuantity{};
    };

    TradeWindowState copyWith(const Changes& changes) const;
    bool operator==(const TradeWindowState& other) const;

    // Derived on every read, each rounded to 2 decimals.
    // The line totals less the customer's group percent (the sale discount not applied).
    double totalSum() const;
    // What the customer has to pay: totalSum less the sale's discount percent.
    double amountDue() const;
    double totalManyPaidSum() const;
    double totalManyDebtSum() const;
    double totalDebt() const;
    // Pieces and weights of the cart, not money: not rounded.
    double getTotalCount() const;
    bool isValid() const;
    // The rows pay totalSum to the tiyin.
    bool isManyPaymentsValid() const;
};
BOOST_DESCRIBE_STRUCT(TradeWindowState, (),
                      (branches, branch, payMethods, manyPayMethods, payStatuses, products, statusCode, searchProducts,
                       customers, customer, tradeUploadModel, selectedProducts, manyPayments, categories, businessModel,
                       status, tradeId, invoice, backing, errorText, dollarTrade, exchangeRate, traders, selectedTrader,
                       heldTrades, priceType, isOffline, offlineProducts, isCashboxOpen, cashboxReport, printReceipt,
                       receiptFailures, receiptFailure, scanSerial, scanQuantity))
BOOST_DESCRIBE_STRUCT(TradeWindowState::Changes, (),
                      (branches, branch, payMethods, manyPayMethods, payStatuses, products, statusCode, searchProducts,
                       customers, customer, tradeUploadModel, selectedProducts, manyPayments, categories, businessModel,
                       status, tradeId, invoice, backing, errorText, dollarTrade, exchangeRate, traders, selectedTrader,
                       heldTrades, priceType, isOffline, offlineProducts, isCashboxOpen, cashboxReport, printReceipt,
                       receiptFailures, receiptFailure, scanSerial, scanQuantity))

// The empty sale request a counter starts with.
TradeUploadModel emptyTradeUploadModel();

}  // namespace kavsar::counter
