#include "features/role_dashboards/config/role_dashboard_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/server_call.h"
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
    QCoro::Task<HttpResponse> asking = m_client.http().get(dashboardPath(roleId));
    const HttpResponse response = co_await asking;
    const std::optional<ServerAnswer> answer = acceptedAnswer(response, Accepts::envelope());
    if (!answer || !answer->hasObject())
        co_return std::nullopt;
    co_return configurationIn(answer->object());
}

QCoro::Task<std::optional<DashboardObject>> RoleDashboardService::getConfigurationToEdit(QString roleId) {
    Accepts accepts = Accepts::envelope();
    accepts.nothingStatuses = {404};
    QCoro::Task<ServerAnswer> calling = callServer(m_client, apiRequest("GET", dashboardPath(roleId)), accepts);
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
    HttpRequest request = apiRequest("PUT", dashboardPath(roleId), {}, std::move(body));
    request.setHeader("Content-Type", "application/json");
    QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    // A proxy's page sent with 200 stored nothing either.
    if (!acceptedAnswer(response, Accepts::statusOnly()))
        throw PlainException(QStringLiteral("Dashboard saqlanmadi"));
}

QCoro::Task<DashboardObjects> RoleDashboardService::getRoles(QString businessId) {
    QCoro::Task<HttpResponse> asking =
        m_client.http().get(QStringLiteral("role/get-by-business/") + pathSegment(businessId));
    const HttpResponse response = co_await asking;
    // A refusal holds no roles, whatever list it carries.
    const std::optional<ServerAnswer> answer = acceptedAnswer(response, Accepts::envelope());
    if (!answer || !answer->object().is_array())
        co_return DashboardObjects{};
    co_return answer->objectElements();
}

}  // namespace kavsar::role_dashboards
