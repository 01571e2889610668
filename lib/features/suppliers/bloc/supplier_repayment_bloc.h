#pragma once

// The repayment dialog's state: the business's pay methods and the chosen one, the
// currency arrangement (so'm, dollars, or one currency against a debt in the other) and
// the dollar rate loaded after the pay methods.

#include "core/currency/fallback_rate.h"
#include "core/records/payment/payment_status_model.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar {
class TradeRepository;
}

namespace kavsar::suppliers {

class SupplierRepository;

enum class SupplierRepaymentStatus { initial, loading, success, failure };

// "SupplierRepaymentStatus." followed by the value's name.
QString statusText(SupplierRepaymentStatus status);

struct SupplierRepaymentState {
    QList<PayMethodModel> payMethods;
    std::optional<PayMethodModel> selectedPayMethod;
    bool isDollar = false;  // the first tick box: paid in dollars against the dollar debt
    bool debtIsDollar = false;
    bool paymentIsDollar = false;
    SupplierRepaymentStatus status = SupplierRepaymentStatus::initial;
    QString errorText;
    double exchangeRate = kFallbackDollarRate;  // so'm per dollar

    // The cross-currency arrangements, in which the dialog asks for the rate.
    bool crossCurrency() const { return debtIsDollar != paymentIsDollar; }
    bool operator==(const SupplierRepaymentState&) const = default;
};

namespace supplier_repayment_event {
struct LoadPayMethods {};
struct PayMethodSelected {
    PayMethodModel payMethod;
};
struct ToggleDollarMode {
    bool isDollar = false;
};
struct SetCrossCurrencyMode {
    bool debtIsDollar = false;
    bool paymentIsDollar = false;
    bool operator==(const SetCrossCurrencyMode&) const = default;
};
struct LoadExchangeRate {};
// The business's rate was changed while the dialog may be open: an untouched rate field
// follows it, as it follows a loaded rate.
struct ExchangeRateChanged {
    double rate = 0.0;
};
}  // namespace supplier_repayment_event

using SupplierRepaymentEvent = std::variant<
    suppliers::supplier_repayment_event::LoadPayMethods, suppliers::supplier_repayment_event::PayMethodSelected,
    suppliers::supplier_repayment_event::ToggleDollarMode, suppliers::supplier_repayment_event::SetCrossCurrencyMode,
    suppliers::supplier_repayment_event::LoadExchangeRate, suppliers::supplier_repayment_event::ExchangeRateChanged>;

class SupplierRepaymentBloc : public toolkit::bloc::Bloc<SupplierRepaymentEvent, SupplierRepaymentState> {
public:
    SupplierRepaymentBloc(SupplierRepository& suppliers, TradeRepository& trades, QObject* parent = nullptr);

private:
    QCoro::Task<void> onLoadPayMethods(const suppliers::supplier_repayment_event::LoadPayMethods& event, Emitter& emit);
    QCoro::Task<void> onLoadExchangeRate(const suppliers::supplier_repayment_event::LoadExchangeRate& event,
                                         Emitter& emit);

    SupplierRepository& m_suppliers;
    TradeRepository& m_trades;
    // Counts the changes announced: a read of the rate that began before one is older than it.
    quint64 m_rateChanges = 0;
};

}  // namespace kavsar::suppliers
