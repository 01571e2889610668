#pragma once

// What the role dashboard editor holds of one role: the catalogue its pages come from (with
// the business's widget panels), the dashboard's items and the menu of two levels, and the
// rules by which drops, taps and edits change them. Every object it keeps is its own copy.

#include "features/role_dashboards/catalogue/dashboard_page_catalog.h"
#include "features/role_dashboards/config/dashboard_config.h"

#include <QDateTime>
#include <QList>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar::role_dashboards {

// What the item dialog gives back when it is confirmed.
struct DashboardItemEdit {
    QString title;                    // trimmed; empty restores the catalogue's
    QString icon;                     // icon name
    QRgb color = 0;                   // written without its alpha
    std::optional<QString> videoUrl;  // only for the video tutorial page, trimmed
};

// The colour of an item as the item dialog opens with it: the first "#" dropped, spaces
// trimmed, six digits opaque; absent, null or unreadable gives `fallback`.
QRgb editedItemColor(const DashboardObject& item, QRgb fallback);

class DashboardEditorModel {
public:
    using Clock = std::function<qint64()>;  // microseconds since the epoch

    explicit DashboardEditorModel(
        DashboardPageList catalog, Clock microseconds = [] { return QDateTime::currentMSecsSinceEpoch() * 1000; });

    const DashboardPageList& catalog() const { return m_catalog; }
    const DashboardObjects& items() const { return m_items; }
    const DashboardObjects& menu() const { return m_menu; }

    // One catalogue entry per panel, after the catalogue's own, in the order given.
    void appendPanels(const QList<boost::json::object>& panels);
    DashboardPageDefinition panelDefinition(const boost::json::object& panel) const;
    // The items, then the menu, of a stored configuration (none: both empty).
    void setConfiguration(const std::optional<DashboardObject>& configuration);

    const DashboardPageDefinition* definition(const QString& pageKey) const;
    DashboardObjects normalizeItems(const DashboardObjects& items) const;
    DashboardObjects normalizeMenu(const DashboardObjects& menu) const;
    DashboardObject menuNode(const QString& pageKey) const;
    bool menuContains(const QString& pageKey) const;

    // Each answers whether anything changed.
    bool add(const QString& pageKey);
    bool remove(const QString& pageKey);
    bool addMenu(const QString& pageKey);
    bool addSubmenu(int parent, const QString& pageKey);
    bool removeMenu(int entry);
    bool removeSubmenu(int parent, int child);
    // The item at `position` rewritten by a confirmed item dialog.
    bool applyItemEdit(int position, const DashboardItemEdit& edit);

    // The positions in the catalogue of the entries a search lists, in catalogue order.
    QList<int> search(const QString& query) const;

private:
    DashboardPageList m_catalog;
    Clock m_microseconds;
    DashboardObjects m_items;
    DashboardObjects m_menu;
};

}  // namespace kavsar::role_dashboards
