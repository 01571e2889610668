#pragma once

#include "core/records/json/record_fields.h"

#include <QList>
#include <QString>

#include <boost/json.hpp>

namespace kavsar {

#define KAVSAR_BALANCE_ITEM_FIELDS(FIELD) \
    FIELD(double, balanceSumma, 0.0)      \
    FIELD(QString, payMethodName, {})     \
    FIELD(QString, currency, {})          \
    FIELD(QString, branchName, {})

// One cash desk of a balance answer: the sum one pay method holds in one currency.
struct BalanceItem {
    KAVSAR_BALANCE_ITEM_FIELDS(KAVSAR_RECORD_MEMBER)

    static BalanceItem fromJson(const boost::json::value& value);

    bool operator==(const BalanceItem&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(BalanceItem, (), KAVSAR_BALANCE_ITEM_FIELDS)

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
