#include "features/role_dashboards/panels/widget_panel_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

namespace kavsar::role_dashboards {

namespace {

Q_LOGGING_CATEGORY(lcWidgetPanels, "kavsar.role_dashboards.panels")

QString widgetPanelsPath(const QString& businessId) {
    return QStringLiteral("business/") + pathSegment(businessId) + QStringLiteral("/widget-panels");
}

QCoro::Task<QList<boost::json::object>> fetchPanels(ApiClient& client, QString businessId) {
    HttpRequest request = apiRequest("GET", widgetPanelsPath(businessId));
    QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    // Whatever is not a panel list (an error answer's body included) is no panels.
    const std::optional<ServerAnswer> answer = acceptedAnswer(response, Accepts::envelope());
    if (!answer || !answer->object().is_array()) {
        qCDebug(lcWidgetPanels) << "no panel list in the answer, status" << response.status;
        co_return QList<boost::json::object>{};
    }
    co_return answer->objectElements();
}

QCoro::Task<void> sendPanels(ApiClient& client, QString businessId, QList<boost::json::object> panels) {
    boost::json::array list;
    list.reserve(static_cast<std::size_t>(panels.size()));
    for (boost::json::object& panel : panels)
        list.emplace_back(std::move(panel));
    HttpRequest request = apiRequest("PUT", widgetPanelsPath(businessId), {}, boost::json::value(std::move(list)));
    QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    // A proxy's page sent with 200 stored nothing either.
    if (!acceptedAnswer(response, Accepts::statusOnly())) {
        qCWarning(lcWidgetPanels) << "panels not saved, status" << response.status;
        throw PlainException(QStringLiteral("Widget panellarni saqlab bo‘lmadi"));
    }
}

}  // namespace

QCoro::Task<QList<boost::json::object>> WidgetPanelService::getPanels(QString businessId) const {
    return fetchPanels(m_client, std::move(businessId));
}

QCoro::Task<QList<boost::json::object>> WidgetPanelService::getPanelsToEdit(QString businessId) const {
    QCoro::Task<ServerAnswer> calling =
        callServer(m_client, apiRequest("GET", widgetPanelsPath(businessId)), Accepts::envelope());
    const ServerAnswer answer = co_await calling;
    co_return answer.objectElements();
}

QCoro::Task<void> WidgetPanelService::savePanels(QString businessId, QList<boost::json::object> panels) const {
    return sendPanels(m_client, std::move(businessId), std::move(panels));
}

}  // namespace kavsar::role_dashboards
