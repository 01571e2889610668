#pragma once

// The REST client of the social inbox and of the AI chat report: conversations, their
// messages, a reply, and the report. Its own requests, judged by the status alone (only 200 is
// a success).

#include "features/social/chat/models/social_chat_models.h"
#include "features/social/common/social_http.h"
#include "features/social/report/models/social_chat_report.h"

#include <QCoroTask>
#include <QDate>

#include <optional>

namespace kavsar::social {

class SocialChatService {
public:
    explicit SocialChatService(ApiClient& client);

    ApiClient& client() const { return m_http.client(); }
    QUrl baseUrl() const { return m_http.baseUrl(); }

    QCoro::Task<ChatPageResp<SocialConversationItem>> fetchConversations(QString businessId, QString platform);
    QCoro::Task<QList<SocialMessageItem>> fetchMessages(QString conversationId);
    QCoro::Task<void> sendMessage(QString conversationId, QString text);
    QCoro::Task<SocialChatReport> fetchReport(QString businessId, std::optional<QDate> from, std::optional<QDate> to);

    // "yyyy-MM-dd" of a date's calendar fields.
    static QString dateText(const QDate& date);

private:
    SocialHttp m_http;
};

}  // namespace kavsar::social
