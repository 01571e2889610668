#pragma once

// A widget panel: a page of report cards a manager composes for the business, kept on the
// server as one JSON object {"id", "name", "description", "slots", "updatedAt"} in the
// business's list. Panels written by other clients are read as they come: any key may be
// missing, and "slots" counts only as an object of slot name to report kind.

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <exception>
#include <utility>

namespace kavsar::role_dashboards {

// One row of the panel's fixed grid of thirteen slots.
struct WidgetPanelRow {
    QStringList slotNames;  // left to right
    QString sizeLabel;      // the builder's caption of the row
    bool compact = false;   // the five small slots of the first row
    int cardHeight = 430;   // height of a card in the view
};

// The five rows, top to bottom.
const QList<WidgetPanelRow>& widgetPanelRows();

// The panel's "id", "name" or "description" as text; empty when absent or null.
QString widgetPanelText(const boost::json::object& panel, const char* key);

// The panel's slot entries in stored order, each value as text; values that are null or empty
// are left out. None when "slots" is not an object.
QList<std::pair<QString, QString>> widgetPanelSlotEntries(const boost::json::object& panel);

// The report kind an older stored name stands for ("report_sales" is "sales_summary"); any
// other value as it is.
QString normalizedWidgetKind(const QString& value);

// A failed save as the editors name it after their own phrase: a plain error of the service as
// "Exception: " and its message, any other failure by its reason for the user.
QString saveFailureText(std::exception_ptr failure);

}  // namespace kavsar::role_dashboards
