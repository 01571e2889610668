#include "features/services/service_post_service.h"

#include "core/api_client/api_client.h"
#include "features/services/service_requests.h"

namespace kavsar::services {

QCoro::Task<boost::json::array> ServicePostService::fetchServices() {
    return fetchBusinessPages(m_client, QStringLiteral("service/get-by-business/"),
                              QStringLiteral("Xizmatlarni yuklab bo'lmadi"), MissingContent::isEmpty);
}

QCoro::Task<bool> ServicePostService::deleteService(QString id) {
    return deleteRow(m_client, QStringLiteral("service"), std::move(id));
}

QCoro::Task<bool> ServicePostService::saveService(boost::json::object body, std::optional<QString> id) {
    return saveRow(m_client, QStringLiteral("service"), std::move(body), std::move(id));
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
