#include "core/records/customer/customer_prevented_info_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

PreventedDto PreventedDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "debt history amount");
    PreventedDto d;
    d.createAt = r.integer("createAt");
    d.paidSum = r.decimal("paidSum");
    d.payMethodName = r.text("payMethodName");
    d.description = r.has("description") ? r.text("description") : r.text("paidDescription");
    return d;
}

boost::json::object PreventedDto::toJson() const {
    boost::json::object o;
    put(o, "createAt", createAt);
    put(o, "paidSum", paidSum);
    put(o, "payMethodName", payMethodName);
    put(o, "description", description);
    return o;
}

CustomerPreventedInfoModel CustomerPreventedInfoModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "debt history entry");
    CustomerPreventedInfoModel m;
    m.totalPaidSumDto = r.optional<PreventedDto>("totalPaidSumDto");
    m.backingProductDto = r.optional<PreventedDto>("backingProductDto");
    m.customerDebtRepaymentDto = r.optional<PreventedDto>("customerDebtRepaymentDto");
    m.debtSum = r.decimal("debtSum");
    m.balance = r.decimal("balance");
    m.description = r.text("description");
    return m;
}

boost::json::object CustomerPreventedInfoModel::toJson() const {
    boost::json::object o;
    put(o, "totalPaidSumDto", totalPaidSumDto);
    put(o, "backingProductDto", backingProductDto);
    put(o, "customerDebtRepaymentDto", customerDebtRepaymentDto);
    put(o, "debtSum", debtSum);
    put(o, "balance", balance);
    put(o, "description", description);
    return o;
}

}  // namespace kavsar
