#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::labels {

// Adds the label printing page ("SearchProductsBarcodePage") to the route table's pages.
void registerLabelPages(PageRegistry& pages, App& app);

}  // namespace kavsar::labels
