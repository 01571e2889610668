#include "features/registration/register_stock_pages.h"

#include "features/returns/return_approval_settings_page.h"
#include "features/returns/return_approvals_page.h"
#include "features/returns/returned_products_history_page.h"
#include "features/stock_counts/reviziya_screen.h"
#include "features/transfers/view/exchange_workflow_settings_page.h"
#include "features/transfers/view/transfer_list_page.h"
#include "features/write_offs/waste_screen.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar {

void registerStockPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("ReturnApprovalsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<returns::ReturnApprovalsPage>(request.client, app.tr());
    });
    pages.add(QStringLiteral("ReturnApprovalSettingsPage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<returns::ReturnApprovalSettingsPage>(
                      request.client, app.tr(), request.arguments.get<QString>(QStringLiteral("businessId")));
              });
    pages.add(QStringLiteral("ReturnedProductsHistoryPage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<returns::ReturnedProductsHistoryPage>(
                      request.client, sales::ReceiptServices{request.client, app.persistentStorage(), app.tr()},
                      app.numberFormatStore());
              });
    pages.add(QStringLiteral("ReviziyaScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<stock_counts::ReviziyaScreen>(request.client, app.tr(), nullptr, &app.sessionDrafts());
    });
    pages.add(QStringLiteral("WasteScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<write_offs::WasteScreen>(request.client, app.tr(), nullptr, &app.sessionDrafts());
    });
    pages.add(QStringLiteral("BarzadanBazagaScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<transfers::BarzadanBazagaScreen>(request.client, app.tr(), nullptr,
                                                                 &app.sessionDrafts());
    });
    pages.add(QStringLiteral("ExchangeWorkflowSettingsPage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<transfers::ExchangeWorkflowSettingsPage>(
                      request.client, app.tr(), request.arguments.get<QString>(QStringLiteral("businessId")));
              });
}

}  // namespace kavsar
