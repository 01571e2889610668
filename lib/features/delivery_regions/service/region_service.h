#pragma once

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <memory>
#include <optional>

namespace kavsar::delivery_regions {

// The server's region and sub-region operations for the signed-in business. Every request
// carries the stored bearer token (none stored: NoStoredToken, nothing sent); a refusal is a
// ServerRefusal, and a success with another status than the operation's, or a proxy's page,
// is a ServerFault told by that status.
class RegionService {
public:
    explicit RegionService(ApiClient& client);

    // The business's regions, the answer's list as it came.
    QCoro::Task<QList<boost::json::object>> getRegions();
    // {"name", "businessId"}; only 201 is an addition.
    QCoro::Task<void> addRegion(boost::json::object body);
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
    ApiClient& m_client;
};

}  // namespace kavsar::delivery_regions
