// The demo shop's widget panels: one panel of report cards to start with, and what the program
// saves, kept per business as the whole list the server was last sent.

#include "demo_server.h"

#include "toolkit/json/json.h"

namespace kavsar::demo {

namespace {

using testing::FakeResponse;

boost::json::array startingPanels() {
    return boost::json::parse(R"json([
        {"id": "widget_panel_1735700000000", "name": "Kunlik savdo",
         "description": "Savdo, ombor va eng ko‘p sotilgan mahsulotlar",
         "slots": {"super_small_1": "sales_summary", "super_small_2": "warehouse_sale_value",
                   "medium_1": "products_top_selling", "medium_2": "expense_categories"},
         "updatedAt": "2025-01-01T08:53:20.000"}
    ])json")
        .as_array();
}

}  // namespace

void DemoServer::installWidgetPanelRoutes() {
    const QString segment = QStringLiteral("([^/]+)");
    serve("GET", QStringLiteral("business/") + segment + QStringLiteral("/widget-panels"), [this](const Call& call) {
        const QString businessId = call.path.value(0);
        if (!m_widgetPanels.contains(businessId) && businessId == m_shop.businessId)
            m_widgetPanels.insert(businessId, startingPanels());
        return FakeResponse::json(
            200, boost::json::value(boost::json::object{
                     {"success", true}, {"message", "OK"}, {"object", m_widgetPanels.value(businessId)}}));
    });
    serve("PUT", QStringLiteral("business/") + segment + QStringLiteral("/widget-panels"), [this](const Call& call) {
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
        }
        if (!body.is_array())
            return FakeResponse::json(400, boost::json::value(boost::json::object{
                                               {"success", false}, {"message", "Panellar ro‘yxati kerak"}}));
        m_widgetPanels.insert(call.path.value(0), body.as_array());
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}}));
    });
}

boost::json::array DemoServer::widgetPanels(const QString& businessId) const {
    return m_widgetPanels.value(businessId);
}

}  // namespace kavsar::demo
