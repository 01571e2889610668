#pragma once

namespace kavsar {
class App;
class PageRegistry;

// The pages of returns approval, stock-taking and write-offs.
void registerStockPages(PageRegistry& pages, App& app);

}  // namespace kavsar
