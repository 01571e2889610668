#pragma once

#include "core/page_fwd.h"
#include "features/role_dashboards/catalogue/dashboard_page_catalog.h"
#include "features/role_dashboards/config/dashboard_config.h"
#include "features/role_dashboards/page/dashboard_tabs.h"
#include "kit/web/video_player.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kavsar {
class NotificationFeed;
class NotificationProvider;
}  // namespace kavsar

namespace kavsar::role_dashboards {

// What the dashboard page is given besides its role.
struct RoleDashboardServices {
    ApiClient& client;
    Tr& tr;
    DashboardPageSource pages;
    VideoPlayerMaker makePlayer;
    std::function<void()> signOut;
    // The bell of the title bar: none without a provider. `go` opens a notification's task or
    // order through the router; `liveNotifications` opens the live socket.
    NotificationProvider* notificationProvider = nullptr;
    std::function<void(const QString&)> go{};
    bool liveNotifications = true;
};

// The configurable start page of a single-role user: a grid of cards, a side menu and a
// strip of tabs in which the pages chosen from either stay open side by side.
class RoleDashboardPage : public QWidget {
public:
    RoleDashboardPage(RoleDashboardServices services, QString roleId, QString title,
                      std::optional<DashboardObject> storedConfig, QWidget* parent = nullptr);
    ~RoleDashboardPage() override;

    bool loading() const { return m_loading; }
    const DashboardObjects& items() const { return m_items; }
    const DashboardObjects& menu() const { return m_menu; }
    const DashboardPageList& catalog() const { return m_catalog; }
    const DashboardTabList& tabs() const { return m_tabs; }
    // The page of the tab at `index`, null when there is none.
    QWidget* tabPage(qsizetype index) const;

    // Shows the tab of that page and title, opening it first when needed; an unknown page
    // key does nothing.
    void open(const QString& pageKey, const QString& title, const DashboardObject& item);
    void close(qsizetype index);
    void showHome();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct OpenPage {
        QString pageKey;
        QString title;
        std::unique_ptr<QWidget> page;
    };

    QCoro::Task<void> load();
    QCoro::Task<void> connectNotifications();
    QCoro::Task<void> readPanels(QString businessId);
    DashboardPageDefinition panelDefinition(const DashboardObject& panel, const QString& businessId) const;
    std::unique_ptr<QWidget> pageFor(const DashboardPageDefinition& entry, const DashboardObject& item);
    QString languageCode() const;

    void buildFrame();
    void renderHome();
    void renderDrawer();
    void renderTabs();
    void addDrawerRow(QVBoxLayout* list, const QString& label, const QString& icon, QRgb color, int iconSize,
                      bool child, std::function<void()> choose);

    RoleDashboardServices m_services;
    QString m_roleId;
    QString m_title;
    std::optional<DashboardObject> m_storedConfig;

    DashboardPageList m_catalog;
    bool m_loading = true;
    DashboardObjects m_items;
    DashboardObjects m_menu;
    DashboardTabList m_tabs;
    std::vector<OpenPage> m_pages;
    int m_columns = 0;

    NotificationFeed* m_feed = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_drawer = nullptr;
    QVBoxLayout* m_drawerEntries = nullptr;
    QStackedWidget* m_views = nullptr;
    QGridLayout* m_grid = nullptr;
    QWidget* m_gridHost = nullptr;
    QHBoxLayout* m_strip = nullptr;
    QWidget* m_sidePanel = nullptr;
    QVBoxLayout* m_sideHolder = nullptr;
    QWidget* m_sideDivider = nullptr;
    QStackedWidget* m_tabPages = nullptr;
};

// The grid's columns for the width the grid has.
int dashboardGridColumns(int width);

}  // namespace kavsar::role_dashboards
