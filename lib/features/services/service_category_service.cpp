#include "features/services/service_category_service.h"

#include "core/api_client/api_client.h"
#include "features/services/service_requests.h"

namespace kavsar::services {

QCoro::Task<boost::json::array> ServiceCategoryService::fetchCategories() {
    const QString businessId = co_await m_client.userStorage().fetchBusinessID();
    QCoro::Task<boost::json::array> reading =
        fetchEveryPage(m_client, QStringLiteral("service-category/get-by-business/") + pathSegment(businessId),
                       QStringLiteral("Kategoriyalarni yuklab bo'lmadi"), MissingContent::fails);
    co_return co_await reading;
}

QCoro::Task<bool> ServiceCategoryService::deleteCategory(QString id) {
    QCoro::Task<HttpResponse> sending =
        m_client.http().deleteResource(QStringLiteral("service-category/") + pathSegment(id));
    const HttpResponse response = co_await sending;
    co_return changeAccepted(response, {200});
}

QCoro::Task<bool> ServiceCategoryService::saveCategory(boost::json::object body, std::optional<QString> id) {
    QCoro::Task<HttpResponse> sending =
        id ? m_client.http().put(QStringLiteral("service-category/") + pathSegment(*id),
                                 boost::json::value(std::move(body)))
           : m_client.http().post(QStringLiteral("service-category"), boost::json::value(std::move(body)));
    const HttpResponse response = co_await sending;
    co_return changeAccepted(response, {200, 201});
}

}  // namespace kavsar::services
