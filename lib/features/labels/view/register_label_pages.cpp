#include "features/labels/view/register_label_pages.h"

#include "features/labels/view/label_pages.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::labels {

void registerLabelPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("SearchProductsBarcodePage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<SearchProductsBarcodePage>(
                      LabelPageServices{request.client, app.persistentStorage(), app.tr(), app.numberFormatStore()});
              });
}

}  // namespace kavsar::labels
