#pragma once

// One returned product as the server's report of returned products lists it. Read only.

#include <boost/json/fwd.hpp>

#include <QString>

#include <optional>

namespace kavsar::returns {

struct ReturnedProductModel {
    QString id;
    QString productName = QStringLiteral("Noma'lum");
    double returnedQuantity = 0;
    double returnTotalSum = 0;
    std::optional<QString> reason;
    qint64 date = 0;  // milliseconds since the epoch; 0 when no time was given
    QString branchName;
    QString cashierName;

    // A text field holding another kind, a number field holding text, or a "date" that is
    // not a whole number fails the reading.
    static ReturnedProductModel fromJson(const boost::json::value& json);
    bool operator==(const ReturnedProductModel&) const = default;
};

}  // namespace kavsar::returns
