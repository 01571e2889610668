#pragma once

// The row source of the paged card table of narrow windows: one page of products with the
// list's filter values, asked for by the table for the page it shows.

#include "core/records/products/product_model.h"
#include "core/repositories/repositories_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {
class ApiClient;
}  // namespace kavsar

namespace kavsar::catalogue {

struct ProductsPage {
    qint64 total = 0;
    QList<ProductModel> rows;
    // The cost price is shown only to holders of "TANNARX".
    bool showCostPrice = false;
};

class ProductsDataSource {
public:
    ProductsDataSource(ProductRepository& products, ApiClient& client);

    // Page = startIndex / count (pages count from 0), size = count. Fails with the text the
    // table shows: "Network error " + code and message, "Malumot mavjud emas", or the
    // repository's failure.
    QCoro::Task<ProductsPage> getRows(int startIndex, int count);

    // A value of none clears that filter.
    void search(std::optional<QString> text) { m_search = std::move(text); }
    void branchChanged(std::optional<QString> id) { m_branchId = std::move(id); }
    void brandChanged(std::optional<QString> id) { m_brandId = std::move(id); }
    void categoryChanged(std::optional<QString> id) { m_categoryId = std::move(id); }

private:
    ProductRepository& m_products;
    ApiClient& m_client;
    std::optional<QString> m_branchId;
    std::optional<QString> m_brandId;
    std::optional<QString> m_categoryId;
    std::optional<QString> m_search;
};

}  // namespace kavsar::catalogue
