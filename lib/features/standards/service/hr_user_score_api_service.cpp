#include "features/standards/service/hr_user_score_api_service.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::standards {

namespace {

QString scoresPath(const QString& tail = {}) {
    return tail.isEmpty() ? QStringLiteral("hr/standard-scores") : QStringLiteral("hr/standard-scores/") + tail;
}

// A status other than 200 below 500 fails with `failedPrefix` and the status line ("403
// Forbidden"); a 200 whose "success" is not true with the server's message, else `refused`.
RefusalStep refusedWith(QString failedPrefix, QString refused) {
    return [failedPrefix, refused](const ServerRefusal& refusal) {
        if (refusal.status() != 200)
            throw PlainException(failedPrefix + QString::number(refusal.status()) + QLatin1Char(' ') +
                                 QString::fromUtf8(refusal.reasonPhrase()));
        throw PlainException(refusal.serverMessage().value_or(refused));
    };
}

ServerRequest scoreRequest(ServerRequest request, QString failedPrefix, QString refused) {
    request.needsToken = true;
    request.accepts.otherAnswersRefuse = true;
    request.refused = refusedWith(std::move(failedPrefix), std::move(refused));
    return request;
}

QList<UserShort> usersFrom(const boost::json::value& list) {
    return toolkit::json::readList<UserShort>(list, "users");
}

}  // namespace

QCoro::Task<ServerAnswer> HrUserScoreApiService::send(ServerRequest request) {
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    ServerAnswer answer = co_await sending;
    co_return answer;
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
    auto sending = send(
        scoreRequest(ServerRequest::get(scoresPath(QStringLiteral("search")), std::move(query), Accepts::successTrue()),
                     QStringLiteral("History olishda xatolik: "), QStringLiteral("History topilmadi")));
    const ServerAnswer answer = co_await sending;
    co_return PagedUserStandardScoreResult::fromJson(answer.requiredObject(), QDateTime::currentDateTime());
}

QCoro::Task<QList<UserShort>> HrUserScoreApiService::searchUsersByBusiness(QString businessId, QString query) {
    const QString unexpected = QStringLiteral("Ma’lumot kutilgan formatda emas");
    ServerRequest request = ServerRequest::get(
        scoresPath(QStringLiteral("search-users")),
        {{QStringLiteral("businessId"), businessId}, {QStringLiteral("query"), query}}, Accepts::json());
    request.needsToken = true;
    request.refused = [unexpected](const ServerRefusal&) { throw PlainException(unexpected); };
    auto sending = send(std::move(request));
    const ServerAnswer answer = co_await sending;
    // An envelope with "success" true, or a bare list.
    if (answer.body().is_array())
        co_return answer.read([&answer] { return usersFrom(answer.body()); });
    if (const std::optional<ServerAnswer> users = acceptedAnswer(answer.response(), Accepts::successTrue()))
        co_return users->read([&users] { return usersFrom(users->requiredObject()); });
    throw PlainException(unexpected);
}

QCoro::Task<QList<UserShort>> HrUserScoreApiService::fetchAppliedByUsers(QString businessId) {
    auto sending = send(
        scoreRequest(ServerRequest::get(scoresPath(QStringLiteral("applied-by-users")),
                                        {{QStringLiteral("businessId"), businessId}}, Accepts::successTrue()),
                     QStringLiteral("AppliedBy userlarini olishda xatolik: "), QStringLiteral("AppliedBy topilmadi")));
    const ServerAnswer answer = co_await sending;
    co_return usersFrom(answer.requiredObject());
}

QCoro::Task<void> HrUserScoreApiService::addUserScore(UserStandardScoreCreateRequest request) {
    // A proxy's page stored nothing and fails as the server's fault; any other body is taken
    // unless its "success" is false.
    const QString refused = QStringLiteral("Ball saqlanmadi");
    auto sending = send(
        scoreRequest(ServerRequest::post(scoresPath(), boost::json::value(request.toJson()), Accepts::statusOnly()),
                     QStringLiteral("Ball saqlashda xatolik: "), refused));
    const ServerAnswer answer = co_await sending;
    if (!answer.body().is_object())
        co_return;
    Accepts judged = Accepts::json();
    judged.success = Accepts::Success::FalseRefuses;
    judgeAnswer(answer.response(), judged, refusedWith(QString(), refused));
}

QCoro::Task<UserScoreStatistics> HrUserScoreApiService::getUserStats(QString userId, QDateTime start, QDateTime end) {
    ServerRequest request =
        ServerRequest::get(scoresPath(QStringLiteral("statistics/") + pathSegment(userId)),
                           {{QStringLiteral("startDate"), QString::number(start.toMSecsSinceEpoch())},
                            {QStringLiteral("endDate"), QString::number(end.toMSecsSinceEpoch())}},
                           Accepts::envelope());
    request.needsToken = true;
    auto sending = send(std::move(request));
    // A refusal, or an answer without "object", is no statistics.
    const ServerAnswer answer = co_await sending;
    co_return UserScoreStatistics::fromJson(answer.requiredObject(), QDateTime::currentDateTime());
}

}  // namespace kavsar::standards
