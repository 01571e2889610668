#include "features/suppliers/bloc/supplier_repayment_bloc.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/repository_support.h"
#include "core/repositories/trade_repository.h"
#include "features/suppliers/service/supplier_repository.h"
#include "core/currency/fallback_rate.h"

#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcSupplierRepayment, "kavsar.purchase.suppliers.repayment")

namespace kavsar::suppliers {

namespace {


}  // namespace

QString statusText(SupplierRepaymentStatus status) {
    switch (status) {
    case SupplierRepaymentStatus::initial:
        return QStringLiteral("SupplierRepaymentStatus.initial");
    case SupplierRepaymentStatus::loading:
        return QStringLiteral("SupplierRepaymentStatus.loading");
    case SupplierRepaymentStatus::success:
        return QStringLiteral("SupplierRepaymentStatus.success");
    case SupplierRepaymentStatus::failure:
        return QStringLiteral("SupplierRepaymentStatus.failure");
    }
    return {};
}

SupplierRepaymentBloc::SupplierRepaymentBloc(SupplierRepository& suppliers, TradeRepository& trades, QObject* parent)
    : Bloc(SupplierRepaymentState{}, parent), m_suppliers(suppliers), m_trades(trades) {
    on(&SupplierRepaymentBloc::onLoadPayMethods, toolkit::bloc::droppable());
    on(&SupplierRepaymentBloc::onLoadExchangeRate, toolkit::bloc::restartable());
    onAssign(&SupplierRepaymentState::selectedPayMethod, &supplier_repayment_event::PayMethodSelected::payMethod);
    onChange<supplier_repayment_event::ToggleDollarMode>([](auto& next, const auto& event) {
        next.isDollar = event.isDollar;
        next.debtIsDollar = event.isDollar;
        next.paymentIsDollar = event.isDollar;
    });
    onChange<supplier_repayment_event::SetCrossCurrencyMode>([](auto& next, const auto& event) {
        next.isDollar = false;
        next.debtIsDollar = event.debtIsDollar;
        next.paymentIsDollar = event.paymentIsDollar;
    });
    on<supplier_repayment_event::ExchangeRateChanged>(
        [this](const supplier_repayment_event::ExchangeRateChanged& event, Emitter& emit) {
            if (!std::isfinite(event.rate) || event.rate <= 0.0)
                return;
            ++m_rateChanges;
            SupplierRepaymentState next = emit.state();
            next.exchangeRate = event.rate;
            emit(next);
        });
    connect(&m_suppliers.client(), &ApiClient::dollarRateChanged, this,
            [this](double rate) { add(supplier_repayment_event::ExchangeRateChanged{rate}); });
}

QCoro::Task<void> SupplierRepaymentBloc::onLoadPayMethods(const supplier_repayment_event::LoadPayMethods&,
                                                          Emitter& emit) {
    SupplierRepaymentState next = emit.state();
    next.status = SupplierRepaymentStatus::loading;
    emit(next);
    QList<PayMethodModel> methods;
    try {
        QCoro::Task<QList<PayMethodModel>> load = m_suppliers.fetchPayMethods();
        methods = co_await load;
    } catch (const std::exception& error) {
        if (!emit.isActive())
            co_return;
        next = emit.state();
        next.status = SupplierRepaymentStatus::failure;
        next.errorText = QString::fromUtf8("To‘lov usullarini yuklashda xato: ") + shownReason(error);
        emit(next);
        co_return;
    }
    if (!emit.isActive())
        co_return;
    next = emit.state();
    next.payMethods = methods;
    next.status = SupplierRepaymentStatus::success;
    emit(next);
    add(supplier_repayment_event::LoadExchangeRate{});
}

QCoro::Task<void> SupplierRepaymentBloc::onLoadExchangeRate(const supplier_repayment_event::LoadExchangeRate&,
                                                            Emitter& emit) {
    const quint64 changesBefore = m_rateChanges;
    double rate = kFallbackDollarRate;
    QString errorText;
    try {
        QCoro::Task<double> load = m_trades.getDollar();
        rate = co_await load;
    } catch (const std::exception& error) {
        qCWarning(lcSupplierRepayment).noquote() << "Dollar kursini olishda xato: " + QString::fromUtf8(error.what());
        errorText = shownReason(error);
    }
    if (!emit.isActive() || changesBefore != m_rateChanges)
        co_return;
    SupplierRepaymentState next = emit.state();
    // A rate of 0 or less would turn a conversion into nonsense; the fallback stands instead.
    next.exchangeRate = rate > 0.0 ? rate : kFallbackDollarRate;
    if (!errorText.isEmpty())
        next.errorText = errorText;
    emit(next);
}

}  // namespace kavsar::suppliers
