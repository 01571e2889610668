#pragma once

// The roles of the business as an organisation chart: view, edit, add, remove and move roles,
// tune the chart in the side drawer, export it.

#include "core/page_fwd.h"
#include "features/org_structure/live/chart_controller.h"
#include "features/org_structure/services/org_structure_service.h"
#include "features/org_structure/services/role_structure_service.h"
#include "features/org_structure/settings/chart_config.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::org_structure {

class ChartPrinter;
class OrgChartView;

// The twelve fallback colours of the cards, by a role's position in the list.
const QList<QColor>& nodePalette();
// The chart items of the roles, each falling back to its position's palette colour.
ChartItems chartItemsOf(const QList<OrgRoleNode>& roles);
// The node menu's values for `item`, in order: "remove" only for a role with a parent.
QStringList nodeMenuValues(const ChartItem& item);

struct OrgPageHooks {
    // The permission editor of an existing role, shown over the page.
    std::function<std::unique_ptr<QWidget>(const QString& roleId, const QString& name)> permissionEditor;
    std::shared_ptr<ChartPrinter> printer;
};

class OrgStructurePage : public QWidget {
    Q_OBJECT

public:
    OrgStructurePage(ApiClient& client, const Tr& tr, QString businessId, OrgPageHooks hooks,
                     QWidget* parent = nullptr);
    ~OrgStructurePage() override;

    ChartController* controller() const { return m_controller; }
    OrgChartView* chartView() const { return m_view; }
    const ChartConfig& config() const { return m_config; }
    bool isLoaded() const { return m_loaded; }

    void loadRoles();
    void handleOptionSelect(const ChartItem& item, const QString& value);
    void handleDrop(const ChartItem& dragged, const ChartItem& target, bool inOwnSubtree);
    void showAddNodeDialog();
    void toggleDrawer();

private:
    QCoro::Task<void> runLoad();
    QCoro::Task<void> createRole(QString name, std::optional<QString> parentId, QString errorPrefix);
    QCoro::Task<void> removeRole(QString roleId);
    QCoro::Task<void> moveRole(ChartItem dragged, QString targetId);
    void showNodeMenu(int index, const QPoint& globalPosition);
    void onDropped(int dragged, int target);
    void showRoleView(const ChartItem& item);
    void editNode(const ChartItem& item);
    void openPermissions(const ChartItem& item);
    void addChildNode(const ChartItem& item);
    void showError(const QString& text);
    void showInstructions();
    void showMessage(const QString& key);
    void render();
    void renderDrawer();
    void onConfigChanged();

    ApiClient& m_client;
    const Tr& m_tr;
    const QString m_businessId;
    OrgPageHooks m_hooks;
    ChartConfig m_config;
    OrgStructureService m_orgService;
    RoleStructureService m_structureService;
    QPointer<ChartController> m_controller;
    bool m_loading = false;
    bool m_loaded = false;
    std::optional<QString> m_error;
    // Only the answer of the newest load sets the chart.
    quint64 m_loadGeneration = 0;

    QStackedLayout* m_pages;
    QStackedWidget* m_body;
    QLabel* m_errorText;
    OrgChartView* m_view;
    QWidget* m_drawer;
    QWidget* m_drawerContent = nullptr;
};

}  // namespace kavsar::org_structure
