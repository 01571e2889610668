#pragma once

// The server's services for sale of the business: read, saved and deleted, with the lists
// their form chooses from.

#include "core/page_fwd.h"
#include "toolkit/json/json.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kavsar::services {

class ServicePostService {
public:
    explicit ServicePostService(ApiClient& client) : m_client(client) {}

    // Every service of the business as the server sent it, over all the pages of
    // "service/get-by-business/{businessId}"; a refused page fails with the plain error
    // "Xizmatlarni yuklab bo'lmadi", a page without "content" ends the list.
    QCoro::Task<boost::json::array> fetchServices();
    QCoro::Task<bool> deleteService(QString id);
    QCoro::Task<bool> saveService(boost::json::object body, std::optional<QString> id);

    // The business's service categories and units of measure, whole: the answer's "object"
    // whatever its status, an empty list when it holds none; an answer that is no JSON object
    // fails.
    QCoro::Task<boost::json::array> fetchCategoryChoices(QString businessId);
    QCoro::Task<boost::json::array> fetchUnitChoices(QString businessId);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::services
