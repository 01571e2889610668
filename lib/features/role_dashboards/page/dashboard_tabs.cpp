#include "features/role_dashboards/page/dashboard_tabs.h"

namespace kavsar::role_dashboards {

qsizetype DashboardTabList::find(const QString& pageKey, const QString& title) const {
    for (qsizetype i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs.at(i).pageKey == pageKey && m_tabs.at(i).title == title)
            return i;
    }
    return -1;
}

bool DashboardTabList::open(const QString& pageKey, const QString& title) {
    const qsizetype found = find(pageKey, title);
    if (found >= 0) {
        m_active = found;
        return false;
    }
    m_tabs.append(Tab{pageKey, title});
    m_active = m_tabs.size() - 1;
    return true;
}

void DashboardTabList::close(qsizetype index) {
    if (index < 0 || index >= m_tabs.size())
        return;
    m_tabs.removeAt(index);
    if (m_tabs.isEmpty()) {
        m_active = -1;
        return;
    }
    // A tab closed left of the shown one moves the shown one a place to the left.
    if (m_active > index)
        --m_active;
    else if (m_active >= m_tabs.size())
        m_active = m_tabs.size() - 1;
}

void DashboardTabList::setActive(qsizetype index) {
    if (index >= -1 && index < m_tabs.size())
        m_active = index;
}

}  // namespace kavsar::role_dashboards
