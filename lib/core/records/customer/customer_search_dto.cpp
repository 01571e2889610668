#include "core/records/customer/customer_search_dto.h"

#include "core/records/json/json_converters.h"

namespace kavsar {

using toolkit::json::Reader;

CustomerSearchDto CustomerSearchDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "customer search hit");
    CustomerSearchDto d;
    d.id = optionalAnyAsText(r, "id");
    d.name = r.anyAsText("name");
    d.toliqism = optionalAnyAsText(r, "toliqism");
    d.familya = optionalAnyAsText(r, "familya");
    d.debt = r.decimal("debt");
    d.cashback = r.decimal("cashback");
    return d;
}

QString CustomerSearchDto::fullName() const {
    return (name.trimmed() + u' ' + toliqism.value_or(QString()) + u' ' + familya.value_or(QString())).trimmed();
}

}  // namespace kavsar
