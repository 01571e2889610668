#include "features/reports/production/models/production_summary.h"

#include "toolkit/json/json.h"

#include <QDateTime>

#include <ctime>
#include <limits>

namespace kavsar::reports {

namespace json = toolkit::json;

namespace {

const QString kRunTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

const boost::json::object& objectOf(const boost::json::value& value) {
    const boost::json::object* object = value.if_object();
    if (!object)
        throw json::JsonTypeError({}, "object", json::kindName(value));
    return *object;
}

const boost::json::value& required(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value)
        throw json::JsonTypeError(std::string(key), "value", "missing");
    if (value->is_null())
        throw json::JsonTypeError(std::string(key), "value", "null");
    return *value;
}

QString text(const boost::json::object& object, std::string_view key) {
    return json::readText(required(object, key), key);
}

double number(const boost::json::object& object, std::string_view key) {
    return json::readDecimal(required(object, key), key);
}

qint64 integer(const boost::json::object& object, std::string_view key) {
    return json::readInteger(required(object, key), key);
}

bool flag(const boost::json::object& object, std::string_view key) {
    return json::readBoolean(required(object, key), key);
}

template <typename T>
QList<T> list(const boost::json::object& object, std::string_view key) {
    return json::readList<T>(required(object, key), key);
}

template <typename T>
T record(const boost::json::object& object, std::string_view key) {
    return json::readValue<T>(required(object, key), key);
}

// Epoch milliseconds as local time. The C library's conversion keeps the zone's rules loaded
// between calls, where QDateTime looks them up again for each value; a report of a year of
// runs converts hundreds of times. Out of its range, QDateTime does it.
QString localRunTime(qint64 milliseconds) {
    const std::time_t seconds = std::time_t(milliseconds >= 0 ? milliseconds / 1000 : (milliseconds - 999) / 1000);
    std::tm parts{};
#ifdef Q_OS_WIN
    const bool converted = localtime_s(&parts, &seconds) == 0;
#else
    const bool converted = localtime_r(&seconds, &parts) != nullptr;
#endif
    if (!converted || parts.tm_year + 1900 < 0 || parts.tm_year + 1900 > 9999)
        return QDateTime::fromMSecsSinceEpoch(milliseconds).toString(kRunTimeFormat);
    // Written digit by digit: formatted printing was a tenth of reading a report.
    char16_t text[19];
    auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, parts.tm_year + 1900, 4);
    text[4] = u'-';
    put(5, parts.tm_mon + 1, 2);
    text[7] = u'-';
    put(8, parts.tm_mday, 2);
    text[10] = u' ';
    put(11, parts.tm_hour, 2);
    text[13] = u':';
    put(14, parts.tm_min, 2);
    text[16] = u':';
    put(17, parts.tm_sec, 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

QString runTime(const boost::json::object& object) {
    const boost::json::value& value = required(object, "createdAt");
    if (value.is_int64())
        return localRunTime(value.get_int64());
    if (value.is_uint64() && value.get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()))
        return localRunTime(qint64(value.get_uint64()));
    return json::anyAsText(value, "createdAt");
}

// A run and a product's period carry the same figures under the same keys.
template <typename Figures>
void readFigures(const boost::json::object& object, Figures& figures) {
    figures.contentPrice = number(object, "contentPrice");
    figures.cost = number(object, "cost");
    figures.totalPrice = number(object, "totalPrice");
    figures.totalQuantity = number(object, "totalQuantity");
    figures.quantity = number(object, "quantity");
    figures.invalid = number(object, "invalid");
}

template <typename Figures>
void putFigures(boost::json::object& object, const Figures& figures) {
    json::put(object, "contentPrice", figures.contentPrice);
    json::put(object, "cost", figures.cost);
    json::put(object, "totalPrice", figures.totalPrice);
    json::put(object, "totalQuantity", figures.totalQuantity);
    json::put(object, "quantity", figures.quantity);
    json::put(object, "invalid", figures.invalid);
}

}  // namespace

PageableDto PageableDto::fromJson(const boost::json::value& value) {
    const boost::json::object& object = objectOf(value);
    return {integer(object, "pageNumber"), integer(object, "pageSize"), flag(object, "paged"), flag(object, "unpaged")};
}

boost::json::object PageableDto::toJson() const {
    boost::json::object object;
    json::put(object, "pageNumber", pageNumber);
    json::put(object, "pageSize", pageSize);
    json::put(object, "paged", paged);
    json::put(object, "unpaged", unpaged);
    return object;
}

ProductionDetailDto ProductionDetailDto::fromJson(const boost::json::value& value) {
    const boost::json::object& object = objectOf(value);
    ProductionDetailDto run;
    run.id = text(object, "id");
    readFigures(object, run);
    run.createdAt = runTime(object);
    return run;
}

boost::json::object ProductionDetailDto::toJson() const {
    boost::json::object object;
    json::put(object, "id", id);
    putFigures(object, *this);
    const QDateTime at = QDateTime::fromString(createdAt, kRunTimeFormat);
    if (at.isValid())
        json::put(object, "createdAt", at.toMSecsSinceEpoch());
    else
        json::put(object, "createdAt", createdAt);
    return object;
}

MaterialUsageDto MaterialUsageDto::fromJson(const boost::json::value& value) {
    const boost::json::object& object = objectOf(value);
    return {text(object, "name"), number(object, "quantity"), number(object, "totalPrice"),
            number(object, "percentage")};
}

boost::json::object MaterialUsageDto::toJson() const {
    boost::json::object object;
    json::put(object, "name", name);
    json::put(object, "quantity", quantity);
    json::put(object, "totalPrice", totalPrice);
    json::put(object, "percentage", percentage);
    return object;
}

CostUsageDto CostUsageDto::fromJson(const boost::json::value& value) {
    const boost::json::object& object = objectOf(value);
    return {text(object, "name"), number(object, "total"), number(object, "percent")};
}

boost::json::object CostUsageDto::toJson() const {
    boost::json::object object;
    json::put(object, "name", name);
    json::put(object, "total", total);
    json::put(object, "percent", percent);
    return object;
}

ProductionSummaryDto ProductionSummaryDto::fromJson(const boost::json::value& value) {
    const boost::json::object& object = objectOf(value);
    ProductionSummaryDto summary;
    summary.productionIds = list<QString>(object, "productionIds");
    summary.productName = text(object, "productName");
    readFigures(object, summary);
    summary.productionDetails = list<ProductionDetailDto>(object, "productionDetails");
    summary.materialUsages = list<MaterialUsageDto>(object, "materialUsages");
    summary.costUsages = list<CostUsageDto>(object, "costUsages");
    return summary;
}

boost::json::object ProductionSummaryDto::toJson() const {
    boost::json::object object;
    json::put(object, "productionIds", productionIds);
    json::put(object, "productName", productName);
    putFigures(object, *this);
    json::put(object, "productionDetails", productionDetails);
    json::put(object, "materialUsages", materialUsages);
    json::put(object, "costUsages", costUsages);
    return object;
}

ProductionSummaryResponseDto ProductionSummaryResponseDto::fromJson(const boost::json::value& value) {
    const boost::json::object& object = objectOf(value);
    ProductionSummaryResponseDto page;
    page.content = list<ProductionSummaryDto>(object, "content");
    page.pageable = record<PageableDto>(object, "pageable");
    page.totalPages = integer(object, "totalPages");
    page.totalElements = integer(object, "totalElements");
    page.last = flag(object, "last");
    page.size = integer(object, "size");
    page.number = integer(object, "number");
    page.first = flag(object, "first");
    page.empty = flag(object, "empty");
    return page;
}

boost::json::object ProductionSummaryResponseDto::toJson() const {
    boost::json::object object;
    json::put(object, "content", content);
    json::put(object, "pageable", pageable);
    json::put(object, "totalPages", totalPages);
    json::put(object, "totalElements", totalElements);
    json::put(object, "last", last);
    json::put(object, "size", size);
    json::put(object, "number", number);
    json::put(object, "first", first);
    json::put(object, "empty", empty);
    return object;
}

}  // namespace kavsar::reports
