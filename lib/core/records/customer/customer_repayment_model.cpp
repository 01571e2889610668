#include "core/records/customer/customer_repayment_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

#include <algorithm>
#include <tuple>

namespace kavsar {

using toolkit::json::writeDescribed;

boost::json::object RepaymentRow::toJson() const {
    return writeDescribed(*this);
}

RepaymentRow RepaymentRow::copyWith(const Changes& changes) const {
    RepaymentRow row = *this;
    takeChange(row.amount, changes.amount);
    takeChange(row.isDollar, changes.isDollar);
    takeChange(row.payMethodId, changes.payMethodId);
    takeChange(row.isNegative, changes.isNegative);
    return row;
}

boost::json::object CustomerRepaymentModel::toJson() const {
    return writeDescribed(*this);
}

CustomerRepaymentModel CustomerRepaymentModel::copyWith(const Changes& changes) const {
    CustomerRepaymentModel m = *this;
    takeChange(m.repaymentRows, changes.repaymentRows);
    takeChange(m.repayment, changes.repayment);
    takeChange(m.repaymentDollar, changes.repaymentDollar);
    takeChange(m.isDollar, changes.isDollar);
    takeChange(m.id, changes.id);
    takeChange(m.description, changes.description);
    takeChange(m.paymentMethodId, changes.paymentMethodId);
    takeChange(m.payDate, changes.payDate);
    takeChange(m.branchId, changes.branchId);
    return m;
}

bool CustomerRepaymentModel::operator==(const CustomerRepaymentModel& other) const {
    const auto sent = [](const CustomerRepaymentModel& m) {
        return std::tie(m.repayment, m.repaymentDollar, m.isDollar, m.id, m.description, m.paymentMethodId, m.payDate,
                        m.branchId);
    };
    const auto sameRow = [](const RepaymentRow& a, const RepaymentRow& b) {
        return std::tie(a.amount, a.isDollar, a.payMethodId, a.isNegative) ==
               std::tie(b.amount, b.isDollar, b.payMethodId, b.isNegative);
    };
    return sent(*this) == sent(other) && std::equal(repaymentRows.cbegin(), repaymentRows.cend(),
                                                    other.repaymentRows.cbegin(), other.repaymentRows.cend(), sameRow);
}

}  // namespace kavsar
