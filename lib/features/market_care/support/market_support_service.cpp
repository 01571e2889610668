#include "features/market_care/support/market_support_service.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "features/market_care/common/care_request.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::market_care {

namespace {

QString supportConversationPath(const QString& conversationId, const QString& tail) {
    return QStringLiteral("/market-support/conversations/") + pathSegment(conversationId) + tail;
}

}  // namespace

QString supportFailureText(const std::exception& error) {
    return shownReason(error);
}

QCoro::Task<ServerAnswer> MarketSupportService::_send(QByteArray method, QString path, HttpBody body) {
    // A redirect not followed is the service's refusal too.
    ServerRequest request =
        careRequest(std::move(method), std::move(path), Accepts::json(Accepts::anySuccessStatus().statuses),
                    QStringLiteral("Support chat ma’lumoti yuklanmadi"));
    request.body = std::move(body);
    if (std::holds_alternative<boost::json::value>(request.body))
        request.headers = {{"Content-Type", "application/json"}};
    auto sending = sendRequest(m_client, std::move(request));
    co_return co_await sending;
}

QCoro::Task<QList<MarketSupportConversation>> MarketSupportService::conversations(QString businessId) {
    auto sending = _send("GET", QStringLiteral("/market-support/business/") + pathSegment(businessId) +
                                    QStringLiteral("/conversations"));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return readSupportConversations(answer.body()); });
}

QCoro::Task<QList<MarketSupportMessage>> MarketSupportService::messages(QString conversationId) {
    auto sending = _send("GET", supportConversationPath(conversationId, QStringLiteral("/messages")));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return readSupportMessages(answer.body()); });
}

QCoro::Task<MarketSupportMessage> MarketSupportService::send(std::optional<QString> attachmentId,
                                                             QString conversationId, std::optional<qint64> durationMs,
                                                             QString message, QString messageType) {
    boost::json::object body;
    body["message"] = toolkit::json::toJsonString(message.trimmed());
    body["messageType"] = toolkit::json::toJsonString(messageType);
    if (attachmentId)
        body["attachmentId"] = toolkit::json::toJsonString(*attachmentId);
    if (durationMs)
        body["durationMs"] = *durationMs;
    auto sending = _send("POST", supportConversationPath(conversationId, QStringLiteral("/messages")),
                         boost::json::value(std::move(body)));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] {
        const boost::json::object* stored = answer.body().if_object();
        if (!stored)
            throw toolkit::json::JsonTypeError("message", "object", toolkit::json::kindName(answer.body()));
        return MarketSupportMessage::fromJson(*stored);
    });
}

QCoro::Task<QString> MarketSupportService::uploadAttachment(QByteArray bytes, QString contentType, QString filename) {
    MultipartField file{"file", std::move(filename), contentType.toUtf8(), std::move(bytes)};
    auto sending = _send("POST", QStringLiteral("/attachment/upload"), MultipartForm{file});
    const ServerAnswer answer = co_await sending;
    const boost::json::object* stored = answer.object().if_object();
    const boost::json::value* id = stored ? stored->if_contains("id") : nullptr;
    QString text;
    if (id && !id->is_null()) {
        try {
            text = toolkit::json::anyAsText(*id, "id");
        } catch (const toolkit::json::JsonTypeError&) {
            text.clear();
        }
    }
    if (text.isEmpty())
        throw PlainException(QStringLiteral("Media fayl saqlanmadi"));
    co_return text;
}

QCoro::Task<void> MarketSupportService::markRead(QString conversationId) {
    auto sending = _send("PUT", supportConversationPath(conversationId, QStringLiteral("/read")));
    co_await sending;
}

}  // namespace kavsar::market_care
