#pragma once

// The catalogue's product list: the filter panel, the search field and the add button
// above the product grid (windows 900 wide and more) or the paged card table (narrower).

#include "features/catalogue/list/bloc/fetch_products_bloc.h"
#include "features/catalogue/list/widgets/product_card_table.h"
#include "features/catalogue/list/widgets/product_grid.h"
#include "features/catalogue/reference/catalogue_context.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace kavsar {
class Debouncer;
class ImageSource;
}  // namespace kavsar

namespace kavsar::catalogue {

// How the list leaves itself: opening a product, and the add page, which answers true
// once something was saved.
struct ProductListActions {
    std::function<void(QString productId)> openProduct;
    std::function<QCoro::Task<bool>()> addProduct;
    // When set, a chosen product opens this instead of openProduct (the product's actions);
    // true means something was changed and the list reloads.
    std::function<QCoro::Task<bool>(QString productId)> chooseProduct;
    // The one-scroll creation with the online-catalogue fields; the add menu offers it when set.
    std::function<QCoro::Task<bool>()> addOnlineProduct;
    // The products of a spreadsheet, over `context`; true once the server took a file, and
    // the list reloads.
    std::function<QCoro::Task<bool>(QWidget* context)> importProducts;
};

class FetchProductsView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWideFrom = 900;

    FetchProductsView(FetchProductsBloc& bloc, CatalogueContext context, ProductListActions actions,
                      QWidget* parent = nullptr);
    ~FetchProductsView() override;

    // Reloads the list shown: the grid from its first page with its query kept, the card
    // table at its first page.
    void reloadProducts();

    ProductGrid* grid() const { return m_grid; }
    ProductCardTable* cardTable() const { return m_cards; }
    ProductsDataSource& dataSource() const { return *m_source; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> readPermissions();
    void onState();
    void buildBody();
    void renderFilters();
    ProductGridInputs gridInputs() const;
    QCoro::Task<void> add();
    QCoro::Task<void> choose(QString productId);
    QCoro::Task<void> downloadCatalog();
    bool wide() const;

    FetchProductsBloc& m_bloc;
    CatalogueContext m_context;
    ProductListActions m_actions;
    std::unique_ptr<ImageSource> m_images;
    std::unique_ptr<ProductsDataSource> m_source;
    std::unique_ptr<Debouncer> m_searchDebouncer;
    FetchProductsState m_shown;
    QStringList m_permissions;
    bool m_permissionsRead = false;

    QVBoxLayout* m_layout;
    QPushButton* m_filterButton;
    QLabel* m_filterBadge;
    QWidget* m_filterPanel;
    QComboBox* m_branchPicker;
    QComboBox* m_brandPicker;
    QComboBox* m_categoryPicker;
    QPushButton* m_downloadButton;
    QLineEdit* m_search;
    QPushButton* m_addButton;
    QPointer<ProductGrid> m_grid;
    QPointer<ProductCardTable> m_cards;
    bool m_downloading = false;
};

// The number of set filters among branch, brand and category.
int activeFilterCount(const FetchProductsState& state);

}  // namespace kavsar::catalogue
