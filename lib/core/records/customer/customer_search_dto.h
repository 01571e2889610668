#pragma once

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_CUSTOMER_SEARCH_DTO_FIELDS(FIELD)                          \
    FIELD(std::optional<QString>, id, {}) /* none when missing or null */ \
    FIELD(QString, name, {})                                              \
    FIELD(std::optional<QString>, toliqism, {})                           \
    FIELD(std::optional<QString>, familya, {})                            \
    FIELD(double, debt, 0.0)                                              \
    FIELD(double, cashback, 0.0)

// One hit of the customer search. Read only; its texts take any value's text form.
struct CustomerSearchDto {
    KAVSAR_CUSTOMER_SEARCH_DTO_FIELDS(KAVSAR_RECORD_MEMBER)

    static CustomerSearchDto fromJson(const boost::json::value& value);

    // Name, middle part and surname joined by blanks and trimmed; a missing middle part
    // leaves two blanks between name and surname.
    QString fullName() const;
};
KAVSAR_DESCRIBE_FIELDS(CustomerSearchDto, (), KAVSAR_CUSTOMER_SEARCH_DTO_FIELDS)

}  // namespace kavsar
