#include "features/registration/register_stock_pages.h"

#include "shell/root/app.h"
#include "shell/router/page_registry.h"
#include "features/transfers/view/exchange_workflow_settings_page.h"
#include "features/transfers/view/transfer_list_page.h"
#include "features/write_offs/waste_screen.h"
#include "features/returns/return_approval_settings_page.h"
#include "features/returns/return_approvals_page.h"
#include "features/returns/returned_products_history_page.h"
#include "features/stock_counts/reviziya_screen.h"

namespace kavsar::products {

void registerStockPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("ReturnApprovalsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<ReturnApprovalsPage>(request.client, app.tr());
    });
    pages.add(QStringLiteral("ReturnApprovalSettingsPage"), [](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<ReturnApprovalSettingsPage>(
            request.client, request.arguments.get<QString>(QStringLiteral("businessId")));
    });
    pages.add(QStringLiteral("ReturnedProductsHistoryPage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<ReturnedProductsHistoryPage>(
                      request.client, trade::ReceiptServices{request.client, app.persistentStorage(), app.tr()});
              });
    pages.add(QStringLiteral("ReviziyaScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<ReviziyaScreen>(request.client, app.tr());
    });
    pages.add(QStringLiteral("WasteScreen"), [](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<WasteScreen>(request.client);
    });
    pages.add(QStringLiteral("BarzadanBazagaScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<BarzadanBazagaScreen>(request.client, app.tr());
    });
    pages.add(QStringLiteral("ExchangeWorkflowSettingsPage"),
              [](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<ExchangeWorkflowSettingsPage>(
                      request.client, request.arguments.get<QString>(QStringLiteral("businessId")));
              });
}

}  // namespace kavsar::products
