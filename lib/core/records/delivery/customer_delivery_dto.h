#pragma once

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace kavsar {

// One customer of the delivery planning list. Read only.
struct CustomerDeliveryDto {
    std::optional<QString> customerId;      // any value in its text form; none when missing or null
    QString customerName;                   // any value in its text form; "Nomaʼlum" when missing
    QDateTime lastTradeDate;                // local; the epoch when missing or not a whole number
    double totalRecommendedQuantity = 0.0;  // required JSON number
    qint64 tradeToday = 1;                  // a whole number, also as text; 1 when missing or unparsable

    static CustomerDeliveryDto fromJson(const boost::json::value& value);
};

#define KAVSAR_PRODUCT_SUGGESTION_DTO_FIELDS(FIELD)                                      \
    FIELD(QString, productId, {})                                                        \
    FIELD(QString, productName, {})                                                      \
    FIELD(QString, barcode, {})                                                          \
    FIELD(double, price, 0.0)                                                            \
    FIELD(QString, photoUrl, {})                                                         \
    FIELD(double, availableQuantity, 0.0)                                                \
    FIELD(double, recommendedQuantity, 0.0)                                              \
    FIELD(bool, tradeToday, false, Kept, Unlisted) /* only the JSON value true counts */ \
    FIELD(double, factTrade, 0.0)

// One product suggested for a customer's delivery. Read only; texts take any value's text
// form, and numbers may arrive as JSON numbers or as text.
struct ProductSuggestionDto {
    KAVSAR_PRODUCT_SUGGESTION_DTO_FIELDS(KAVSAR_RECORD_MEMBER)

    static ProductSuggestionDto fromJson(const boost::json::value& value);
    bool operator==(const ProductSuggestionDto&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductSuggestionDto, (), KAVSAR_PRODUCT_SUGGESTION_DTO_FIELDS)

}  // namespace kavsar
