#pragma once

// The product list of wide windows: a server-paged grid, 20 products a page, sorted and
// filtered by the server, with a footer holding the count, the Excel export and the
// loading state.

#include "core/records/products/product_model.h"
#include "core/repositories/repositories_fwd.h"

#include <QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace kavsar {
class ApiClient;
class ImageSource;
class NumberFormatStore;
struct ProductPageQuery;
class Tr;
}  // namespace kavsar

namespace kavsar::catalogue {

class ProductGridHeader;
class ProductGridModel;

// What the list view hands the grid on every change.
struct ProductGridInputs {
    QStringList permissions;
    std::optional<QString> branchId;
    std::optional<QString> brandId;
    std::optional<QString> categoryId;
    QString search;
    bool operator==(const ProductGridInputs&) const = default;
};

class ProductGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;
    // The query waits this long after the last change of sort, filters or columns.
    static constexpr int kChangeDelayMs = 350;
    // A further page is asked for when the rows end this close below the view.
    static constexpr int kLoadMoreDistance = 250;

    ProductGrid(ApiClient& client, ProductRepository& products, const Tr& tr, const NumberFormatStore& formats,
                ProductGridInputs inputs,
                std::function<void(QString productId)> openProduct, QWidget* parent = nullptr);
    ~ProductGrid() override;

    // A change of branch, brand, category or search drops the sort and the filters and
    // loads from the first page; a change of the permissions only changes the columns.
    void setInputs(ProductGridInputs inputs);
    // Loads from the first page again; the sort and filters stay unless `clearGridQuery`.
    void resetAndReload(bool clearGridQuery = false);

    ProductGridModel& model() const { return *m_model; }
    ProductGridHeader& header() const { return *m_header; }
    QTableView& table() const { return *m_table; }
    int page() const { return m_page; }
    qint64 total() const { return m_total; }
    bool hasMore() const { return m_hasMore; }
    bool isLoading() const { return m_loading; }
    bool isLoadingMore() const { return m_loadingMore; }

    // Every grid starts with these hidden and writes its hidden columns back, so a column
    // hidden stays hidden in later grids until the program ends.
    static QSet<QString>& persistedHiddenColumns();

private:
    QCoro::Task<void> loadInitial();
    QCoro::Task<void> loadMore();
    // The request for `page` under the grid's filters, sorting and column filters.
    ProductPageQuery pageQuery(int page) const;
    QCoro::Task<void> downloadFilteredExcel();
    void onGridQueryChanged();
    void maybeLoadMore();
    void applyColumns();
    void render();
    QString querySignature() const;

    ApiClient& m_client;
    ProductRepository& m_products;
    const Tr& m_tr;
    ProductGridInputs m_inputs;
    std::function<void(QString)> m_openProduct;
    std::unique_ptr<ImageSource> m_images;
    ProductGridModel* m_model;
    ProductGridHeader* m_header;
    QTableView* m_table;
    QStackedWidget* m_stack;
    QLabel* m_error;
    QLabel* m_count;
    QLabel* m_more;
    QPushButton* m_excel;
    QTimer m_changeTimer;

    int m_page = 0;
    qint64 m_total = 0;
    bool m_loading = true;
    bool m_loadingMore = false;
    bool m_hasMore = true;
    bool m_downloading = false;
    std::optional<QString> m_errorText;
    std::optional<QString> m_sortField;
    std::optional<QString> m_sortDirection;
    std::optional<QString> m_filtersText;
    QString m_signature;
    // Every reset starts a new generation; answers of an older one are dropped.
    quint64 m_generation = 0;
    bool m_restoringColumns = false;
};

}  // namespace kavsar::catalogue
