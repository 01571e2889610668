#include "features/settings/edit_days/edit_days_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

namespace kavsar::settings {

namespace {

Q_LOGGING_CATEGORY(lcEditDays, "kavsar.settings.edit_days")

QCoro::Task<std::optional<HttpRequest>> editDaysRequest(ApiClient& client, QByteArray method) {
    const std::optional<AccessToken> token = co_await client.currentToken();
    if (!token) {
        qCInfo(lcEditDays) << "No token found";
        co_return std::nullopt;
    }
    const QString businessId = co_await client.userStorage().fetchBusinessID();
    HttpRequest request = apiRequest(
        std::move(method), QStringLiteral("business/") + pathSegment(businessId) + QStringLiteral("/edit-days"));
    request.setHeader("Content-Type", "application/json");
    request.setHeader("Authorization", "Bearer " + token->accessToken.toUtf8());
    co_return request;
}

}  // namespace

QCoro::Task<std::optional<qint64>> EditDaysService::fetchEditDays() {
    try {
        auto building = editDaysRequest(m_client, QByteArrayLiteral("GET"));
        std::optional<HttpRequest> request = co_await std::move(building);
        if (!request)
            co_return std::nullopt;
        const HttpResponse response = co_await m_client.http().send(std::move(*request));
        if (const std::int64_t* days = response.data.if_int64())
            co_return qint64(*days);
        if (const std::uint64_t* large = response.data.if_uint64(); large && *large <= std::uint64_t(INT64_MAX))
            co_return qint64(*large);
    } catch (const std::exception& error) {
        qCWarning(lcEditDays).noquote() << "Error fetching edit days: " + QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

QCoro::Task<bool> EditDaysService::updateEditDays(qint64 days) {
    try {
        auto building = editDaysRequest(m_client, QByteArrayLiteral("PUT"));
        std::optional<HttpRequest> request = co_await std::move(building);
        if (!request)
            co_return false;
        request->body = boost::json::value(std::int64_t(days));
        const HttpResponse response = co_await m_client.http().send(std::move(*request));
        co_return response.status == 200 && successIsTrueIn(response.data);
    } catch (const std::exception& error) {
        qCWarning(lcEditDays).noquote() << "Error updating edit days: " + QString::fromUtf8(error.what());
    }
    co_return false;
}

}  // namespace kavsar::settings
