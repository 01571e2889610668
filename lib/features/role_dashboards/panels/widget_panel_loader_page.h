#pragma once

#include "core/page_fwd.h"
#include "features/role_dashboards/panels/widget_panel_view_page.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

namespace kavsar::role_dashboards {

// A panel opened by its id (the dashboards' pages "widget_panel_" + id): reads the business's
// panels and shows the one with that id, or says that it is not there.
class WidgetPanelLoaderPage : public QWidget {
    Q_OBJECT

public:
    WidgetPanelLoaderPage(ApiClient& client, Tr& tr, QString businessId, QString panelId, ReportCards cards,
                          QWidget* parent = nullptr);

private:
    QCoro::Task<void> load();
    void showMessage(const QString& key);

    ApiClient& m_client;
    Tr& m_tr;
    QString m_businessId;
    QString m_panelId;
    ReportCards m_cards;
    QStackedWidget* m_stack;
};

}  // namespace kavsar::role_dashboards
