#pragma once

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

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

// One product suggested for a customer's delivery. Read only; texts take any value's text
// form, and numbers may arrive as JSON numbers or as text.
struct ProductSuggestionDto {
    QString productId;
    QString productName;
    QString barcode;
    double price = 0.0;
    QString photoUrl;
    double availableQuantity = 0.0;
    double recommendedQuantity = 0.0;
    bool tradeToday = false;  // only the JSON value true counts, so it is read apart
    double factTrade = 0.0;

    static ProductSuggestionDto fromJson(const boost::json::value& value);
    bool operator==(const ProductSuggestionDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductSuggestionDto, (),
                      (productId, productName, barcode, price, photoUrl, availableQuantity, recommendedQuantity,
                       factTrade))

}  // namespace kavsar
