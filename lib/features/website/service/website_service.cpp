#include "features/website/service/website_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QMimeDatabase>

#include <boost/json.hpp>

#include <chrono>
#include <memory>

namespace kavsar::website {

namespace {

using toolkit::json::toJsonString;

// The generator writes a whole site before it answers.
constexpr std::chrono::seconds kGenerationWait{120};

QString websitePath(const QString& websiteId, const QString& rest = {}) {
    return QStringLiteral("websites/") + pathSegment(websiteId) + rest;
}

HttpRequest websiteRequest(QByteArray method, QString path, boost::json::value body = nullptr) {
    HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    if (!body.is_null()) {
        request.body = std::move(body);
        request.setHeader("Content-Type", "application/json");
    }
    return request;
}

WebsiteRecord objectOf(const HttpResponse& response) {
    if (const boost::json::object* object = response.data.if_object())
        return *object;
    throw PlainException(QStringLiteral("Website API javobi noto‘g‘ri: obyekt kutilgan edi"));
}

QList<WebsiteRecord> objectsOf(const HttpResponse& response) {
    const boost::json::array* array = response.data.if_array();
    if (!array)
        throw PlainException(QStringLiteral("Website API javobi noto‘g‘ri: ro‘yxat kutilgan edi"));
    QList<WebsiteRecord> records;
    for (const boost::json::value& element : *array) {
        if (const boost::json::object* object = element.if_object())
            records.append(*object);
    }
    return records;
}

// Sends `request` through `http` and answers the one record, or the records, a 2xx carried.
QCoro::Task<WebsiteRecord> sendForObject(HttpClient& http, HttpRequest request) {
    auto sending = http.send(std::move(request));
    const HttpResponse response = co_await sending;
    WebsiteService::_ensureSuccess(response);
    co_return objectOf(response);
}

QCoro::Task<QList<WebsiteRecord>> sendForObjects(HttpClient& http, HttpRequest request) {
    auto sending = http.send(std::move(request));
    const HttpResponse response = co_await sending;
    WebsiteService::_ensureSuccess(response);
    co_return objectsOf(response);
}

QString bodyText(const boost::json::value& body) {
    if (body.is_null())
        return {};
    if (const boost::json::string* text = body.if_string())
        return toolkit::json::toQString(*text);
    return QString::fromStdString(toolkit::json::toText(body));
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

void WebsiteService::_ensureSuccess(const HttpResponse& response) {
    if (response.status >= 200 && response.status <= 299)
        return;
    throw PlainException(QStringLiteral("Website API xatosi: HTTP ") + QString::number(response.status) + u' ' +
                         bodyText(response.data));
}

QCoro::Task<std::optional<WebsiteRecord>> WebsiteService::getMine(QString businessId) {
    auto sending =
        m_client.http().send(websiteRequest("GET", QStringLiteral("websites/mine/") + pathSegment(businessId)));
    const HttpResponse response = co_await sending;
    // The server's word for "no website yet"; any other refusal is a failure to read.
    if (response.status == 404 || (response.status >= 200 && response.status <= 299 && response.data.is_null()))
        co_return std::nullopt;
    _ensureSuccess(response);
    co_return objectOf(response);
}

QCoro::Task<WebsiteRecord> WebsiteService::create(QString businessId, QString name) {
    auto sending =
        sendForObject(m_client.http(), websiteRequest("POST", QStringLiteral("websites/") + pathSegment(businessId),
                                                      boost::json::object{{"name", toJsonString(name)}}));
    co_return co_await sending;
}

QCoro::Task<QList<WebsiteRecord>> WebsiteService::assets(QString websiteId) {
    auto sending =
        sendForObjects(m_client.http(), websiteRequest("GET", websitePath(websiteId, QStringLiteral("/assets"))));
    co_return co_await sending;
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
    HttpRequest request = websiteRequest("POST", path);
    request.body = MultipartForm{MultipartField{"file", file.fileName, type, source.readAll()}};
    auto sending = sendForObject(m_client.http(), std::move(request));
    co_return co_await sending;
}

QCoro::Task<WebsiteRecord> WebsiteService::aiArtifact(QString websiteId) {
    auto sending =
        sendForObject(m_client.http(), websiteRequest("GET", websitePath(websiteId, QStringLiteral("/ai-artifact"))));
    co_return co_await sending;
}

QCoro::Task<WebsiteRecord> WebsiteService::generate(QString websiteId, qint64 revision, QString prompt,
                                                    QStringList mediaUrls) {
    boost::json::array media;
    for (const QString& url : std::as_const(mediaUrls))
        media.emplace_back(toJsonString(url));
    HttpRequest request = websiteRequest(
        "POST", websitePath(websiteId, QStringLiteral("/ai/generate")),
        boost::json::object{{"revision", revision}, {"prompt", toJsonString(prompt)}, {"mediaUrls", media}});
    // A client of its own for the longer wait, over the same session store: the same
    // server, the token step and the sign-out on 401 included.
    ApiClientSettings settings;
    settings.http = m_client.http().settings();
    settings.http.receiveTimeout = kGenerationWait;
    settings.http.requestDeadline =
        std::max(settings.http.requestDeadline, kGenerationWait + settings.http.connectTimeout);
    auto generator = std::make_unique<ApiClient>(m_client.userStorage(), std::move(settings));
    auto sending = sendForObject(generator->http(), std::move(request));
    co_return co_await sending;
}

QCoro::Task<WebsiteRecord> WebsiteService::publish(QString websiteId) {
    auto sending =
        sendForObject(m_client.http(), websiteRequest("POST", websitePath(websiteId, QStringLiteral("/publish"))));
    co_return co_await sending;
}

QCoro::Task<QList<WebsiteRecord>> WebsiteService::collections(QString websiteId) {
    auto sending =
        sendForObjects(m_client.http(), websiteRequest("GET", websitePath(websiteId, QStringLiteral("/collections"))));
    co_return co_await sending;
}

QCoro::Task<QList<WebsiteRecord>> WebsiteService::forms(QString websiteId) {
    auto sending =
        sendForObjects(m_client.http(), websiteRequest("GET", websitePath(websiteId, QStringLiteral("/forms"))));
    co_return co_await sending;
}

QCoro::Task<void> WebsiteService::createCollection(QString websiteId, QString key, QString label, QString schemaJson) {
    auto sending = m_client.http().send(websiteRequest(
        "POST", websitePath(websiteId, QStringLiteral("/collections")),
        boost::json::object{
            {"key", toJsonString(key)}, {"label", toJsonString(label)}, {"schemaJson", toJsonString(schemaJson)}}));
    const HttpResponse response = co_await sending;
    _ensureSuccess(response);
}

}  // namespace kavsar::website
