#include "features/orders/delivery/register_delivery_pages.h"

#include "features/orders/delivery/customer_delivery_list_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::orders {

void registerDeliveryPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("CustomerDeliveryListPage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<CustomerDeliveryListPage>(request.arguments.get<int>(QStringLiteral("tab")),
                                                                    request.client, app.deliveryRepository(), app.tr());
              });
}

}  // namespace kavsar::orders
