#pragma once

#include "shell/menus/service/menu_category.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar {

// The management page's tree: AI advice, the head's own section, the HR department and
// the online office. Whoever opens the management page sees all of it: no code is
// checked. Titles are translation keys (several are Uzbek phrases shown as written where
// the translation files have none); no entry carries a route.
class ManagementMenuServices {
public:
    static QList<MenuCategory> getManagementMenu();
};

// The ids a page of the management menu is opened with.
struct ManagementPageIds {
    QString businessId;
    QString userId;
    bool operator==(const ManagementPageIds&) const = default;
};

// Reads what `action` needs before its page may open: the business id when it reads one
// (from the server, on every tap), and the signed-in user's id when the page is given it.
// Nothing when a needed id is empty or a read fails: the tap then does nothing visible.
QCoro::Task<std::optional<ManagementPageIds>> prepareManagementPage(
    OpenPageAction action, std::function<QCoro::Task<QString>()> readBusinessId,
    std::function<QCoro::Task<QString>()> readUserId);

}  // namespace kavsar
