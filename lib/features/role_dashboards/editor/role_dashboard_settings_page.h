#pragma once

#include "core/page_fwd.h"
#include "features/role_dashboards/catalogue/dashboard_page_catalog.h"
#include "features/role_dashboards/config/role_dashboard_service.h"
#include "features/role_dashboards/editor/dashboard_editor_model.h"
#include "features/role_dashboards/panels/drag_zone_fwd.h"
#include "features/role_dashboards/panels/widget_panel_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace kavsar::role_dashboards {

// Where a manager composes each role's dashboard: the cards of its start page and its side
// menu of two levels, from the page catalogue and the business's widget panels, dragged or
// tapped into place, and saved for the role as one configuration.
class RoleDashboardSettingsPage : public QWidget {
    Q_OBJECT

public:
    // The catalogue is made from `source`, which the page keeps for its entries' builders.
    RoleDashboardSettingsPage(ApiClient& client, Tr& tr, QString businessId, DashboardPageSource source,
                              QWidget* parent = nullptr);
    ~RoleDashboardSettingsPage() override;

    const DashboardEditorModel& model() const { return *m_model; }
    std::optional<QString> selectedRoleId() const { return m_selectedRoleId; }
    // The drag controller of the catalogue entries (tests press, move over a zone, let go).
    CardDrag& drag() const { return *m_drag; }

    QCoro::Task<void> selectRole(std::optional<QString> roleId);
    QCoro::Task<void> editItem(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> loadRoles();
    QCoro::Task<void> save();
    // The configuration of the selected role; false when it could not be read.
    QCoro::Task<bool> readConfiguration(QString roleId);
    void buildBody();
    void showBody();
    void showFailure(const QString& message, bool rolesFailed);
    void refresh();
    void renderCatalogue();
    void renderDashboard();
    void renderMenu();
    void renderZones();
    void drop(int catalogIndex, const QString& target);
    QString targetAt(const QPoint& globalPos) const;
    QWidget* makeCatalogueTile(const DashboardPageDefinition& entry, QWidget* parent);
    QWidget* makeItemCard(int position, QWidget* parent);
    QWidget* makeMenuRow(int entry, QWidget* parent);
    void notice(const QString& message, bool error);

    Tr& m_tr;
    QString m_businessId;
    RoleDashboardService m_service;
    WidgetPanelService m_widgetPanelService;
    DashboardPageSource m_source;
    DashboardPageList m_base;  // the catalogue without the business's panels
    std::unique_ptr<DashboardEditorModel> m_model;
    DashboardObjects m_roles;
    std::optional<QString> m_selectedRoleId;
    QString m_query;
    QString m_hoverTarget;
    int m_cellWidth = 0;

    QStackedWidget* m_stack = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_failure = nullptr;
    QComboBox* m_roleBox = nullptr;
    QLineEdit* m_search = nullptr;
    QVBoxLayout* m_catalogueList = nullptr;
    ZoneFrame* m_dashboardZone = nullptr;
    QGridLayout* m_dashboardGrid = nullptr;
    ZoneFrame* m_menuZone = nullptr;
    QVBoxLayout* m_menuList = nullptr;
    QList<ZoneFrame*> m_menuRows;
    CardDrag* m_drag = nullptr;
};

}  // namespace kavsar::role_dashboards
