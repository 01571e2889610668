#pragma once

#include <QList>
#include <QString>

namespace kavsar::role_dashboards {

// Which pages are open on a role dashboard and which one is shown. A tab is one page under
// one title: the same page under the same title is never opened twice, while two pages that
// happen to share a title keep a tab each. Closing a tab keeps the shown page shown, unless
// it was the one closed.
class DashboardTabList {
public:
    struct Tab {
        QString pageKey;
        QString title;
    };

    // The position of the tab of that page and title, or -1.
    qsizetype find(const QString& pageKey, const QString& title) const;
    // Shows the tab of that page and title, appending it when it is not open; true when
    // it was appended (the caller then builds its page at the returned activeIndex()).
    bool open(const QString& pageKey, const QString& title);
    // Removes the tab at `index`: the home view when none is left; the tab on its right
    // when the shown one was closed (the last one when it was the last); else the shown tab
    // stays shown.
    void close(qsizetype index);
    // -1: the home view, with the tabs kept.
    void showHome() { m_active = -1; }
    void setActive(qsizetype index);

    qsizetype activeIndex() const { return m_active; }
    const QList<Tab>& tabs() const { return m_tabs; }

private:
    QList<Tab> m_tabs;
    qsizetype m_active = -1;
};

}  // namespace kavsar::role_dashboards
