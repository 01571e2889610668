#pragma once

// The state behind the customer form: what the form offers (branches, groups, the stored
// record when editing), the record being edited, and its saving; also the groups created
// from inside the form.

#include "core/records/branch/branch_model.h"
#include "core/records/customer/add_customer_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::customers {

enum class AddCustomerStatus { initial, loading, success, failure, uploadLoading, uploadSuccess };
enum class AddCustomerGroupStatus { initial, loading, success, failure };

inline bool isLoadingOrSuccess(AddCustomerStatus status) {
    return status == AddCustomerStatus::uploadLoading || status == AddCustomerStatus::uploadSuccess;
}
inline bool isLoadingOrSuccess(AddCustomerGroupStatus status) {
    return status == AddCustomerGroupStatus::loading || status == AddCustomerGroupStatus::success;
}

// The record of a new customer: empty texts, no branches, zero numbers, no sex.
AddCustomerModel emptyCustomerRecord();

struct AddCustomerState {
    std::optional<QString> customerId;
    AddCustomerModel customerModel = emptyCustomerRecord();
    QList<AddCustomerGroupModel> customerGroups;
    std::optional<AddCustomerGroupModel> customerGroup;
    AddCustomerGroupModel uploadCustomerGroup;
    QList<BranchModel> branches;
    QList<BranchModel> selectedBranches;
    AddCustomerStatus status = AddCustomerStatus::initial;
    AddCustomerGroupStatus groupStatus = AddCustomerGroupStatus::initial;
    QString errorText;
    // Whether the edited customer's stored record is in the form; an edit form without it
    // must not save, or it would overwrite the customer with an empty record.
    bool recordLoaded = false;

    // The record may be saved now: a name, a branch, a phone of 9 to 15 digits, not being
    // or having been saved, and, when editing, the stored record loaded.
    bool isValid() const;
    bool isCustomerGroupValid() const;

    bool operator==(const AddCustomerState&) const = default;
};

struct CustomerGroupLoaded {};
struct CustomerNameChanged {
    QString name;
};
struct CustomerPhoneNumberChanged {
    QString phoneNumber;
};
struct CustomerTelegramChanged {
    QString telegram;
};
struct CustomerBranchChanged {
    QList<BranchModel> branches;
};
struct CustomerGroupChanged {
    AddCustomerGroupModel group;
};
struct CustomerGroupNameChanged {
    QString name;
};
struct CustomerGroupPercentChanged {
    double percent = 0.0;
};
struct CustomerGroupSubmitted {};
struct SubmitCustomer {
    std::optional<double> latitude;
    std::optional<double> longitude;
    bool operator==(const SubmitCustomer&) const = default;
};
struct BranchLoaded {};
struct CustomerAddressChanged {
    QString address;
};
struct CustomerBirthdayChanged {
    qint64 birthday = 0;
};
struct CustomerToliqIsmChanged {
    QString toliqism;
};
struct CustomerFamilyaChanged {
    QString familya;
};
struct SexChanged {
    std::optional<bool> sex;
};
struct CustomerTraderChanged {
    QString traderId;
};
struct CustomerContactDateChanged {
    qint64 contactDate = 0;
};

using AddCustomerEvent =
    std::variant<CustomerGroupLoaded, CustomerNameChanged, CustomerPhoneNumberChanged, CustomerTelegramChanged,
                 CustomerBranchChanged, CustomerGroupChanged, CustomerGroupNameChanged, CustomerGroupPercentChanged,
                 CustomerGroupSubmitted, SubmitCustomer, BranchLoaded, CustomerAddressChanged, CustomerBirthdayChanged,
                 CustomerToliqIsmChanged, CustomerFamilyaChanged, SexChanged, CustomerTraderChanged,
                 CustomerContactDateChanged>;

class AddCustomerBloc : public toolkit::bloc::Bloc<AddCustomerEvent, AddCustomerState> {
public:
    // A new form (no `customerId`) starts from `draft` when one is given: its branches and group
    // are chosen again once the lists are read.
    AddCustomerBloc(std::optional<QString> customerId, CustomerRepository& customers, UserRepository& users,
                    QObject* parent = nullptr, std::optional<AddCustomerModel> draft = std::nullopt);

private:
    QCoro::Task<void> customerGroupLoaded(const CustomerGroupLoaded& event, Emitter& emit);
    QCoro::Task<void> customerGroupSubmitted(const CustomerGroupSubmitted& event, Emitter& emit);
    QCoro::Task<void> submitCustomer(const SubmitCustomer& event, Emitter& emit);
    QCoro::Task<void> branchLoaded(const BranchLoaded& event, Emitter& emit);

    CustomerRepository& m_customers;
    UserRepository& m_users;
};

}  // namespace kavsar::customers
