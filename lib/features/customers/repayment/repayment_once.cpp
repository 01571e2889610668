#include "features/customers/repayment/repayment_once.h"

#include "core/repositories/customer_repository.h"

namespace kavsar::customers {

namespace {

QCoro::Task<QString> book(CustomerRepository& customers, QString customerId, CustomerRepaymentModel model) {
    const bool accepted = co_await customers.addCustomerRepayment(customerId, model);
    if (!accepted)
        throw RepaymentNotAccepted();
    co_return QString();
}

}  // namespace

QCoro::Task<WriteResult> bookRepaymentOnce(WriteOnce& repayments, CustomerRepository& customers, QString customerId,
                                           CustomerRepaymentModel model) {
    return repayments.sendWhole(
        CustomerRepository::repaymentIdentity(customerId, model),
        [&customers, customerId, model] { return book(customers, customerId, model); },
        [&customers, customerId, model](qint64 sentAtMs) -> FindWrite {
            return [&customers, customerId, model, sentAtMs] {
                return customers.findLostRepayment(customerId, model, sentAtMs);
            };
        });
}

}  // namespace kavsar::customers
