#include "features/role_dashboards/config/role_dashboard_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "toolkit/json/json.h"

namespace kavsar::role_dashboards {

namespace {

QString dashboardPath(const QString& roleId) {
    return QStringLiteral("role/") + pathSegment(roleId) + QStringLiteral("/dashboard");
}

std::optional<DashboardObject> configurationIn(boost::json::value configuration) {
    // A configuration may be stored, and sent back, as its JSON text.
    if (const boost::json::string* text = configuration.if_string())
        configuration = toolkit::json::parse(std::string_view(text->data(), text->size()));
    if (!configuration.is_object())
        return std::nullopt;
    return configuration.get_object();
}

}  // namespace

QCoro::Task<std::optional<DashboardObject>> RoleDashboardService::getConfiguration(QString roleId) {
    // Any answer of the server but a 200 says the role has none; a page in place of the answer,
    // or a body that does not read, is no answer and fails.
    Accepts accepts = Accepts::envelope();
    accepts.otherAnswersRefuse = true;
    std::optional<ServerAnswer> answer;
    try {
        QCoro::Task<ServerAnswer> asking =
            sendRequest(m_client, ServerRequest::get(dashboardPath(roleId), {}, accepts));
        answer = co_await asking;
    } catch (const ServerRefusal&) {
    }
    if (!answer || !answer->hasObject())
        co_return std::nullopt;
    co_return configurationIn(answer->object());
}

QCoro::Task<std::optional<DashboardObject>> RoleDashboardService::getConfigurationToEdit(QString roleId) {
    Accepts accepts = Accepts::envelope();
    accepts.nothingStatuses = {404};
    QCoro::Task<ServerAnswer> calling = sendRequest(m_client, ServerRequest::get(dashboardPath(roleId), {}, accepts));
    const ServerAnswer answer = co_await calling;
    if (!answer.hasObject())
        co_return std::nullopt;
    co_return answer.read([&answer] { return configurationIn(answer.object()); });
}

QCoro::Task<std::optional<DashboardObjects>> RoleDashboardService::getConfig(QString roleId) {
    QCoro::Task<std::optional<DashboardObject>> reading = getConfiguration(std::move(roleId));
    const std::optional<DashboardObject> configuration = co_await reading;
    if (!configuration)
        co_return std::nullopt;
    co_return objectList(*configuration, "items");
}

QCoro::Task<void> RoleDashboardService::saveConfig(QString roleId, DashboardObjects items, DashboardObjects menu,
                                                   QString sourceLanguage) {
    boost::json::value body = configurationBody(items, menu, sourceLanguage);
    // Only a 200 stored it: another success status is refused too; a proxy's page sent with 200
    // stored nothing either.
    Accepts accepts = Accepts::statusOnly();
    accepts.otherAnswersRefuse = true;
    ServerRequest request = ServerRequest::put(dashboardPath(roleId), std::move(body), std::move(accepts));
    request.headers = {{"Content-Type", "application/json"}};
    request.refused = refusedAsPlain(QStringLiteral("Dashboard saqlanmadi"));
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    co_await sending;
}

QCoro::Task<DashboardObjects> RoleDashboardService::getRoles(QString businessId) {
    // A refusal holds no roles, whatever list it carries.
    QCoro::Task<std::optional<ServerAnswer>> asking = sendForAnswer(
        m_client,
        ServerRequest::get(QStringLiteral("role/get-by-business/") + pathSegment(businessId), {}, Accepts::envelope()));
    const std::optional<ServerAnswer> answer = co_await asking;
    if (!answer || !answer->object().is_array())
        co_return DashboardObjects{};
    co_return answer->objectElements();
}

}  // namespace kavsar::role_dashboards
