#include "features/services/service_category_service.h"

#include "core/api_client/api_client.h"
#include "features/services/service_requests.h"

namespace kavsar::services {

QCoro::Task<boost::json::array> ServiceCategoryService::fetchCategories() {
    return fetchBusinessPages(m_client, QStringLiteral("service-category/get-by-business/"),
                              QStringLiteral("Kategoriyalarni yuklab bo'lmadi"), MissingContent::fails);
}

QCoro::Task<bool> ServiceCategoryService::deleteCategory(QString id) {
    return deleteRow(m_client, QStringLiteral("service-category"), std::move(id));
}

QCoro::Task<bool> ServiceCategoryService::saveCategory(boost::json::object body, std::optional<QString> id) {
    return saveRow(m_client, QStringLiteral("service-category"), std::move(body), std::move(id));
}

}  // namespace kavsar::services
