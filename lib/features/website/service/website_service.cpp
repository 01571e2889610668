#include "features/website/service/website_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QMimeDatabase>

#include <boost/json.hpp>

#include <chrono>

namespace kavsar::website {

namespace {

using toolkit::json::toJsonString;

// The generator writes a whole site before it answers.
constexpr std::chrono::seconds kGenerationWait{120};

QString websitePath(const QString& websiteId, const QString& rest = {}) {
    return QStringLiteral("websites/") + pathSegment(websiteId) + rest;
}

// Any 2xx is the answer; any other answer below 500 is a refusal, told by its status and the
// server's own words, never by its body (it may hold a stack trace or a record).
ServerRequest websiteRequest(QByteArray method, QString path, boost::json::value body = nullptr) {
    Accepts accepts = Accepts::json(Accepts::anySuccessStatus().statuses);
    accepts.otherAnswersRefuse = true;
    ServerRequest request = ServerRequest::post(std::move(path), {}, std::move(accepts));
    request.method = std::move(method);
    if (!body.is_null()) {
        request.body = std::move(body);
        request.headers = {{"Content-Type", "application/json"}};
    }
    request.refused = [](const ServerRefusal& refusal) {
        const std::optional<QString> said = refusal.serverMessage();
        throw PlainException(QStringLiteral("Website API xatosi: HTTP ") + QString::number(refusal.status()) +
                             (said ? QStringLiteral(": ") + *said : QString()));
    };
    return request;
}

WebsiteRecord objectOf(const boost::json::value& body) {
    if (const boost::json::object* object = body.if_object())
        return *object;
    throw PlainException(QStringLiteral("Website API javobi noto‘g‘ri: obyekt kutilgan edi"));
}

QList<WebsiteRecord> objectsOf(const boost::json::value& body) {
    const boost::json::array* array = body.if_array();
    if (!array)
        throw PlainException(QStringLiteral("Website API javobi noto‘g‘ri: ro‘yxat kutilgan edi"));
    QList<WebsiteRecord> records;
    for (const boost::json::value& element : *array) {
        if (const boost::json::object* object = element.if_object())
            records.append(*object);
    }
    return records;
}

// Sends `request` and answers the one record, or the records, a 2xx carried.
QCoro::Task<WebsiteRecord> sendForObject(ApiClient& client, ServerRequest request) {
    auto sending = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return objectOf(answer.body());
}

QCoro::Task<QList<WebsiteRecord>> sendForObjects(ApiClient& client, ServerRequest request) {
    auto sending = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return objectsOf(answer.body());
}

// The site's record that `method` on "websites/{id}" + `part` answers, or the records of its
// list there ("/assets", "/forms", ...).
QCoro::Task<WebsiteRecord> websiteObject(ApiClient& client, QByteArray method, QString websiteId, QString part) {
    auto sending = sendForObject(client, websiteRequest(std::move(method), websitePath(websiteId, part)));
    co_return co_await sending;
}

QCoro::Task<QList<WebsiteRecord>> websiteList(ApiClient& client, QString websiteId, QString part) {
    auto sending = sendForObjects(client, websiteRequest("GET", websitePath(websiteId, part)));
    co_return co_await sending;
}

}  // namespace

QString recordText(const WebsiteRecord& record, std::string_view key) {
    const boost::json::value* value = record.if_contains(key);
    if (!value || value->is_null())
        return {};
    if (const boost::json::string* text = value->if_string())
        return toolkit::json::toQString(*text);
    return toolkit::json::anyAsText(*value, key);
}

QCoro::Task<std::optional<WebsiteRecord>> WebsiteService::getMine(QString businessId) {
    // The server's word for "no website yet"; any other refusal is a failure to read.
    ServerRequest request = websiteRequest("GET", QStringLiteral("websites/mine/") + pathSegment(businessId));
    request.accepts.nothingStatuses = {404};
    auto sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (answer.nothingStored() || answer.body().is_null())
        co_return std::nullopt;
    co_return objectOf(answer.body());
}

QCoro::Task<WebsiteRecord> WebsiteService::create(QString businessId, QString name) {
    auto sending = sendForObject(m_client, websiteRequest("POST", QStringLiteral("websites/") + pathSegment(businessId),
                                                          boost::json::object{{"name", toJsonString(name)}}));
    co_return co_await sending;
}

QCoro::Task<QList<WebsiteRecord>> WebsiteService::assets(QString websiteId) {
    return websiteList(m_client, std::move(websiteId), QStringLiteral("/assets"));
}

QCoro::Task<WebsiteRecord> WebsiteService::uploadAsset(QString websiteId, PickedFile file) {
    if (file.size > kMaxAssetBytes)
        throw PlainException(QStringLiteral("Rasm 512 KB dan katta bo‘lmasligi kerak"));
    const QString path = websitePath(websiteId, QStringLiteral("/assets"));
    QFile source(file.path);
    if (!source.open(QIODevice::ReadOnly))
        throw PlainException(QStringLiteral("Faylni o‘qib bo‘lmadi: ") + file.fileName);
    QByteArray type = QMimeDatabase().mimeTypeForFile(file.path).name().toLatin1();
    if (type.isEmpty())
        type = "application/octet-stream";
    ServerRequest request = websiteRequest("POST", path);
    request.body = MultipartForm{MultipartField{"file", file.fileName, type, source.readAll()}};
    auto sending = sendForObject(m_client, std::move(request));
    co_return co_await sending;
}

QCoro::Task<WebsiteRecord> WebsiteService::aiArtifact(QString websiteId) {
    return websiteObject(m_client, "GET", std::move(websiteId), QStringLiteral("/ai-artifact"));
}

QCoro::Task<WebsiteRecord> WebsiteService::generate(QString websiteId, qint64 revision, QString prompt,
                                                    QStringList mediaUrls) {
    boost::json::array media;
    for (const QString& url : std::as_const(mediaUrls))
        media.emplace_back(toJsonString(url));
    ServerRequest request = websiteRequest(
        "POST", websitePath(websiteId, QStringLiteral("/ai/generate")),
        boost::json::object{{"revision", revision}, {"prompt", toJsonString(prompt)}, {"mediaUrls", media}});
    request.answerWait = kGenerationWait;
    auto sending = sendForObject(m_client, std::move(request));
    co_return co_await sending;
}

QCoro::Task<WebsiteRecord> WebsiteService::publish(QString websiteId) {
    return websiteObject(m_client, "POST", std::move(websiteId), QStringLiteral("/publish"));
}

QCoro::Task<QList<WebsiteRecord>> WebsiteService::collections(QString websiteId) {
    return websiteList(m_client, std::move(websiteId), QStringLiteral("/collections"));
}

QCoro::Task<QList<WebsiteRecord>> WebsiteService::forms(QString websiteId) {
    return websiteList(m_client, std::move(websiteId), QStringLiteral("/forms"));
}

QCoro::Task<void> WebsiteService::createCollection(QString websiteId, QString key, QString label, QString schemaJson) {
    auto sending = sendRequest(m_client, websiteRequest("POST", websitePath(websiteId, QStringLiteral("/collections")),
                                                        boost::json::object{{"key", toJsonString(key)},
                                                                            {"label", toJsonString(label)},
                                                                            {"schemaJson", toJsonString(schemaJson)}}));
    co_await sending;
}

}  // namespace kavsar::website
