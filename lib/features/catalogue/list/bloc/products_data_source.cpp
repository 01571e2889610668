#include "features/catalogue/list/bloc/products_data_source.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/product_repository.h"

namespace kavsar::catalogue {

ProductsDataSource::ProductsDataSource(ProductRepository& products, ApiClient& client)
    : m_products(products), m_client(client) {}

QCoro::Task<ProductsPage> ProductsDataSource::getRows(int startIndex, int count) {
    const int size = count > 0 ? count : 10;
    // The source goes with its page, which may close while the permissions are read: what
    // the request needs is taken now, and the repository outlives every page.
    ProductRepository& products = m_products;
    ProductPageQuery query;
    query.branchId = m_branchId;
    query.brandId = m_brandId;
    query.categoryId = m_categoryId;
    query.page = startIndex / size;
    query.search = m_search.value_or(QString());
    query.size = size;
    QCoro::Task<QStringList> readingCodes = m_client.userStorage().fetchPermissions();
    const QStringList codes = co_await readingCodes;
    try {
        QCoro::Task<ProductPageable> loading = products.getProductsPageable(query);
        const ProductPageable page = co_await loading;
        ProductsPage rows;
        rows.total = page.totalItems;
        rows.rows = page.productList;
        rows.showCostPrice = codes.contains(QStringLiteral("TANNARX"));
        co_return rows;
    } catch (const NetworkExceptions&) {
        throw PlainException(failureText(QStringLiteral("Xatolik yuz berdi"), std::current_exception()));
    } catch (const NoInternetConnection&) {
        throw PlainException(failureText(QStringLiteral("Malumot mavjud emas"), std::current_exception()));
    }
}

}  // namespace kavsar::catalogue
