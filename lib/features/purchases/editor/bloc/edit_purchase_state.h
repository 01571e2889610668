#pragma once

// The purchase editor's state: the purchase being entered, the lists the form offers, and
// what the form is doing. Lines keep their money in both currencies: `buyPrice` and
// `salePrice` are always so'm, `buyPriceDollar` and `salePriceDollar` always dollars, and
// the line's flags only say in which currency the user enters a price. A line's
// `totalSum` is so'm, so the purchase's totals and debt are so'm at the real rate.

#include "core/records/branch/branch_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/records/products/product_for_trade_model.h"
#include "core/records/purchase/purchase_upload_model.h"
#include "core/records/purchase/supplier_model.h"
#include "core/repositories/purchase_outlay_category.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar::purchases {

enum class EditPurchaseStatus {
    initial,
    laoding,
    success,
    failure,
    searchLoading,
    searchLoaded,
    searchFailure,
    submitLoading,
    editing,
    draftSaved,
};

// True while a save is out and after it succeeded.
bool isLoadingOrSuccess(EditPurchaseStatus status);

enum class PurchasePriceMode { mixed, dollar, som };

// The rate a screen converts with for display: the business's rate, or the fallback rate while none is known.
double displayRate(double rate);

// Money is kept and sent rounded to the tiyin.
double roundPurchaseMoney(double value);

struct EditPurchaseState {
    std::optional<QString> purchaseId;
    EditPurchaseStatus status = EditPurchaseStatus::initial;
    QString errorText;  // the text of the last failure; empty when there was none
    PurchaseUploadModel purchaseUploadModel;
    // One stable id per line, in the order of the record's lines: typed texts of the form
    // belong to a line, not to a product or a position.
    QList<QString> lineIds;
    PurchasePriceMode priceMode = PurchasePriceMode::mixed;
    double currency = 0.0;
    QList<PayMethodModel> payMethods;
    QList<SupplierModel> suppliers;
    std::optional<SupplierModel> supplier;
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    QList<PaymentStatusModel> exchangeStatuses;
    std::optional<PaymentStatusModel> exchangeStatus;
    QList<PaymentStatusModel> payStatuses;
    QList<PurchaseOutlayCategory> outlayCategories;
    QList<ProductForTradeModel> products;
    double totalOutlaySum = 0.0;  // so'm, dollar rows at the rate

    // The so'm total of the lines, what a save sends.
    double totalSum() const;
    double totalCount() const;
    // The so'm sum of the payment rows, dollar rows at the rate.
    double paidSum() const;
    // What blocks the save before anything is sent (empty when nothing does): a line
    // without a quantity, or dollars without a known rate.
    QString blockingProblem() const;
    // Lines, branch, supplier and goods status chosen, nothing blocking, no save out or done.
    bool isValid() const;

    bool operator==(const EditPurchaseState&) const = default;
};

// The pay status name of a save that pays `paid` of a debt left of `debt`.
QString payStatusName(double paid, double debt);

}  // namespace kavsar::purchases
