#include "features/customers/repayment/repayment_once.h"

#include "core/repositories/customer_repository.h"

namespace kavsar::customers {

namespace {

// The same repayment, whenever it is dated.
bool sameRepayment(const CustomerRepaymentModel& a, const CustomerRepaymentModel& b) {
    return a.repayment == b.repayment && a.repaymentDollar == b.repaymentDollar && a.isDollar == b.isDollar &&
           a.paymentMethodId == b.paymentMethodId && a.description == b.description && a.branchId == b.branchId;
}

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
        model, [&customers, customerId, model] { return book(customers, customerId, model); },
        [&customers, customerId](const CustomerRepaymentModel& sought, qint64) {
            return [&customers, customerId, sought] { return customers.findLostRepayment(customerId, sought); };
        },
        sameRepayment);
}

}  // namespace kavsar::customers
