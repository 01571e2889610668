#pragma once

// The server's service categories of the business: read, saved and deleted.

#include "core/page_fwd.h"
#include "toolkit/json/json.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kavsar::services {

class ServiceCategoryService {
public:
    explicit ServiceCategoryService(ApiClient& client) : m_client(client) {}

    // Every category of the business as the server sent it, over all the pages of
    // "service-category/get-by-business/{businessId}"; a refused page fails with the plain
    // error "Kategoriyalarni yuklab bo'lmadi".
    QCoro::Task<boost::json::array> fetchCategories();
    // True when the server answered 200.
    QCoro::Task<bool> deleteCategory(QString id);
    // A new category without an id (POST), the category `id` with one (PUT); true for 200 or 201.
    QCoro::Task<bool> saveCategory(boost::json::object body, std::optional<QString> id);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::services
