#include "features/usage_health/repository/usage_health_repository.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/server_request.h"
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
    QCoro::Task<bool> reading = client.hasBusiness();
    const bool signedIn = co_await reading;
    if (!signedIn)
        throw PlainException(QStringLiteral("Business ID topilmadi."));
    Accepts accepts = Accepts::json(Accepts::anySuccessStatus().statuses);
    accepts.otherAnswersRefuse = true;
    ServerRequest request = ServerRequest::get(QStringLiteral("/usage/health/") + kBusinessIdSlot, {}, accepts);
    // Worded by its status alone, whatever the answer says.
    request.refused = [](const ServerRefusal& refusal) {
        throw PlainException(QStringLiteral("Health fetch xatosi: HTTP ") + QString::number(refusal.status()));
    };
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (!answer.body().is_object())
        throw PlainException(QStringLiteral("Kutilmagan javob formati"));
    co_return BusinessUsageHealthDto::fromJson(answer.body(), now());
}

}  // namespace kavsar::usage_health
