#pragma once

// The events of the counter's sale controller. Events whose fields decide what they do
// compare by their fields; the others are all alike within their kind.

#include "core/records/branch/branch_model.h"
#include "core/records/customer/customer_repayment_model.h"
#include "core/records/customer/customer_trade_model.h"
#include "core/records/products/product_for_trade_model.h"
#include "core/records/user/user_model.h"
#include "core/records/waiting/waiting_model.h"
#include "features/sales/history/held_sales/held_trades_storage.h"

#include <QDateTime>
#include <QString>

#include <boost/json/object.hpp>

#include <exception>
#include <functional>
#include <optional>
#include <variant>

namespace kavsar::counter {

// --- loading, branch, customer, seller ------------------------------------------------------

struct DataLoaded {
    bool operator==(const DataLoaded&) const { return true; }
};

struct BranchChanged {
    BranchModel branch;
    bool operator==(const BranchChanged&) const = default;
};

struct CustomerChanged {
    std::optional<CustomerTradeModel> customer;
    std::optional<QString> customerId;
    bool operator==(const CustomerChanged&) const { return true; }
};

struct SearchCustomers {
    QString query;
    bool operator==(const SearchCustomers&) const { return true; }
};

struct TraderChanged {
    std::optional<UserModel> trader;
    bool operator==(const TraderChanged&) const { return true; }
};

struct TogglePrintReceipt {
    bool value = true;
    bool operator==(const TogglePrintReceipt&) const { return true; }
};

// The business's dollar rate was changed while the counter is open.
struct ExchangeRateChanged {
    double rate = 0.0;
    bool operator==(const ExchangeRateChanged&) const = default;
};

// The receipt of a booked sale did not reach the printer (or could not be made). The failure
// itself travels, so the page words it in the language of the moment it is told.
struct ReceiptNotPrinted {
    std::exception_ptr failure;
    bool operator==(const ReceiptNotPrinted&) const = default;
};

struct ClearError {
    bool operator==(const ClearError&) const { return true; }
};

// --- product lookup -------------------------------------------------------------------------

struct SearchProduct {
    QString query;
    bool operator==(const SearchProduct&) const { return true; }
};

struct SearchProductByBarcode {
    QString code;
    bool operator==(const SearchProductByBarcode&) const { return true; }
};

struct SearchLocalProduct {
    QString query;
    bool operator==(const SearchLocalProduct&) const { return true; }
};

struct ToggleOfflineMode {
    bool enabled = false;
    bool operator==(const ToggleOfflineMode&) const { return true; }
};

struct SearchClear {
    bool operator==(const SearchClear&) const { return true; }
};

struct LinkUnknownProduct {
    int index = 0;
    ProductForTradeModel product;
    bool operator==(const LinkUnknownProduct&) const = default;
};

// --- cart -----------------------------------------------------------------------------------

struct AddProduct {
    ProductForTradeModel product;
    std::optional<double> quantity;  // none: 1
    bool operator==(const AddProduct&) const { return true; }
};

struct UpdateCount {
    int index = 0;
    double quantity = 0.0;
    bool operator==(const UpdateCount&) const = default;
};

struct ChangeProductPrice {
    double price = 0.0;
    int index = 0;
    bool isDollar = false;
    bool operator==(const ChangeProductPrice&) const = default;
};

struct ChangePriceType {
    QString priceType;  // "retail" or "wholesale"
    bool operator==(const ChangePriceType&) const { return true; }
};

struct RemoveProduct {
    int index = 0;
    bool operator==(const RemoveProduct&) const { return true; }
};

struct ApplyDiscount {
    double value = 0.0;
    bool isPercent = false;
    bool operator==(const ApplyDiscount&) const = default;
};

// --- payments and checkout ------------------------------------------------------------------

struct AddDifferentPayment {
    QString payMethodId;
    double amount = 0.0;
    std::optional<bool> isDollar;
    bool operator==(const AddDifferentPayment&) const = default;
};

struct PaymentChangedInDifferent {
    QString payMethodId;
    int index = 0;
    bool operator==(const PaymentChangedInDifferent&) const = default;
};

struct PriceChangedInDifferent {
    double amount = 0.0;
    int index = 0;
    bool operator==(const PriceChangedInDifferent&) const = default;
};

struct RemoveDifferentPayMethod {
    int index = 0;
    bool operator==(const RemoveDifferentPayMethod&) const = default;
};

struct DollarToggledInDifferentPayment {
    int index = 0;
    bool isDollar = false;
    bool operator==(const DollarToggledInDifferentPayment&) const = default;
};

struct UpdateDebtOrChange {
    double balance = 0.0;
    bool operator==(const UpdateDebtOrChange&) const = default;
};

struct ManyPaymentsCanceled {
    bool operator==(const ManyPaymentsCanceled&) const { return true; }
};

struct DollarToggled {
    bool isDollar = false;
    bool operator==(const DollarToggled&) const = default;
};

struct ClearTrade {
    bool operator==(const ClearTrade&) const { return true; }
};

// What a sale left owed or over is written on its customer once the sale stands: an event of its
// own, so the next sale is taken while it goes.
struct BookSaleDebt {
    QString customerId;
    CustomerRepaymentModel booking;
    bool operator==(const BookSaleDebt&) const = default;
};

struct ManyPaymentsSubmited {
    QString tradeId;  // may be empty
    bool changeGiven = false;
    bool addOnly = false;
    bool operator==(const ManyPaymentsSubmited&) const = default;
};

// --- held sales -----------------------------------------------------------------------------

struct HoldCurrentTrade {
    bool operator==(const HoldCurrentTrade&) const { return true; }
};

struct ResumeHeldTrade {
    sales::HeldTradeModel trade;
    bool operator==(const ResumeHeldTrade&) const { return true; }
};

struct RemoveHeldTrade {
    QString id;
    bool operator==(const RemoveHeldTrade&) const { return true; }
};

// --- orders -------------------------------------------------------------------------------

// Turns the cart into a customer order. The callbacks take no part in equality.
struct AddWaiting {
    QString description;
    std::optional<QString> deliveryId;
    QDateTime deliveryDate;
    QString statusName;
    double advancePayment = 0.0;
    QString stepStatusId;
    std::function<void()> onSuccess;
    // With what failed, so the dialog can say why (the server's message or the status).
    std::function<void(std::exception_ptr)> onError;
    // The answer was lost and the branch's orders could not say whether the server took it:
    // nothing was sent again.
    std::function<void()> onUnknown;
    bool operator==(const AddWaiting& other) const {
        return description == other.description && deliveryId == other.deliveryId &&
               deliveryDate == other.deliveryDate && statusName == other.statusName &&
               advancePayment == other.advancePayment && stepStatusId == other.stepStatusId;
    }
};

struct ResetWaiting {
    WaitingModel waiting;
    bool operator==(const ResetWaiting&) const = default;
};

// --- cashbox --------------------------------------------------------------------------------

struct CheckCashboxStatus {
    bool operator==(const CheckCashboxStatus&) const { return true; }
};

// `report`: the shift report shown before closing; it names the shift closed, so a close
// whose answer was lost can be found in the history of closed shifts.
struct CloseCashboxRequested {
    std::optional<QString> description;
    boost::json::object report{};
    bool operator==(const CloseCashboxRequested&) const { return true; }
};

struct CloseAllCashboxRequested {
    std::optional<QString> description;
    boost::json::object report{};
    bool operator==(const CloseAllCashboxRequested&) const { return true; }
};

using TradeWindowEvent =
    std::variant<DataLoaded, BranchChanged, CustomerChanged, SearchCustomers, TraderChanged, TogglePrintReceipt,
                 ClearError, SearchProduct, SearchProductByBarcode, SearchLocalProduct, ToggleOfflineMode, SearchClear,
                 LinkUnknownProduct, AddProduct, UpdateCount, ChangeProductPrice, ChangePriceType, RemoveProduct,
                 ApplyDiscount, AddDifferentPayment, PaymentChangedInDifferent, PriceChangedInDifferent,
                 RemoveDifferentPayMethod, DollarToggledInDifferentPayment, UpdateDebtOrChange, ManyPaymentsCanceled,
                 DollarToggled, ClearTrade, BookSaleDebt, ManyPaymentsSubmited, HoldCurrentTrade, ResumeHeldTrade, RemoveHeldTrade,
                 AddWaiting, ResetWaiting, CheckCashboxStatus, CloseCashboxRequested, CloseAllCashboxRequested,
                 ReceiptNotPrinted, ExchangeRateChanged>;

}  // namespace kavsar::counter
