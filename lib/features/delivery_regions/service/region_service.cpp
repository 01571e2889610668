#include "features/delivery_regions/service/region_service.h"

#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "toolkit/json/json.h"

namespace kavsar::delivery_regions {

namespace {

// Every region call is signed with the stored token and sends JSON; any success status is
// taken off the wire, and the call judges whether it is the one the operation gives.
ServerRequest regionRequest(QByteArray method, QString path, HttpBody body = {},
                            Accepts accepts = Accepts::statusOnly()) {
    ServerRequest request =
        ServerRequest::of(std::move(method), std::move(path), {}, std::move(body), std::move(accepts));
    request.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    request.needsToken = true;
    return request;
}

// A change whose answer carries nothing the page reads.
QCoro::Task<void> changed(ApiClient& client, ServerRequest request) {
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    co_await sending;
}

}  // namespace

RegionService::RegionService(ApiClient& client) : m_client(client) {}

QCoro::Task<QList<boost::json::object>> RegionService::getRegions() {
    QCoro::Task<ServerAnswer> sending = sendRequest(
        m_client,
        regionRequest("GET", QStringLiteral("regions/dto/with-subregions/") + kBusinessIdSlot, {}, Accepts::json()));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] {
        const boost::json::array* list = answer.body().if_array();
        if (!list)
            throw toolkit::json::JsonTypeError("regions", "array", toolkit::json::kindName(answer.body()));
        QList<boost::json::object> regions;
        for (const boost::json::value& region : *list) {
            const boost::json::object* object = region.if_object();
            if (!object)
                throw toolkit::json::JsonTypeError("regions[]", "object", toolkit::json::kindName(region));
            regions.append(*object);
        }
        return regions;
    });
}

QCoro::Task<void> RegionService::addRegion(boost::json::object body) {
    return changed(m_client, regionRequest("POST", QStringLiteral("regions/regions"), std::move(body),
                                           Accepts::statusOnly({201})));
}

QCoro::Task<void> RegionService::updateRegion(QString id, boost::json::object body) {
    return changed(m_client,
                   regionRequest("PUT", QStringLiteral("regions/regions/") + pathSegment(id), std::move(body)));
}

QCoro::Task<void> RegionService::deleteRegion(QString id) {
    return changed(m_client, regionRequest("DELETE", QStringLiteral("regions/") + pathSegment(id)));
}

QCoro::Task<void> RegionService::updateSubRegion(QString id, boost::json::object body) {
    return changed(m_client, regionRequest("PUT", QStringLiteral("sub-regions/") + pathSegment(id), std::move(body)));
}

QCoro::Task<void> RegionService::deleteSubRegion(QString id) {
    return changed(m_client, regionRequest("DELETE", QStringLiteral("sub-regions/") + pathSegment(id)));
}

QCoro::Task<bool> RegionService::addSubRegion(QString regionId, QString name, QString boundary) {
    boost::json::object body;
    body["name"] = toolkit::json::toJsonString(name);
    body["boundary"] = toolkit::json::toJsonString(boundary);
    // Another success than these saved nothing the page can vouch for.
    Accepts accepts = Accepts::statusOnly(Accepts::anySuccessStatus().statuses);
    QCoro::Task<ServerAnswer> sending =
        sendRequest(m_client, regionRequest("POST", QStringLiteral("sub-regions/region/") + pathSegment(regionId),
                                            std::move(body), std::move(accepts)));
    const ServerAnswer answer = co_await sending;
    co_return answer.status() == 200 || answer.status() == 201;
}

QCoro::Task<std::optional<boost::json::object>> RegionService::getSubRegion(QString id) {
    QCoro::Task<ServerAnswer> sending =
        sendRequest(m_client, regionRequest("GET", QStringLiteral("sub-regions/") + pathSegment(id), {},
                                            Accepts::envelope(Accepts::anySuccessStatus().statuses)));
    const ServerAnswer answer = co_await sending;
    if (answer.status() != 200)
        co_return std::nullopt;
    co_return answer.read([&answer] {
        const boost::json::value& object = answer.requiredObject();
        if (!object.is_object())
            throw toolkit::json::JsonTypeError("object", "object", toolkit::json::kindName(object));
        return object.get_object();
    });
}

}  // namespace kavsar::delivery_regions
