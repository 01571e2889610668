#pragma once

// Everything the counter knows about the sale being made, as one immutable value.

#include "core/currency/fallback_rate.h"
#include "core/records/branch/branch_model.h"
#include "core/records/business/business_model.h"
#include "core/records/category/category_model.h"
#include "core/records/customer/customer_trade_model.h"
#include "core/records/json/record_fields.h"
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

// Every field of the state, once: FIELD(type, name, starting value, how a copy changes it).
// The struct, its Changes, its copy and its equality are all made from this list.
#define KAVSAR_TRADE_WINDOW_STATE_FIELDS(FIELD)                                                  \
    FIELD(QList<BranchModel>, branches, {}, Given)                                               \
    FIELD(std::optional<BranchModel>, branch, {}, Given)                                         \
    FIELD(QList<PayMethodModel>, payMethods, {}, Given)                                          \
    FIELD(QList<PayMethodModel>, manyPayMethods, {}, Given)                                      \
    FIELD(QList<PaymentStatusModel>, payStatuses, {}, Given)                                     \
    FIELD(QList<ProductForTradeModel>, products, {}, Given)                                      \
    /* Only a state built anew has none. */                                                      \
    FIELD(std::optional<int>, statusCode, {}, Filled)                                            \
    FIELD(ProductMatches, searchProducts, {}, Given)                                             \
    FIELD(QList<CustomerTradeModel>, customers, {}, Given)                                       \
    FIELD(std::optional<CustomerTradeModel>, customer, {}, Given)                                \
    FIELD(TradeUploadModel, tradeUploadModel, {}, Given)                                         \
    FIELD(QList<ProductTraderDto>, selectedProducts, {}, Given)                                  \
    FIELD(QList<PaymentUploadModel>, manyPayments, {}, Given)                                    \
    FIELD(QList<CategoryModel>, categories, {}, Given)                                           \
    FIELD(BusinessModel, businessModel, {}, Given)                                               \
    FIELD(TradeStatus, status, TradeStatus::initial, Given)                                      \
    FIELD(std::optional<QString>, tradeId, {}, Filled)                                           \
    FIELD(QString, invoice, {}, Given)                                                           \
    FIELD(std::optional<bool>, backing, {}, Filled)                                              \
    FIELD(QString, errorText, {}, Given)                                                         \
    FIELD(bool, dollarTrade, false, Given)                                                       \
    FIELD(double, exchangeRate, kFallbackDollarRate, Given)                                      \
    FIELD(QList<UserModel>, traders, {}, Given)                                                  \
    FIELD(std::optional<UserModel>, selectedTrader, {}, Given)                                   \
    FIELD(QList<sales::HeldTradeModel>, heldTrades, {}, Given)                                   \
    FIELD(PriceType, priceType, PriceType::retail, Given)                                        \
    FIELD(bool, isOffline, false, Given)                                                         \
    FIELD(QList<ProductForTradeModel>, offlineProducts, {}, Given)                               \
    FIELD(bool, isCashboxOpen, false, Given)                                                     \
    FIELD(boost::json::object, cashboxReport, {}, Given)                                         \
    FIELD(bool, printReceipt, true, Given)                                                       \
    /* The receipts that did not print, counted so that the same reason twice is told twice; */  \
    /* a cleared cart keeps both. */                                                             \
    FIELD(qint64, receiptFailures, 0, Given)                                                     \
    FIELD(std::exception_ptr, receiptFailure, {}, Given)                                         \
    /* Counts the barcode lookups whose result was published; with `scanQuantity` (the parsed */ \
    /* weight, else 1) it tells the search box that a new scan answered, even when the same */   \
    /* product was scanned again and `searchProducts` did not change. */                         \
    FIELD(qint64, scanSerial, 0, Given)                                                          \
    FIELD(double, scanQuantity, 1.0, Given)

struct TradeWindowState {
    KAVSAR_TRADE_WINDOW_STATE_FIELDS(KAVSAR_RECORD_MEMBER)

    // One optional per field: given, it replaces the field; omitted, the field stays.
    // `customer = std::optional<CustomerTradeModel>()` clears the customer.
    struct Changes {
        KAVSAR_TRADE_WINDOW_STATE_FIELDS(KAVSAR_RECORD_CHANGE)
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

// The empty sale request a counter starts with.
TradeUploadModel emptyTradeUploadModel();

}  // namespace kavsar::counter
