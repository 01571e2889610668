#pragma once

// The business side's client of the support conversations of its online-market shop: the
// conversations, their messages, sending text, pictures and voice, uploading a message's media
// and marking a conversation read. It holds nothing but the client, so the inbox and an open
// conversation share one instance and may call it at the same time.

#include "core/api_client/http/http_types.h"
#include "core/page_fwd.h"
#include "features/market_care/support/market_support_records.h"

#include <QByteArray>
#include <QCoroTask>

#include <exception>

namespace kavsar {
class ServerAnswer;
}  // namespace kavsar

namespace kavsar::market_care {

// A failure as the support pages show it: the message of the service's own refusals, else what
// a user may be told of it (the server's message, its status or a plain word); never a type name.
QString supportFailureText(const std::exception& error);

class MarketSupportService {
public:
    explicit MarketSupportService(ApiClient& client) : m_client(client) {}

    ApiClient& client() const { return m_client; }

    QCoro::Task<QList<MarketSupportConversation>> conversations(QString businessId);
    QCoro::Task<QList<MarketSupportMessage>> messages(QString conversationId);
    // The message as the server stored it.
    QCoro::Task<MarketSupportMessage> send(std::optional<QString> attachmentId, QString conversationId,
                                           std::optional<qint64> durationMs, QString message, QString messageType);
    // The new attachment's id.
    QCoro::Task<QString> uploadAttachment(QByteArray bytes, QString contentType, QString filename);
    QCoro::Task<void> markRead(QString conversationId);

    // A status from 200 to 299 with a JSON body (or none) is the answer; another status fails with
    // the body's "message", else "Support chat ma’lumoti yuklanmadi"; a proxy's page fails as the
    // server's fault.
    QCoro::Task<ServerAnswer> _send(QByteArray method, QString path, HttpBody body = {});

private:
    ApiClient& m_client;
};

}  // namespace kavsar::market_care
