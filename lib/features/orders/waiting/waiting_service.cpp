#include "features/orders/waiting/waiting_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

Q_LOGGING_CATEGORY(lcWaitingService, "kavsar.distrebution.waiting")

namespace kavsar::orders {

namespace json = boost::json;

namespace {

void addWaitingFilter(QueryItems& query, const char* key, const std::optional<QString>& value) {
    if (value && !value->isEmpty())
        query.append({QString::fromLatin1(key), *value});
}

QList<Waiting> readWaitingPage(const HttpResponse& response) {
    const json::object* body = response.data.if_object();
    const json::value* success = body ? body->if_contains("success") : nullptr;
    if (response.status != 200 || !success || !success->is_bool() || !success->get_bool())
        throw WaitingListFailure();
    const json::value* object = body->if_contains("object");
    const json::value* content = object && object->is_object() ? object->get_object().if_contains("content") : nullptr;
    if (!content || content->is_null())
        return {};
    return toolkit::json::readList<Waiting>(*content, "content");
}

}  // namespace

QCoro::Task<QList<Waiting>> WaitingService::fetchWaitingList(QString branchId, int page, int size,
                                                             WaitingListFilter filter) {
    QueryItems query{{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("size"), QString::number(size)}};
    addWaitingFilter(query, "status", filter.status);
    addWaitingFilter(query, "customerId", filter.customerId);
    addWaitingFilter(query, "userId", filter.userId);
    addWaitingFilter(query, "deliveryCarId", filter.deliveryCarId);
    try {
        HttpRequest request = apiRequest("GET", QStringLiteral("/v1/waiting-query/") + pathSegment(branchId), query);
        auto sending = m_client.http().send(std::move(request));
        const HttpResponse response = co_await std::move(sending);
        co_return readWaitingPage(response);
    } catch (const std::exception& failure) {
        qCWarning(lcWaitingService).noquote() << QStringLiteral("❌ Buyurtmalarni olishda xatolik: ") +
                                                     QString::fromUtf8(failure.what());
    }
    throw WaitingListFailure();
}

}  // namespace kavsar::orders
