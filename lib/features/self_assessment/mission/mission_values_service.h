#pragma once

#include "features/self_assessment/mission/mission_values_model.h"

#include <QCoroTask>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::self_assessment {

// Reads and saves the mission and values under "business-mission-values".
class MissionValuesService {
public:
    explicit MissionValuesService(ApiClient& client) : m_client(client) {}

    // The record of the business stored in the session; none for any answer but an accepted
    // one with an "object". Transport failures and statuses of 500 and more are raised.
    QCoro::Task<std::optional<MissionValuesModel>> fetchForCurrentBusiness();
    // The first save (id null) and every later one; the record as the server saved it, or
    // BackendFailure with the server's message ("Failed to save mission & values" without one).
    QCoro::Task<MissionValuesModel> save(MissionValuesModel model);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::self_assessment
