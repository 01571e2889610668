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

QCoro::Task<RepaymentBooking> bookRepaymentOnce(CustomerRepository& customers, QString customerId,
                                                CustomerRepaymentModel model,
                                                std::optional<CustomerRepaymentModel> lost) {
    RepaymentBooking booking;
    booking.lost = std::move(lost);
    for (bool again = true; again;) {
        FindWrite findEarlier;
        if (booking.lost) {
            findEarlier = [&customers, customerId, earlier = *booking.lost] {
                return customers.findLostRepayment(customerId, earlier);
            };
        }
        const bool isTheLostOne = booking.lost && sameRepayment(*booking.lost, model);
        auto sending =
            sendOnce([&customers, customerId, model] { return book(customers, customerId, model); },
                     [&customers, customerId, model] { return customers.findLostRepayment(customerId, model); },
                     std::move(findEarlier));
        booking.result = co_await sending;
        if (!booking.result.askBeforeResend)
            booking.lost.reset();
        else if (booking.result.sent)
            booking.lost = model;
        again = booking.result.earlier && !isTheLostOne;
    }
    co_return booking;
}

}  // namespace kavsar::customers
