#pragma once

// The product list of narrow windows: a paged table of product cards over ProductsDataSource,
// with a page controller and a choice of 10, 20 or 100 rows per page.

#include "core/api_client/load_guards.h"
#include "core/formats/number_format.h"
#include "core/page_fwd.h"
#include "features/catalogue/list/bloc/products_data_source.h"
#include "features/catalogue/page_steps.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class ImageSource;
}  // namespace kavsar

namespace kavsar::catalogue {

class ProductCardTable : public QWidget {
    Q_OBJECT

public:
    ProductCardTable(ProductsDataSource& source, Tr& tr, const NumberFormatStore& formats, ImageSource& images,
                     std::function<void(QString productId)> openProduct, std::function<void()> addProduct,
                     QWidget* parent = nullptr);

    // Fetches the current page again (after a change of the source's filters: firstPage()).
    void refresh();
    void firstPage();
    void setRowsPerPage(int rows);
    int pageIndex() const { return m_page; }
    int rowsPerPage() const { return m_rowsPerPage; }

Q_SIGNALS:
    // The user scrolled the cards toward their end (true) or back toward their start.
    void scrolledTowardEnd(bool towardEnd);

private:
    QCoro::Task<void> load();
    void showRows(const ProductsPage& page);
    QWidget* card(const ProductModel& product, bool showCostPrice, QWidget* parent);

    ProductsDataSource& m_source;
    Tr& m_tr;
    const NumberFormatStore& m_formats;
    ImageSource& m_images;
    std::function<void(QString)> m_openProduct;
    QStackedWidget* m_stack;
    QScrollArea* m_scroll;
    QWidget* m_rows = nullptr;
    std::optional<ProductsPage> m_shownPage;
    PageSteps m_steps;
    int m_page = 0;
    int m_rowsPerPage = 10;
    qint64 m_total = 0;
    LatestLoad m_loads;
    int m_lastScroll = 0;
};

}  // namespace kavsar::catalogue
