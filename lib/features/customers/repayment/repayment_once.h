#pragma once

// A customer's repayment booked so that a lost answer never books it twice: the customer's
// payment events tell whether the server took it, and a repayment whose answer was lost is
// looked for there before anything is sent again. Both repayment dialogs book through it.

#include "core/records/customer/customer_repayment_model.h"
#include "core/repositories/lost_answer.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>

namespace kavsar {
class CustomerRepository;
}

namespace kavsar::customers {

// The server answered the repayment without accepting it.
class RepaymentNotAccepted : public std::exception {
public:
    const char* what() const noexcept override { return "the repayment was not accepted"; }
};

struct RepaymentBooking {
    WriteResult result;
    // The repayment sent whose answer was lost and which the payment events have not shown
    // yet: the next booking asks them for it first.
    std::optional<CustomerRepaymentModel> lost;
};

// Books `model` for `customerId`, `lost` being the booking's earlier repayment whose answer
// was lost (none when there is none). Found, and `model` another repayment, `model` still
// goes out; found, and `model` the same, it is done without being sent again.
QCoro::Task<RepaymentBooking> bookRepaymentOnce(CustomerRepository& customers, QString customerId,
                                                CustomerRepaymentModel model,
                                                std::optional<CustomerRepaymentModel> lost);

}  // namespace kavsar::customers
