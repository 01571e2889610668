#include "features/price_tags/register_price_tag_pages.h"

#include "features/price_tags/price_tag_generator_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::price_tags {

void registerPriceTagPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("PriceTagGeneratorPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<PriceTagGeneratorPage>(request.client, app.persistentStorage(), app.tr(),
                                                       app.numberFormatStore());
    });
}

}  // namespace kavsar::price_tags
