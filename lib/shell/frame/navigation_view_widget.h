#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/frame/desktop_tabs.h"
#include "shell/frame/menu_action_runner.h"
#include "shell/menus/service/menu_category.h"
#include "shell/router/app_shell.h"
#include "shell/sidebar/qirra_sidebar.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

namespace kavsar {

class CalculatorPanel;
class SidebarController;
class SidebarWrapper;

struct MainFrameOptions {
    // Turns a translation key into text; default: the key itself.
    std::function<QString(const QString&)> translate;
    // When given, the menu, the tabs and the side-bar are shown again in the language it
    // changes to (the side-bar's own `language` defaults to it).
    const Tr* language = nullptr;
    // What menu entries do; go also serves the tabs.
    MenuActionHooks menuActions;
    // The route's own title-bar controls, made as children of `parent`.
    std::function<QList<QWidget*>(QWidget* parent, const QString& path)> titleBarActions;
    // The global page-search button of the title bar.
    std::function<QWidget*(QWidget* parent)> pageSearchButton;
    SidebarOptions sidebar;
};

// The frame around every page of the shell: the side-bar behind the page, a title bar and
// a strip of desktop tabs above it. A tab holds a location, not a live page: selecting one
// navigates back to its location and the page is built anew. The router keeps the frame
// while its pages follow one another, so tabs, menu and selection carry over.
class NavigationViewWidget : public ShellDecoration {
    Q_OBJECT

public:
    NavigationViewWidget(ApiClient& client, SidebarController& sidebar, MainFrameOptions options,
                         QWidget* parent = nullptr);
    ~NavigationViewWidget() override;

    void setContent(QWidget* pages) override;
    void showPage(const ShellPage& page) override;

    const QList<DesktopPageTab>& tabs() const { return m_tabs; }
    std::optional<int> activeTabId() const { return m_activeTabId; }
    int selectedCode() const { return m_selectedCode; }
    const QList<MenuCategory>& menu() const { return m_menu; }
    QirraSidebar* sidebar() const { return m_sidebarView; }

    // What the side-bar reports for a tapped leaf (see QirraSidebar for the codes).
    void onItemSelected(int code);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> loadMenu();
    void translateMenu();
    QString text(const QString& key) const;
    QString tabTitle(const QString& title, const QString& route) const;
    void addDesktopTab(const QString& route, const QString& title);
    void addHomeTab();
    void updateActiveTabTitle(const QString& title, const std::optional<QString>& location = std::nullopt);
    void syncDesktopRoute();
    void selectDesktopTab(int id);
    void closeDesktopTab(int id);
    void navigateToRoute(int code);
    void go(const QString& location);
    void renderTabs();
    void renderTitleBar();
    void toggleCalculator();
    void placeCalculator();

    ApiClient& m_client;
    SidebarController& m_sidebar;
    MainFrameOptions m_options;
    MenuActionRunner m_runMenuAction;

    // The menu as the server gave it, its titles still translation keys.
    std::optional<QList<MenuCategory>> m_loadedMenu;
    QList<MenuCategory> m_menu;
    int m_selectedCode = 0;
    QList<DesktopPageTab> m_tabs;
    int m_nextTabId = 0;
    std::optional<int> m_activeTabId;
    bool m_created = false;
    QString m_location;
    QString m_title;

    QirraSidebar* m_sidebarView = nullptr;
    SidebarWrapper* m_wrapper = nullptr;
    QVBoxLayout* m_pageLayout = nullptr;
    QLabel* m_titleLabel = nullptr;
    QHBoxLayout* m_actionsLayout = nullptr;
    QWidget* m_tabStrip = nullptr;
    QScrollArea* m_chipRow = nullptr;
    QHBoxLayout* m_chipsLayout = nullptr;
    QToolButton* m_calculatorToggle = nullptr;
    CalculatorPanel* m_calculator = nullptr;
};

}  // namespace kavsar
