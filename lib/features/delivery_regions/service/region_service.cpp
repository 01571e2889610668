#include "features/delivery_regions/service/region_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/server_call.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar::delivery_regions {

namespace {

Q_LOGGING_CATEGORY(lcRegions, "kavsar.delivery_regions")

HttpRequest regionRequest(QByteArray method, QString path, HttpBody body = {}) {
    HttpRequest request = apiRequest(std::move(method), std::move(path), {}, std::move(body));
    request.setHeader("Content-Type", "application/json");
    request.acceptStatus = [](int status) { return status >= 200 && status <= 299; };
    return request;
}

// Another success than the operation's, or a proxy's page, stored nothing the operation can
// vouch for: a ServerFault told by the status.
QCoro::Task<void> expectOk(QCoro::Task<HttpResponse> sending) {
    HttpResponse response = co_await sending;
    judgeAnswer(std::move(response), Accepts::statusOnly());
}

}  // namespace

RegionService::RegionService(ApiClient& client)
    : m_client(client), m_http(std::make_unique<HttpClient>(client.http().settings())) {}

RegionService::~RegionService() = default;

QCoro::Task<HttpResponse> RegionService::send(HttpRequest request, std::optional<QString> token) {
    if (!token) {
        QCoro::Task<std::optional<AccessToken>> reading = m_client.currentToken();
        const std::optional<AccessToken> stored = co_await reading;
        token = stored ? stored->accessToken : QString();
    }
    request.setHeader("Authorization", "Bearer " + token->toUtf8());
    QCoro::Task<HttpResponse> sending = m_http->send(std::move(request));
    co_return co_await sending;
}

QCoro::Task<QList<boost::json::object>> RegionService::getRegions(QString businessId, QString token) {
    HttpResponse response;
    try {
        QCoro::Task<HttpResponse> sending =
            send(regionRequest("GET", QStringLiteral("regions/dto/with-subregions/") + pathSegment(businessId)), token);
        response = co_await sending;
    } catch (const std::exception& error) {
        qCWarning(lcRegions).noquote() << "regions not loaded:" << error.what();
        throw PlainException(QStringLiteral("Error while fetching regions"));
    }
    if (response.status != 200)
        throw PlainException(QStringLiteral("Failed to fetch regions: %1").arg(response.status));
    const boost::json::array* list = response.data.if_array();
    if (!list)
        throw toolkit::json::JsonTypeError("regions", "array", toolkit::json::kindName(response.data));
    QList<boost::json::object> regions;
    for (const boost::json::value& region : *list) {
        const boost::json::object* object = region.if_object();
        if (!object)
            throw toolkit::json::JsonTypeError("regions[]", "object", toolkit::json::kindName(region));
        regions.append(*object);
    }
    co_return regions;
}

QCoro::Task<void> RegionService::addRegion(boost::json::object body, QString token) {
    HttpResponse response;
    try {
        QCoro::Task<HttpResponse> sending =
            send(regionRequest("POST", QStringLiteral("regions/regions"), std::move(body)), token);
        response = co_await sending;
    } catch (const std::exception& error) {
        // A refusal is told by the server's words or its status, a lost answer as such.
        qCWarning(lcRegions).noquote() << "region not added:" << error.what();
        rethrowJudged(Accepts::statusOnly({201}));
    }
    judgeAnswer(std::move(response), Accepts::statusOnly({201}));
}

QCoro::Task<void> RegionService::updateRegion(QString id, boost::json::object body) {
    QCoro::Task<void> checking =
        expectOk(send(regionRequest("PUT", QStringLiteral("regions/regions/") + pathSegment(id), std::move(body))));
    co_await checking;
}

QCoro::Task<void> RegionService::deleteRegion(QString id) {
    QCoro::Task<void> checking = expectOk(send(regionRequest("DELETE", QStringLiteral("regions/") + pathSegment(id))));
    co_await checking;
}

QCoro::Task<void> RegionService::updateSubRegion(QString id, boost::json::object body) {
    QCoro::Task<void> checking =
        expectOk(send(regionRequest("PUT", QStringLiteral("sub-regions/") + pathSegment(id), std::move(body))));
    co_await checking;
}

QCoro::Task<void> RegionService::deleteSubRegion(QString id) {
    QCoro::Task<void> checking =
        expectOk(send(regionRequest("DELETE", QStringLiteral("sub-regions/") + pathSegment(id))));
    co_await checking;
}

QCoro::Task<bool> RegionService::addSubRegion(QString regionId, QString name, QString boundary) {
    boost::json::object body;
    body["name"] = toolkit::json::toJsonString(name);
    body["boundary"] = toolkit::json::toJsonString(boundary);
    QCoro::Task<HttpResponse> sending =
        send(regionRequest("POST", QStringLiteral("sub-regions/region/") + pathSegment(regionId), std::move(body)));
    const HttpResponse response = co_await sending;
    co_return response.status == 200 || response.status == 201;
}

QCoro::Task<std::optional<boost::json::object>> RegionService::getSubRegion(QString id) {
    QCoro::Task<HttpResponse> sending = send(regionRequest("GET", QStringLiteral("sub-regions/") + pathSegment(id)));
    const HttpResponse response = co_await sending;
    if (response.status != 200)
        co_return std::nullopt;
    const ServerAnswer answer = judgeAnswer(response, Accepts::envelope());
    co_return answer.read([&answer] {
        const boost::json::value& object = answer.requiredObject();
        if (!object.is_object())
            throw toolkit::json::JsonTypeError("object", "object", toolkit::json::kindName(object));
        return object.get_object();
    });
}

}  // namespace kavsar::delivery_regions
