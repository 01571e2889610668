#include "core/records/customer/customer_trade_model.h"

#include "core/records/json/fields_except.h"
#include "core/records/json/json_converters.h"

#include <type_traits>

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

// The branches come as texts or numbers, each kept in its text form, and the pay date by the
// common date-time rule, written back as ISO-8601 text.
CustomerTradeModel CustomerTradeModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "customer");
    CustomerTradeModel c;
    forFields(c, [&]<typename Field>(std::string_view key, Field& field) {
        if constexpr (std::is_same_v<Field, QStringList>)
            field = anyAsTextList(r, key);
        else if constexpr (std::is_same_v<Field, std::optional<QDateTime>>)
            field = readDateTime(r, key);
        else
            toolkit::json::readField(r, key, field);
    });
    return c;
}

boost::json::object CustomerTradeModel::toJson() const {
    boost::json::object o;
    forFields(*this, [&]<typename Field>(std::string_view key, const Field& field) {
        if constexpr (std::is_same_v<Field, std::optional<QDateTime>>)
            put(o, key, isoDateTimeValue(field));
        else
            put(o, key, field);
    });
    return o;
}

}  // namespace kavsar
