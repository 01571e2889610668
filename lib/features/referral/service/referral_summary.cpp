#include "features/referral/service/referral_summary.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/log_masking.h"
#include "core/api_client/server_call.h"
#include "features/referral/service/json_fields.h"
#include "features/referral/service/referral_http.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <boost/json.hpp>

#include <cmath>
#include <stdexcept>
#include <typeinfo>

namespace kavsar::referral {

namespace {

Q_LOGGING_CATEGORY(lcReferral, "kavsar.referral")

using fields::looseNumber;
using fields::presentValue;
using toolkit::json::JsonTypeError;

// The widest epoch the date conversion takes, in milliseconds either side of 1970.
constexpr double kEpochLimitMs = 8.64e15;

const boost::json::object& summaryObject(const boost::json::value& value, std::string_view key) {
    if (!value.is_object())
        throw JsonTypeError(std::string(key), "object", toolkit::json::kindName(value));
    return value.get_object();
}

QDateTime fromEpochMs(double milliseconds) {
    if (!(std::abs(milliseconds) <= kEpochLimitMs))
        throw std::range_error("Value " + std::to_string(static_cast<long long>(milliseconds)) +
                               " is out of the date range");
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(milliseconds), Qt::UTC).toLocalTime();
}

QString optionalText(const std::optional<QString>& text) {
    return text ? *text : QStringLiteral("null");
}

QString optionalDate(const std::optional<QDateTime>& date) {
    return date ? date->toString(Qt::ISODateWithMs) : QStringLiteral("null");
}

QCoro::Task<ReferralSummary> fetch(ApiClient& client) {
    auto asking = requireBusinessId(client);
    const QString businessId = co_await std::move(asking);
    ServerRequest request = referralRequest("GET", QStringLiteral("referral/summary/") + pathSegment(businessId));
    request.headers.append(std::pair<QByteArray, QByteArray>("Accept", "application/json"));
    qCInfo(lcReferral).noquote() << "[REF] GET" << referralUrl(client, request).toString();
    // The token is never written, in whole or in part.
    qCInfo(lcReferral).noquote() << "[REF] headers={Authorization: Bearer ***, Accept: application/json}";
    // Only "success" true is a summary; an empty body or a proxy's page is none at all.
    std::optional<ServerAnswer> answer;
    try {
        auto sending = sendReferral(client, std::move(request), QStringLiteral("Xato: "), QStringLiteral(" - "));
        answer = co_await std::move(sending);
        qCInfo(lcReferral).noquote() << "[REF] status=" + QString::number(answer->status());
    } catch (const ServerRefusal& refusal) {
        throw PlainException(refusal.serverMessage().value_or(QStringLiteral("Server xatosi")));
    }
    qCInfo(lcReferral).noquote() << "[REF] body:\n" + QString::fromStdString(
                                                          toolkit::json::toIndentedText(maskedJson(answer->body())));
    const ReferralSummary summary =
        ReferralSummary::fromApiObject(answer->hasObject() ? answer->object() : boost::json::object());
    qCInfo(lcReferral).noquote() << QStringLiteral(
                                        "[REF] parsed -> referrerId=%1, name=%2, promo=%3, count=%4, total=%5")
                                        .arg(summary.referrerId, summary.referrerName, summary.promoCode)
                                        .arg(summary.referredCount)
                                        .arg(summary.totalEarned);
    for (const ReferralSummaryItem& item : summary.referredList)
        qCInfo(lcReferral).noquote() << QStringLiteral(
                                            "[REF] referred -> biz=%1 | phone=%2 | tariff=%3 | price=%4 | %5 → %6")
                                            .arg(item.referredBusinessName, item.phone, optionalText(item.tariffName),
                                                 item.tariffPrice ? QString::number(*item.tariffPrice, 'f', 2)
                                                                  : QStringLiteral("null"),
                                                 optionalDate(item.startDay), optionalDate(item.endDay));
    co_return summary;
}

}  // namespace

std::optional<QDateTime> ReferralSummaryItem::_parseAnyDate(const boost::json::value& value) {
    if (value.is_int64())
        return fromEpochMs(static_cast<double>(value.get_int64()));
    if (value.is_uint64())
        return fromEpochMs(static_cast<double>(value.get_uint64()));
    if (value.is_double())
        return fromEpochMs(std::trunc(value.get_double()));
    if (!value.is_string())
        return std::nullopt;
    const QString text = toolkit::json::toQString(value.get_string()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (integer.match(text).hasMatch()) {
        const double number = text.toDouble();
        // Only texts get the seconds rule: a short number is a Unix time in seconds.
        return fromEpochMs(text.size() <= 10 ? number * 1000 : number);
    }
    return fields::isoDateTime(text);
}

ReferralSummaryItem ReferralSummaryItem::fromJson(const boost::json::value& map) {
    const boost::json::object& object = summaryObject(map, "");
    ReferralSummaryItem item;
    item.referredBusinessId = fields::text(object, "referredBusinessId");
    item.referredBusinessName = fields::text(object, "referredBusinessName");
    item.phone = fields::text(object, "phone", QStringLiteral("-"));
    if (presentValue(object, "tariffName"))
        item.tariffName = fields::text(object, "tariffName");
    if (const boost::json::value* price = presentValue(object, "tariffPrice"))
        item.tariffPrice = looseNumber(*price, "tariffPrice");
    if (const boost::json::value* start = object.if_contains("startDay"))
        item.startDay = _parseAnyDate(*start);
    if (const boost::json::value* end = object.if_contains("endDay"))
        item.endDay = _parseAnyDate(*end);
    return item;
}

ReferralSummary ReferralSummary::fromApiObject(const boost::json::value& map) {
    const boost::json::object& object = summaryObject(map, "object");
    ReferralSummary summary;
    if (const boost::json::value* list = presentValue(object, "referredList")) {
        if (!list->is_array())
            throw JsonTypeError("referredList", "array", toolkit::json::kindName(*list));
        const boost::json::array& elements = list->get_array();
        for (size_t i = 0; i < elements.size(); ++i) {
            if (!elements[i].is_object())
                throw JsonTypeError(toolkit::json::elementKey("referredList", static_cast<qsizetype>(i)), "object",
                                    toolkit::json::kindName(elements[i]));
            summary.referredList.append(ReferralSummaryItem::fromJson(elements[i]));
        }
    }
    summary.referrerId = fields::text(object, "referrerId");
    summary.referrerName = fields::text(object, "referrerName");
    summary.promoCode = fields::text(object, "promoCode");
    if (const boost::json::value* count = presentValue(object, "referredCount")) {
        if (count->is_int64())
            summary.referredCount = count->get_int64();
        else if (count->is_uint64() && count->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX))
            summary.referredCount = static_cast<qint64>(count->get_uint64());
        else
            throw JsonTypeError("referredCount", "integer", toolkit::json::kindName(*count));
    }
    if (const boost::json::value* total = presentValue(object, "totalEarned"))
        summary.totalEarned = looseNumber(*total, "totalEarned").value_or(0);
    return summary;
}

QCoro::Task<ReferralSummary> ReferralSummary::fetchReferralSummary(ApiClient& client) {
    try {
        auto reading = fetch(client);
        ReferralSummary summary = co_await std::move(reading);
        co_return summary;
    } catch (const std::exception& error) {
        qCWarning(lcReferral).noquote() << "[REF][ERR]" << errorText(error);
        qCDebug(lcReferral).noquote() << "[REF][STACK]" << typeid(error).name() << error.what();
        throw;
    }
}

}  // namespace kavsar::referral
