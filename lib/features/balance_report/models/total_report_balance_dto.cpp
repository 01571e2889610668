#include "features/balance_report/models/total_report_balance_dto.h"

#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <limits>
#include <type_traits>

namespace kavsar::balance_report {

namespace {

bool isAbsent(const boost::json::value* value) {
    return !value || value->is_null();
}

// The text form of a value, or none where it has none that could be written back.
std::optional<QString> textForm(const boost::json::value& value) {
    try {
        return toolkit::json::anyAsText(value);
    } catch (const toolkit::json::JsonTypeError&) {
        return std::nullopt;
    }
}

std::optional<qint64> integerText(const QString& text) {
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional(number) : std::nullopt;
}

// Milliseconds past the epoch as a local time, or none beyond what a time can hold.
std::optional<QDateTime> fromEpochMilliseconds(double milliseconds) {
    // About 290,000 years either way: far beyond any snapshot, well inside QDateTime.
    constexpr double kLimit = 9.0e15;
    if (!std::isfinite(milliseconds) || std::abs(milliseconds) > kLimit)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::trunc(milliseconds))).toLocalTime();
}

std::optional<QDateTime> fromParts(const boost::json::array& parts) {
    int fields[6] = {0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 6 && i < parts.size(); ++i) {
        const std::optional<QString> text = textForm(parts[i]);
        const std::optional<qint64> number = text ? integerText(*text) : std::nullopt;
        if (number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max())
            fields[i] = static_cast<int>(*number);
    }
    if (fields[0] <= 0 || fields[1] <= 0 || fields[2] <= 0)
        return std::nullopt;
    const QDate day(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    // A day or hour that does not exist (month 13, hour 25) is no time at all.
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(day, time, Qt::LocalTime);
}

std::optional<QDateTime> fromIsoText(const QString& text) {
    static const QRegularExpression iso(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})"
        "(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,9}))?)?\\s*(Z|z|[+-]\\d{2}(?::?\\d{2})?)?)?$"));
    const QRegularExpressionMatch match = iso.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    int milliseconds = 0;
    if (match.hasCaptured(7))
        milliseconds = match.captured(7).leftJustified(3, u'0').left(3).toInt();
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), milliseconds);
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = match.captured(8);
    if (zone.isEmpty())
        return QDateTime(day, time, Qt::LocalTime);
    int offsetSeconds = 0;
    if (zone != u"Z" && zone != u"z") {
        const QString digits = QString(zone).remove(u':');
        const int hours = digits.mid(1, 2).toInt();
        const int minutes = digits.size() > 3 ? digits.mid(3, 2).toInt() : 0;
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (zone.startsWith(u'-') ? -1 : 1);
    }
    return QDateTime(day, time, QTimeZone(offsetSeconds)).toLocalTime();
}

const boost::json::value* field(const boost::json::object& object, std::string_view key) {
    return object.if_contains(key);
}

// A breakdown's rows: a list's object elements, or those of an object's "content" list.
// Rows of a document parsed here are moved out of it (its arena lives on with them); rows of
// the caller's value are copied.
template <typename Value>
BalanceRows breakdownRows(Value&& value) {
    auto* list = &value;
    if (auto* holder = value.if_object()) {
        auto* content = holder->if_contains("content");
        if (!content || !content->is_array())
            return {};
        list = content;
    }
    auto* elements = list->if_array();
    if (!elements)
        return {};
    BalanceRows rows;
    rows.reserve(elements->size());
    for (auto& element : *elements) {
        if (auto* row = element.if_object()) {
            if constexpr (std::is_const_v<std::remove_reference_t<Value>>)
                rows.push_back(*row);
            else
                rows.push_back(std::move(*row));
        }
    }
    return rows;
}

}  // namespace

namespace balance_values {

std::optional<QString> text(const boost::json::value* value) {
    if (isAbsent(value))
        return std::nullopt;
    return textForm(*value);
}

std::optional<QDateTime> date(const boost::json::value* value) {
    if (isAbsent(value))
        return std::nullopt;
    if (value->is_int64())
        return fromEpochMilliseconds(static_cast<double>(value->get_int64()));
    if (value->is_uint64())
        return fromEpochMilliseconds(static_cast<double>(value->get_uint64()));
    if (value->is_double())
        return fromEpochMilliseconds(value->get_double());
    if (const boost::json::array* parts = value->if_array(); parts && parts->size() >= 3) {
        if (std::optional<QDateTime> time = fromParts(*parts))
            return time;
    }
    // A list's text form is never a date, so only texts remain.
    if (const boost::json::string* written = value->if_string())
        return fromIsoText(toolkit::json::toQString(*written));
    return std::nullopt;
}

bool flag(const boost::json::value* value) {
    if (isAbsent(value))
        return false;
    if (value->is_bool())
        return value->get_bool();
    const std::optional<QString> form = textForm(*value);
    return form && form->toLower() == u"true";
}

double decimal(const boost::json::value* value) {
    if (isAbsent(value))
        return 0;
    if (value->is_number()) {
        const double number = value->to_number<double>();
        return std::isfinite(number) ? number : 0;
    }
    const std::optional<QString> form = textForm(*value);
    if (!form)
        return 0;
    return toolkit::numbers::read(*form).value_or(0);
}

qint64 whole(const boost::json::value* value) {
    if (isAbsent(value))
        return 0;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64()) {
        const std::uint64_t number = value->get_uint64();
        return number > std::uint64_t(std::numeric_limits<qint64>::max()) ? 0 : qint64(number);
    }
    if (value->is_double()) {
        const double number = std::trunc(value->get_double());
        // Beyond what a whole number holds is unreadable, like any other unreadable value.
        if (!std::isfinite(number) || std::abs(number) >= 9.2e18)
            return 0;
        return static_cast<qint64>(number);
    }
    const std::optional<QString> form = textForm(*value);
    if (!form)
        return 0;
    return integerText(*form).value_or(0);
}

}  // namespace balance_values

double rowNumber(const BalanceRow& row, std::string_view key) {
    return balance_values::decimal(field(row, key));
}

std::optional<QString> rowText(const BalanceRow& row, std::string_view key) {
    return balance_values::text(field(row, key));
}

BalanceRows TotalReportBalanceDto::decodeBreakdown(const boost::json::value* value) {
    if (isAbsent(value))
        return {};
    const boost::json::string* text = value->if_string();
    if (!text)
        return breakdownRows(*value);
    const std::string_view written(text->data(), text->size());
    if (QString::fromUtf8(written.data(), qsizetype(written.size())).trimmed().isEmpty())
        return {};
    boost::json::value parsed;
    try {
        parsed = toolkit::json::parse(written);
    } catch (const std::exception&) {
        return {};
    }
    return breakdownRows(std::move(parsed));
}

TotalReportBalanceDto TotalReportBalanceDto::fromJson(const boost::json::value& json) {
    TotalReportBalanceDto dto;
    const boost::json::object* object = json.if_object();
    if (!object)
        return dto;
    const boost::json::object& o = *object;
    using namespace balance_values;
    dto.id = text(field(o, "id"));
    dto.businessName = text(field(o, "businessName"));
    dto.createdByUsername = text(field(o, "createdByUsername"));
    dto.createdAt = date(field(o, "createdAt"));
    dto.periodStart = date(field(o, "periodStart"));
    dto.periodEnd = date(field(o, "periodEnd"));
    dto.firstSnapshot = flag(field(o, "firstSnapshot"));
    dto.productQuantity = decimal(field(o, "productQuantity"));
    dto.productSum = decimal(field(o, "productSum"));
    dto.productDollarSum = decimal(field(o, "productDollarSum"));
    dto.productAverageBuyPrice = decimal(field(o, "productAverageBuyPrice"));
    dto.dollarRate = decimal(field(o, "dollarRate"));
    dto.productTotalSomEquivalent = decimal(field(o, "productTotalSomEquivalent"));
    dto.productTotalDollarEquivalent = decimal(field(o, "productTotalDollarEquivalent"));
    dto.supplierCount = whole(field(o, "supplierCount"));
    dto.supplierDebtSum = decimal(field(o, "supplierDebtSum"));
    dto.supplierCreditSum = decimal(field(o, "supplierCreditSum"));
    dto.supplierDebtDollar = decimal(field(o, "supplierDebtDollar"));
    dto.supplierCreditDollar = decimal(field(o, "supplierCreditDollar"));
    dto.supplierDebtTotalSomEquivalent = decimal(field(o, "supplierDebtTotalSomEquivalent"));
    dto.supplierDebtTotalDollarEquivalent = decimal(field(o, "supplierDebtTotalDollarEquivalent"));
    dto.supplierCreditTotalSomEquivalent = decimal(field(o, "supplierCreditTotalSomEquivalent"));
    dto.supplierCreditTotalDollarEquivalent = decimal(field(o, "supplierCreditTotalDollarEquivalent"));
    dto.customerCount = whole(field(o, "customerCount"));
    dto.customerDebtSum = decimal(field(o, "customerDebtSum"));
    dto.customerCreditSum = decimal(field(o, "customerCreditSum"));
    dto.customerDebtTotalDollarEquivalent = decimal(field(o, "customerDebtTotalDollarEquivalent"));
    dto.customerCreditTotalDollarEquivalent = decimal(field(o, "customerCreditTotalDollarEquivalent"));
    dto.employeeCount = whole(field(o, "employeeCount"));
    dto.monthlySalarySum = decimal(field(o, "monthlySalarySum"));
    dto.periodOutlayCount = whole(field(o, "periodOutlayCount"));
    dto.periodOutlaySum = decimal(field(o, "periodOutlaySum"));
    dto.periodOutlayDollarSum = decimal(field(o, "periodOutlayDollarSum"));
    dto.periodPurchaseReturnedQuantity = decimal(field(o, "periodPurchaseReturnedQuantity"));
    dto.periodPurchaseReturnedSum = decimal(field(o, "periodPurchaseReturnedSum"));
    dto.periodTradeCount = whole(field(o, "periodTradeCount"));
    dto.periodTradeQuantity = decimal(field(o, "periodTradeQuantity"));
    dto.periodTradeSum = decimal(field(o, "periodTradeSum"));
    dto.periodTradeDollarSum = decimal(field(o, "periodTradeDollarSum"));
    dto.periodTradeProfit = decimal(field(o, "periodTradeProfit"));
    dto.periodAverageCheck = decimal(field(o, "periodAverageCheck"));
    dto.periodReturnedProductQuantity = decimal(field(o, "periodReturnedProductQuantity"));
    dto.periodReturnedProductSum = decimal(field(o, "periodReturnedProductSum"));
    dto.periodSalaryPaidSum = decimal(field(o, "periodSalaryPaidSum"));
    dto.periodBranchTransferCount = whole(field(o, "periodBranchTransferCount"));
    dto.periodBranchTransferSum = decimal(field(o, "periodBranchTransferSum"));
    dto.periodBranchTransferDollarSum = decimal(field(o, "periodBranchTransferDollarSum"));
    dto.periodLossRevisionCount = whole(field(o, "periodLossRevisionCount"));
    dto.periodLossQuantity = decimal(field(o, "periodLossQuantity"));
    dto.periodLossSum = decimal(field(o, "periodLossSum"));
    dto.periodProductionQuantity = decimal(field(o, "periodProductionQuantity"));
    dto.periodProductionSum = decimal(field(o, "periodProductionSum"));
    dto.periodExchangeProductCount = whole(field(o, "periodExchangeProductCount"));
    dto.periodExchangeProductQuantity = decimal(field(o, "periodExchangeProductQuantity"));
    dto.periodExchangeProductSum = decimal(field(o, "periodExchangeProductSum"));
    dto.inventoryBranchesJson = decodeBreakdown(field(o, "inventoryBranchesJson"));
    dto.supplierBranchesJson = decodeBreakdown(field(o, "supplierBranchesJson"));
    dto.customerBranchesJson = decodeBreakdown(field(o, "customerBranchesJson"));
    dto.employeeBranchesJson = decodeBreakdown(field(o, "employeeBranchesJson"));
    dto.periodBranchesJson = decodeBreakdown(field(o, "periodBranchesJson"));
    dto.outlayPaymentMethodsJson = decodeBreakdown(field(o, "outlayPaymentMethodsJson"));
    return dto;
}

}  // namespace kavsar::balance_report
