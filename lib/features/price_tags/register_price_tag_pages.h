#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::products {

// Adds the price tag page ("PriceTagGeneratorPage") to the route table's pages.
void registerPriceTagPages(PageRegistry& pages, App& app);

}  // namespace kavsar::products
