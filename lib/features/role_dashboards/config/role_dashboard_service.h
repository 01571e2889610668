#pragma once

#include "features/role_dashboards/config/dashboard_config.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::role_dashboards {

// Reads and writes the dashboard configurations of roles and lists the business's roles.
// Holds nothing between calls: each call is one request through the client's own HTTP
// client (its base address, token and time-outs). Answers with statuses up to 499 are read;
// transport failures and statuses from 500 up fail with the HTTP client's error.
class RoleDashboardService {
public:
    explicit RoleDashboardService(ApiClient& client) : m_client(client) {}

    // GET "/role/<id>/dashboard": the configuration under "object" (also when it comes as
    // JSON text), nullopt for any other status below 500 or an answer without one. Fails on
    // what is no answer of the server (a proxy's page, a body that is no JSON object), and
    // with toolkit::json::JsonParseError when "object" is a text that is not JSON.
    QCoro::Task<std::optional<DashboardObject>> getConfiguration(QString roleId);
    // The same for the editor, whose save replaces the stored configuration: only a 200 (its
    // configuration, or none) and a 404 (the role has none) are read; any other answer fails,
    // so that what could not be read is never saved over.
    QCoro::Task<std::optional<DashboardObject>> getConfigurationToEdit(QString roleId);
    // The configuration's items; nullopt when there is no configuration or it has no
    // "items" list (an empty list is a list).
    QCoro::Task<std::optional<DashboardObjects>> getConfig(QString roleId);
    // PUT "/role/<id>/dashboard"; anything but 200 fails with "Dashboard saqlanmadi".
    QCoro::Task<void> saveConfig(QString roleId, DashboardObjects items, DashboardObjects menu, QString sourceLanguage);
    // GET "/role/get-by-business/<id>": the role objects under "object", empty otherwise.
    QCoro::Task<DashboardObjects> getRoles(QString businessId);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::role_dashboards
