#include "features/messenger_chat/service/tg_telegram_chat_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/server_request.h"
#include "core/storage/user_temp_file.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace kavsar::messenger_chat {

namespace {

Q_LOGGING_CATEGORY(lcTgChat, "kavsar.messenger.chat")

// A call answered with a bare JSON object on 200; anything else is told as `failure` and its status.
ServerRequest objectCall(QByteArray method, QString path, QueryItems query, const QString& failure) {
    ServerRequest request = chat::chatRequest(std::move(method), std::move(path), std::move(query));
    request.accepts.otherAnswersRefuse = true;
    request.refused = [failure](const ServerRefusal& refusal) {
        throw MessengerError(failure + QString::number(refusal.status()));
    };
    return request;
}

QCoro::Task<boost::json::object> sendForObject(ApiClient& client, ServerRequest request, QString failure) {
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    const boost::json::object* body = answer.body().if_object();
    if (!body)
        throw MessengerError(failure + QString::number(answer.status()));
    co_return boost::json::object(*body);
}

}  // namespace

TgTelegramChatService::TgTelegramChatService(ApiClient& client, QUrl liveEndpoint)
    : m_client(client), m_liveEndpoint(std::move(liveEndpoint)) {}

QCoro::Task<boost::json::object> TgTelegramChatService::listTelegramCustomers(std::optional<QString> branchId,
                                                                              QString businessId,
                                                                              bool includeManyToManyBranches, int page,
                                                                              QString search) {
    QueryItems query{{QStringLiteral("businessId"), businessId}};
    if (branchId && !branchId->isEmpty())
        query.append({QStringLiteral("branchId"), *branchId});
    if (const QString q = search.trimmed(); !q.isEmpty())
        query.append({QStringLiteral("q"), q});
    query.append({QStringLiteral("page"), QString::number(page)});
    query.append({QStringLiteral("size"), QString::number(kCustomersPageSize)});
    query.append({QStringLiteral("includeManyToManyBranches"),
                  includeManyToManyBranches ? QStringLiteral("true") : QStringLiteral("false")});
    const QString failure = QStringLiteral("Yaroqsiz javob: ");
    QCoro::Task<boost::json::object> sending = sendForObject(
        m_client, objectCall("GET", QStringLiteral("telegram/customers"), std::move(query), failure), failure);
    co_return co_await sending;
}

QCoro::Task<boost::json::object> TgTelegramChatService::listMessages(QString customerId, int page) {
    const QString failure = QStringLiteral("Yaroqsiz javob: ");
    ServerRequest request = objectCall("GET", QStringLiteral("tg/messages"),
                                       {{QStringLiteral("customerId"), customerId},
                                        {QStringLiteral("page"), QString::number(page)},
                                        {QStringLiteral("size"), QString::number(kMessagesPageSize)}},
                                       failure);
    QCoro::Task<boost::json::object> sending = sendForObject(m_client, std::move(request), failure);
    co_return co_await sending;
}

QCoro::Task<boost::json::object> TgTelegramChatService::sendMessage(QString customerId, QString type,
                                                                    std::optional<QString> text,
                                                                    std::optional<QString> fileId) {
    using toolkit::json::put;
    boost::json::object body;
    put(body, "customerId", customerId);
    put(body, "type", type);
    if (text)
        put(body, "text", *text);
    if (fileId)
        put(body, "fileId", *fileId);
    put(body, "aiGenerated", false);
    const QString failure = QStringLiteral("Yuborishda xatolik: ");
    ServerRequest request = objectCall("POST", QStringLiteral("tg/send"), {}, failure);
    request.body = boost::json::value(std::move(body));
    QCoro::Task<boost::json::object> sending = sendForObject(m_client, std::move(request), failure);
    co_return co_await sending;
}

QCoro::Task<void> TgTelegramChatService::markAllRead(QString customerId) {
    // The read mark is a courtesy: whatever the server answers, the chat goes on.
    ServerRequest request = chat::chatRequest("POST", QStringLiteral("tg/messages/read-all/") + pathSegment(customerId),
                                              {}, Accepts::statusOnly());
    request.responseType = ResponseType::Text;
    QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(m_client, std::move(request));
    co_await sending;
}

QCoro::Task<QString> TgTelegramChatService::uploadFile(QString filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw MessengerError(QStringLiteral("Fayl yuklanmadi"));
    const QByteArray bytes = file.readAll();
    file.close();
    ServerRequest request = chat::chatRequest("POST", QStringLiteral("attachment/upload"), {}, Accepts::envelope());
    request.body = MultipartForm{{"file", QFileInfo(filePath).fileName(), "application/octet-stream", bytes}};
    request.accepts.otherAnswersRefuse = true;
    request.refused = [](const ServerRefusal&) { throw MessengerError(QStringLiteral("Fayl yuklanmadi")); };
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    // The stored record is the envelope's "object", else the answer itself; one of another
    // shape is the server's fault.
    const QString attachmentId = answer.read([&answer] {
        const boost::json::value& object = answer.object();
        const boost::json::object* record = object.is_null() ? answer.body().if_object() : object.if_object();
        if (!record)
            throw toolkit::json::JsonTypeError("upload", "object", toolkit::json::kindName(object));
        const boost::json::value* id = record->if_contains("id");
        return id && !id->is_null() ? toolkit::json::anyAsText(*id, "id") : QString();
    });
    if (attachmentId.isEmpty())
        throw MessengerError(QStringLiteral("Fayl yuklanmadi"));
    co_return attachmentId;
}

QCoro::Task<QString> TgTelegramChatService::downloadToTemp(QString fileId, std::optional<QString> extension) {
    const QString path = QStringLiteral("attachment/download/") + pathSegment(fileId);
    QCoro::Task<QString> downloading =
        download(path, fileId, extension ? extension : std::optional<QString>(QStringLiteral("bin")));
    co_return co_await downloading;
}

QCoro::Task<QString> TgTelegramChatService::downloadTelegramToTemp(QString businessId, QString fileId,
                                                                   std::optional<QString> extension) {
    const QString path = QStringLiteral("tg/messages/file/") + pathSegment(businessId) + u'/' + pathSegment(fileId);
    QCoro::Task<QString> downloading = download(path, fileId, extension);
    co_return co_await downloading;
}

QCoro::Task<QString> TgTelegramChatService::download(QString path, QString fileId, std::optional<QString> extension) {
    if (fileId.isEmpty())
        throw MessengerError(QStringLiteral("fayl raqami yo‘q"));
    // A refusal's body is not the file: playing or opening it could only fail later.
    ServerRequest request = objectCall("GET", std::move(path), {}, QStringLiteral("Yaroqsiz javob: "));
    request.accepts.body = Accepts::Body::NotRead;
    request.responseType = ResponseType::Bytes;
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    const HttpResponse& response = answer.response();
    if (response.raw.isEmpty())
        throw MessengerError(QStringLiteral("javobda fayl yo‘q"));
    const QString name =
        temporaryFileName(fileId, extension ? *extension : extensionForContentType(response.header("content-type")));
    QString written;
    try {
        written = writeUserTempFile(name, response.raw);
    } catch (const std::exception& error) {
        qCWarning(lcTgChat).noquote() << "a downloaded file could not be written to the temporary folder:"
                                      << error.what();
        throw MessengerError(QStringLiteral("faylni yozib bo‘lmadi"));
    }
    co_return written;
}

QString TgTelegramChatService::_apiBase() const {
    QString base = m_client.http().baseUrl().toString();
    if (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

QString TgTelegramChatService::buildFileUrl(const QString& fileId) const {
    return _apiBase() + QStringLiteral("/attachment/download/") + fileId;
}

std::optional<QString> TgTelegramChatService::buildPhotoUrl(const std::optional<QString>& photoId) const {
    if (!photoId || photoId->isEmpty())
        return std::nullopt;
    return buildFileUrl(*photoId);
}

QUrl TgTelegramChatService::buildWsUri() const {
    if (!m_liveEndpoint.isEmpty())
        return m_liveEndpoint;
    const QUrl base(_apiBase());
    QUrl ws;
    ws.setScheme(base.scheme() == u"https" ? QStringLiteral("wss") : QStringLiteral("ws"));
    ws.setHost(base.host());
    ws.setPort(base.port());
    ws.setPath(QStringLiteral("/ws"));
    return ws;
}

bool TgTelegramChatService::looksLikeUuid(const QString& text) {
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[1-5][0-9a-fA-F]{3}-[89abAB][0-9a-fA-F]{3}-[0-9a-fA-F]{12}$"));
    return uuid.match(text).hasMatch();
}

QString TgTelegramChatService::temporaryFileName(const QString& fileId, const QString& extension) {
    QString name = fileId;
    for (QChar& c : name) {
        const bool plain =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
        if (!plain)
            c = u'_';
    }
    QString ending = extension;
    for (QChar& c : ending) {
        if (!c.isLetterOrNumber() || c.unicode() > 127)
            c = u'_';
    }
    return name + u'.' + ending;
}

QString TgTelegramChatService::extensionForContentType(const QByteArray& contentType) {
    if (contentType.contains("audio/ogg"))
        return QStringLiteral("ogg");
    if (contentType.contains("audio/mp4"))
        return QStringLiteral("m4a");
    if (contentType.contains("audio/mpeg"))
        return QStringLiteral("mp3");
    return QStringLiteral("bin");
}

}  // namespace kavsar::messenger_chat
