#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::products {

// The catalogue's pages: the products page, the three reference list pages and the
// product card.
void registerProductPages(PageRegistry& pages, App& app);

}  // namespace kavsar::products
