#include "features/referral/service/withdraw_api.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "core/repositories/lost_answer.h"
#include "features/referral/service/json_fields.h"
#include "features/referral/service/referral_http.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace kavsar::referral {

namespace {

using toolkit::json::JsonTypeError;

double summaryNumber(const boost::json::object& map, std::string_view key) {
    const boost::json::value* value = fields::presentValue(map, key);
    if (!value)
        return 0;
    if (!value->is_number())
        throw JsonTypeError(std::string(key), "number", toolkit::json::kindName(*value));
    return value->to_number<double>();
}

// How one operation words its refusals.
struct Wording {
    // Put before the status; `statusGlue` stands between the status and the body.
    QString statusPrefix;
    QString statusGlue;
    // When "success" is not true and the answer names no reason; none: a refusal without a message.
    std::optional<QString> fallback;
};

const Wording kOwnWording{QStringLiteral("Xato: "), QStringLiteral(" - "), QStringLiteral("Server xatosi")};
const Wording kSummaryWording{QStringLiteral("Xato: "), QStringLiteral(" - "), std::nullopt};
const Wording kListWording{QStringLiteral("GET failed: "), QStringLiteral(" "), QStringLiteral("Server error")};
const Wording kProcessWording{QStringLiteral("Process failed: "), QStringLiteral(" "), QStringLiteral("Process error")};

// The "object" of an accepted answer; anything else is the operation's refusal.
QCoro::Task<boost::json::value> payload(ApiClient& client, ServerRequest request, Wording wording) {
    std::optional<ServerAnswer> answer;
    std::optional<std::optional<QString>> refused;
    try {
        auto sending = sendReferral(client, std::move(request), wording.statusPrefix, wording.statusGlue);
        answer = co_await std::move(sending);
    } catch (const ServerRefusal& refusal) {
        refused = refusal.serverMessage();
    }
    if (refused) {
        if (*refused)
            throw PlainException(**refused);
        if (!wording.fallback)
            throw RefusalWithoutMessage();
        throw PlainException(*wording.fallback);
    }
    co_return answer->object();
}

QList<WithdrawalDto> dtoList(const boost::json::value& object) {
    QList<WithdrawalDto> list;
    if (object.is_null())
        return list;
    if (!object.is_array())
        throw JsonTypeError("object", "array", toolkit::json::kindName(object));
    for (const boost::json::value& element : object.get_array())
        list.append(WithdrawalDto::fromJson(element));
    return list;
}

ServerRequest withHeader(ServerRequest request, const QByteArray& name, const QByteArray& value) {
    request.headers.append(std::pair<QByteArray, QByteArray>(name, value));
    return request;
}

}  // namespace

WithdrawalSummary WithdrawalSummary::fromJson(const boost::json::value& value) {
    if (!value.is_object())
        throw JsonTypeError("object", "object", toolkit::json::kindName(value));
    const boost::json::object& map = value.get_object();
    return WithdrawalSummary{summaryNumber(map, "balance"), summaryNumber(map, "pending"),
                             summaryNumber(map, "withdrawable")};
}

std::optional<QDateTime> WithdrawalDto::_parseDt(const boost::json::value& value) {
    if (value.is_null())
        return std::nullopt;
    if (value.is_int64() || value.is_uint64()) {
        const qint64 milliseconds = value.to_number<qint64>();
        return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC).toLocalTime();
    }
    const QString text =
        value.is_string() ? toolkit::json::toQString(value.get_string()) : toolkit::json::anyAsText(value);
    return fields::isoDateTime(text.trimmed());
}

WithdrawalDto WithdrawalDto::fromJson(const boost::json::value& value) {
    if (!value.is_object())
        throw JsonTypeError("object[]", "object", toolkit::json::kindName(value));
    const boost::json::object& map = value.get_object();
    WithdrawalDto dto;
    dto.id = fields::text(map, "id");
    dto.businessId = fields::text(map, "businessId");
    dto.businessName = fields::text(map, "businessName");
    dto.promoCode = fields::text(map, "promoCode");
    dto.fullName = fields::text(map, "fullName");
    dto.cardNumber = fields::text(map, "cardNumber");
    if (const boost::json::value* amount = map.if_contains("amount"); amount && amount->is_number()) {
        dto.amount = amount->to_number<double>();
    } else {
        bool ok = false;
        const double parsed = fields::text(map, "amount", QStringLiteral("0")).trimmed().toDouble(&ok);
        dto.amount = ok && std::isfinite(parsed) ? parsed : 0;
    }
    const boost::json::value* processed = map.if_contains("processed");
    dto.processed = processed && processed->is_bool() && processed->get_bool();
    if (const boost::json::value* created = map.if_contains("createdAt"))
        dto.createdAt = _parseDt(*created);
    if (const boost::json::value* done = map.if_contains("processedAt"))
        dto.processedAt = _parseDt(*done);
    return dto;
}

boost::json::object withdrawRequestBody(const QString& businessId, const QString& fullName, const QString& cardNumber,
                                        double amount) {
    boost::json::object body;
    body["businessId"] = toolkit::json::toJsonString(businessId);
    body["fullName"] = toolkit::json::toJsonString(fullName);
    body["cardNumber"] = toolkit::json::toJsonString(cardNumber);
    // The whole som typed; an integer on the wire.
    body["amount"] = static_cast<qint64>(std::floor(amount));
    return body;
}

QCoro::Task<WithdrawalSummary> fetchWithdrawalSummary(ApiClient& client) {
    auto asking = requireBusinessId(client);
    const QString businessId = co_await std::move(asking);
    auto reading =
        payload(client, referralRequest("GET", QStringLiteral("referral/withdraw/summary/") + pathSegment(businessId)),
                kSummaryWording);
    const boost::json::value object = co_await std::move(reading);
    co_return WithdrawalSummary::fromJson(object);
}

QCoro::Task<void> createWithdrawRequest(ApiClient& client, QString fullName, QString cardNumber, double amount) {
    auto asking = requireBusinessId(client);
    const QString businessId = co_await std::move(asking);
    ServerRequest request = referralRequest("POST", QStringLiteral("referral/withdraw"));
    request.body = toolkit::json::toBytes(withdrawRequestBody(businessId, fullName, cardNumber, amount));
    request.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    // A pay-out: a lost answer is looked up, never sent again by the network layer.
    request.atMostOnce = true;
    auto sending = payload(client, std::move(request), kOwnWording);
    co_await std::move(sending);
}

QCoro::Task<QList<WithdrawalDto>> fetchMyWithdrawals(ApiClient& client) {
    auto asking = requireBusinessId(client);
    const QString businessId = co_await std::move(asking);
    auto reading =
        payload(client,
                withHeader(referralRequest("GET", QStringLiteral("referral/withdraw/2/my/") + pathSegment(businessId)),
                           "Accept", "application/json"),
                kOwnWording);
    const boost::json::value object = co_await std::move(reading);
    co_return dtoList(object);
}

QCoro::Task<QList<WithdrawalDto>> fetchWithdrawals(ApiClient& client, std::optional<bool> processed) {
    QueryItems query;
    if (processed)
        query.append({QStringLiteral("processed"), *processed ? QStringLiteral("true") : QStringLiteral("false")});
    auto reading = payload(client,
                           withHeader(referralRequest("GET", QStringLiteral("referral/withdraw/2/requests"), query),
                                      "Accept", "application/json"),
                           kListWording);
    const boost::json::value object = co_await std::move(reading);
    co_return dtoList(object);
}

QCoro::Task<void> processWithdrawal(ApiClient& client, QString id) {
    ServerRequest request =
        withHeader(referralRequest("POST", QStringLiteral("referral/withdraw/2/process/") + pathSegment(id)),
                   "Content-Type", "application/json");
    // It pays the money out: never sent again by the network layer.
    request.atMostOnce = true;
    auto sending = payload(client, std::move(request), kProcessWording);
    co_await std::move(sending);
}

namespace {

// A pay-out request as the business's own requests show it.
struct Withdrawal {
    QString fullName;
    QString cardNumber;
    qint64 amount = 0;  // the whole som sent

    QString key() const { return fullName + u'\n' + cardNumber + u'\n' + QString::number(amount); }
};

// The business's own requests like `sought` made since a time; a request without a date may be
// this one: taking it for this one asks for nothing twice.
QCoro::Task<qsizetype> countWithdrawals(ApiClient& client, Withdrawal sought, qint64 sinceMs) {
    auto reading = fetchMyWithdrawals(client);
    const QList<WithdrawalDto> mine = co_await std::move(reading);
    const qsizetype held = std::count_if(mine.begin(), mine.end(), [&sought, sinceMs](const WithdrawalDto& dto) {
        return dto.fullName == sought.fullName && dto.cardNumber == sought.cardNumber &&
               static_cast<qint64>(std::floor(dto.amount)) == sought.amount &&
               (!dto.createdAt || dto.createdAt->toMSecsSinceEpoch() >= sinceMs);
    });
    co_return held;
}

}  // namespace

WithdrawSender::WithdrawSender(WritesInDoubt& doubts) : m_writes(doubts, QStringLiteral("referral-withdrawal")) {}

QCoro::Task<WriteResult> WithdrawSender::send(ApiClient& client, QString fullName, QString cardNumber, double amount) {
    const Withdrawal request{std::move(fullName), std::move(cardNumber), static_cast<qint64>(std::floor(amount))};
    return m_writes.send(
        request.key(),
        [&client, request]() -> QCoro::Task<QString> {
            auto creating = createWithdrawRequest(client, request.fullName, request.cardNumber, request.amount);
            co_await std::move(creating);
            co_return QString();
        },
        [&client, request](qint64 sinceMs) { return countWithdrawals(client, request, sinceMs); });
}

}  // namespace kavsar::referral
