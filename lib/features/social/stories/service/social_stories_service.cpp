#include "features/social/stories/service/social_stories_service.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "features/social/common/social_json.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::social {

namespace {

// An answer the server turned down (any status outside 200-299) is a failure, never a page
// of no stories or a saved prompt: `failure` and its status.
QCoro::Task<ServerAnswer> sendAccepted(ApiClient& client, ServerRequest request, QString failure) {
    request.accepts = Accepts::json(Accepts::anySuccessStatus().statuses);
    request.accepts.otherAnswersRefuse = true;
    request.refused = [failure = std::move(failure)](const ServerRefusal& refusal) {
        throw PlainException(failure + QStringLiteral(": ") + QString::number(refusal.status()));
    };
    auto sending = sendRequest(client, std::move(request));
    co_return co_await sending;
}

}  // namespace

QCoro::Task<PageResp<SocialStoryItem>> SocialStoriesService::fetchPage(QString businessId, QString platform,
                                                                       qint64 page) {
    QueryItems query{{QStringLiteral("businessId"), businessId},
                     {QStringLiteral("page"), QString::number(page)},
                     {QStringLiteral("size"), QString::number(kPageSize)}};
    if (!platform.isEmpty())
        query.append({QStringLiteral("platform"), platform});
    auto sending = sendAccepted(m_client, ServerRequest::get(QStringLiteral("social/stories/page"), std::move(query)),
                                QStringLiteral("Stories yuklanmadi"));
    const ServerAnswer answer = co_await sending;
    if (answer.body().is_null())
        throw PlainException(QStringLiteral("Stories yuklanmadi"));
    co_return answer.read([&] { return storyPageFromJson(answer.body(), page); });
}

QCoro::Task<qint64> SocialStoriesService::syncStories(QString businessId) {
    ServerRequest request = ServerRequest::post(QStringLiteral("social/stories/sync"), {});
    request.query = {{QStringLiteral("businessId"), businessId}};
    auto sending = sendAccepted(m_client, std::move(request), QStringLiteral("Stories sync bajarilmadi"));
    const ServerAnswer answer = co_await sending;
    const boost::json::object* object = answer.body().if_object();
    const boost::json::value* ok = object ? fieldOf(*object, "ok") : nullptr;
    if (!ok || !ok->is_bool() || !ok->get_bool())
        throw PlainException(QStringLiteral("Stories sync bajarilmadi"));
    co_return integerOr(fieldOf(*object, "inserted"), 0);
}

QCoro::Task<void> SocialStoriesService::updatePrompt(QString prompt, QString storyId) {
    boost::json::object body;
    body["prompt"] = toolkit::json::toJsonString(prompt);
    auto sending = sendAccepted(
        m_client,
        ServerRequest::put(QStringLiteral("social/stories/") + pathSegment(storyId) + QStringLiteral("/prompt"),
                           boost::json::value(std::move(body))),
        QStringLiteral("Prompt saqlanmadi"));
    co_await sending;
}

}  // namespace kavsar::social
