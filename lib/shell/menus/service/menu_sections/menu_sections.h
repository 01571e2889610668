#pragma once

#include "shell/menus/service/menu_service_context.h"

#include <optional>

namespace kavsar {

using MenuSection = QList<std::optional<MenuCategory>>;

// The five sections of the main menu, in the order the menu joins them. Each returns its
// top-level entries in table order, an empty slot where a row was not built.
MenuSection buildGeneralAndCustomerMenus(const MenuBuildContext& context);
MenuSection buildCommerceMenus(const MenuBuildContext& context);
MenuSection buildInventoryAndLogisticsMenus(const MenuBuildContext& context);
MenuSection buildOnlineMarketMenus(const MenuBuildContext& context);
MenuSection buildProductionAndSystemMenus(const MenuBuildContext& context);

}  // namespace kavsar
