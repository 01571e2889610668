#include "features/staff/service/dismissal_service.h"

#include "core/api_client/api_client.h"
#include "features/staff/service/staff_http.h"

#include <QLoggingCategory>

namespace kavsar::staff {

namespace {

Q_LOGGING_CATEGORY(lcDismissal, "kavsar.staff.dismissal")

constexpr qsizetype kDismissedPageSize = 100;

}  // namespace

QCoro::Task<bool> DismissalService::put(QString path, QList<std::pair<QString, QString>> query, QList<int> accepted) {
    try {
        auto needing = requireToken(m_client);
        co_await needing;
        HttpRequest request = apiRequest("PUT", std::move(path), std::move(query));
        auto sending = sendRequest(m_client, std::move(request));
        const HttpResponse response = co_await sending;
        co_return accepted.contains(response.status);
    } catch (const std::exception& error) {
        qCWarning(lcDismissal).noquote() << "request failed:" << failureText(error);
        co_return false;
    }
}

QCoro::Task<bool> DismissalService::addWarning(QString employeeId, QString reason) {
    auto putting =
        put(QStringLiteral("user/warning/") + pathSegment(employeeId),
            {{QStringLiteral("description"), reason}, {QStringLiteral("status"), QStringLiteral("RED")}}, {200});
    const bool done = co_await putting;
    co_return done;
}

QCoro::Task<bool> DismissalService::removeWarning(QString employeeId) {
    auto putting = put(QStringLiteral("user/warning/remove/") + pathSegment(employeeId), {}, {200});
    const bool done = co_await putting;
    co_return done;
}

QCoro::Task<bool> DismissalService::dismissUser(QString employeeId, QString reason, QString lane) {
    auto putting = put(QStringLiteral("user/dismiss/") + pathSegment(employeeId),
                       {{QStringLiteral("description"), reason}, {QStringLiteral("status"), lane}}, {200, 201});
    const bool done = co_await putting;
    co_return done;
}

QCoro::Task<bool> DismissalService::restoreUser(QString employeeId) {
    auto putting = put(QStringLiteral("user/restore/") + pathSegment(employeeId), {}, {200, 201});
    const bool done = co_await putting;
    co_return done;
}

QCoro::Task<QList<boost::json::object>> DismissalService::getDismissedUsers(QString businessId) {
    QList<boost::json::object> entries;
    try {
        auto needing = requireToken(m_client);
        co_await needing;
        HttpRequest request = apiRequest(
            "GET", QStringLiteral("user/dismissed-list/") + pathSegment(businessId),
            {{QStringLiteral("page"), QStringLiteral("0")}, {QStringLiteral("size"), QStringLiteral("100")}});
        auto sending = sendRequest(m_client, std::move(request));
        const HttpResponse response = co_await sending;
        if (!isSuccess(response))
            co_return entries;
        const boost::json::value& object = answerObject(response);
        const boost::json::array* list = object.if_array();
        if (const boost::json::object* page = object.if_object()) {
            const boost::json::value* content = page->if_contains("content");
            list = content ? content->if_array() : nullptr;
        }
        if (!list)
            co_return entries;
        for (const boost::json::value& element : *list) {
            if (entries.size() == kDismissedPageSize)
                break;
            if (const boost::json::object* entry = element.if_object())
                entries.append(*entry);
        }
    } catch (const std::exception& error) {
        qCWarning(lcDismissal).noquote() << "dismissed list failed:" << failureText(error);
        entries.clear();
    }
    co_return entries;
}

}  // namespace kavsar::staff
