#include "features/customers/list/bloc/fetch_customers_bloc.h"

#include "core/api_client/both_answers.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/user_repository.h"
#include "features/customers/service/customer_failure_state.h"
#include "toolkit/bloc/status_steps.h"

#include <QLoggingCategory>

namespace kavsar::customers {

namespace {

Q_LOGGING_CATEGORY(lcFetchCustomers, "kavsar.customer.filters")

// Whether a handler goes on once its calls are done: not when its run no longer counts, nor
// after a failure, which the list then shows.
bool listGoesOn(FetchCustomersBloc::Emitter& emit, const std::exception_ptr& failure) {
    if (!emit.isActive())
        return false;
    if (!failure)
        return true;
    emitCustomerFailure(emit, FetchCustomersStatus::failure, failure);
    return false;
}

}  // namespace

QString nameOf(CustomerDebt debt) {
    switch (debt) {
    case CustomerDebt::qarzdor:
        return QStringLiteral("qarzdor");
    case CustomerDebt::balance:
        return QStringLiteral("balance");
    case CustomerDebt::haqdor:
        return QStringLiteral("haqdor");
    }
    return {};
}

QString labelOf(CustomerDebt debt) {
    switch (debt) {
    case CustomerDebt::qarzdor:
        return QStringLiteral("Qarzdor");
    case CustomerDebt::balance:
        return QStringLiteral("Hisob-kitobli");
    case CustomerDebt::haqdor:
        return QStringLiteral("Haqdor");
    }
    return {};
}

FetchCustomersBloc::FetchCustomersBloc(CustomerRepository& customers, UserRepository& users, QObject* parent)
    : Bloc(FetchCustomersState{}, parent), m_customers(customers), m_users(users) {
    on(&FetchCustomersBloc::dataLoaded);
    onAssign(&FetchCustomersState::branch, &BranchChanged::branch);
    onAssign(&FetchCustomersState::customerGroupModel, &GroupChanged::group);
    onAssign(&FetchCustomersState::customerDebt, &CustomerDebtChanged::customerDebt);
    on(&FetchCustomersBloc::deleteCustomer);
}

QCoro::Task<void> FetchCustomersBloc::dataLoaded(const DataLoaded&, Emitter& emit) {
    toolkit::bloc::emitStatus(emit, FetchCustomersStatus::loading);
    // Both reads start before either is awaited.
    auto branchesCall = m_users.getUserBranches();
    auto groupsCall = m_customers.getAllCustomerGroup();
    std::exception_ptr failure;
    std::pair<QList<BranchModel>, QList<AddCustomerGroupModel>> lists;
    try {
        auto both = bothAnswers(std::move(branchesCall), std::move(groupsCall));
        lists = co_await both;
        qCDebug(lcFetchCustomers) << "Branches loaded: " << lists.first.size();
        qCDebug(lcFetchCustomers) << "Customer groups loaded: " << lists.second.size();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!listGoesOn(emit, failure))
        co_return;
    FetchCustomersState next = emit.state();
    next.branches = std::move(lists.first);
    next.customerGroupModels = std::move(lists.second);
    next.status = FetchCustomersStatus::success;
    emit(std::move(next));
}

QCoro::Task<void> FetchCustomersBloc::deleteCustomer(const DeleteCustomer& event, Emitter& emit) {
    toolkit::bloc::emitStatus(emit, FetchCustomersStatus::loading);
    std::exception_ptr failure;
    try {
        auto deleteCall = m_customers.deleteCustomer(event.customerId);
        co_await deleteCall;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!listGoesOn(emit, failure))
        co_return;
    toolkit::bloc::emitStatus(emit, FetchCustomersStatus::success);
}

}  // namespace kavsar::customers
