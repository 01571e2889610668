#include "shell/menus/service/menu_service.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "kit/style/app_toast.h"
#include "shell/menus/service/menu_sections/menu_sections.h"

#include <QLoggingCategory>
#include <QUrl>
#include <QWidget>

Q_LOGGING_CATEGORY(lcMenuService, "kavsar.menus.service")

namespace kavsar {

QCoro::Task<QList<MenuCategory>> MenuServices::getMenuCategories(const ApiClient& client) {
    const UserStorage& storage = client.userStorage();
    co_return co_await getMenuCategories(storage);
}

QCoro::Task<QList<MenuCategory>> MenuServices::getMenuCategories(const UserStorage& storage) {
    const QStringList permissions = co_await storage.fetchPermissions();
    co_return buildMenuCategories(permissions);
}

QCoro::Task<std::optional<QList<MenuCategory>>> MenuServices::readMenu(const UserStorage& storage) {
    try {
        QCoro::Task<QList<MenuCategory>> reading = getMenuCategories(storage);
        co_return co_await reading;
    } catch (const std::exception& error) {
        qCWarning(lcMenuService) << "Menu not read:" << error.what();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<MenuCategory>>> MenuServices::getTranslatedMenu(const ApiClient& client, const Tr& tr,
                                                                                QPointer<QWidget> context) {
    QCoro::Task<std::optional<QList<MenuCategory>>> reading = readMenu(client.userStorage());
    std::optional<QList<MenuCategory>> menu = co_await reading;
    if (!menu) {
        if (context)
            AppToast::errorToast(context, tr.text(QStringLiteral("Menyuni o‘qib bo‘lmadi, qaytadan urinib ko‘ring")));
        co_return std::nullopt;
    }
    co_return translateMenuTitles(std::move(*menu), [&tr](const QString& key) { return tr.text(key); });
}

QList<MenuCategory> MenuServices::buildMenuCategories(const QStringList& permissions) {
    const MenuBuildContext context(permissions);
    QList<MenuCategory> menu;
    for (auto* section : {buildGeneralAndCustomerMenus, buildCommerceMenus, buildInventoryAndLogisticsMenus,
                          buildOnlineMarketMenus, buildProductionAndSystemMenus}) {
        for (std::optional<MenuCategory>& slot : section(context)) {
            if (slot)
                menu.append(std::move(*slot));
        }
    }
    return menu;
}

QList<MenuCategory> translateMenuTitles(QList<MenuCategory> menu,
                                        const std::function<QString(const QString&)>& translate) {
    for (MenuCategory& entry : menu) {
        if (entry.titleIsKey) {
            entry.title = translate(entry.title);
            entry.titleIsKey = false;
        }
        entry.subMenu = translateMenuTitles(std::move(entry.subMenu), translate);
    }
    return menu;
}

QString workflowRoute(const QString& branchId, const QString& businessId) {
    const auto encoded = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    return QStringLiteral("/workflow_config_screen?branchId=") + encoded(branchId) + QStringLiteral("&businessId=") +
           encoded(businessId);
}

}  // namespace kavsar
