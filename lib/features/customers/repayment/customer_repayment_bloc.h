#pragma once

// The state behind the repayment dialog: the business's pay methods, the user's branches,
// the dollar rate and the description that goes with the repayments.

#include "core/currency/fallback_rate.h"
#include "core/records/branch/branch_model.h"
#include "core/records/customer/customer_repayment_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <variant>

namespace kavsar {
class UserStorage;
}  // namespace kavsar

namespace kavsar::customers {

enum class CustomerRepaymentStatus { initial, loading, success, failure };


struct CustomerRepaymentState {
    CustomerRepaymentModel customerRepaymentModel;
    QList<PayMethodModel> payMethods;
    QList<BranchModel> branches;
    CustomerRepaymentStatus status = CustomerRepaymentStatus::initial;
    QString errorText;
    double exchangeRate = kFallbackDollarRate;

    bool operator==(const CustomerRepaymentState&) const = default;
};

struct PaymethodsLoaded {};
struct LoadBranches {};
struct LoadExchangeRate {};
// The business's rate was changed while the dialog is open; rows typed in dollars are booked
// at it.
struct ExchangeRateChanged {
    double rate = 0.0;
};
struct DescriptionChanged {
    QString description;
};

using CustomerRepaymentEvent =
    std::variant<PaymethodsLoaded, LoadBranches, LoadExchangeRate, ExchangeRateChanged, DescriptionChanged>;

class CustomerRepaymentBloc : public toolkit::bloc::Bloc<CustomerRepaymentEvent, CustomerRepaymentState> {
public:
    CustomerRepaymentBloc(QString customerId, CustomerRepository& customers, TradeRepository& trades,
                          UserStorage& storage, QObject* parent = nullptr);

private:
    QCoro::Task<void> paymethodsLoaded(const PaymethodsLoaded& event, Emitter& emit);
    QCoro::Task<void> loadBranches(const LoadBranches& event, Emitter& emit);
    QCoro::Task<void> loadExchangeRate(const LoadExchangeRate& event, Emitter& emit);
    void exchangeRateChanged(const ExchangeRateChanged& event, Emitter& emit);

    CustomerRepository& m_customers;
    TradeRepository& m_trades;
    UserStorage& m_storage;
    // Counts the changes announced: a read of the rate that began before one is older than it.
    quint64 m_rateChanges = 0;
};

// One row as it is sent: the signed amount (a negative row adds an old debt), in som at
// `rate` for a dollar row, money rounded to 2 decimals.
CustomerRepaymentModel repaymentOf(const RepaymentRow& row, double rate, const QString& customerId,
                                   const QString& description, const QString& branchId, const QString& payDate);

// The local date and time without a zone, to the millisecond ("2026-03-01T10:30:00.000").
QString repaymentPayDate(const QDateTime& now);

}  // namespace kavsar::customers
