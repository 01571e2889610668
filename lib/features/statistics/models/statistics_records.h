#pragma once

// The period reports the statistics endpoints answer: the figures of a chosen period next to
// those of the period before it. The server computes every figure; these only read them.

#include <boost/describe/class.hpp>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

namespace kavsar::statistics {

// A period as the user chose it: two local moments. Only their calendar dates are sent.
struct DateTimeRange {
    QDateTime start;
    QDateTime end;

    bool operator==(const DateTimeRange&) const = default;
};

// One point of a sales or purchase series. Every key is required.
struct SalesReportDto {
    QString label;  // the point's date, yyyy-MM-dd
    qint64 tradeCount = 0;
    double totalSum = 0.0;
    double averageCheck = 0.0;

    // "tradeCount" must be written as an integer; the two amounts may be any number.
    static SalesReportDto fromJson(const boost::json::value& value);
    bool operator==(const SalesReportDto&) const = default;
};

// The sales report and the purchase report (the same shape for both).
struct SalesComparisonDto {
    QList<SalesReportDto> currentPeriod;
    QList<SalesReportDto> previousPeriod;
    double percentChangeSum = 0.0;
    double percentChangeTradeCount = 0.0;
    double percentChangeAverageCheck = 0.0;
    double totalSumCurr = 0.0;
    double totalSumPrev = 0.0;
    qint64 tradeCountCurr = 0;
    qint64 tradeCountPrev = 0;
    double averageCheckCurr = 0.0;
    double averageCheckPrev = 0.0;

    // The two lists are required; a missing or null figure reads as 0, a count written as a
    // real is cut toward zero.
    static SalesComparisonDto fromJson(const boost::json::value& value);
    bool operator==(const SalesComparisonDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(SalesComparisonDto, (),
                      (percentChangeSum, percentChangeTradeCount, percentChangeAverageCheck, totalSumCurr, totalSumPrev,
                       tradeCountCurr, tradeCountPrev, averageCheckCurr, averageCheckPrev, currentPeriod,
                       previousPeriod))

// The expenses of one category.
struct OutlayCategoryReportDto {
    QString categoryName;  // required
    double totalSumUzs = 0.0;

    static OutlayCategoryReportDto fromJson(const boost::json::value& value);
    bool operator==(const OutlayCategoryReportDto&) const = default;
};

// The expense report by category.
struct OutlayComparisonDto {
    double totalCurrent = 0.0;
    double totalPrevious = 0.0;
    double changePercent = 0.0;
    QList<OutlayCategoryReportDto> currentByCategory;   // required
    QList<OutlayCategoryReportDto> previousByCategory;  // required

    static OutlayComparisonDto fromJson(const boost::json::value& value);
    bool operator==(const OutlayComparisonDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(OutlayComparisonDto, (),
                      (totalCurrent, totalPrevious, changePercent, currentByCategory, previousByCategory))

// One day of the profit-against-expense report. Every key is required and each amount must
// be written as a real (1250.5, 0.0).
struct DailyProfitExpenseDto {
    QDateTime date;  // the local calendar day at midnight, from [year, month, day, ...]
    double totalProfit = 0.0;
    double totalExpense = 0.0;
    double netProfit = 0.0;

    static DailyProfitExpenseDto fromJson(const boost::json::value& value);
    bool operator==(const DailyProfitExpenseDto&) const = default;
};

// The totals of the profit-against-expense report: both periods' and the change.
struct ProfitExpenseTotals {
    double totalProfitCurrent = 0.0;
    double totalProfitPrevious = 0.0;
    double totalExpenseCurrent = 0.0;
    double totalExpensePrevious = 0.0;
    double netProfitCurrent = 0.0;
    double netProfitPrevious = 0.0;
    double changePercent = 0.0;

    bool operator==(const ProfitExpenseTotals&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProfitExpenseTotals, (),
                      (totalProfitCurrent, totalProfitPrevious, totalExpenseCurrent, totalExpensePrevious,
                       netProfitCurrent, netProfitPrevious, changePercent))

// The profit-against-expense report, read as strictly as its days: every total must be
// there, written as a real.
struct ProfitVsExpenseReportDto : ProfitExpenseTotals {
    QList<DailyProfitExpenseDto> currentPeriod;
    QList<DailyProfitExpenseDto> previousPeriod;

    static ProfitVsExpenseReportDto fromJson(const boost::json::value& value);
    bool operator==(const ProfitVsExpenseReportDto&) const = default;
};

}  // namespace kavsar::statistics
