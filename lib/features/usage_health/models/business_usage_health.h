#pragma once

// How fully a business uses the system, as the server decides it: which main areas already
// hold data, whether there were sales and expenses today, and the day-by-day sales plan
// against fact. The client computes none of the flags itself.

#include <QDateTime>
#include <QList>

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>

namespace kavsar::usage_health {

struct DailyKpiDto {
    QDateTime date;
    qint64 plannedSalesCount = 0;
    double plannedSalesSum = 0;
    double plannedAvgCheck = 0;
    qint64 factSalesCount = 0;
    double factSalesSum = 0;
    double factAvgCheck = 0;

    // An entry without a date is dated `now`; a date that is not ISO 8601 fails the read.
    static DailyKpiDto fromJson(const boost::json::value& value, const QDateTime& now = QDateTime::currentDateTime());
    bool operator==(const DailyKpiDto&) const = default;
};
// The figures, read by their own names; the date is read by hand.
BOOST_DESCRIBE_STRUCT(DailyKpiDto, (),
                      (plannedSalesCount, plannedSalesSum, plannedAvgCheck, factSalesCount, factSalesSum, factAvgCheck))

struct BusinessUsageHealthDto {
    bool hasPlanning = false;
    bool hasRoles = false;
    bool hasMultipleUsers = false;
    bool hasProducts = false;
    bool hasCategories = false;
    bool hasCustomers = false;
    bool hasOutlayCategories = false;
    bool hasOutlays = false;
    bool hasPurchases = false;
    bool hasOnlineProduct = false;
    bool hasSalesToday = false;
    bool hasExpensesToday = false;
    QList<DailyKpiDto> dailyKpis;

    // The whole answer body; a flag that is not a boolean or a daily entry that is not an
    // object fails the whole read.
    static BusinessUsageHealthDto fromJson(const boost::json::value& value,
                                           const QDateTime& now = QDateTime::currentDateTime());
    bool operator==(const BusinessUsageHealthDto&) const = default;

    // The areas of use that the score counts; the two "today" flags are not among them.
    static constexpr int kCountedAreas = 10;
    // The ten areas of use that hold data; the two "today" flags do not count.
    int completedCount() const;
    // completedCount out of ten, as a percentage.
    double scorePercent() const;
};

// The flags, read by their own names; the daily entries are read by hand, dated by `now`.
BOOST_DESCRIBE_STRUCT(BusinessUsageHealthDto, (),
                      (hasPlanning, hasRoles, hasMultipleUsers, hasProducts, hasCategories, hasCustomers,
                       hasOutlayCategories, hasOutlays, hasPurchases, hasOnlineProduct, hasSalesToday,
                       hasExpensesToday))

}  // namespace kavsar::usage_health
