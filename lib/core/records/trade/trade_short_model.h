#pragma once

#include "toolkit/json/json.h"

#include <QDateTime>
#include <QString>

namespace kavsar {

// One sale in the customer's sales calendar. Read only; `createdAt` is required.
struct TradeShort {
    QString tradeId;      // any value in its text form
    QDateTime createdAt;  // UTC, from epoch milliseconds (fraction dropped)
    double totalSum = 0.0;

    // Any failure is logged with the object and thrown as std::runtime_error whose text
    // begins "Error parsing TradeShort: ".
    static TradeShort fromJson(const boost::json::value& value);
};

}  // namespace kavsar
