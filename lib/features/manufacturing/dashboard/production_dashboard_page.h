#pragma once

// The production worker's home: five menu cards under the attendance switch, each opening its
// screen in a closable tab of this page; open tabs keep their screens, and their state, until
// they are closed.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace kavsar::seller_dashboard {
class TraderMenuCard;
class TraderMenuGrid;
}  // namespace kavsar::seller_dashboard

namespace kavsar::manufacturing {

using ProductionScreenBuilder = std::function<std::unique_ptr<QWidget>()>;

// One entry of the menu, in the order of the cards; its title and subtitle in the interface
// language of the moment.
struct ProductionMenuEntry {
    // The translation key of the title, which also names the entry's tab.
    QString key;
    QString title;
    QString subtitle;
    QString icon;
    ProductionScreenBuilder build;
};

// What the home reaches outside itself.
struct ProductionDashboardServices {
    Tr& tr;
    // The attendance switch of the signed-in user.
    std::function<std::unique_ptr<QWidget>()> attendance;
    // Sends LoggedOut to the application's authentication state.
    std::function<void()> signOut;
    // The screen of the menu entry at `entry`: the production list, the production requests,
    // the transfers between branches, the products and the recipes.
    std::function<std::unique_ptr<QWidget>(int entry)> screen;
};

class ProductionDashboardPage : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kHomeTitleKey = "manufacture.dashboard.title";

    ProductionDashboardPage(QString username, ProductionDashboardServices services, QWidget* parent = nullptr);
    ~ProductionDashboardPage() override;

    const QString& username() const { return m_username; }
    std::vector<ProductionMenuEntry> menuEntries() const;

    // Opens the tab of the entry with title key `key`, or makes it active again when it is open.
    void openTab(const QString& key, const ProductionScreenBuilder& build);
    void closeTab(int index);
    // The "+" of the tab strip: the home view, every tab left open.
    void showHome();
    void openDrawer();
    void closeDrawer();

    QStringList tabTitles() const;
    int activeIndex() const { return m_activeIndex; }
    QWidget* tabPage(int index) const;
    QString title() const;
    int cardColumns() const;

    // Columns of the menu cards for the width they have.
    static int gridColumns(int width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct ProductionTab {
        QString key;
        QPointer<QWidget> page;
    };

    QWidget* buildAppBar();
    QWidget* buildHomeView();
    QWidget* buildTabView();
    void buildDrawer();
    QList<seller_dashboard::TraderMenuCard*> buildCards();
    // Every text of the home, the drawer and the tab strip in the current language.
    void applyTexts();
    void rebuildStrip();
    void showActive();

    QString m_username;
    ProductionDashboardServices m_services;
    std::vector<ProductionTab> m_tabs;
    int m_activeIndex = -1;

    QLabel* m_title = nullptr;
    QToolButton* m_menu = nullptr;
    QToolButton* m_newTab = nullptr;
    QToolButton* m_homeButton = nullptr;
    QLabel* m_drawerHeading = nullptr;
    QList<QPushButton*> m_drawerItems;
    QPushButton* m_signOut = nullptr;
    QStackedWidget* m_body = nullptr;
    QHBoxLayout* m_chips = nullptr;
    QStackedWidget* m_pages = nullptr;
    seller_dashboard::TraderMenuGrid* m_grid = nullptr;
    QWidget* m_scrim = nullptr;
    QFrame* m_drawer = nullptr;
};

}  // namespace kavsar::manufacturing
