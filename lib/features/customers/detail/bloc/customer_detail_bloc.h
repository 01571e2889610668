#pragma once

// The state behind the customer detail page: the customer with its statistics, the sales
// and the payment events, and which of the two lists the trades tab shows.

#include "core/records/customer/customer_info_model.h"
#include "core/records/customer/customer_prevented_info_model.h"
#include "core/records/customer/customer_trade_info_model.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <variant>

namespace kavsar {
class CustomerRepository;
}

namespace kavsar::customers::detail {

enum class CustomerDetailStatus { initial, loading, success, failure };

// "CustomerDetailStatus." and the value's name.
QString toText(CustomerDetailStatus status);

struct CustomerDetailState {
    bool paidToggle = true;
    bool unPaidToggle = false;
    QList<CustomerTradeInfoModel> customerTradeInfoList;
    QList<CustomerPreventedInfoModel> customerPreventedInfoList;
    CustomerInfoModel customerInfoModel;
    CustomerDetailStatus status = CustomerDetailStatus::initial;
    QString errorText;

    bool operator==(const CustomerDetailState&) const = default;
};

struct DataLoaded {
    QString customerId;
};
struct PaidToggled {
    bool value = true;
};
struct UnPaidToggled {
    bool value = false;
};
struct RefreshCustomer {
    QString customerId;
};

using CustomerDetailEvent = std::variant<DataLoaded, PaidToggled, UnPaidToggled, RefreshCustomer>;

class CustomerDetailBloc : public toolkit::bloc::Bloc<CustomerDetailEvent, CustomerDetailState> {
public:
    explicit CustomerDetailBloc(CustomerRepository& customers, QObject* parent = nullptr);

private:
    QCoro::Task<void> dataLoaded(const DataLoaded& event, Emitter& emit);
    QCoro::Task<void> refreshCustomer(const RefreshCustomer& event, Emitter& emit);

    CustomerRepository& m_customers;
};

}  // namespace kavsar::customers::detail
