#include "shell/cash_desk/service/shift_report.h"

#include "core/formats/number_format.h"
#include "core/records/json/lenient_json.h"
#include "toolkit/json/json.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <cmath>

namespace kavsar {

double shiftAmount(const boost::json::value* value) {
    return lenient_json::numberOr(value, 0);
}

QString shiftMoney(const AppNumberFormatter& money, double amount) {
    return money.format(std::isfinite(amount) ? amount : 0.0, 0) + QStringLiteral(" UZS");
}

QString shiftMoney(const AppNumberFormatter& money, const boost::json::value* value) {
    return shiftMoney(money, shiftAmount(value));
}

QString shiftTime(const boost::json::value* value) {
    if (!value || value->is_null())
        return QStringLiteral("-");
    const qint64 instant = lenient_json::instantOf(value).value_or(0);
    return QDateTime::fromMSecsSinceEpoch(instant).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

boost::json::object shiftObject(const boost::json::value* value) {
    if (!value)
        return {};
    if (value->is_object())
        return value->get_object();
    if (!value->is_string())
        return {};
    try {
        boost::json::value decoded = toolkit::json::parse(std::string_view(value->get_string()));
        if (decoded.is_object())
            return decoded.get_object();
    } catch (const std::exception&) {
    }
    return {};
}

std::optional<boost::json::array> shiftList(const boost::json::value* value) {
    if (!value)
        return std::nullopt;
    if (value->is_array())
        return value->get_array();
    if (!value->is_string())
        return std::nullopt;
    try {
        boost::json::value decoded = toolkit::json::parse(std::string_view(value->get_string()));
        if (decoded.is_array())
            return decoded.get_array();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

double methodNet(const boost::json::value& method) {
    if (const boost::json::value* balance = lenient_json::member(method, "balance"); balance && !balance->is_null())
        return shiftAmount(balance);
    return shiftAmount(lenient_json::member(method, "trade")) - shiftAmount(lenient_json::member(method, "outlay")) -
           shiftAmount(lenient_json::member(method, "returned"));
}

std::optional<SalesShares> salesShares(double paid, double credit) {
    const double sum = paid + credit;
    if (!(sum > 0))
        return std::nullopt;
    SalesShares shares;
    shares.paid = int(std::floor(paid / sum * 100.0 + 0.5));
    shares.credit = int(std::floor(credit / sum * 100.0 + 0.5));
    shares.paidBar = int(std::round(paid * 100.0 / sum));
    shares.creditBar = int(std::round(credit * 100.0 / sum));
    return shares;
}

}  // namespace kavsar
