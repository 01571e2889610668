#pragma once

#include <QList>
#include <QString>

#include <boost/describe/class.hpp>
#include <boost/json.hpp>

namespace kavsar {

// One cash desk of a balance answer: the sum one pay method holds in one currency.
struct BalanceItem {
    double balanceSumma = 0.0;
    QString payMethodName;
    QString currency;
    QString branchName;

    static BalanceItem fromJson(const boost::json::value& value);

    bool operator==(const BalanceItem&) const = default;
};
BOOST_DESCRIBE_STRUCT(BalanceItem, (), (balanceSumma, payMethodName, currency, branchName))

// One movement of a cash desk. Every key but "description" and "source" must be present
// with its kind, so a damaged entry fails the whole page instead of showing a made-up 0.
struct BalanceHistoryItem {
    qint64 date = 0;
    double summa = 0.0;
    bool plus = false;
    double totalSumma = 0.0;
    QString payMethodType;
    QString currency;
    QString description;
    QString source;

    static BalanceHistoryItem fromJson(const boost::json::value& value);

    bool operator==(const BalanceHistoryItem&) const = default;
};

}  // namespace kavsar
