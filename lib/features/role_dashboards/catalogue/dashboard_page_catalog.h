#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QRgb>
#include <QString>

#include <functional>
#include <memory>

namespace kavsar {
class RouteArguments;
}  // namespace kavsar

namespace kavsar::role_dashboards {

// Where the catalogue's pages come from: the page registry of this build, asked by page
// name (the features are never included here). A page that is not registered is not
// offered.
struct DashboardPageSource {
    // The interface texts of the pages built here (the video page); may be null.
    const Tr* tr = nullptr;
    std::function<bool(const QString& pageName)> hasPage;
    std::function<std::unique_ptr<QWidget>(const QString& pageName, const RouteArguments& arguments)> build;
};

// One page a role dashboard may offer. `icon` is the name the page's icon is drawn by
// (AppStyle::icon); `iconName` the name configurations store for it.
struct DashboardPageDefinition {
    QString pageKey;
    QString title;
    QString description;
    QString icon;
    QString iconName;
    QRgb color = 0;
    // A new page each call; the caller owns it.
    std::function<std::unique_ptr<QWidget>()> builder;
};

using DashboardPageList = QList<DashboardPageDefinition>;

// A fresh list of the catalogue's entries, in their fixed order, less those whose page this
// build does not have ("video_tutorial" is always there). Builders capture `client` and
// `source` by reference: both outlive every page built from the list.
DashboardPageList dashboardPageCatalog(ApiClient& client, const DashboardPageSource& source);

// The page keys of the whole catalogue, in order, whether built here or not.
QStringList dashboardCatalogKeys();

// The icon stored under `name` (exact, case-sensitive), else `fallback`.
QString dashboardIcon(const QString& name, const QString& fallback);
// The names `dashboardIcon` knows, in the icon picker's order.
const QStringList& dashboardIconNames();

// A title or description as shown: a text of the catalogue's own (also when a configuration
// stored a copy of it) in the interface language, any other text (a user's, a panel's) as it is.
QString shownCatalogueText(const Tr& tr, const QString& text);

// The first entry of `list` with that page key, or null.
const DashboardPageDefinition* findDashboardPage(const DashboardPageList& list, const QString& pageKey);

// The key of the video tutorial entry, whose page the dashboard builds with the item's link.
inline constexpr const char* kVideoTutorialKey = "video_tutorial";

}  // namespace kavsar::role_dashboards
