#include "features/customers/repayment/customer_repayment_bloc.h"

#include "core/api_client/user_storage/user_storage.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/trade_repository.h"
#include "features/customers/service/customer_failure.h"
#include "features/customers/service/customer_failure_state.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <cmath>

namespace kavsar::customers {

namespace {

Q_LOGGING_CATEGORY(lcRepayment, "kavsar.customer.repayment")

double repaymentRound(double value) {
    return toolkit::numbers::roundMoney(value);
}

// Awaits `loading` and stores what it read into the state; a failure turns the form to failure,
// in the failure's words when `withWords`. False when nothing was stored, also once the bloc
// has closed.
template <typename T, typename Store>
QCoro::Task<bool> storeLoaded(QCoro::Task<T> loading, CustomerRepaymentBloc::Emitter& emit, bool withWords,
                              Store store) {
    std::exception_ptr failure;
    T loaded{};
    try {
        loaded = co_await loading;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!emit.isActive())
        co_return false;
    if (failure) {
        emitCustomerFailure(emit, CustomerRepaymentStatus::failure, withWords ? failure : nullptr);
        co_return false;
    }
    CustomerRepaymentState next = emit.state();
    store(next, std::move(loaded));
    emit(std::move(next));
    co_return true;
}

CustomerRepaymentState initialRepaymentState(QString customerId) {
    CustomerRepaymentState state;
    state.customerRepaymentModel.id = std::move(customerId);
    return state;
}

}  // namespace

CustomerRepaymentBloc::CustomerRepaymentBloc(QString customerId, CustomerRepository& customers, TradeRepository& trades,
                                             UserStorage& storage, QObject* parent)
    : Bloc(initialRepaymentState(std::move(customerId)), parent),
      m_customers(customers),
      m_trades(trades),
      m_storage(storage) {
    on(&CustomerRepaymentBloc::paymethodsLoaded);
    on(&CustomerRepaymentBloc::loadBranches);
    on(&CustomerRepaymentBloc::loadExchangeRate);
    on(&CustomerRepaymentBloc::exchangeRateChanged);
    onChange<DescriptionChanged>(
        [](auto& next, const auto& event) { next.customerRepaymentModel.description = event.description; });
}

QCoro::Task<void> CustomerRepaymentBloc::paymethodsLoaded(const PaymethodsLoaded&, Emitter& emit) {
    QCoro::Task<bool> loading = storeLoaded(
        m_customers.getPaymethods(), emit, true,
        [](CustomerRepaymentState& next, QList<PayMethodModel> methods) { next.payMethods = std::move(methods); });
    const bool loaded = co_await loading;
    if (loaded)
        add(LoadExchangeRate{});
}

QCoro::Task<void> CustomerRepaymentBloc::loadExchangeRate(const LoadExchangeRate&, Emitter& emit) {
    const quint64 changesBefore = m_rateChanges;
    std::optional<double> rate;
    QString failureText;
    try {
        auto rateCall = m_trades.getDollar();
        rate = co_await rateCall;
    } catch (...) {
        failureText = customerErrorText(std::current_exception());
    }
    if (!emit.isActive() || changesBefore != m_rateChanges)
        co_return;
    // A rate of 0 or less, or one that is not finite, would book nothing or nonsense.
    if (rate && (!std::isfinite(*rate) || *rate <= 0)) {
        failureText = QStringLiteral("rate %1").arg(*rate);
        rate.reset();
    }
    CustomerRepaymentState next = emit.state();
    if (rate) {
        next.exchangeRate = *rate;
        emit(std::move(next));
        co_return;
    }
    qCWarning(lcRepayment).noquote() << "Dollar kursini olishda xato: " + failureText;
    next.exchangeRate = kFallbackDollarRate;
    emit(next);
    next.status = CustomerRepaymentStatus::failure;
    emit(std::move(next));
}

QCoro::Task<void> CustomerRepaymentBloc::loadBranches(const LoadBranches&, Emitter& emit) {
    QCoro::Task<bool> loading = storeLoaded(
        m_storage.fetchBranches(), emit, false,
        [](CustomerRepaymentState& next, QList<BranchModel> branches) { next.branches = std::move(branches); });
    co_await loading;
}

void CustomerRepaymentBloc::exchangeRateChanged(const ExchangeRateChanged& event, Emitter& emit) {
    if (!std::isfinite(event.rate) || event.rate <= 0)
        return;
    ++m_rateChanges;
    CustomerRepaymentState next = emit.state();
    next.exchangeRate = event.rate;
    emit(std::move(next));
}

CustomerRepaymentModel repaymentOf(const RepaymentRow& row, double rate, const QString& customerId,
                                   const QString& description, const QString& branchId, const QString& payDate) {
    const double signedAmount = row.isNegative ? -row.amount : row.amount;
    CustomerRepaymentModel model;
    model.repayment = repaymentRound(row.isDollar ? signedAmount * rate : signedAmount);
    model.repaymentDollar = row.isDollar ? repaymentRound(signedAmount) : 0.0;
    model.isDollar = row.isDollar;
    model.id = customerId;
    model.description = description;
    model.paymentMethodId = row.payMethodId;
    model.payDate = payDate;
    model.branchId = branchId;
    return model;
}

QString repaymentPayDate(const QDateTime& now) {
    return now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

}  // namespace kavsar::customers
