#include "products/barcodes/view/register_label_pages.h"

#include "app/root/app.h"
#include "app_router/page_registry.h"
#include "products/barcodes/view/label_pages.h"

namespace kavsar::products {

void registerLabelPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("SearchProductsBarcodePage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<SearchProductsBarcodePage>(LabelPageServices{request.client, app.persistentStorage(), app.tr()});
    });
}

}  // namespace kavsar::products
