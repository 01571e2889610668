#include "features/services/service_post_service.h"

#include "core/api_client/api_client.h"
#include "features/services/service_requests.h"

namespace kavsar::services {

QCoro::Task<boost::json::array> ServicePostService::fetchServices() {
    const QString businessId = co_await m_client.userStorage().fetchBusinessID();
    QCoro::Task<boost::json::array> reading =
        fetchEveryPage(m_client, QStringLiteral("service/get-by-business/") + pathSegment(businessId),
                       QStringLiteral("Xizmatlarni yuklab bo'lmadi"), MissingContent::isEmpty);
    co_return co_await reading;
}

QCoro::Task<bool> ServicePostService::deleteService(QString id) {
    QCoro::Task<HttpResponse> sending = m_client.http().deleteResource(QStringLiteral("service/") + pathSegment(id));
    const HttpResponse response = co_await sending;
    co_return changeAccepted(response, {200});
}

QCoro::Task<bool> ServicePostService::saveService(boost::json::object body, std::optional<QString> id) {
    QCoro::Task<HttpResponse> sending =
        id ? m_client.http().put(QStringLiteral("service/") + pathSegment(*id), boost::json::value(std::move(body)))
           : m_client.http().post(QStringLiteral("service"), boost::json::value(std::move(body)));
    const HttpResponse response = co_await sending;
    co_return changeAccepted(response, {200, 201});
}

QCoro::Task<boost::json::array> ServicePostService::fetchCategoryChoices(QString businessId) {
    QCoro::Task<HttpResponse> sending =
        m_client.http().get(QStringLiteral("service-category/all-by-business/") + pathSegment(businessId));
    const HttpResponse response = co_await sending;
    co_return objectList(response, QStringLiteral("Ma'lumot yuklashda xatolik"));
}

QCoro::Task<boost::json::array> ServicePostService::fetchUnitChoices(QString businessId) {
    QCoro::Task<HttpResponse> sending =
        m_client.http().get(QStringLiteral("measurement/get-by-business/") + pathSegment(businessId));
    const HttpResponse response = co_await sending;
    co_return objectList(response, QStringLiteral("Ma'lumot yuklashda xatolik"));
}

}  // namespace kavsar::services
