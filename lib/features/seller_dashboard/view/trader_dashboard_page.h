#pragma once

#include "core/page_fwd.h"
#include "features/seller_dashboard/service/check_in_procedure.h"
#include "features/seller_dashboard/service/trader_stats.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/notifications/app_notification.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kavsar {
class NotificationCenterWidget;
class NotificationProvider;
class NotificationFeed;
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::seller_dashboard {

class TraderMenuGrid;

using TraderPageBuilder = std::function<std::unique_ptr<QWidget>()>;

// What the seller's dashboard reaches outside itself.
struct TraderDashboardServices {
    ApiClient& client;
    // The application-wide list behind the bell's sheet.
    NotificationProvider& notificationProvider;
    Tr& tr;
    // The chosen number format, which the seller's figures are written in.
    const NumberFormatStore& formats;
    // Sends LoggedOut to the application's authentication state.
    std::function<void()> signOut;
    // Opens a location through the router.
    std::function<void(const QString&)> go;
    // The counter window in order mode, with the callbacks run after an order was taken and
    // behind its orders button.
    std::function<std::unique_ptr<QWidget>(std::function<void()> onOrderTaken, std::function<void()> onOpenOrders)>
        counter;
    // The other pages of the menu by class name ("FetchProductsPage", "FetchCustomersPage",
    // "FetchTradesPage", "SoldProductsReportPage", "WaitingScreen") and title.
    std::function<std::unique_ptr<QWidget>(const QString& pageName, const QString& title)> page;
    CheckInEnvironment checkIn{};
    // Off in tests that have no STOMP server.
    bool liveNotifications = true;
};

// One entry of the menu; made anew at every use, always in the same order, in the current
// language. `key` is the translation key of the title and names its tab.
struct TraderMenuEntry {
    QString key;
    QString title;
    QString subtitle;
    QString icon;
    TraderPageBuilder build;
};

// The seller's home: the check-in card above six menu cards, each opening its page as a
// tab inside this page; the app bar with the notification bell and sign-out; the side
// drawer with the menu, the language and sign-out. The pages of all open tabs stay alive
// while a tab is shown; the home view takes them down, and a tab shown again starts afresh.
class TraderDashboardPage : public QWidget {
    Q_OBJECT

public:
    // Translation keys of the titles; the Uzbek texts themselves.
    static constexpr const char* kHomeTitle = "Savdo paneli";
    static constexpr const char* kCounterTitle = "Savdo oynasi";
    static constexpr const char* kOrdersTitle = "Buyurtmalar";

    explicit TraderDashboardPage(TraderDashboardServices services, QWidget* parent = nullptr);
    ~TraderDashboardPage() override;

    std::vector<TraderMenuEntry> menuEntries();

    // The tab of translation key `key`, opened when none is.
    void openTab(const QString& key, const TraderPageBuilder& buildPage);
    void closeTab(int index);
    // The "+" of the tab bar: the home view, no tab closed.
    void showHome();
    void openDrawer();
    void closeDrawer();

    // In the current language.
    QStringList tabTitles() const;
    int activeIndex() const { return m_activeIndex; }
    // The page of an open tab while it is alive, else null.
    QWidget* tabPage(int index) const;
    QString title() const;
    const QList<AppNotification>& notifications() const;

    // Columns of the menu grid for the width it has.
    static int gridColumns(int width);

private:
    struct TraderTab {
        QString key;
        TraderPageBuilder build;
        QPointer<QWidget> page;
    };

    QWidget* buildAppBar();
    QWidget* buildHomeView();
    QWidget* buildDrawer();
    void buildTabBar();
    void applyTexts();
    void showStats();
    // Tells the failed read of the figures in their place, with a way to read them again.
    void showStatsFailure(std::exception_ptr failure);
    void rebuild();
    void takeDownTabPages();
    void removeTabPage(QWidget* page);
    QCoro::Task<void> connectSocket();
    QCoro::Task<void> loadStats();

    TraderDashboardServices m_services;
    NotificationFeed* m_feed = nullptr;
    std::vector<TraderTab> m_tabs;
    int m_activeIndex = -1;

    QLabel* m_title = nullptr;
    QToolButton* m_homeButton = nullptr;
    NotificationCenterWidget* m_bell = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_tabBar = nullptr;
    QHBoxLayout* m_chips = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_stats = nullptr;
    QVBoxLayout* m_statsColumn = nullptr;
    QWidget* m_statsFailure = nullptr;
    std::optional<TraderStats> m_figures;
    TraderMenuGrid* m_grid = nullptr;
    QWidget* m_scrim = nullptr;
    QFrame* m_drawer = nullptr;
};

}  // namespace kavsar::seller_dashboard
