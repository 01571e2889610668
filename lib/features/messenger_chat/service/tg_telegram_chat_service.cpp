#include "features/messenger_chat/service/tg_telegram_chat_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/server_call.h"
#include "core/storage/user_temp_file.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace kavsar::messenger_chat {

namespace {

Q_LOGGING_CATEGORY(lcTgChat, "kavsar.messenger.chat")

QString statusOf(const HttpResponse& response) {
    return QString::number(response.status);
}

boost::json::object objectOr(const HttpResponse& response, const QString& failure) {
    const boost::json::object* body = response.data.if_object();
    if (response.status != 200 || !body)
        throw MessengerError(failure + statusOf(response));
    return *body;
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
    HttpRequest request = chat::chatRequest("GET", QStringLiteral("telegram/customers"), std::move(query));
    QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    co_return objectOr(response, QStringLiteral("Yaroqsiz javob: "));
}

QCoro::Task<boost::json::object> TgTelegramChatService::listMessages(QString customerId, int page) {
    HttpRequest request = chat::chatRequest("GET", QStringLiteral("tg/messages"),
                                            {{QStringLiteral("customerId"), customerId},
                                             {QStringLiteral("page"), QString::number(page)},
                                             {QStringLiteral("size"), QString::number(kMessagesPageSize)}});
    QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    co_return objectOr(response, QStringLiteral("Yaroqsiz javob: "));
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
    HttpRequest request = chat::chatRequest("POST", QStringLiteral("tg/send"));
    request.body = boost::json::value(std::move(body));
    QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    co_return objectOr(response, QStringLiteral("Yuborishda xatolik: "));
}

QCoro::Task<void> TgTelegramChatService::markAllRead(QString customerId) {
    HttpRequest request = chat::chatRequest("POST", QStringLiteral("tg/messages/read-all/") + pathSegment(customerId));
    request.responseType = ResponseType::Text;
    QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
    co_await sending;
}

QCoro::Task<QString> TgTelegramChatService::uploadFile(QString filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw MessengerError(QStringLiteral("Fayl yuklanmadi"));
    const QByteArray bytes = file.readAll();
    file.close();
    HttpRequest request = chat::chatRequest("POST", QStringLiteral("attachment/upload"));
    request.body = MultipartForm{{"file", QFileInfo(filePath).fileName(), "application/octet-stream", bytes}};
    QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    if (response.status != 200 || !response.data.is_object())
        throw MessengerError(QStringLiteral("Fayl yuklanmadi"));
    // The stored record is the envelope's "object", else the answer itself; one of another
    // shape is the server's fault.
    const ServerAnswer answer = judgeAnswer(response, Accepts::envelope());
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
    HttpRequest request = chat::chatRequest("GET", std::move(path));
    request.responseType = ResponseType::Bytes;
    QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    // A refusal's body is not the file: playing or opening it could only fail later.
    if (response.status != 200)
        throw MessengerError(QStringLiteral("Yaroqsiz javob: ") + statusOf(response));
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
