#pragma once

// The REST client of the social stories, through the REST client's channel (its token step
// adds the bearer token): pages of stories, the import of new ones and a story's own prompt.

#include "core/page_fwd.h"
#include "features/social/stories/models/social_story_item.h"

#include <QCoroTask>
#include <QString>

namespace kavsar::social {

class SocialStoriesService {
public:
    static constexpr int kPageSize = 20;

    explicit SocialStoriesService(ApiClient& client) : m_client(client) {}

    // "platform" is sent only when not empty.
    QCoro::Task<PageResp<SocialStoryItem>> fetchPage(QString businessId, QString platform, qint64 page = 0);
    // The number of newly imported stories.
    QCoro::Task<qint64> syncStories(QString businessId);
    QCoro::Task<void> updatePrompt(QString prompt, QString storyId);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::social
