#include "features/social/chat/service/social_chat_service.h"

#include "core/api_client/http/api_path.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QLoggingCategory>

namespace kavsar::social {

namespace {

Q_LOGGING_CATEGORY(lcSocialChat, "kavsar.social.chat")

const QString kPrefix = QStringLiteral("[SocialChatService] ");

QString chatPath(const QString& conversationId, const QString& tail) {
    return QStringLiteral("social/chats/") + pathSegment(conversationId) + tail;
}

}  // namespace

SocialChatService::SocialChatService(ApiClient& client) : m_http(client) {}

QString SocialChatService::dateText(const QDate& date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QCoro::Task<ChatPageResp<SocialConversationItem>> SocialChatService::fetchConversations(QString businessId,
                                                                                        QString platform) {
    qCInfo(lcSocialChat).noquote() << kPrefix + QStringLiteral("fetchConversations businessId=") + businessId +
                                          QStringLiteral(" platform=") + platform;
    QueryItems query{{QStringLiteral("businessId"), businessId},
                     {QStringLiteral("page"), QStringLiteral("0")},
                     {QStringLiteral("size"), QStringLiteral("50")}};
    if (!platform.isEmpty())
        query.append({QStringLiteral("platform"), platform});
    auto sending = m_http.send(socialRequest("GET", QStringLiteral("social/chats"), std::move(query)), 200,
                               QStringLiteral("Chats fetch failed: "));
    const ServerAnswer answer = co_await std::move(sending);
    qCInfo(lcSocialChat).noquote() << kPrefix + QStringLiteral("url=") + answer.response().request.url.toString() +
                                          QStringLiteral(" status=") + QString::number(answer.status());
    ChatPageResp<SocialConversationItem> page = conversationPageFromJson(socialJson(answer));
    qCInfo(lcSocialChat).noquote() << kPrefix + QStringLiteral("conversations=") + QString::number(page.content.size());
    co_return page;
}

QCoro::Task<QList<SocialMessageItem>> SocialChatService::fetchMessages(QString conversationId) {
    auto sending = m_http.send(socialRequest("GET", chatPath(conversationId, QStringLiteral("/messages"))), 200,
                               QStringLiteral("Messages fetch failed: "));
    const ServerAnswer answer = co_await std::move(sending);
    co_return messagesFromJson(socialJson(answer));
}

QCoro::Task<void> SocialChatService::sendMessage(QString conversationId, QString text) {
    boost::json::object body;
    body["message"] = toolkit::json::toJsonString(text);
    auto sending = m_http.send(socialRequest("POST", chatPath(conversationId, QStringLiteral("/send")), {},
                                             boost::json::value(std::move(body))),
                               200, QStringLiteral("Send failed: "));
    co_await std::move(sending);
}

QCoro::Task<SocialChatReport> SocialChatService::fetchReport(QString businessId, std::optional<QDate> from,
                                                             std::optional<QDate> to) {
    QueryItems query{{QStringLiteral("businessId"), businessId}};
    if (from)
        query.append({QStringLiteral("from"), dateText(*from)});
    if (to)
        query.append({QStringLiteral("to"), dateText(*to)});
    auto sending = m_http.send(socialRequest("GET", QStringLiteral("social/chats/report"), std::move(query)), 200,
                               QStringLiteral("Report fetch failed: "));
    const ServerAnswer answer = co_await std::move(sending);
    co_return SocialChatReport::fromJson(socialJson(answer));
}

}  // namespace kavsar::social
