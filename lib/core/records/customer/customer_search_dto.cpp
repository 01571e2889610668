#include "core/records/customer/customer_search_dto.h"

#include "core/records/json/fields_except.h"

namespace kavsar {

CustomerSearchDto CustomerSearchDto::fromJson(const boost::json::value& value) {
    return readInTextForm<CustomerSearchDto>(value, "customer search hit");
}

QString CustomerSearchDto::fullName() const {
    return (name.trimmed() + u' ' + toliqism.value_or(QString()) + u' ' + familya.value_or(QString())).trimmed();
}

}  // namespace kavsar
