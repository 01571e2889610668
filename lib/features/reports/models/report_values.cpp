#include "features/reports/models/report_values.h"

#include "core/formats/number_format.h"
#include "core/records/branch/branch_model.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::reports {

QList<BranchOption> branchOptions(const QList<BranchModel>& branches) {
    QList<BranchOption> options;
    options.reserve(branches.size());
    for (const BranchModel& branch : branches)
        options.append({branch.id, branch.name});
    return options;
}

const boost::json::value* field(const boost::json::object& row, const char* key) {
    return row.if_contains(key);
}

double reportDouble(const boost::json::value* value) {
    if (!value)
        return 0.0;
    double number = 0.0;
    if (value->is_number()) {
        number = value->to_number<double>();
    } else if (const boost::json::string* text = value->if_string()) {
        QString written = toolkit::json::toQString(*text).trimmed();
        written.replace(u',', u'.');
        toolkit::numbers::Syntax syntax;
        syntax.exponent = true;
        number = toolkit::numbers::read(written, syntax).value_or(0.0);
    }
    return std::isfinite(number) ? number : 0.0;
}

qint64 reportInt(const boost::json::value* value) {
    return qint64(std::llround(reportDouble(value)));
}

QString plainJsonText(const boost::json::value& value) {
    if (const boost::json::string* written = value.if_string())
        return toolkit::json::toQString(*written);
    try {
        return QString::fromStdString(toolkit::json::toText(value));
    } catch (const std::exception&) {
        // A number beyond a double's range has no text to show.
        return QString();
    }
}

QString reportText(const boost::json::value* value) {
    if (!value || value->is_null())
        return QStringLiteral("N/A");
    const QString text = plainJsonText(*value).trimmed();
    if (text.isEmpty() || text.compare(QStringLiteral("null"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("N/A");
    return text;
}

double finiteNumber(const boost::json::value* value) {
    if (!value || !value->is_number())
        return 0.0;
    const double number = value->to_number<double>();
    return std::isfinite(number) ? number : 0.0;
}

QString uzMoney(double amount) {
    static const AppNumberFormatter formatter(NumFormatConfig{QStringLiteral("\u00A0"), QStringLiteral(","), 2});
    return formatter.format(std::isfinite(amount) ? amount : 0.0);
}

QString compactNumber(double value, const QString& language, const NumFormatConfig& format) {
    if (!std::isfinite(value))
        value = 0.0;
    struct Unit {
        double size;
        const char* uz;
        const char* ru;
        const char* en;
    };
    static const Unit units[] = {{1e12, " trln", " трлн", "T"},
                                 {1e9, " mlrd", " млрд", "B"},
                                 {1e6, " mln", " млн", "M"},
                                 {1e3, " ming", " тыс.", "K"}};
    const bool english = language == u"en";
    const QString& decimal = format.decimalSeparator;
    const auto shortText = [&decimal](double number) {
        // One decimal at most, and none when it is 0 ("200K", "1.2M").
        const double scale = decimal.isEmpty() ? 1.0 : 10.0;
        const double rounded = std::round(std::fabs(number) * scale) / scale;
        QString text = QString::number(rounded, 'f', 1);
        if (text.endsWith(QStringLiteral(".0")))
            text.chop(2);
        text.replace(u'.', decimal);
        return text;
    };
    const double magnitude = std::fabs(value);
    // 999 950 would read "1000K" (999 500 without decimals): it goes to the next unit.
    const double nextUnit = decimal.isEmpty() ? 0.9995 : 0.99995;
    QString text = shortText(value);
    for (const Unit& unit : units) {
        if (magnitude >= unit.size * nextUnit) {
            const char* suffix = english ? unit.en : language == u"ru" ? unit.ru : unit.uz;
            text = shortText(value / unit.size) + QString::fromUtf8(suffix);
            break;
        }
    }
    return value < 0 && text != u"0" ? QStringLiteral("-") + text : text;
}

std::optional<QDateTime> logDateTime(const boost::json::value* value) {
    if (!value)
        return std::nullopt;
    if (const boost::json::array* parts = value->if_array()) {
        if (parts->size() < 6)
            return std::nullopt;
        int numbers[6];
        for (int i = 0; i < 6; ++i) {
            const boost::json::value& part = (*parts)[i];
            if (!part.is_int64() && !part.is_uint64())
                return std::nullopt;
            numbers[i] = int(part.to_number<qint64>());
        }
        const QDateTime when(QDate(numbers[0], numbers[1], numbers[2]), QTime(numbers[3], numbers[4], numbers[5]));
        return when.isValid() ? std::optional<QDateTime>(when) : std::nullopt;
    }
    if (const boost::json::string* text = value->if_string()) {
        const QDateTime when = QDateTime::fromString(toolkit::json::toQString(*text), Qt::ISODateWithMs);
        return when.isValid() ? std::optional<QDateTime>(when) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kavsar::reports
