#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/cash_desk/widgets/balance_widget.h"
#include "shell/home/home_data_service.h"
#include "shell/menus/home_grid/menu_opener.h"
#include "shell/menus/service/menu_category.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;

namespace kavsar {
class AIChatButton;
class PersistentStorage;
class UserRepository;
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar {
class HomeMenuVisibilityController;
class MenuPageStack;
class ResponsiveMenuGrid;
class ErrorAndRetry;

class FilterBar;
class SummaryCard;

// What other features give the home page: widgets it shows where they exist (a part left
// empty is not shown; its tab shows an empty body), and the runner of its entries' actions.
struct HomeScreenParts {
    using Factory = std::function<QWidget*(QWidget* parent)>;
    Factory checkInToggle;
    // `wide`: the strip of the two-column layout (cards 140 by 150).
    std::function<QWidget*(QWidget* parent, bool wide)> courseCards;
    Factory socialSalesCard;
    Factory referralCard;
    Factory usageHealthPage;
    Factory profilePage;
    // What the grid's entries do beyond a route (a page of a feature, a dialog, a video).
    std::function<void(QWidget* context, const MenuCategory& entry)> menuAction;
};

// What the home page is created with.
struct HomeScreenContext {
    ApiClient& client;
    const Tr& tr;
    UserRepository& userRepository;
    PersistentStorage& preferences;
    const NumberFormatStore& formats;
    // What menu entries do and where routes go.
    MenuOpener opener;
    HomeScreenParts parts;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Default: the process-wide controller.
    HomeMenuVisibilityController* visibility = nullptr;
};

// The page of "/a": check-in, the period and branch filter, the cash-desk balance, the
// period's figures as a chart, and the grid of the main menu without the hidden groups;
// a bottom navigation switches to the usage-health page and the profile.
class HomeScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal kTwoColumnWidth = 1148;

    explicit HomeScreen(HomeScreenContext context, QWidget* parent = nullptr);
    ~HomeScreen() override;

    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);
    QDateTime periodStart() const { return m_periodStart; }
    QDateTime periodEnd() const { return m_periodEnd; }
    std::optional<QString> selectedBranch() const { return m_selectedBranch; }
    const QList<BranchOption>& branchOptions() const { return m_branchOptions; }
    const QList<MenuCategory>& menuEntries() const { return m_menu; }
    QList<MenuCategory> visibleMenu() const;
    Totals totals() const { return m_totals; }
    bool isBootstrapped() const { return m_bootstrapped; }
    bool isTwoColumns() const { return m_twoColumns; }
    std::shared_ptr<BalanceRequest> balanceRequest() const { return m_balanceRequest; }

    FilterBar* filterBar() const { return m_filterBar; }
    SummaryCard* summaryCard() const { return m_summary; }
    ResponsiveMenuGrid* menuGrid() const { return m_grid; }
    MenuPageStack* pageStack() const { return m_pageStack; }

    // What the filter's operations do.
    void choosePeriod(QDateTime start, QDateTime end);
    void chooseBranch(const QString& branchId);

Q_SIGNALS:
    void bootstrapped();
    void kpisReloaded();
    void rateSettled();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildDashboard();
    void arrangeContent(bool twoColumns);
    void updateLayoutForWidth();
    void translateMenu();
    // What a read of the menu gave: the menu, or nothing when it could not be read.
    void takeMenu(std::optional<QList<MenuCategory>> menu);
    QCoro::Task<void> readMenuAgain();
    ErrorAndRetry* makeMenuFailure();
    void refreshVisibleMenu();
    void renderFilter();
    void showBody(int index);
    void placeAiButton();
    void openSubMenu(const MenuCategory& group);
    QCoro::Task<void> lookUpRate();
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> reloadKpis();

    HomeScreenContext m_context;
    HomeDataService m_service;
    HomeMenuVisibilityController& m_visibility;
    MenuOpener m_gridOpener;
    QVariantAnimation* m_entrance;

    int m_tabIndex = 0;
    QDateTime m_periodStart;
    QDateTime m_periodEnd;
    std::optional<QString> m_selectedBranch;
    QList<BranchOption> m_branchOptions;
    // The menu as read, with its keys; m_menu is it in the interface language.
    QList<MenuCategory> m_loadedMenu;
    QList<MenuCategory> m_menu;
    Totals m_totals;
    bool m_rateDone = false;
    bool m_bootstrapped = false;
    bool m_twoColumns = false;
    bool m_menuUnread = false;
    // Only the newest report's figures are shown.
    quint64 m_kpiGeneration = 0;
    std::shared_ptr<BalanceRequest> m_balanceRequest;

    QStackedWidget* m_tabs;
    QList<QToolButton*> m_tabButtons;
    MenuPageStack* m_pageStack = nullptr;
    QStackedWidget* m_dashboard = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_contentArea = nullptr;
    FilterBar* m_filterBar = nullptr;
    LabeledBalanceWidget* m_balance = nullptr;
    SummaryCard* m_summary = nullptr;
    ResponsiveMenuGrid* m_grid = nullptr;
    ErrorAndRetry* m_menuFailure = nullptr;
    QWidget* m_courseCards = nullptr;
    QWidget* m_socialCard = nullptr;
    QWidget* m_referralCard = nullptr;
    AIChatButton* m_aiButton = nullptr;
};

}  // namespace kavsar
