#pragma once

#include "core/api_client/http/http_client.h"

#include <functional>

namespace kavsar {

// The process-wide logout callback slot (ApiClient::onGlobalLogout); empty until start-up fills it.
std::function<void()>& globalLogoutSlot();

// Calls the global logout callback for a failure whose answer is 401 or 403. Statuses up
// to 499 are answers, so this only fires for requests that narrow the accepted statuses.
class FailureHook : public HttpStep {
public:
    QCoro::Task<void> onFailure(const HttpFailure& failure) override;
};

// Prints how long each product search took (category "kavsar.http.timing", off by default).
class ProductSearchTimingStep : public HttpStep {
public:
    static constexpr const char* kStartedAt = "_productSearchStartedAt";

    QCoro::Task<void> onRequest(HttpRequest& request) override;
    QCoro::Task<std::optional<HttpFailure>> onResponse(const HttpResponse& response) override;
    QCoro::Task<void> onFailure(const HttpFailure& failure) override;
};

// Prints one line per answer or failure behind one prefix and, when "kavsar.http.body" is
// switched on, every request and answer in full, with credentials masked and the bodies of
// sign-in requests (password in, token out) left out.
class LogStep : public HttpStep {
public:
    static constexpr const char* kPrefix = "[HTTP] ";

    QCoro::Task<void> onRequest(HttpRequest& request) override;
    QCoro::Task<std::optional<HttpFailure>> onResponse(const HttpResponse& response) override;
    QCoro::Task<void> onFailure(const HttpFailure& failure) override;
};

}  // namespace kavsar
