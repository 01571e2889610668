#pragma once

// The messenger customers and their chats on the server: the customer list, the pages of one
// customer's messages, sending, the read mark, the attachment store (upload, download into
// this user's temporary folder) and the live endpoint. Each page makes its own over the
// shared client; every request goes through that client, so the bearer token goes only to
// the server's own base address.

#include "core/page_fwd.h"
#include "features/chat/service/chat_service.h"

#include <boost/json/fwd.hpp>

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

namespace kavsar::messenger_chat {

// A messenger request that failed, and the text a page shows for any failure: the staff
// chat's, so both chats tell failures alike.
using MessengerError = chat::ChatError;
using chat::failureText;

class TgTelegramChatService {
public:
    static constexpr int kCustomersPageSize = 20;
    static constexpr int kMessagesPageSize = 50;

    // `liveEndpoint` empty: derived from the REST base address.
    explicit TgTelegramChatService(ApiClient& client, QUrl liveEndpoint = {});

    // The customers page envelope: GET "telegram/customers".
    QCoro::Task<boost::json::object> listTelegramCustomers(std::optional<QString> branchId, QString businessId,
                                                           bool includeManyToManyBranches, int page, QString search);
    // The messages page envelope: GET "tg/messages".
    QCoro::Task<boost::json::object> listMessages(QString customerId, int page);
    QCoro::Task<boost::json::object> sendMessage(QString customerId, QString type, std::optional<QString> text = {},
                                                 std::optional<QString> fileId = {});
    // Any answer will do; only the client's own failures are raised.
    QCoro::Task<void> markAllRead(QString customerId);
    // The attachment id of the uploaded file; "Fayl yuklanmadi" for any answer without one.
    QCoro::Task<QString> uploadFile(QString filePath);

    // Both download a stored file into this user's temporary folder and give its path. A file
    // id that could reach another endpoint ("", ".", "..") is refused before any request, and
    // the file's name keeps only letters, digits, "-" and "_" of the id, so it stays in the
    // folder. Only a 200 answer with a body is written.
    QCoro::Task<QString> downloadToTemp(QString fileId, std::optional<QString> extension = {});
    QCoro::Task<QString> downloadTelegramToTemp(QString businessId, QString fileId,
                                                std::optional<QString> extension = {});

    QString _apiBase() const;
    QString buildFileUrl(const QString& fileId) const;
    std::optional<QString> buildPhotoUrl(const std::optional<QString>& photoId) const;
    // The live endpoint given at construction, or "ws(s)://" + the base's host and explicit
    // port + "/ws".
    QUrl buildWsUri() const;

    static bool looksLikeUuid(const QString& text);
    // The id with every character but a letter, a digit, "-" and "_" made "_", a point and
    // the extension.
    static QString temporaryFileName(const QString& fileId, const QString& extension);
    // "ogg", "m4a" or "mp3" by what the content type names; "bin" otherwise.
    static QString extensionForContentType(const QByteArray& contentType);

private:
    QCoro::Task<QString> download(QString path, QString fileId, std::optional<QString> extension);

    ApiClient& m_client;
    QUrl m_liveEndpoint;
};

}  // namespace kavsar::messenger_chat
