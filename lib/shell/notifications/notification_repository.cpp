#include "shell/notifications/notification_repository.h"

#include "core/api_client/server_request.h"

#include <QLoggingCategory>

#include <functional>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcNotifications, "kavsar.notifications")

// The list requests name "Accept" themselves, signed in or not; the token step adds the rest.
ServerRequest withAcceptHeader(ServerRequest request) {
    request.headers.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")});
    return request;
}

// A mark or a deletion only logs how it went: its answer carries nothing the list reads. The
// request is built inside, so that an id no path may hold is logged like any failure.
QCoro::Task<void> sendLogged(ApiClient& apiClient, std::function<ServerRequest()> request, const char* what) {
    try {
        QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(apiClient, request());
        const std::optional<ServerAnswer> answer = co_await sending;
        qCDebug(lcNotifications) << what << (answer ? answer->status() : 0);
    } catch (const std::exception& error) {
        qCWarning(lcNotifications).noquote() << "❌" << what << "error:" << error.what();
    }
}

}  // namespace

NotificationRepository::NotificationRepository(ApiClient& apiClient) : m_apiClient(apiClient) {}

QCoro::Task<QList<AppNotification>> NotificationRepository::getAllNotifications(std::optional<QString> type) {
    QueryItems query{{QStringLiteral("page"), QStringLiteral("0")}, {QStringLiteral("size"), QStringLiteral("100")}};
    if (type)
        query.append({QStringLiteral("type"), type->toUpper()});
    // Read as text: a list sent under another content type still reads.
    ServerRequest request = withAcceptHeader(
        ServerRequest::get(QStringLiteral("enriched-notification"), std::move(query), Accepts::statusOnly()));
    request.responseType = ResponseType::Text;
    try {
        QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(m_apiClient, std::move(request));
        const std::optional<ServerAnswer> answer = co_await sending;
        if (!answer)
            co_return {};
        co_return answer->read([&answer] {
            const boost::json::value body = toolkit::json::parse(answer->response().raw);
            return toolkit::json::Reader(body, "answer").list<AppNotification>("content");
        });
    } catch (const std::exception& error) {
        qCWarning(lcNotifications).noquote() << "❌ getAllNotifications error:" << error.what();
    }
    co_return {};
}

QCoro::Task<void> NotificationRepository::markAsRead(QString id) {
    QCoro::Task<void> marking = sendLogged(
        m_apiClient,
        [&id] {
            return ServerRequest::get(QStringLiteral("notification/") + pathSegment(id), {},
                                      Accepts::anySuccessStatus());
        },
        "markAsRead");
    co_await marking;
}

QCoro::Task<void> NotificationRepository::markAllAsRead() {
    QCoro::Task<void> marking = sendLogged(
        m_apiClient,
        [] {
            return withAcceptHeader(
                ServerRequest::put(QStringLiteral("enriched-notification/read-all"), {}, Accepts::anySuccessStatus()));
        },
        "markAllAsRead");
    co_await marking;
}

QCoro::Task<void> NotificationRepository::deleteReadNotifications() {
    QCoro::Task<void> deleting = sendLogged(
        m_apiClient,
        [] { return ServerRequest::remove(QStringLiteral("notification"), {}, Accepts::anySuccessStatus()); },
        "deleteReadNotifications");
    co_await deleting;
}

}  // namespace kavsar
