#include "core/records/json/json_converters.h"

#include "toolkit/numbers/number_reader.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace kavsar {

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;

// The patterns below are thread_local: records are also read off the UI thread, and one
// QRegularExpression is not to be matched from several threads at once.

std::optional<double> parseDecimalText(QStringView text) {
    return toolkit::numbers::read(text);
}

std::optional<qint64> parseIntegerText(QStringView text) {
    thread_local const QRegularExpression shape(QStringLiteral(R"(^[+-]?\d+$)"));
    QStringView trimmed = text.trimmed();
    if (!shape.match(trimmed).hasMatch())
        return std::nullopt;
    if (trimmed.startsWith(u'+'))
        trimmed = trimmed.mid(1);
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString anyValueAsText(const boost::json::value& value, std::string_view key) {
    return toolkit::json::anyAsText(value, key);
}

std::optional<QString> optionalAnyAsText(const Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        return std::nullopt;
    return anyValueAsText(*value, key);
}

QStringList anyAsTextList(const Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        return {};
    const boost::json::array* array = value->if_array();
    if (!array)
        throw JsonTypeError(std::string(key), "array", toolkit::json::kindName(*value));
    QStringList result;
    result.reserve(static_cast<qsizetype>(array->size()));
    qsizetype index = 0;
    for (const boost::json::value& element : *array) {
        if (element.is_null())
            throw JsonTypeError(toolkit::json::elementKey(key, index), "non-null element", "null");
        result.push_back(anyValueAsText(element, toolkit::json::elementKey(key, index)));
        ++index;
    }
    return result;
}

qint64 integerFromText(const Reader& reader, std::string_view key, qint64 fallback) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        return fallback;
    return parseIntegerText(anyValueAsText(*value, key)).value_or(fallback);
}

double decimalFromText(const Reader& reader, std::string_view key, double fallback) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        return fallback;
    return parseDecimalText(anyValueAsText(*value, key)).value_or(fallback);
}

bool plainlyTrue(const Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    return value && value->is_bool() && value->get_bool();
}

std::optional<qint64> wholeNumberOf(const boost::json::value& value) {
    if (value.is_int64())
        return value.get_int64();
    if (value.is_uint64() && value.get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        return static_cast<qint64>(value.get_uint64());
    return std::nullopt;
}

std::optional<qint64> optionalWholeNumber(const boost::json::value* value, std::string_view key) {
    if (!value || value->is_null())
        return std::nullopt;
    if (std::optional<qint64> whole = wholeNumberOf(*value))
        return whole;
    throw JsonTypeError(std::string(key), "integer",
                        value->is_uint64() ? "integer out of range" : toolkit::json::kindName(*value));
}

JsonNumber readJsonNumber(const Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        return qint64{0};
    switch (value->kind()) {
    case boost::json::kind::int64:
        return qint64{value->get_int64()};
    case boost::json::kind::uint64:
        if (value->get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return static_cast<qint64>(value->get_uint64());
        return static_cast<double>(value->get_uint64());
    case boost::json::kind::double_:
        return toolkit::json::readDecimal(*value, key);
    default:
        throw JsonTypeError(std::string(key), "number", toolkit::json::kindName(*value));
    }
}

boost::json::value toValue(const JsonNumber& number) {
    return std::visit([](auto n) { return toolkit::json::toValue(n); }, number);
}

double toDouble(const JsonNumber& number) {
    return std::visit([](auto n) { return static_cast<double>(n); }, number);
}

std::optional<QDateTime> parseIsoDateTime(QStringView text) {
    thread_local const QRegularExpression shape(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2})(?::?(\d{2})(?::?(\d{2})(?:[.,](\d+))?)?)?( ?[zZ]| ?([+-])(\d{2})(?::?(\d{2}))?)?)?$)"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int group) { return match.capturedView(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    QString fraction = match.captured(7).left(3);
    while (fraction.size() < 3)
        fraction += u'0';
    const QTime time(number(4), number(5), number(6), fraction.toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (match.capturedView(8).isEmpty()) {
        const QDateTime local(date, time);
        if (!local.isValid())
            return std::nullopt;
        return local;
    }
    if (match.capturedView(9).isEmpty())
        return QDateTime(date, time, Qt::UTC);
    // The offset is kept, so the date-time is written back as it came.
    if (number(10) > 23 || number(11) > 59)
        return std::nullopt;
    int offsetSeconds = number(10) * 3600 + number(11) * 60;
    if (match.capturedView(9) == u"-")
        offsetSeconds = -offsetSeconds;
    return QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds);
}

namespace {

void checkEpochRange(qint64 milliseconds, std::string_view key) {
    if (milliseconds > kMaxEpochMilliseconds || milliseconds < -kMaxEpochMilliseconds)
        throw JsonTypeError(std::string(key), "date-time within range", "integer out of range");
}

// "+05:00" for an offset of five hours east.
QString isoOffset(int offsetSeconds) {
    const int minutes = std::abs(offsetSeconds) / 60;
    return QString::asprintf("%c%02d:%02d", offsetSeconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

}  // namespace

QDateTime localDateTimeFromMsecs(qint64 milliseconds, std::string_view key) {
    checkEpochRange(milliseconds, key);
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime);
}

QDateTime utcDateTimeFromMsecs(qint64 milliseconds, std::string_view key) {
    checkEpochRange(milliseconds, key);
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

std::optional<QDateTime> readDateTime(const Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        return std::nullopt;
    switch (value->kind()) {
    case boost::json::kind::int64: {
        QDateTime local = localDateTimeFromMsecs(value->get_int64(), key);
        // The written form has a four-digit year.
        const int year = local.date().year();
        if (year < 1 || year > 9999)
            throw JsonTypeError(std::string(key), "date-time within range", "date out of range");
        return local;
    }
    case boost::json::kind::uint64:
        throw JsonTypeError(std::string(key), "date-time within range", "integer out of range");
    case boost::json::kind::string:
        return parseIsoDateTime(toolkit::json::toQString(value->get_string()));
    default:
        return std::nullopt;
    }
}

QString formatIsoDateTime(const QDateTime& dateTime) {
    const Qt::TimeSpec spec = dateTime.timeSpec();
    const QDateTime shown = spec == Qt::TimeZone ? dateTime.toUTC() : dateTime;
    const QDate date = shown.date();
    const QTime time = shown.time();
    QString text = QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03d", date.year(), date.month(), date.day(),
                                     time.hour(), time.minute(), time.second(), time.msec());
    switch (shown.timeSpec()) {
    case Qt::LocalTime: {
        // In the hour the clocks are put back the same wall-clock time names two instants:
        // such a time carries its offset, so it reads back as the instant it is.
        if (QDateTime(date, time).toMSecsSinceEpoch() == shown.toMSecsSinceEpoch())
            return text;
        const int offset = shown.offsetFromUtc();
        if (offset % 60 == 0)
            return text + isoOffset(offset);
        return formatIsoDateTime(shown.toUTC());
    }
    case Qt::OffsetFromUTC:
        return text + isoOffset(shown.offsetFromUtc());
    default:
        return text + u'Z';
    }
}

boost::json::value isoDateTimeValue(const std::optional<QDateTime>& dateTime) {
    return dateTime ? toolkit::json::toValue(formatIsoDateTime(*dateTime)) : boost::json::value(nullptr);
}

}  // namespace kavsar
