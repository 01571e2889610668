#include "core/records/customer/customer_prevented_info_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;
using toolkit::json::readFields;

PreventedDto PreventedDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "debt history amount");
    PreventedDto d;
    readFields(r, d);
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

TOOLKIT_JSON_DESCRIBED_RECORD(CustomerPreventedInfoModel, "debt history entry")

}  // namespace kavsar
