#include "features/staff/service/dismissal_service.h"

#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "toolkit/json/json.h"

namespace kavsar::staff {

namespace {

constexpr qsizetype kDismissedPageSize = 100;

// The dismissed employees of an answer: a bare list, or a page's "content"; none at all is an
// empty list.
QList<boost::json::object> dismissedEntries(const boost::json::value& object) {
    const boost::json::array* list = object.if_array();
    if (const boost::json::object* page = object.if_object()) {
        const boost::json::value* content = page->if_contains("content");
        list = content ? content->if_array() : nullptr;
    }
    QList<boost::json::object> entries;
    if (!list)
        return entries;
    for (const boost::json::value& element : *list) {
        if (entries.size() == kDismissedPageSize)
            break;
        if (const boost::json::object* entry = element.if_object())
            entries.append(*entry);
    }
    return entries;
}

}  // namespace

QCoro::Task<bool> DismissalService::put(QString path, QueryItems query, QList<int> accepted) {
    ServerRequest request = ServerRequest::put(std::move(path), {}, Accepts::statusOnly(std::move(accepted)));
    request.query = std::move(query);
    request.needsToken = true;
    try {
        auto sending = sendRequest(m_client, std::move(request));
        co_await sending;
    } catch (const std::exception&) {
        co_return false;
    }
    co_return true;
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
    ServerRequest request = ServerRequest::get(
        QStringLiteral("user/dismissed-list/") + (businessId.isEmpty() ? kBusinessIdSlot : pathSegment(businessId)),
        {{QStringLiteral("page"), QStringLiteral("0")}, {QStringLiteral("size"), QStringLiteral("100")}},
        Accepts::successTrue());
    request.needsToken = true;
    auto sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return dismissedEntries(answer.object());
}

}  // namespace kavsar::staff
