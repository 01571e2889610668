#pragma once

// Reads the usage health of the signed-in user's business through the shared client's HTTP
// channel. It keeps nothing between calls.

#include <QCoroTask>
#include <QDateTime>

#include <functional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::usage_health {

struct BusinessUsageHealthDto;

class UsageHealthRepository {
public:
    // `now` dates the daily entries that come without a date.
    explicit UsageHealthRepository(ApiClient& client,
                                   std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); });

    // Fails with a plain error for a missing business id (nothing is sent), a status outside
    // 200..299 and an answer that is not a JSON object; the client's own errors pass unchanged.
    QCoro::Task<BusinessUsageHealthDto> fetchHealth();

private:
    ApiClient& m_client;
    std::function<QDateTime()> m_now;
};

}  // namespace kavsar::usage_health
