#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::products {

// The pages of returns approval, stock-taking and write-offs.
void registerStockPages(PageRegistry& pages, App& app);

}  // namespace kavsar::products
