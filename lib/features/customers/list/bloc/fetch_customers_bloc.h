#pragma once

// The state behind the customer list: the branches and groups its filters offer, the three
// filter choices, and the status of the last load or deletion.

#include "core/records/branch/branch_model.h"
#include "core/records/customer/add_customer_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::customers {

enum class FetchCustomersStatus { initial, loading, success, failure };

// The balance filter; its name is what the list sends as "balanceFilter".
enum class CustomerDebt { qarzdor, balance, haqdor };

QString nameOf(CustomerDebt debt);
// What the balance drop-down shows.
QString labelOf(CustomerDebt debt);

struct FetchCustomersState {
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    QList<AddCustomerGroupModel> customerGroupModels;
    std::optional<AddCustomerGroupModel> customerGroupModel;
    std::optional<CustomerDebt> customerDebt;
    FetchCustomersStatus status = FetchCustomersStatus::initial;
    QString errorText;

    bool operator==(const FetchCustomersState&) const = default;
};

struct DataLoaded {
    bool operator==(const DataLoaded&) const = default;
};
struct BranchChanged {
    std::optional<BranchModel> branch;
    bool operator==(const BranchChanged&) const = default;
};
struct GroupChanged {
    std::optional<AddCustomerGroupModel> group;
    bool operator==(const GroupChanged&) const = default;
};
struct CustomerDebtChanged {
    std::optional<CustomerDebt> customerDebt;
    bool operator==(const CustomerDebtChanged&) const = default;
};
struct DeleteCustomer {
    QString customerId;
    bool operator==(const DeleteCustomer&) const = default;
};

using FetchCustomersEvent = std::variant<DataLoaded, BranchChanged, GroupChanged, CustomerDebtChanged, DeleteCustomer>;

class FetchCustomersBloc : public toolkit::bloc::Bloc<FetchCustomersEvent, FetchCustomersState> {
public:
    FetchCustomersBloc(CustomerRepository& customers, UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> dataLoaded(const DataLoaded& event, Emitter& emit);
    QCoro::Task<void> deleteCustomer(const DeleteCustomer& event, Emitter& emit);

    CustomerRepository& m_customers;
    UserRepository& m_users;
};

}  // namespace kavsar::customers
