#include "features/catalogue/list/widgets/product_grid.h"
#include "kit/widgets/read_pages.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/product_repository.h"
#include "core/translation/tr.h"
#include "features/catalogue/list/view/product_list_reload_hook.h"
#include "features/catalogue/list/widgets/product_grid_header.h"
#include "features/catalogue/list/widgets/product_grid_model.h"
#include "features/catalogue/reference/catalogue_errors.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/catalogue/reference/export_download.h"
#include "kit/images/image_source.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace kavsar::catalogue {

namespace {

enum GridPage { LoadingPage = 0, ErrorPage = 1, GridShown = 2 };

boost::json::value optionalText(const std::optional<QString>& text) {
    return text ? boost::json::value(toolkit::json::toJsonString(*text)) : boost::json::value(nullptr);
}

}  // namespace

QSet<QString>& ProductGrid::persistedHiddenColumns() {
    static QSet<QString> hidden;
    return hidden;
}

ProductGrid::ProductGrid(ApiClient& client, ProductRepository& products, const Tr& tr, const NumberFormatStore& formats,
                         ProductGridInputs inputs, std::function<void(QString)> openProduct, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_products(products),
      m_tr(tr),
      m_inputs(std::move(inputs)),
      m_openProduct(std::move(openProduct)),
      m_images(std::make_unique<ImageSource>(
          [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })),
      m_model(new ProductGridModel(m_images.get(), formats, this)),
      m_header(new ProductGridHeader(tr, this)),
      m_table(new QTableView(this)),
      m_stack(new QStackedWidget(this)),
      m_error(new QLabel(this)),
      m_count(new QLabel(this)),
      m_more(new QLabel(this)),
      m_excel(new QPushButton(QIcon(catalogue::catalogue_icons::download), QStringLiteral("Excel"), this)) {
    setObjectName(QStringLiteral("ProductGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    m_stack->addWidget(busyBarPage(m_stack, QStringLiteral("gridLoading")));

    auto* errorPage = new QWidget(m_stack);
    auto* errorLayout = new QVBoxLayout(errorPage);
    errorLayout->addStretch();
    m_error->setObjectName(QStringLiteral("gridError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    errorLayout->addWidget(m_error);
    auto* retry = new QPushButton(QIcon(catalogue::catalogue_icons::refresh), QString(), errorPage);
    bindText(*retry, tr, QStringLiteral("Qayta urinish"));
    retry->setObjectName(QStringLiteral("gridRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { resetAndReload(); });
    errorLayout->addWidget(retry, 0, Qt::AlignHCenter);
    errorLayout->addStretch();
    m_stack->addWidget(errorPage);

    auto* gridPage = new QWidget(m_stack);
    auto* gridLayout = new QVBoxLayout(gridPage);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_table->setObjectName(QStringLiteral("productGridTable"));
    m_table->setModel(m_model);
    m_table->setHorizontalHeader(m_header);
    m_header->setParent(m_table);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(52);
    // Rows of one height: the view need not keep a size for each of 100,000 rows.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setIconSize(QSize(44, 44));
    gridLayout->addWidget(m_table, 1);
    auto* footer = new QHBoxLayout;
    m_count->setObjectName(QStringLiteral("gridCount"));
    m_excel->setObjectName(QStringLiteral("gridExcel"));
    m_more->setObjectName(QStringLiteral("gridMore"));
    footer->addWidget(m_count);
    footer->addWidget(m_excel);
    footer->addStretch();
    footer->addWidget(m_more);
    gridLayout->addLayout(footer);
    m_stack->addWidget(gridPage);

    connect(m_excel, &QPushButton::clicked, this, [this] { downloadFilteredExcel(); });
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int actions = m_model->columnOf(QStringLiteral("actions"));
        if (index.column() == actions && m_openProduct)
            m_openProduct(m_model->products().value(index.row()).productId);
    });
    connect(m_header, &ProductGridHeader::queryChanged, this, &ProductGrid::onGridQueryChanged);
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int offset) {
        const QScrollBar* bar = m_table->verticalScrollBar();
        if (bar->maximum() > 0 && bar->maximum() - offset <= kLoadMoreDistance)
            loadMore();
    });
    // A first page that does not fill the view brings the next one.
    connect(m_table->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { maybeLoadMore(); });
    m_changeTimer.setSingleShot(true);
    m_changeTimer.setInterval(kChangeDelayMs);
    connect(&m_changeTimer, &QTimer::timeout, this, [this] { resetAndReload(); });

    applyColumns();
    m_model->setStockTexts(m_tr.text(QStringLiteral("Mavjud")), m_tr.text(QStringLiteral("out_of_stock")));
    // The header is retitled in the new language; the rows and the sort stay.
    connect(&tr, &Tr::languageChanged, this, [this] {
        QStringList titles;
        for (const ProductGridColumn& column :
             productGridColumns(m_inputs.permissions.contains(QStringLiteral("TANNARX"))))
            titles.append(m_tr.text(column.title));
        m_model->setColumnTitles(titles);
        m_model->setStockTexts(m_tr.text(QStringLiteral("Mavjud")), m_tr.text(QStringLiteral("out_of_stock")));
        render();
    });
    m_signature = querySignature();
    render();
    catalogue::product_list_reload_hook::install(this, [this] { resetAndReload(); });
    loadInitial();
}

ProductGrid::~ProductGrid() {
    catalogue::product_list_reload_hook::release(this);
}

void ProductGrid::applyColumns() {
    const bool costPrice = m_inputs.permissions.contains(QStringLiteral("TANNARX"));
    QList<ProductGridColumn> columns = productGridColumns(costPrice);
    if (columns.size() == m_model->columns().size())
        return;
    for (ProductGridColumn& column : columns)
        column.title = m_tr.text(column.title);
    m_model->setColumns(columns);
    QStringList fields;
    QList<bool> sortable;
    for (const ProductGridColumn& column : columns) {
        fields.append(column.field);
        sortable.append(column.sortable);
    }
    m_restoringColumns = true;
    m_header->setFields(fields, sortable);
    for (int i = 0; i < columns.size(); ++i)
        m_header->resizeSection(i, columns[i].width);
    m_header->restoreHidden(persistedHiddenColumns().values());
    m_restoringColumns = false;
}

void ProductGrid::setInputs(ProductGridInputs inputs) {
    const bool filtersChanged = inputs.branchId != m_inputs.branchId || inputs.brandId != m_inputs.brandId ||
                                inputs.categoryId != m_inputs.categoryId || inputs.search != m_inputs.search;
    m_inputs = std::move(inputs);
    applyColumns();
    if (filtersChanged)
        resetAndReload(true);
}

QString ProductGrid::querySignature() const {
    boost::json::object signature{{"sortField", optionalText(m_header->sortField())},
                                  {"sortDirection", optionalText(m_header->sortDirection())},
                                  {"filters", optionalText(m_header->columnFiltersJson())}};
    return QString::fromUtf8(toolkit::json::toBytes(signature));
}

void ProductGrid::onGridQueryChanged() {
    if (m_restoringColumns)
        return;
    QSet<QString> hidden;
    for (const QString& field : m_header->hiddenFields())
        hidden.insert(field);
    persistedHiddenColumns() = hidden;
    const QString signature = querySignature();
    if (signature == m_signature)
        return;
    m_signature = signature;
    m_sortField = m_header->sortField();
    m_sortDirection = m_header->sortDirection();
    m_filtersText = m_header->columnFiltersJson();
    m_changeTimer.start();
}

void ProductGrid::resetAndReload(bool clearGridQuery) {
    m_changeTimer.stop();
    if (clearGridQuery) {
        m_filtersText.reset();
        m_sortField.reset();
        m_sortDirection.reset();
        m_header->clearQuery();
        m_signature = querySignature();
    }
    m_model->setProducts({});
    m_page = 0;
    m_total = 0;
    m_loading = true;
    m_loadingMore = false;
    m_hasMore = true;
    m_errorText.reset();
    render();
    loadInitial();
}

ProductPageQuery ProductGrid::pageQuery(int page) const {
    ProductPageQuery query;
    query.branchId = m_inputs.branchId;
    query.brandId = m_inputs.brandId;
    query.categoryId = m_inputs.categoryId;
    query.page = page;
    query.search = m_inputs.search;
    query.size = kPageSize;
    query.sortField = m_sortField;
    query.sortDirection = m_sortDirection;
    query.columnFilters = m_filtersText;
    return query;
}

QCoro::Task<void> ProductGrid::loadInitial() {
    const QPointer<ProductGrid> self(this);
    const quint64 generation = ++m_generation;
    const ProductPageQuery query = pageQuery(0);
    std::optional<ProductPageable> answer;
    QString failure;
    try {
        QCoro::Task<ProductPageable> loading = m_products.getProductsPageable(query);
        answer = co_await loading;
    } catch (...) {
        failure = failureText(kCatalogueRefused, std::current_exception());
    }
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    if (!answer) {
        m_errorText = failure;
        render();
        co_return;
    }
    m_page = 0;
    m_total = answer->totalItems;
    m_hasMore = answer->productList.size() < m_total && !answer->productList.isEmpty();
    m_model->setProducts(std::move(answer->productList));
    render();
    maybeLoadMore();
}

QCoro::Task<void> ProductGrid::loadMore() {
    if (m_loading || m_loadingMore || !m_hasMore)
        co_return;
    const QPointer<ProductGrid> self(this);
    const quint64 generation = m_generation;
    m_loadingMore = true;
    render();
    const int nextPage = m_page + 1;
    const ProductPageQuery query = pageQuery(nextPage);
    std::optional<ProductPageable> answer;
    try {
        QCoro::Task<ProductPageable> loading = m_products.getProductsPageable(query);
        answer = co_await loading;
    } catch (const std::exception&) {
        // Silent: the next scroll near the bottom asks for the same page again.
    }
    if (!self || generation != m_generation)
        co_return;
    m_loadingMore = false;
    if (!answer) {
        render();
        co_return;
    }
    QList<ProductModel> fresh;
    QSet<QString> seen;
    for (ProductModel& product : answer->productList) {
        if (m_model->contains(product.productId) || seen.contains(product.productId))
            continue;
        seen.insert(product.productId);
        fresh.append(std::move(product));
    }
    m_page = nextPage;
    m_total = answer->totalItems;
    m_hasMore = m_model->products().size() + fresh.size() < m_total && !answer->productList.isEmpty();
    m_model->append(std::move(fresh));
    render();
    maybeLoadMore();
}

void ProductGrid::maybeLoadMore() {
    if (m_loading || m_loadingMore || !m_hasMore || !isVisible())
        return;
    if (m_table->verticalScrollBar()->maximum() == 0)
        loadMore();
}

void ProductGrid::render() {
    if (m_errorText)
        m_error->setText(*m_errorText);
    if (showReadPage(*m_stack, {.busy = m_stack->widget(LoadingPage), .failure = m_stack->widget(ErrorPage)},
                     {.loading = m_loading, .failed = m_errorText.has_value()}))
        return;
    m_stack->setCurrentIndex(GridShown);
    m_count->setText(m_tr.text(QStringLiteral("product_grid.count")).arg(m_model->products().size()).arg(m_total));
    if (m_loadingMore)
        m_more->setText(m_tr.text(QStringLiteral("loading")));
    else if (m_hasMore)
        m_more->setText(m_tr.text(QStringLiteral("manufacture.grid.scroll_more")));
    else
        m_more->setText(m_tr.text(QStringLiteral("product_grid.all_loaded")));
    if (m_more->property("idle").toBool() != !m_loadingMore) {
        m_more->setProperty("idle", !m_loadingMore);
        repolish(*m_more);
    }
    m_excel->setEnabled(!m_downloading);
}

QCoro::Task<void> ProductGrid::downloadFilteredExcel() {
    // The export is of one branch's stock; without a branch there is nothing to ask for.
    if (!m_inputs.branchId || m_downloading)
        co_return;
    const QPointer<ProductGrid> self(this);
    const QString branchId = *m_inputs.branchId;
    QStringList query;
    const auto addItem = [&query](const char* key, const QString& value) {
        query.append(QString::fromLatin1(key) + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    if (!m_inputs.search.isEmpty())
        addItem("search", m_inputs.search);
    if (m_sortField && !m_sortField->isEmpty())
        addItem("sortField", *m_sortField);
    if (m_sortDirection && !m_sortDirection->isEmpty())
        addItem("sortDirection", *m_sortDirection);
    if (m_filtersText)
        addItem("columnFilters", *m_filtersText);
    m_downloading = true;
    render();
    QCoro::Task<ExportDownload> downloading =
        downloadExport(m_client, QStringLiteral("catalogdownload/filtered/"), branchId, query.join(u'&'),
                       QStringLiteral("catalog_filtered_"));
    const ExportDownload outcome = co_await downloading;
    if (!self)
        co_return;
    m_downloading = false;
    render();
    if (outcome.failure.isEmpty() && !outcome.saved.isEmpty())
        showCatalogueNotice(this, m_tr.text(QStringLiteral("Tayyor")),
                            m_tr.text(QStringLiteral("Excel fayl saqlandi: ")) + outcome.saved, true);
    else
        showCatalogueNotice(this, m_tr.text(QStringLiteral("Xatolik")),
                            m_tr.text(QStringLiteral("Excel yuklashda xatolik: ")) + outcome.failure, false);
}

}  // namespace kavsar::catalogue
