#include "features/customers/add_customer/bloc/add_customer_bloc.h"

#include "core/repositories/customer_repository.h"
#include "core/repositories/empty_on_failure.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/user_repository.h"
#include "features/customers/service/customer_failure.h"
#include "toolkit/bloc/status_steps.h"

#include <algorithm>

namespace kavsar::customers {

namespace {

void failForm(AddCustomerBloc::Emitter& emit, std::exception_ptr failure, std::optional<QString> ownText = {}) {
    AddCustomerState next = emit.state();
    next.status = AddCustomerStatus::failure;
    if (ownText)
        next.errorText = *ownText;
    else if (std::optional<QString> text = connectionFailureText(failure))
        next.errorText = *text;
    emit(std::move(next));
}

// Whether a handler goes on once its reads are done: not when its run no longer counts, nor
// after a failure, which the form then shows.
bool formGoesOn(AddCustomerBloc::Emitter& emit, const std::exception_ptr& failure) {
    if (!emit.isActive())
        return false;
    if (failure)
        failForm(emit, failure);
    return !failure;
}

AddCustomerState initialFormState(std::optional<QString> customerId, std::optional<AddCustomerModel> draft) {
    AddCustomerState state;
    state.customerId = std::move(customerId);
    if (draft && !state.customerId) {
        state.customerModel = *draft;
        state.customerModel.id = std::nullopt;
    }
    return state;
}

}  // namespace

AddCustomerModel emptyCustomerRecord() {
    AddCustomerModel record;
    record.id = std::nullopt;
    return record;
}

bool AddCustomerState::isValid() const {
    if (customerId && !recordLoaded)
        return false;
    if (customerModel.branches.isEmpty() || customerModel.name.isEmpty() || isLoadingOrSuccess(status))
        return false;
    const auto digits = std::count_if(customerModel.phoneNumber.begin(), customerModel.phoneNumber.end(),
                                      [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits >= 9 && digits <= 15;
}

bool AddCustomerState::isCustomerGroupValid() const {
    return !uploadCustomerGroup.name.isEmpty() && !isLoadingOrSuccess(groupStatus);
}

AddCustomerBloc::AddCustomerBloc(std::optional<QString> customerId, CustomerRepository& customers,
                                 UserRepository& users, QObject* parent, std::optional<AddCustomerModel> draft)
    : Bloc(initialFormState(std::move(customerId), std::move(draft)), parent), m_customers(customers), m_users(users) {
    on(&AddCustomerBloc::customerGroupLoaded);
    onChange<CustomerNameChanged>([](auto& s, const auto& e) { s.customerModel.name = e.name; });
    onChange<CustomerPhoneNumberChanged>([](auto& s, const auto& e) { s.customerModel.phoneNumber = e.phoneNumber; });
    onChange<CustomerTelegramChanged>([](auto& s, const auto& e) { s.customerModel.telegram = e.telegram; });
    onChange<CustomerBranchChanged>([](auto& s, const auto& e) {
        s.selectedBranches = e.branches;
        QStringList ids;
        for (const BranchModel& branch : e.branches)
            ids << branch.id;
        s.customerModel.branches = ids;
    });
    onChange<CustomerGroupChanged>([](auto& s, const auto& e) {
        s.customerGroup = e.group;
        s.customerModel.customerGroupId = e.group.id.value_or(QString());
    });
    onChange<CustomerGroupNameChanged>([](auto& s, const auto& e) { s.uploadCustomerGroup.name = e.name; });
    onChange<CustomerGroupPercentChanged>([](auto& s, const auto& e) { s.uploadCustomerGroup.percent = e.percent; });
    on(&AddCustomerBloc::customerGroupSubmitted, toolkit::bloc::droppable());
    on(&AddCustomerBloc::submitCustomer, toolkit::bloc::droppable());
    on(&AddCustomerBloc::branchLoaded);
    onChange<CustomerAddressChanged>([](auto& s, const auto& e) { s.customerModel.address = e.address; });
    onChange<CustomerBirthdayChanged>([](auto& s, const auto& e) { s.customerModel.birthday = e.birthday; });
    onChange<CustomerToliqIsmChanged>([](auto& s, const auto& e) { s.customerModel.toliqism = e.toliqism; });
    onChange<CustomerFamilyaChanged>([](auto& s, const auto& e) { s.customerModel.familya = e.familya; });
    onChange<SexChanged>([](auto& s, const auto& e) { s.customerModel.sex = e.sex; });
    onChange<CustomerTraderChanged>([](auto& s, const auto& e) { s.customerModel.traderId = e.traderId; });
    onChange<CustomerContactDateChanged>([](auto& s, const auto& e) { s.customerModel.contactDate = e.contactDate; });
}

QCoro::Task<void> AddCustomerBloc::branchLoaded(const BranchLoaded&, Emitter& emit) {
    toolkit::bloc::emitStatus(emit, AddCustomerStatus::loading);
    const std::optional<QString> customerId = emit.state().customerId;
    // A new form that starts from a kept draft: its branches and group are chosen as a stored
    // record's are.
    std::optional<AddCustomerModel> kept;
    if (!customerId && emit.state().customerModel != emptyCustomerRecord())
        kept = emit.state().customerModel;
    // The reads start together and are awaited together.
    auto branchesCall = m_users.getUserBranches();
    auto groupsCall = emptyOnFailure(m_customers.getAllCustomerGroup());
    std::optional<QCoro::Task<AddCustomerModel>> recordCall;
    if (customerId)
        recordCall.emplace(m_customers.getCustomerById(*customerId));
    std::exception_ptr failure;
    QList<BranchModel> branches;
    std::optional<AddCustomerModel> record;
    try {
        branches = co_await branchesCall;
    } catch (...) {
        failure = std::current_exception();
    }
    if (recordCall) {
        try {
            record = co_await *recordCall;
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    } else {
        record = kept;
    }
    const QList<AddCustomerGroupModel> groups = co_await groupsCall;
    if (!formGoesOn(emit, failure))
        co_return;
    AddCustomerState next = emit.state();
    next.branches = branches;
    next.customerGroups = groups;
    next.status = AddCustomerStatus::success;
    if (record) {
        for (const BranchModel& branch : branches) {
            if (record->branches.contains(branch.id))
                next.selectedBranches << branch;
        }
        // A group that is not in the list (or a list that could not be read) shows no group;
        // the record keeps its group, so saving does not take the customer out of it.
        next.customerGroup = std::nullopt;
        if (!record->customerGroupId.isEmpty()) {
            const auto found = std::find_if(groups.begin(), groups.end(), [&](const AddCustomerGroupModel& group) {
                return group.id && *group.id == record->customerGroupId;
            });
            if (found != groups.end())
                next.customerGroup = *found;
        }
        next.customerModel = *record;
        next.recordLoaded = true;
    }
    emit(std::move(next));
}

QCoro::Task<void> AddCustomerBloc::customerGroupLoaded(const CustomerGroupLoaded&, Emitter& emit) {
    std::exception_ptr failure;
    QList<AddCustomerGroupModel> groups;
    try {
        auto groupsCall = m_customers.getAllCustomerGroup();
        groups = co_await groupsCall;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!formGoesOn(emit, failure))
        co_return;
    AddCustomerState next = emit.state();
    next.customerGroups = groups;
    emit(std::move(next));
}

QCoro::Task<void> AddCustomerBloc::submitCustomer(const SubmitCustomer& event, Emitter& emit) {
    if (!emit.state().isValid())
        co_return;
    AddCustomerState uploading = emit.state();
    uploading.status = AddCustomerStatus::uploadLoading;
    emit(uploading);
    AddCustomerModel record = uploading.customerModel;
    if (event.latitude)
        record.latitude = *event.latitude;
    if (event.longitude)
        record.longitude = *event.longitude;
    std::exception_ptr failure;
    bool accepted = false;
    try {
        if (uploading.customerId) {
            auto editCall = m_customers.editCustomer(*uploading.customerId, record);
            accepted = co_await editCall;
        } else {
            auto addCall = m_customers.addCustomer(record);
            accepted = co_await addCall;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!emit.isActive())
        co_return;
    if (failure) {
        failForm(emit, failure, customerRefusalText(failure, QStringLiteral("Mijoz saqlanmadi")));
        co_return;
    }
    if (!accepted) {
        // The server answered without taking the record: the form stays open and usable.
        failForm(emit, nullptr, QStringLiteral("Mijoz saqlanmadi"));
        co_return;
    }
    toolkit::bloc::emitStatus(emit, AddCustomerStatus::uploadSuccess);
}

QCoro::Task<void> AddCustomerBloc::customerGroupSubmitted(const CustomerGroupSubmitted&, Emitter& emit) {
    if (!emit.state().isCustomerGroupValid())
        co_return;
    AddCustomerState loading = emit.state();
    loading.groupStatus = AddCustomerGroupStatus::loading;
    emit(loading);
    std::exception_ptr failure;
    bool accepted = false;
    try {
        auto businessCall = m_users.getUserBusinessId();
        const QString businessId = co_await businessCall;
        if (!emit.isActive())
            co_return;
        AddCustomerGroupModel group = loading.uploadCustomerGroup.copyWith({.businessId = businessId});
        auto addCall = m_customers.addCustomerGroup(group);
        accepted = co_await addCall;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!emit.isActive())
        co_return;
    if (failure || !accepted) {
        AddCustomerState next = emit.state();
        next.groupStatus = AddCustomerGroupStatus::failure;
        const QString refused = QStringLiteral("Guruh qo'shilmadi");
        std::optional<QString> text = refused;
        if (failure) {
            text = customerRefusalText(failure, refused);
            if (!text)
                text = connectionFailureText(failure);
        }
        if (text)
            next.errorText = *text;
        emit(std::move(next));
        co_return;
    }
    AddCustomerState done = emit.state();
    done.groupStatus = AddCustomerGroupStatus::success;
    emit(done);
    done.uploadCustomerGroup = AddCustomerGroupModel{};
    done.errorText.clear();
    done.groupStatus = AddCustomerGroupStatus::initial;
    emit(std::move(done));
    add(CustomerGroupLoaded{});
}

}  // namespace kavsar::customers
