#include "features/stock_pages/models/stock_values.h"

#include "toolkit/json/json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kavsar::stock_pages {

double numberAt(const boost::json::object& item, std::string_view key) {
    const boost::json::value* value = item.if_contains(key);
    if (!value || !value->is_number())
        return 0.0;
    const double number = value->to_number<double>();
    return std::isfinite(number) ? number : 0.0;
}

QString asReceived(const boost::json::object& item, std::string_view key, const QString& fallback) {
    const boost::json::value* value = item.if_contains(key);
    if (!value || value->is_null())
        return fallback;
    if (const boost::json::string* text = value->if_string())
        return toolkit::json::toQString(*text);
    if (value->is_double() && !std::isfinite(value->get_double()))
        return fallback;
    return QString::fromStdString(toolkit::json::toText(*value));
}

// A text is written as itself by asReceived too: the two readings are one.
QString textAt(const boost::json::object& item, std::string_view key, const QString& fallback) {
    return asReceived(item, key, fallback);
}

QString fixedHalfAway(double value, int decimals) {
    if (!std::isfinite(value))
        value = 0.0;
    // Every digit of a double's exact value: at most 1074 after the point, 309 before it.
    std::array<char, 1500> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value), std::chars_format::fixed, 1100);
    QString digits = QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
    const qsizetype point = digits.indexOf(u'.');
    // The digit after the kept ones decides: 5 or more is at least half, whatever follows.
    const bool up = digits[point + decimals + 1] >= u'5';
    digits.truncate(decimals > 0 ? point + decimals + 1 : point);
    if (up) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == u'.')
                continue;
            if (digits[i] != u'9') {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
            digits[i] = u'0';
        }
        if (i < 0)
            digits.prepend(u'1');
    }
    const bool zero = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0' || c == u'.'; });
    if (value < 0 && !zero)
        digits.prepend(u'-');
    return digits;
}

QString shortestDecimal(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0.0");
    return QString::fromStdString(toolkit::json::formatDecimal(value));
}

}  // namespace kavsar::stock_pages
