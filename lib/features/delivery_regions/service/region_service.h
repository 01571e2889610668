#pragma once

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <memory>
#include <optional>

namespace kavsar {
class HttpClient;
struct HttpRequest;
struct HttpResponse;
}  // namespace kavsar

namespace kavsar::delivery_regions {

// The server's region and sub-region operations, over an HTTP client of their own for the
// application client's base address and time-outs. Every request carries the signed-in
// user's bearer token; an answer outside 200..299, like a lost connection, is a failure
// (HttpFailure), and an answer inside it with another status than the operation's, or a
// proxy's page, is a ServerFault told by that status.
class RegionService {
public:
    explicit RegionService(ApiClient& client);
    ~RegionService();

    // The business's regions, the answer's list as it came.
    QCoro::Task<QList<boost::json::object>> getRegions(QString businessId, QString token);
    // {"name", "businessId"}; only 201 is an addition.
    QCoro::Task<void> addRegion(boost::json::object body, QString token);
    // {"name", "businessId", "branchId"}.
    QCoro::Task<void> updateRegion(QString id, boost::json::object body);
    QCoro::Task<void> deleteRegion(QString id);
    // {"name"}; the boundary stays.
    QCoro::Task<void> updateSubRegion(QString id, boost::json::object body);
    QCoro::Task<void> deleteSubRegion(QString id);

    // A new sub-region of `regionId`: true when saved (200 or 201), false for another answer
    // from 202 to 299.
    QCoro::Task<bool> addSubRegion(QString regionId, QString name, QString boundary);
    // The stored sub-region (the answer's "object"); none for an answer from 201 to 299.
    QCoro::Task<std::optional<boost::json::object>> getSubRegion(QString id);

private:
    QCoro::Task<HttpResponse> send(HttpRequest request, std::optional<QString> token = std::nullopt);

    ApiClient& m_client;
    std::unique_ptr<HttpClient> m_http;
};

}  // namespace kavsar::delivery_regions
