#include "features/purchases/editor/bloc/edit_purchase_state.h"
#include "toolkit/numbers/money.h"
#include "core/currency/fallback_rate.h"

#include <cmath>

namespace kavsar::purchases {

bool isLoadingOrSuccess(EditPurchaseStatus status) {
    return status == EditPurchaseStatus::submitLoading || status == EditPurchaseStatus::editing;
}

double displayRate(double rate) {
    return rate > 0.0 ? rate : kFallbackDollarRate;
}

double roundPurchaseMoney(double value) {
    return toolkit::numbers::roundMoney(value);
}

double EditPurchaseState::totalSum() const {
    double sum = 0.0;
    for (const PurchaseProductsDto& line : purchaseUploadModel.purchaseProductsDto)
        sum += roundPurchaseMoney(line.totalSum);
    return roundPurchaseMoney(sum);
}

double EditPurchaseState::totalCount() const {
    double count = 0.0;
    for (const PurchaseProductsDto& line : purchaseUploadModel.purchaseProductsDto)
        count += line.purchasedQuantity;
    return count;
}

double EditPurchaseState::paidSum() const {
    double sum = 0.0;
    for (const PaymentPurchaseDto& payment : purchaseUploadModel.paymentPurchaseDtoList)
        sum += roundPurchaseMoney(payment.isDollar ? payment.paidSum * currency : payment.paidSum);
    return roundPurchaseMoney(sum);
}

QString EditPurchaseState::blockingProblem() const {
    bool dollars = false;
    for (const PurchaseProductsDto& line : purchaseUploadModel.purchaseProductsDto) {
        if (!(line.purchasedQuantity > 0.0))
            return QStringLiteral("Mahsulot miqdori 0 dan katta bo'lishi kerak");
        dollars = dollars || line.isBuyPriceDollar || line.isSalePriceDollar;
    }
    for (const PaymentPurchaseDto& payment : purchaseUploadModel.paymentPurchaseDtoList)
        dollars = dollars || payment.isDollar;
    for (const PurchaseOutlayDto& cost : purchaseUploadModel.purchaseOutlayDtoList)
        dollars = dollars || cost.isDollar;
    if (dollars && !(currency > 0.0))
        return QStringLiteral("Dollar kursi aniqlanmagan");
    // Paying a little more than the goods leaves the supplier owing it (an advance); paying
    // more than twice their worth is a slip (an extra digit, or so'm taken for dollars) that
    // would book the supplier as owing more than this purchase is worth.
    if (!purchaseUploadModel.purchaseProductsDto.isEmpty() && paidSum() > roundPurchaseMoney(2 * totalSum()))
        return QStringLiteral("To'langan summa xarid summasidan juda katta");
    return {};
}

bool EditPurchaseState::isValid() const {
    return !purchaseUploadModel.purchaseProductsDto.isEmpty() && !isLoadingOrSuccess(status) && branch && supplier &&
           exchangeStatus && blockingProblem().isEmpty();
}

QString payStatusName(double paid, double debt) {
    if (roundPurchaseMoney(paid) == 0.0)
        return QStringLiteral("TOLANMAGAN");
    if (roundPurchaseMoney(debt) <= 0.0)
        return QStringLiteral("TOLANGAN");
    return QStringLiteral("QISMAN_TOLANGAN");
}

}  // namespace kavsar::purchases
