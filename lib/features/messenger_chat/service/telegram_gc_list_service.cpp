#include "features/messenger_chat/service/telegram_gc_list_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "features/messenger_chat/service/tg_telegram_chat_service.h"

#include <boost/json.hpp>

namespace kavsar::messenger_chat {

QCoro::Task<boost::json::object> TelegramGcListService::listPostComments(QString postId, int page) {
    HttpRequest request;
    request.path = QStringLiteral("social/telegram/channels/posts/") + pathSegment(postId) + QStringLiteral("/comments");
    request.query = {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("size"), QString::number(kPageSize)}};
    request.hideBodies = true;
    QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    const boost::json::object* body = response.data.if_object();
    if (response.status != 200 || !body)
        throw MessengerError(QStringLiteral("Yaroqsiz javob: ") + QString::number(response.status));
    co_return boost::json::object(*body);
}

}  // namespace kavsar::messenger_chat
