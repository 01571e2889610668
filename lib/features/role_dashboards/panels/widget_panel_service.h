#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

namespace kavsar {
class ApiClient;
}

namespace kavsar::role_dashboards {

// Reads and writes the business's widget panels as one list. Holds nothing but the client, so
// each page makes its own; a request still out when the page goes away only touches the client.
class WidgetPanelService {
public:
    explicit WidgetPanelService(ApiClient& client) : m_client(client) {}

    // The panels under a 200 answer's "object" (its JSON-object elements, in order); any other
    // answer below 500 is no panels. A transport failure or a status of 500 or more fails.
    QCoro::Task<QList<boost::json::object>> getPanels(QString businessId) const;
    // The same for the builder, whose save sends the whole list: only a 200 with a list (or no
    // "object") is read; a refusal (403) or a fault fails, so the list it sends never replaces
    // panels it could not read.
    QCoro::Task<QList<boost::json::object>> getPanelsToEdit(QString businessId) const;
    // Replaces the stored list with `panels`. Only 200 counts: any other status fails with
    // "Widget panellarni saqlab bo‘lmadi".
    QCoro::Task<void> savePanels(QString businessId, QList<boost::json::object> panels) const;

private:
    ApiClient& m_client;
};

}  // namespace kavsar::role_dashboards
