#pragma once

#include "core/api_client/api_client.h"
#include "core/records/customer/add_customer_model.h"
#include "core/records/customer/customer_info_model.h"
#include "core/records/customer/customer_pagination_model.h"
#include "core/records/customer/customer_prevented_info_model.h"
#include "core/records/customer/customer_repayment_model.h"
#include "core/records/customer/customer_search_dto.h"
#include "core/records/customer/customer_trade_info_model.h"
#include "core/records/customer/customer_trade_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/repository_failures.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// The filters of the customer list; those not given are not sent, except `isDebt` (false)
// and `balanceFilter` (empty text), which always are.
struct CustomerListFilter {
    std::optional<QString> balanceFilter;
    std::optional<QString> branchId;
    std::optional<QString> groupId;
    std::optional<bool> isDebt;
};

// GET customer/get-all-pageable/{business id}: one page of the business's customers.
QCoro::Task<CustomerPaginationModel> fetchCustomers(ApiClient& client, int page, int size,
                                                    CustomerListFilter filter = {},
                                                    std::optional<QString> name = std::nullopt);

// The branch of another business, read from that branch's QR code.
struct BusinessConnection {
    QString address;  // empty when the code holds none
    QString branchId;
    QString businessName;
    QString phoneNumber;
    std::optional<QString> traderId;  // sent as null when absent
};

// POST business-connection/connect: adds the other business as a supplier. True on 200
// only (a proxy's page with 200 is no connection); a fault or no answer is the layer's failure.
QCoro::Task<bool> connectBusinesses(ApiClient& client, BusinessConnection connection);

// Customers, their groups, repayments, statistics and histories, and the customer search.
// An operation on one customer fails before anything is sent when the id is missing.
class CustomerRepository {
public:
    // The kind of a customer's repayment among the writes in doubt, whichever form books it.
    static constexpr const char* kRepaymentWrites = "customer-repayment";

    explicit CustomerRepository(ApiClient& client);

    QCoro::Task<bool> addCustomerRepayment(QString customerId, CustomerRepaymentModel repayment);
    // Whether the customer's payment events hold `repayment`, whose answer was lost: they carry
    // no ids, so they hold it when, since it was sent at `sentAtMs` (with the clocks' slack),
    // they list more events of its sum and description than the program knows were accepted
    // or found. An empty id when they do, none when not; a failure of the read reaches the
    // caller.
    QCoro::Task<std::optional<QString>> findLostRepayment(QString customerId, CustomerRepaymentModel repayment,
                                                          qint64 sentAtMs);
    // The same repayment of the same customer, whenever it is dated: its identity among the
    // writes in doubt, for every form that books one.
    static QString repaymentIdentity(const QString& customerId, const CustomerRepaymentModel& repayment);
    QCoro::Task<QList<AddCustomerGroupModel>> getAllCustomerGroup();
    QCoro::Task<AddCustomerModel> getCustomerById(QString customerId);
    // True on 200 only.
    QCoro::Task<bool> editCustomer(QString customerId, AddCustomerModel customer);
    QCoro::Task<bool> addCustomer(AddCustomerModel customer);
    QCoro::Task<bool> addCustomerGroup(AddCustomerGroupModel group);
    QCoro::Task<CustomerPaginationModel> fetchCustomers(std::optional<QString> name, int page, int size,
                                                        CustomerListFilter filter = {});
    QCoro::Task<QList<PayMethodModel>> getPaymethods();
    QCoro::Task<CustomerInfoModel> getCustomerInfo(QString customerId);
    // The customers of a branch for the point of sale; an empty list is a failure.
    QCoro::Task<QList<CustomerTradeModel>> fetchCustomersForTrade(QString branchId);
    QCoro::Task<QList<CustomerPreventedInfoModel>> getCustomerPreventedInfo(QString customerId);
    QCoro::Task<QList<CustomerTradeInfoModel>> getCustomerTradeInfo(QString customerId);
    // Every failure, NetworkExceptions and NoInternetConnection included, is a
    // SearchCustomersForTradeFailure.
    QCoro::Task<QList<CustomerSearchDto>> searchCustomers(QString branchId, QString search);
    // True on 200; any other answer is NoInternetConnection.
    QCoro::Task<bool> deleteCustomer(QString customerId);

private:
    ApiClient& m_client;
};

}  // namespace kavsar
