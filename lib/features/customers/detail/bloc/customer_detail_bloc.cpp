#include "features/customers/detail/bloc/customer_detail_bloc.h"

#include "core/repositories/customer_repository.h"
#include "core/repositories/empty_on_failure.h"
#include "features/customers/service/customer_failure_state.h"
#include "toolkit/bloc/status_steps.h"

namespace kavsar::customers::detail {

namespace {

void loadingDetail(CustomerDetailBloc::Emitter& emit) {
    toolkit::bloc::emitStatus(emit, CustomerDetailStatus::loading);
}

void storeDetail(CustomerDetailBloc::Emitter& emit, QList<CustomerTradeInfoModel> trades,
                 QList<CustomerPreventedInfoModel> payments, CustomerInfoModel info) {
    CustomerDetailState next = emit.state();
    next.customerTradeInfoList = std::move(trades);
    next.customerPreventedInfoList = std::move(payments);
    next.customerInfoModel = std::move(info);
    next.status = CustomerDetailStatus::success;
    emit(std::move(next));
}

}  // namespace

QString toText(CustomerDetailStatus status) {
    switch (status) {
    case CustomerDetailStatus::initial:
        return QStringLiteral("CustomerDetailStatus.initial");
    case CustomerDetailStatus::loading:
        return QStringLiteral("CustomerDetailStatus.loading");
    case CustomerDetailStatus::success:
        return QStringLiteral("CustomerDetailStatus.success");
    case CustomerDetailStatus::failure:
        return QStringLiteral("CustomerDetailStatus.failure");
    }
    return {};
}

CustomerDetailBloc::CustomerDetailBloc(CustomerRepository& customers, QObject* parent)
    : Bloc(CustomerDetailState{}, parent), m_customers(customers) {
    on(&CustomerDetailBloc::dataLoaded);
    onChange<PaidToggled>([](auto& next, const auto& event) {
        next.paidToggle = event.value;
        next.unPaidToggle = !event.value;
    });
    onChange<UnPaidToggled>([](auto& next, const auto& event) {
        next.unPaidToggle = event.value;
        next.paidToggle = !event.value;
    });
    on(&CustomerDetailBloc::refreshCustomer);
}

QCoro::Task<void> CustomerDetailBloc::dataLoaded(const DataLoaded& event, Emitter& emit) {
    loadingDetail(emit);
    // The three requests overlap; their results are combined once all have finished.
    auto tradesCall = emptyOnFailure(m_customers.getCustomerTradeInfo(event.customerId));
    auto paymentsCall = emptyOnFailure(m_customers.getCustomerPreventedInfo(event.customerId));
    auto infoCall = m_customers.getCustomerInfo(event.customerId);
    QList<CustomerTradeInfoModel> trades = co_await tradesCall;
    QList<CustomerPreventedInfoModel> payments = co_await paymentsCall;
    std::exception_ptr failure;
    CustomerInfoModel info;
    try {
        info = co_await infoCall;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!emit.isActive())
        co_return;
    if (failure) {
        emitCustomerFailure(emit, CustomerDetailStatus::failure, failure);
        co_return;
    }
    storeDetail(emit, std::move(trades), std::move(payments), std::move(info));
}

QCoro::Task<void> CustomerDetailBloc::refreshCustomer(const RefreshCustomer& event, Emitter& emit) {
    loadingDetail(emit);
    CustomerInfoModel info;
    try {
        auto infoCall = m_customers.getCustomerInfo(event.customerId);
        info = co_await infoCall;
    } catch (...) {
        if (emit.isActive())
            emitCustomerFailure(emit, CustomerDetailStatus::failure, std::current_exception());
        co_return;
    }
    if (!emit.isActive())
        co_return;
    auto tradesCall = emptyOnFailure(m_customers.getCustomerTradeInfo(event.customerId));
    QList<CustomerTradeInfoModel> trades = co_await tradesCall;
    if (!emit.isActive())
        co_return;
    auto paymentsCall = emptyOnFailure(m_customers.getCustomerPreventedInfo(event.customerId));
    QList<CustomerPreventedInfoModel> payments = co_await paymentsCall;
    if (!emit.isActive())
        co_return;
    storeDetail(emit, std::move(trades), std::move(payments), std::move(info));
}

}  // namespace kavsar::customers::detail
