#include "shell/notifications/notification_repository.h"

#include "core/api_client/api_client.h"

#include <QLoggingCategory>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcNotifications, "kavsar.notifications")

// The two headers the list requests name themselves. Without a stored token there is
// nothing to put after "Bearer "; the server then answers as to any request without one.
QCoro::Task<void> addExplicitHeaders(const ApiClient& apiClient, HttpRequest& request) {
    const std::optional<AccessToken> token = co_await apiClient.currentToken();
    if (token)
        request.setHeader("Authorization", "Bearer " + token->accessToken.toUtf8());
    request.setHeader("Accept", "application/json");
}

}  // namespace

NotificationRepository::NotificationRepository(ApiClient& apiClient) : m_apiClient(apiClient) {}

QCoro::Task<QList<AppNotification>> NotificationRepository::getAllNotifications(std::optional<QString> type) {
    try {
        QueryItems query{{QStringLiteral("page"), QStringLiteral("0")},
                         {QStringLiteral("size"), QStringLiteral("100")}};
        if (type)
            query.append({QStringLiteral("type"), type->toUpper()});
        HttpRequest request = apiRequest("GET", QStringLiteral("enriched-notification"), std::move(query));
        request.responseType = ResponseType::Text;
        request.acceptStatus = [](int) { return true; };
        co_await addExplicitHeaders(m_apiClient, request);

        const HttpResponse response = co_await m_apiClient.http().send(std::move(request));
        qCDebug(lcNotifications) << "📡 enriched-notification" << response.status << response.raw;
        if (response.status != 200) {
            qCWarning(lcNotifications).noquote()
                << "❌ Backend returned " << response.status << ": " << QString::fromUtf8(response.raw);
            co_return {};
        }
        const boost::json::value body = toolkit::json::parse(response.raw);
        co_return toolkit::json::Reader(body, "answer").list<AppNotification>("content");
    } catch (const std::exception& error) {
        qCWarning(lcNotifications).noquote() << "❌ getAllNotifications parsing error: " << error.what();
    }
    co_return {};
}

QCoro::Task<void> NotificationRepository::markAsRead(QString id) {
    try {
        HttpRequest request = apiRequest("GET", QStringLiteral("notification/") + pathSegment(id));
        const HttpResponse response = co_await m_apiClient.http().send(std::move(request));
        qCDebug(lcNotifications) << "markAsRead" << response.status;
    } catch (const std::exception& error) {
        qCWarning(lcNotifications).noquote() << "❌ markAsRead error: " << error.what();
    }
}

QCoro::Task<void> NotificationRepository::markAllAsRead() {
    try {
        HttpRequest request = apiRequest("PUT", QStringLiteral("enriched-notification/read-all"));
        co_await addExplicitHeaders(m_apiClient, request);
        const HttpResponse response = co_await m_apiClient.http().send(std::move(request));
        qCDebug(lcNotifications) << "markAllAsRead" << response.status;
    } catch (const std::exception& error) {
        qCWarning(lcNotifications).noquote() << "❌ markAllAsRead error: " << error.what();
    }
}

QCoro::Task<void> NotificationRepository::deleteReadNotifications() {
    try {
        HttpRequest request = apiRequest("DELETE", QStringLiteral("notification"));
        const HttpResponse response = co_await m_apiClient.http().send(std::move(request));
        qCDebug(lcNotifications) << "deleteReadNotifications" << response.status;
    } catch (const std::exception& error) {
        qCWarning(lcNotifications).noquote() << "❌ deleteReadNotifications error: " << error.what();
    }
}

}  // namespace kavsar
