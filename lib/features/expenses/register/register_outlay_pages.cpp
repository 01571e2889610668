#include "features/expenses/register/register_outlay_pages.h"

#include "features/expenses/car_outlay/fetch_cars_page.h"
#include "features/expenses/construction_outlay/construction_outlay_page.h"
#include "features/expenses/fetch_outlay_category/fetch_outlays_category_page.h"
#include "features/expenses/fetch_outlays/fetch_outlays_page.h"
#include "features/expenses/kitchen_outlay/item_outlays_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::expenses {

void registerOutlayPages(PageRegistry& pages, App& app) {
    auto services = [&app](const PageRequest& request) {
        return OutlayServices{request.client, app.outlayRepository(),  app.userRepository(), app.imageRepository(),
                              app.tr(),       app.numberFormatStore(), &app.sessionDrafts()};
    };
    pages.add(QStringLiteral("FetchOutlaysPage"), [services](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<FetchOutlaysPage>(services(request));
    });
    pages.add(QStringLiteral("FetchOutlaysCategoryPage"),
              [services](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<FetchOutlaysCategoryPage>(services(request));
              });
    pages.add(QStringLiteral("KitchenOutlayPage"), [services](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return makeKitchenOutlayPage(services(request));
    });
    pages.add(QStringLiteral("ConstructionOutlayPage"),
              [services](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return makeConstructionOutlayPage(services(request));
              });
    pages.add(QStringLiteral("FetchCarsPage"), [services](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<FetchCarsPage>(services(request));
    });
}

}  // namespace kavsar::expenses
