#include "features/standards/service/hr_user_score_api_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/server_call.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::standards {

namespace {

QString scoresPath(const QString& tail = {}) {
    return tail.isEmpty() ? QStringLiteral("hr/standard-scores") : QStringLiteral("hr/standard-scores/") + tail;
}

QString statusLine(const HttpResponse& response) {
    return QString::number(response.status) + QLatin1Char(' ') + QString::fromUtf8(response.reason);
}

// Status 200 with "success" true gives "object"; other answers fail with the operation's texts.
boost::json::value acceptedObject(const HttpResponse& response, const QString& refused, const QString& failedPrefix) {
    if (response.status != 200)
        throw PlainException(failedPrefix + statusLine(response));
    try {
        const ServerAnswer answer = judgeAnswer(response, Accepts::successTrue());
        return answer.requiredObject();
    } catch (const ServerRefusal& refusal) {
        throw PlainException(refusal.serverMessage().value_or(refused));
    }
}

QList<UserShort> usersFrom(const boost::json::value& list) {
    return toolkit::json::readList<UserShort>(list, "users");
}

}  // namespace

QCoro::Task<HttpResponse> HrUserScoreApiService::send(HttpRequest request) {
    auto signing = withRequiredToken(m_client, std::move(request));
    request = co_await signing;
    auto sending = m_client.http().send(std::move(request));
    HttpResponse response = co_await sending;
    co_return response;
}

QCoro::Task<PagedUserStandardScoreResult> HrUserScoreApiService::searchScores(QString businessId, int page,
                                                                              QString userId, QString appliedById) {
    QueryItems query{{QStringLiteral("businessId"), businessId},
                     {QStringLiteral("page"), QString::number(page)},
                     {QStringLiteral("size"), QStringLiteral("10")}};
    if (!userId.isEmpty())
        query.append({QStringLiteral("userId"), userId});
    if (!appliedById.isEmpty())
        query.append({QStringLiteral("appliedById"), appliedById});
    auto sending = send(apiRequest("GET", scoresPath(QStringLiteral("search")), std::move(query)));
    const HttpResponse response = co_await sending;
    const boost::json::value object =
        acceptedObject(response, QStringLiteral("History topilmadi"), QStringLiteral("History olishda xatolik: "));
    co_return PagedUserStandardScoreResult::fromJson(object, QDateTime::currentDateTime());
}

QCoro::Task<QList<UserShort>> HrUserScoreApiService::searchUsersByBusiness(QString businessId, QString query) {
    auto sending = send(apiRequest("GET", scoresPath(QStringLiteral("search-users")),
                                   {{QStringLiteral("businessId"), businessId}, {QStringLiteral("query"), query}}));
    const HttpResponse response = co_await sending;
    // An envelope with "success" true, or a bare list; a refusal is neither.
    if (const std::optional<ServerAnswer> answer =
            acceptedAnswer(response, Accepts::successTrue()))
        co_return answer->read([&answer] { return usersFrom(answer->requiredObject()); });
    if (response.status == 200 && response.data.is_array())
        co_return usersFrom(response.data);
    throw PlainException(QStringLiteral("Ma’lumot kutilgan formatda emas"));
}

QCoro::Task<QList<UserShort>> HrUserScoreApiService::fetchAppliedByUsers(QString businessId) {
    auto sending = send(apiRequest("GET", scoresPath(QStringLiteral("applied-by-users")),
                                   {{QStringLiteral("businessId"), businessId}}));
    const HttpResponse response = co_await sending;
    const boost::json::value object = acceptedObject(response, QStringLiteral("AppliedBy topilmadi"),
                                                     QStringLiteral("AppliedBy userlarini olishda xatolik: "));
    co_return usersFrom(object);
}

QCoro::Task<void> HrUserScoreApiService::addUserScore(UserStandardScoreCreateRequest request) {
    auto sending = send(apiRequest("POST", scoresPath(), {}, boost::json::value(request.toJson())));
    const HttpResponse response = co_await sending;
    if (response.status != 200)
        throw PlainException(QStringLiteral("Ball saqlashda xatolik: ") + statusLine(response));
    // A proxy's page stored nothing and fails as the server's fault; any other body is taken
    // unless its "success" is false.
    judgeAnswer(response, Accepts::statusOnly());
    const boost::json::value* success = successIn(response.data.if_object());
    if (success && success->is_bool() && !success->get_bool())
        throw PlainException(answerMessage(response.data).value_or(QStringLiteral("Ball saqlanmadi")));
}

QCoro::Task<UserScoreStatistics> HrUserScoreApiService::getUserStats(QString userId, QDateTime start, QDateTime end) {
    HttpRequest request = apiRequest("GET", scoresPath(QStringLiteral("statistics/") + pathSegment(userId)),
                                     {{QStringLiteral("startDate"), QString::number(start.toMSecsSinceEpoch())},
                                      {QStringLiteral("endDate"), QString::number(end.toMSecsSinceEpoch())}});
    auto sending = send(std::move(request));
    const HttpResponse response = co_await sending;
    // A refusal, or an answer without "object", is no statistics.
    const ServerAnswer answer = judgeAnswer(response, Accepts::envelope());
    co_return UserScoreStatistics::fromJson(answer.requiredObject(), QDateTime::currentDateTime());
}

}  // namespace kavsar::standards
