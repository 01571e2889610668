#include "features/messenger_chat/service/telegram_gc_list_service.h"

#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "features/messenger_chat/service/tg_telegram_chat_service.h"

#include <boost/json.hpp>

namespace kavsar::messenger_chat {

QCoro::Task<boost::json::object> TelegramGcListService::listPostComments(QString postId, int page) {
    ServerRequest request = chat::chatRequest(
        "GET", QStringLiteral("social/telegram/channels/posts/") + pathSegment(postId) + QStringLiteral("/comments"),
        {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("size"), QString::number(kPageSize)}});
    request.accepts.otherAnswersRefuse = true;
    request.refused = [](const ServerRefusal& refusal) {
        throw MessengerError(QStringLiteral("Yaroqsiz javob: ") + QString::number(refusal.status()));
    };
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    const boost::json::object* body = answer.body().if_object();
    if (!body)
        throw MessengerError(QStringLiteral("Yaroqsiz javob: ") + QString::number(answer.status()));
    co_return boost::json::object(*body);
}

}  // namespace kavsar::messenger_chat
