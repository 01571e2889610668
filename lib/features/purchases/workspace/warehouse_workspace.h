#pragma once

// The warehouse keeper's workspace: a menu of six sections, each opened as a closable tab,
// a side menu with the same sections, the interface language and signing out; it sets the
// workspace hooks through which pages shown inside it open and close tabs of their own.

#include "kit/widgets/widget_fwd.h"
#include "kit/widgets/workspace_tabs.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QResizeEvent;

namespace kavsar {
class Tr;
}

namespace kavsar::purchases {

class RoravuzuDashboardScreen : public QWidget, public WorkspaceTabs {
    Q_OBJECT

public:
    // The page of a section of the menu, by its position (0 = purchases) and shown title.
    using SectionBuilder = std::function<std::unique_ptr<QWidget>(int section, const QString& title)>;

    static constexpr int kSectionCount = 6;

    static constexpr int kSideMenuWidth = 280;

    RoravuzuDashboardScreen(Tr& tr, SectionBuilder sections, std::function<void()> signOut, QWidget* parent = nullptr);
    ~RoravuzuDashboardScreen() override;

    // Selects the open tab of that title, or builds its page and opens it.
    void openTab(const QString& title, const PageBuilder& build);
    void closeTab(int index);
    // Puts a new purchases list in place of the open one, if any, and selects it.
    void refreshPurchaseTab();
    // Back to the menu; the open tabs and what was typed in them stay.
    void showMenu();

    int tabCount() const { return static_cast<int>(m_tabs.size()); }
    int selected() const { return m_selected; }
    QString tabTitle(int index) const { return m_tabs.value(index).title; }
    QWidget* tabPage(int index) const { return m_tabs.value(index).page; }
    bool menuShown() const;
    bool sideMenuOpen() const;
    void setSideMenuOpen(bool open);

    QString sectionTitle(int section) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeTabShowing(QWidget* page) override;

private:
    struct Tab {
        QString title;
        QPointer<QWidget> page;
    };

    QWidget* buildMenu();
    QWidget* buildSideMenu();
    void openSection(int section);
    void render();

    Tr& m_tr;
    SectionBuilder m_sections;
    std::function<void()> m_signOut;
    QList<Tab> m_tabs;
    int m_selected = -1;
    QStackedWidget* m_stack;
    QTabBar* m_tabBar;
    QStackedWidget* m_pages;
    QToolButton* m_homeButton;
    QWidget* m_scrim = nullptr;
    QFrame* m_sideMenu = nullptr;
};

}  // namespace kavsar::purchases
