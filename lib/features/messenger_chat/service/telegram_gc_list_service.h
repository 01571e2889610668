#pragma once

// The comments of one of the bot's channel posts, a page at a time.

#include "core/page_fwd.h"

#include <boost/json/fwd.hpp>

#include <QCoroTask>
#include <QString>

namespace kavsar::messenger_chat {

class TelegramGcListService {
public:
    static constexpr int kPageSize = 50;

    explicit TelegramGcListService(ApiClient& client) : m_client(client) {}

    // GET "social/telegram/channels/posts/" + post id + "/comments"; the page envelope.
    QCoro::Task<boost::json::object> listPostComments(QString postId, int page);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::messenger_chat
