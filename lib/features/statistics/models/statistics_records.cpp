#include "features/statistics/models/statistics_records.h"

#include "core/records/json/fields_except.h"
#include "core/records/json/json_converters.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"
#include "toolkit/json/required_value.h"

#include <boost/json.hpp>

#include <string>

namespace kavsar::statistics {

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;
using toolkit::json::requiredValue;

namespace {

// A count the server writes as an integer: 3.0 is not one.
qint64 statisticsWholeNumber(const Reader& reader, std::string_view key) {
    return *optionalWholeNumber(&requiredValue(reader, key), key);
}

// An amount the server writes as a real: 12 written without a point is refused.
double statisticsWrittenReal(const Reader& reader, std::string_view key) {
    const boost::json::value& value = requiredValue(reader, key);
    if (!value.is_double())
        throw JsonTypeError(std::string(key), "real", toolkit::json::kindName(value));
    return toolkit::json::readDecimal(value, key);
}

template <typename T>
QList<T> statisticsRequiredList(const Reader& reader, std::string_view key) {
    return toolkit::json::readList<T>(requiredValue(reader, key), key);
}

// A field of a report of two periods: a list must be there, a figure is read by the plain rules.
template <typename Figure>
void readComparisonField(const Reader& reader, std::string_view key, Figure& figure) {
    toolkit::json::readField(reader, key, figure);
}
template <typename Row>
void readComparisonField(const Reader& reader, std::string_view key, QList<Row>& rows) {
    rows = statisticsRequiredList<Row>(reader, key);
}

template <typename Report>
Report readComparison(const boost::json::value& value, std::string_view what) {
    const Reader reader(value, what);
    Report report;
    forFields(report, [&reader](std::string_view key, auto& field) { readComparisonField(reader, key, field); });
    return report;
}

}  // namespace

SalesReportDto SalesReportDto::fromJson(const boost::json::value& value) {
    const Reader reader(value, "SalesReportDto");
    SalesReportDto point;
    point.label = toolkit::json::readText(requiredValue(reader, "label"), "label");
    point.tradeCount = statisticsWholeNumber(reader, "tradeCount");
    point.totalSum = toolkit::json::readDecimal(requiredValue(reader, "totalSum"), "totalSum");
    point.averageCheck = toolkit::json::readDecimal(requiredValue(reader, "averageCheck"), "averageCheck");
    return point;
}

SalesComparisonDto SalesComparisonDto::fromJson(const boost::json::value& value) {
    return readComparison<SalesComparisonDto>(value, "SalesComparisonDto");
}

OutlayCategoryReportDto OutlayCategoryReportDto::fromJson(const boost::json::value& value) {
    const Reader reader(value, "OutlayCategoryReportDto");
    OutlayCategoryReportDto row;
    row.categoryName = toolkit::json::readText(requiredValue(reader, "categoryName"), "categoryName");
    row.totalSumUzs = reader.decimal("totalSumUzs");
    return row;
}

OutlayComparisonDto OutlayComparisonDto::fromJson(const boost::json::value& value) {
    return readComparison<OutlayComparisonDto>(value, "OutlayComparisonDto");
}

DailyProfitExpenseDto DailyProfitExpenseDto::fromJson(const boost::json::value& value) {
    const Reader reader(value, "DailyProfitExpenseDto");
    const boost::json::value& dateValue = requiredValue(reader, "date");
    const boost::json::array* parts = dateValue.if_array();
    if (!parts)
        throw JsonTypeError("date", "array", toolkit::json::kindName(dateValue));
    if (parts->size() < 3)
        throw JsonTypeError("date", "year, month and day", "a shorter list");
    int fields[3] = {};
    for (std::size_t index = 0; index < 3; ++index) {
        const boost::json::value& part = (*parts)[index];
        if (!part.is_int64() && !part.is_uint64())
            throw JsonTypeError(toolkit::json::elementKey("date", static_cast<qsizetype>(index)), "integer",
                                toolkit::json::kindName(part));
        fields[index] = static_cast<int>(toolkit::json::readInteger(part, "date"));
    }
    const QDate day(fields[0], fields[1], fields[2]);
    if (!day.isValid())
        throw JsonTypeError("date", "a calendar day", "no such day");
    DailyProfitExpenseDto row;
    row.date = day.startOfDay();
    row.totalProfit = statisticsWrittenReal(reader, "totalProfit");
    row.totalExpense = statisticsWrittenReal(reader, "totalExpense");
    row.netProfit = statisticsWrittenReal(reader, "netProfit");
    return row;
}

ProfitVsExpenseReportDto ProfitVsExpenseReportDto::fromJson(const boost::json::value& value) {
    const Reader reader(value, "ProfitVsExpenseReportDto");
    ProfitVsExpenseReportDto report;
    ProfitExpenseTotals& totals = report;
    forFields(totals, [&reader](std::string_view key, double& total) { total = statisticsWrittenReal(reader, key); });
    report.currentPeriod = statisticsRequiredList<DailyProfitExpenseDto>(reader, "currentPeriod");
    report.previousPeriod = statisticsRequiredList<DailyProfitExpenseDto>(reader, "previousPeriod");
    return report;
}

}  // namespace kavsar::statistics
