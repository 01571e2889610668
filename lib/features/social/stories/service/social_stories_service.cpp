#include "features/social/stories/service/social_stories_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "features/social/common/social_json.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::social {

namespace {

// An answer the server turned down (any status outside 200-299) is a failure, never a page
// of no stories or a saved prompt.
void requireAccepted(const HttpResponse& response, const QString& failure) {
    if (response.status < 200 || response.status > 299)
        throw PlainException(failure + QStringLiteral(": ") + QString::number(response.status));
}

}  // namespace

QCoro::Task<PageResp<SocialStoryItem>> SocialStoriesService::fetchPage(QString businessId, QString platform,
                                                                       qint64 page) {
    QueryItems query{{QStringLiteral("businessId"), businessId},
                     {QStringLiteral("page"), QString::number(page)},
                     {QStringLiteral("size"), QString::number(kPageSize)}};
    if (!platform.isEmpty())
        query.append({QStringLiteral("platform"), platform});
    auto sending = m_client.http().send(apiRequest("GET", QStringLiteral("social/stories/page"), std::move(query)));
    const HttpResponse response = co_await std::move(sending);
    requireAccepted(response, QStringLiteral("Stories yuklanmadi"));
    if (response.data.is_null())
        throw PlainException(QStringLiteral("Stories yuklanmadi"));
    co_return storyPageFromJson(response.data, page);
}

QCoro::Task<qint64> SocialStoriesService::syncStories(QString businessId) {
    auto sending = m_client.http().send(
        apiRequest("POST", QStringLiteral("social/stories/sync"), {{QStringLiteral("businessId"), businessId}}));
    const HttpResponse response = co_await std::move(sending);
    requireAccepted(response, QStringLiteral("Stories sync bajarilmadi"));
    const boost::json::object* object = response.data.if_object();
    const boost::json::value* ok = object ? fieldOf(*object, "ok") : nullptr;
    if (!ok || !ok->is_bool() || !ok->get_bool())
        throw PlainException(QStringLiteral("Stories sync bajarilmadi"));
    co_return integerOr(fieldOf(*object, "inserted"), 0);
}

QCoro::Task<void> SocialStoriesService::updatePrompt(QString prompt, QString storyId) {
    boost::json::object body;
    body["prompt"] = toolkit::json::toJsonString(prompt);
    auto sending = m_client.http().send(
        apiRequest("PUT", QStringLiteral("social/stories/") + pathSegment(storyId) + QStringLiteral("/prompt"), {},
                   boost::json::value(std::move(body))));
    const HttpResponse response = co_await std::move(sending);
    requireAccepted(response, QStringLiteral("Prompt saqlanmadi"));
}

}  // namespace kavsar::social
