#pragma once

#include "toolkit/json/json.h"

#include <QString>

#include <optional>

namespace kavsar {

// One hit of the customer search. Read only.
struct CustomerSearchDto {
    std::optional<QString> id;  // any value in its text form; none when missing or null
    QString name;               // any value in its text form
    std::optional<QString> toliqism;
    std::optional<QString> familya;
    double debt = 0.0;
    double cashback = 0.0;

    static CustomerSearchDto fromJson(const boost::json::value& value);

    // Name, middle part and surname joined by blanks and trimmed; a missing middle part
    // leaves two blanks between name and surname.
    QString fullName() const;
};

}  // namespace kavsar
