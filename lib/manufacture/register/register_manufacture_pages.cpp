#include "manufacture/register/register_manufacture_pages.h"

#include "app/root/app.h"
#include "app_router/page_registry.h"
#include "manufacture/fetch_cost_type/fetch_cost_type_page.h"

namespace kavsar::manufacture {

void registerManufacturePages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("FetchCostTypePage"), [&app](const PageRequest&) -> std::unique_ptr<QWidget> {
        return std::make_unique<FetchCostTypePage>(
            ManufactureServices{app.manufactureRepository(), app.userRepository(), app.tr()});
    });
}

}  // namespace kavsar::manufacture
