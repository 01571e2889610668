#include "features/suppliers/view/register_supplier_pages.h"

#include "features/suppliers/view/suppliers_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::suppliers {

void registerSupplierPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("TaminotchiScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        SupplierServices services{request.client,          app.tradeRepository(), app.purchaseRepository(), app.tr(),
                                  app.numberFormatStore(), app.channels(),        &app.sessionDrafts()};
        return std::make_unique<TaminotchiScreen>(std::move(services),
                                                  request.arguments.get<bool>(QStringLiteral("add")));
    });
}

}  // namespace kavsar::suppliers
