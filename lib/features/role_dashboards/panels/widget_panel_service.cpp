#include "features/role_dashboards/panels/widget_panel_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

namespace kavsar::role_dashboards {

namespace {

Q_LOGGING_CATEGORY(lcWidgetPanels, "kavsar.role_dashboards.panels")

QString widgetPanelsPath(const QString& businessId) {
    return QStringLiteral("business/") + pathSegment(businessId) + QStringLiteral("/widget-panels");
}

QCoro::Task<QList<boost::json::object>> fetchPanels(ApiClient& client, QString businessId) {
    // Whatever is not a panel list (an error answer's body included) is no panels.
    QCoro::Task<std::optional<ServerAnswer>> sending =
        sendForAnswer(client, ServerRequest::get(widgetPanelsPath(businessId), {}, Accepts::envelope()));
    const std::optional<ServerAnswer> answer = co_await sending;
    if (!answer || !answer->object().is_array()) {
        qCDebug(lcWidgetPanels) << "no panel list in the answer";
        co_return QList<boost::json::object>{};
    }
    co_return answer->objectElements();
}

QCoro::Task<void> sendPanels(ApiClient& client, QString businessId, QList<boost::json::object> panels) {
    boost::json::array list;
    list.reserve(static_cast<std::size_t>(panels.size()));
    for (boost::json::object& panel : panels)
        list.emplace_back(std::move(panel));
    // Only a 200 stored it: another success status is refused too; a proxy's page sent with 200
    // stored nothing either.
    Accepts accepts = Accepts::statusOnly();
    accepts.otherAnswersRefuse = true;
    ServerRequest request =
        ServerRequest::put(widgetPanelsPath(businessId), boost::json::value(std::move(list)), std::move(accepts));
    request.refused = refusedAsPlain(QStringLiteral("Widget panellarni saqlab bo‘lmadi"));
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    co_await sending;
}

}  // namespace

QCoro::Task<QList<boost::json::object>> WidgetPanelService::getPanels(QString businessId) const {
    return fetchPanels(m_client, std::move(businessId));
}

QCoro::Task<QList<boost::json::object>> WidgetPanelService::getPanelsToEdit(QString businessId) const {
    QCoro::Task<ServerAnswer> calling =
        sendRequest(m_client, ServerRequest::get(widgetPanelsPath(businessId), {}, Accepts::envelope()));
    const ServerAnswer answer = co_await calling;
    co_return answer.objectElements();
}

QCoro::Task<void> WidgetPanelService::savePanels(QString businessId, QList<boost::json::object> panels) const {
    return sendPanels(m_client, std::move(businessId), std::move(panels));
}

}  // namespace kavsar::role_dashboards
