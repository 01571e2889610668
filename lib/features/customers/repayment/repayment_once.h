#pragma once

// A customer's repayment booked so that a lost answer never books it twice: the customer's
// payment events tell whether the server took it, and a repayment whose answer was lost is
// looked for there before anything is sent again. Both repayment dialogs book through it.

#include "core/records/customer/customer_repayment_model.h"
#include "core/repositories/lost_answer.h"

#include <QCoroTask>
#include <QString>

#include <exception>

namespace kavsar {
class CustomerRepository;
}

namespace kavsar::customers {

// The server answered the repayment without accepting it.
class RepaymentNotAccepted : public std::exception {
public:
    const char* what() const noexcept override { return "the repayment was not accepted"; }
};

// Books `model` for `customerId` through `repayments` (of the kind
// CustomerRepository::kRepaymentWrites, stamped with the clock that dates `model`), where a
// repayment whose answer was lost, from this form or another, is looked for first. Found, and
// `model` another repayment, `model` still goes out; found, and `model` the same, it is done
// without being sent again.
QCoro::Task<WriteResult> bookRepaymentOnce(WriteOnce& repayments, CustomerRepository& customers, QString customerId,
                                           CustomerRepaymentModel model);

}  // namespace kavsar::customers
