#include "core/records/customer/customer_repayment_model.h"

#include "core/records/json/copy_with.h"
#include "core/records/json/fields_except.h"

#include <algorithm>
#include <tuple>

namespace kavsar {

boost::json::object RepaymentRow::toJson() const {
    return writeDescribedExcept(*this, {"isNegative"});
}

RepaymentRow RepaymentRow::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

boost::json::object CustomerRepaymentModel::toJson() const {
    return writeDescribedExcept(*this, {"repaymentRows"});
}

CustomerRepaymentModel CustomerRepaymentModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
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
