#include "core/records/delivery/customer_delivery_dto.h"

#include "core/records/json/fields_except.h"
#include "core/records/json/json_converters.h"

namespace kavsar {

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;

CustomerDeliveryDto CustomerDeliveryDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "delivery customer");
    CustomerDeliveryDto d;
    d.customerId = optionalAnyAsText(r, "customerId");
    d.customerName = r.anyAsText("customerName", QStringLiteral("Nomaʼlum"));
    d.lastTradeDate = localDateTimeFromMsecs(integerFromText(r, "lastTradeDate", 0), "lastTradeDate");
    const boost::json::value* quantity = r.find("totalRecommendedQuantity");
    if (!quantity)
        throw JsonTypeError("totalRecommendedQuantity", "number", "nothing");
    d.totalRecommendedQuantity = toolkit::json::readValue<double>(*quantity, "totalRecommendedQuantity");
    d.tradeToday = integerFromText(r, "tradeToday", 1);
    return d;
}

ProductSuggestionDto ProductSuggestionDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "product suggestion");
    ProductSuggestionDto d;
    readFieldsInTextFormWith<double>(
        r, d, [&r](std::string_view key, double field) { return decimalFromText(r, key, field); });
    d.tradeToday = plainlyTrue(r, "tradeToday");
    return d;
}

}  // namespace kavsar
