#include "features/usage_health/repository/usage_health_repository.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "features/usage_health/models/business_usage_health.h"

#include <boost/json.hpp>

namespace kavsar::usage_health {

UsageHealthRepository::UsageHealthRepository(ApiClient& client, std::function<QDateTime()> now)
    : m_client(client), m_now(std::move(now)) {}

QCoro::Task<BusinessUsageHealthDto> UsageHealthRepository::fetchHealth() {
    // The page that owns the repository may be gone when an answer comes: nothing of it is
    // touched after the first wait.
    ApiClient& client = m_client;
    const std::function<QDateTime()> now = m_now;
    auto reading = client.businessId();
    const QString businessId = co_await reading;
    if (businessId.isEmpty())
        throw PlainException(QStringLiteral("Business ID topilmadi."));
    auto sending = client.http().get(QStringLiteral("/usage/health/") + pathSegment(businessId));
    const HttpResponse response = co_await sending;
    if (response.status < 200 || response.status > 299)
        throw PlainException(QStringLiteral("Health fetch xatosi: HTTP ") + QString::number(response.status));
    if (!response.data.is_object())
        throw PlainException(QStringLiteral("Kutilmagan javob formati"));
    co_return BusinessUsageHealthDto::fromJson(response.data, now());
}

}  // namespace kavsar::usage_health
