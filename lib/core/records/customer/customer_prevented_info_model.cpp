#include "core/records/customer/customer_prevented_info_model.h"

#include "core/records/json/fields_except.h"

namespace kavsar {

using toolkit::json::Reader;

PreventedDto PreventedDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "debt history amount");
    PreventedDto d;
    readFieldsExcept(r, d, {"description"});
    d.description = r.has("description") ? r.text("description") : r.text("paidDescription");
    return d;
}

boost::json::object PreventedDto::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

TOOLKIT_JSON_DESCRIBED_RECORD(CustomerPreventedInfoModel, "debt history entry")

}  // namespace kavsar
