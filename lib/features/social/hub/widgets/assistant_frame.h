#pragma once

// The frame of the AI-assistant screens: a blue title bar with the drawer's button, the
// section menu at the left from 980 units up, and the screen's body. The dashboard and the
// frame around the other assistant pages both stand in it.

#include "core/page_fwd.h"
#include "features/social/hub/widgets/hub_items.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

namespace kavsar::social {

// The section menu: (in the drawer) a heading, the social and CRM tiles with the current one
// highlighted, free space, the language selector and the red logout tile.
class AssistantMenu : public QWidget {
    Q_OBJECT

public:
    AssistantMenu(Tr& tr, bool inDrawer, QWidget* parent);
    void setSection(DashboardSection section);
    DashboardSection section() const { return m_section; }

Q_SIGNALS:
    void sectionChosen(kavsar::social::DashboardSection section);
    void logoutRequested();

private:
    void render();

    DashboardSection m_section = DashboardSection::social;
    QToolButton* m_social;
    QToolButton* m_crm;
};

class AssistantFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSideMenuFrom = 980;
    static constexpr int kSideMenuWidth = 230;

    explicit AssistantFrame(Tr& tr, QWidget* parent = nullptr);

    // The title; empty shows the dashboard's own title.
    void setTitle(const QString& title);
    QString title() const;
    void setSection(DashboardSection section);
    // The screen's body, taken over by the frame.
    void setBody(QWidget* body);
    // Without its chrome (the title bar, the section menu and the drawer) the frame is the body
    // alone: under the main window's title bar and side-bar, which already name the page and
    // offer the sections and sign-out, they would be a second set.
    void setChromeShown(bool shown);
    bool chromeShown() const { return m_chrome; }

    bool sideMenuShown() const;
    bool drawerOpen() const;
    void openDrawer();
    void closeDrawer();

Q_SIGNALS:
    // From the drawer the drawer is closed first.
    void sectionChosen(kavsar::social::DashboardSection section);
    void logoutRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void retitle();
    void arrange();

    Tr& m_tr;
    QString m_title;
    bool m_chrome = true;
    QWidget* m_bar;
    QLabel* m_titleLabel;
    AssistantMenu* m_side;
    QWidget* m_bodyHost;
    QWidget* m_drawer;
    AssistantMenu* m_drawerMenu;
    QWidget* m_scrim;
};

}  // namespace kavsar::social
