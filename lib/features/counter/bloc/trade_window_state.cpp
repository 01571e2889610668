#include "features/counter/bloc/trade_window_state.h"

#include "core/records/json/copy_with.h"

#include <cmath>

namespace kavsar::counter {

namespace {

// Held sales have no value of their own: two lists are the same when they hold the same
// holds in the same order.
bool sameField(const QList<sales::HeldTradeModel>& a, const QList<sales::HeldTradeModel>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || a[i].heldAt != b[i].heldAt || a[i].products.size() != b[i].products.size())
            return false;
    }
    return true;
}

template <typename T>
bool sameField(const T& a, const T& b) {
    return a == b;
}

}  // namespace

QString toText(TradeStatus status) {
    static const char* const names[] = {"initial",       "loading",       "success",       "failure",
                                        "submitSuccess", "submitFailure", "searchLaoding", "searchSuccess",
                                        "searchFailure", "waitingSuccess"};
    return QStringLiteral("TradeStatus.") + QLatin1String(names[static_cast<int>(status)]);
}

QString toText(PriceType type) {
    return type == PriceType::retail ? QStringLiteral("PriceType.retail") : QStringLiteral("PriceType.wholesale");
}

TradeUploadModel emptyTradeUploadModel() {
    return TradeUploadModel{};
}

TradeWindowState TradeWindowState::copyWith(const Changes& changes) const {
    TradeWindowState next = *this;
    KAVSAR_TRADE_WINDOW_STATE_FIELDS(KAVSAR_RECORD_TAKE_CHANGE)
    return next;
}

bool TradeWindowState::operator==(const TradeWindowState& other) const {
#define KAVSAR_SAME_FIELD(type, name, initial, change) &&sameField(name, other.name)
    return true KAVSAR_TRADE_WINDOW_STATE_FIELDS(KAVSAR_SAME_FIELD);
#undef KAVSAR_SAME_FIELD
}

double TradeWindowState::totalSum() const {
    if (selectedProducts.isEmpty())
        return 0.0;
    double sum = 0.0;
    for (const ProductTraderDto& line : selectedProducts)
        sum += line.totalSalePrice;
    if (customer)
        sum -= sum * customer->customerGroupPercent / 100.0;
    return roundMoney(sum);
}

double TradeWindowState::amountDue() const {
    const double total = totalSum();
    return roundMoney(total - total * tradeUploadModel.discountPercent / 100.0);
}

double TradeWindowState::totalManyPaidSum() const {
    double sum = 0.0;
    for (const PaymentUploadModel& payment : manyPayments)
        sum += payment.paidSum;
    return roundMoney(sum);
}

double TradeWindowState::totalManyDebtSum() const {
    if (manyPayments.isEmpty())
        return 0.0;
    return roundMoney(totalSum() - totalManyPaidSum());
}

double TradeWindowState::totalDebt() const {
    if (selectedProducts.isEmpty())
        return 0.0;
    return roundMoney(totalSum() - tradeUploadModel.paidSum);
}

double TradeWindowState::getTotalCount() const {
    double count = 0.0;
    for (const ProductTraderDto& line : selectedProducts)
        count += line.tradedQuantity;
    return count;
}

bool TradeWindowState::isValid() const {
    return !selectedProducts.isEmpty() && branch && !payMethods.isEmpty() && !payStatuses.isEmpty() &&
           status != TradeStatus::loading;
}

bool TradeWindowState::isManyPaymentsValid() const {
    return totalManyPaidSum() == totalSum();
}

}  // namespace kavsar::counter
