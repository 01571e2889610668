#include "features/catalogue/list/view/fetch_products_view.h"

#include "core/api_client/api_client.h"
#include "core/records/chosen_id.h"
#include "core/translation/tr.h"
#include "features/catalogue/list/bloc/products_data_source.h"
#include "features/catalogue/list/view/product_list_reload_hook.h"
#include "features/catalogue/list/widgets/product_card_table.h"
#include "features/catalogue/list/widgets/product_grid.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/catalogue/reference/export_download.h"
#include "kit/images/image_source.h"
#include "kit/style/debouncer.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::catalogue {

namespace {

template <typename T>
void fillPicker(QComboBox* picker, const QList<T>& entries, const std::optional<T>& chosen) {
    const QSignalBlocker quiet(picker);
    picker->clear();
    int selected = -1;
    for (int i = 0; i < entries.size(); ++i) {
        picker->addItem(entries[i].name, entries[i].id);
        if (chosen && entries[i].id == chosen->id)
            selected = i;
    }
    picker->setCurrentIndex(selected);
}

// `label` and `placeholder` are translation keys.
QWidget* pickerBox(const Tr& tr, const QString& label, QComboBox* picker, const QString& placeholder,
                   std::function<void()> clear, const QString& clearName, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = flushColumn(box);
    QLabel* caption = translatedLabel(tr, label, box, QString());
    layout->addWidget(caption);
    auto* line = new QHBoxLayout;
    picker->setParent(box);
    followLanguage(*picker, tr, [picker, &tr, placeholder] { picker->setPlaceholderText(tr.text(placeholder)); });
    line->addWidget(picker, 1);
    auto* clearButton = new QToolButton(box);
    clearButton->setObjectName(clearName);
    clearButton->setText(QStringLiteral("×"));
    bindToolTip(*clearButton, tr, QStringLiteral("Tozalash"));
    QObject::connect(clearButton, &QToolButton::clicked, box, [clear = std::move(clear)] { clear(); });
    line->addWidget(clearButton);
    layout->addLayout(line);
    return box;
}

}  // namespace

int activeFilterCount(const FetchProductsState& state) {
    return int(state.branch.has_value()) + int(state.brand.has_value()) + int(state.category.has_value());
}

FetchProductsView::FetchProductsView(FetchProductsBloc& bloc, CatalogueContext context, ProductListActions actions,
                                     QWidget* parent)
    : QWidget(parent),
      m_bloc(bloc),
      m_context(context),
      m_actions(std::move(actions)),
      m_images(std::make_unique<ImageSource>(
          [client = &context.client](QString path, ImageProgress) { return client->downloadFile(std::move(path)); })),
      m_source(std::make_unique<ProductsDataSource>(context.products, context.client)),
      m_searchDebouncer(std::make_unique<Debouncer>()),
      m_shown(bloc.state()),
      m_layout(new QVBoxLayout(this)),
      m_filterButton(new QPushButton(QIcon(catalogue::catalogue_icons::filterOutline), QString(), this)),
      m_filterBadge(new QLabel(this)),
      m_filterPanel(new QWidget(this)),
      m_branchPicker(new QComboBox(this)),
      m_brandPicker(new QComboBox(this)),
      m_categoryPicker(new QComboBox(this)),
      m_downloadButton(new QPushButton(QIcon(catalogue::catalogue_icons::download), QString(), this)),
      m_search(new QLineEdit(this)),
      m_addButton(new QPushButton(QIcon(catalogue::catalogue_icons::add), QString(), this)) {
    setObjectName(QStringLiteral("FetchProductsView"));
    Tr& tr = context.tr;
    auto* top = new QHBoxLayout;
    m_filterButton->setObjectName(QStringLiteral("filterButton"));
    bindText(*m_filterButton, tr, QStringLiteral("Filter"));
    m_filterBadge->setObjectName(QStringLiteral("filterBadge"));

    m_filterBadge->hide();
    top->addWidget(m_filterButton);
    top->addWidget(m_filterBadge);
    m_search->setObjectName(QStringLiteral("productSearch"));
    bindPlaceholder(*m_search, tr, QStringLiteral("search"));
    m_search->setClearButtonEnabled(true);
    top->addWidget(m_search, 1);
    m_addButton->setObjectName(QStringLiteral("addProductButton"));
    bindToolTip(*m_addButton, tr, QStringLiteral("add_product"));
    m_addButton->hide();
    top->addWidget(m_addButton);
    m_layout->addLayout(top);

    m_filterPanel->setObjectName(QStringLiteral("filterPanel"));
    auto* panel = new QHBoxLayout(m_filterPanel);
    m_branchPicker->setObjectName(QStringLiteral("branchPicker"));
    m_brandPicker->setObjectName(QStringLiteral("brandPicker"));
    m_categoryPicker->setObjectName(QStringLiteral("categoryPicker"));
    m_downloadButton->setObjectName(QStringLiteral("downloadCatalog"));
    bindText(*m_downloadButton, tr, QStringLiteral("download_catalog"));
    panel->addWidget(pickerBox(
        tr, QStringLiteral("Filial"), m_branchPicker, QStringLiteral("Filialni tanlang"),
        [this] { m_bloc.add(BranchChanged{}); }, QStringLiteral("branchClear"), m_filterPanel));
    panel->addWidget(pickerBox(
        tr, QStringLiteral("Firma"), m_brandPicker, QStringLiteral("Firma tanlang"),
        [this] { m_bloc.add(BrandChanged{}); }, QStringLiteral("brandClear"), m_filterPanel));
    panel->addWidget(pickerBox(
        tr, QStringLiteral("Kategoriya"), m_categoryPicker, QStringLiteral("Kategoriya tanlang"),
        [this] { m_bloc.add(CategoryChanged{}); }, QStringLiteral("categoryClear"), m_filterPanel));
    panel->addWidget(m_downloadButton, 0, Qt::AlignBottom);
    m_filterPanel->hide();
    m_layout->addWidget(m_filterPanel);

    connect(m_filterButton, &QPushButton::clicked, this,
            [this] { m_filterPanel->setVisible(!m_filterPanel->isVisible()); });
    connect(m_branchPicker, &QComboBox::activated, this, [this](int index) {
        m_bloc.add(BranchChanged{m_bloc.state().branches.value(index)});
        m_filterPanel->hide();
    });
    connect(m_brandPicker, &QComboBox::activated, this, [this](int index) {
        m_bloc.add(BrandChanged{m_bloc.state().brands.value(index)});
        m_filterPanel->hide();
    });
    connect(m_categoryPicker, &QComboBox::activated, this, [this](int index) {
        m_bloc.add(CategoryChanged{m_bloc.state().categories.value(index)});
        m_filterPanel->hide();
    });
    connect(m_downloadButton, &QPushButton::clicked, this, [this] { downloadCatalog(); });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { m_bloc.add(SearchChanged{text}); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { add(); });
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &FetchProductsView::onState);

    renderFilters();
    catalogue::product_list_reload_hook::install(this, [this] { reloadProducts(); });
    // The body follows the width, which the first resize gives.
    readPermissions();
}

FetchProductsView::~FetchProductsView() {
    catalogue::product_list_reload_hook::release(this);
}

bool FetchProductsView::wide() const {
    return width() >= kWideFrom;
}

QCoro::Task<void> FetchProductsView::readPermissions() {
    const QPointer<FetchProductsView> self(this);
    QCoro::Task<QStringList> reading = m_context.client.userStorage().fetchPermissions();
    const QStringList codes = co_await reading;
    if (!self)
        co_return;
    m_permissions = codes;
    m_permissionsRead = true;
    m_addButton->setVisible(codes.contains(QStringLiteral("ADD_PRODUCT")) ||
                            codes.contains(QStringLiteral("ADD_PRODUCT_ADMIN")));
    if (m_grid)
        m_grid->setInputs(gridInputs());
}

ProductGridInputs FetchProductsView::gridInputs() const {
    const FetchProductsState& state = m_bloc.state();
    ProductGridInputs inputs;
    inputs.permissions = m_permissions;
    inputs.branchId = chosenId(state.branch);
    inputs.brandId = chosenId(state.brand);
    inputs.categoryId = chosenId(state.category);
    inputs.search = state.search;
    return inputs;
}

void FetchProductsView::onState() {
    const FetchProductsState& state = m_bloc.state();
    const FetchProductsState before = std::exchange(m_shown, state);
    renderFilters();
    if (m_grid) {
        // The grid compares what it gets with what it had.
        m_grid->setInputs(gridInputs());
        return;
    }
    if (!m_cards)
        return;
    bool refresh = false;
    if (state.branch != before.branch) {
        m_source->branchChanged(chosenId(state.branch));
        refresh = true;
    }
    if (state.brand != before.brand) {
        m_source->brandChanged(chosenId(state.brand));
        refresh = true;
    }
    if (state.category != before.category) {
        m_source->categoryChanged(chosenId(state.category));
        refresh = true;
    }
    if (refresh) {
        m_cards->firstPage();
        m_cards->refresh();
    }
    if (state.search != before.search) {
        m_cards->firstPage();
        m_searchDebouncer->run([this, text = state.search] {
            m_source->search(text);
            if (m_cards)
                m_cards->refresh();
        });
    }
}

void FetchProductsView::renderFilters() {
    const FetchProductsState& state = m_bloc.state();
    fillPicker(m_branchPicker, state.branches, state.branch);
    fillPicker(m_brandPicker, state.brands, state.brand);
    fillPicker(m_categoryPicker, state.categories, state.category);
    const int active = activeFilterCount(state);
    m_filterBadge->setVisible(active > 0);
    m_filterBadge->setText(QString::number(active));
    m_filterButton->setIcon(
        QIcon(active > 0 ? catalogue::catalogue_icons::filter : catalogue::catalogue_icons::filterOutline));
    m_downloadButton->setEnabled(!m_downloading);
    if (m_search->text() != state.search) {
        const QSignalBlocker quiet(m_search);
        m_search->setText(state.search);
    }
}

void FetchProductsView::buildBody() {
    const bool shouldBeWide = wide();
    if ((shouldBeWide && m_grid) || (!shouldBeWide && m_cards))
        return;
    retireWidget(m_grid);
    retireWidget(m_cards);
    if (shouldBeWide) {
        m_grid = new ProductGrid(
            m_context.client, m_context.products, m_context.tr, m_context.formats, gridInputs(),
            [this](const QString& id) { choose(id); }, this);
        m_layout->addWidget(m_grid, 1);
        return;
    }
    const FetchProductsState& state = m_bloc.state();
    m_source->branchChanged(chosenId(state.branch));
    m_source->brandChanged(chosenId(state.brand));
    m_source->categoryChanged(chosenId(state.category));
    m_source->search(state.search);
    m_cards = new ProductCardTable(
        *m_source, m_context.tr, m_context.formats, *m_images, [this](const QString& id) { choose(id); },
        [this] { add(); }, this);
    connect(m_cards, &ProductCardTable::scrolledTowardEnd, this, [this](bool towardEnd) {
        m_filterButton->setVisible(!towardEnd);
        m_filterPanel->setVisible(m_filterPanel->isVisible() && !towardEnd);
        m_addButton->setVisible(!towardEnd && m_permissionsRead &&
                                (m_permissions.contains(QStringLiteral("ADD_PRODUCT")) ||
                                 m_permissions.contains(QStringLiteral("ADD_PRODUCT_ADMIN"))));
    });
    m_layout->addWidget(m_cards, 1);
}

void FetchProductsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    buildBody();
}

void FetchProductsView::reloadProducts() {
    if (m_grid) {
        m_grid->resetAndReload();
    } else if (m_cards) {
        m_cards->firstPage();
        m_cards->refresh();
    }
}

QCoro::Task<void> FetchProductsView::add() {
    if (!m_actions.addProduct)
        co_return;
    const QPointer<FetchProductsView> self(this);
    QCoro::Task<bool> adding = m_actions.addProduct();
    const bool saved = co_await adding;
    if (!self || !saved)
        co_return;
    // The narrow table's empty view reloads what it shows as well as the reference lists.
    m_bloc.add(ProductsDataLoaded{});
    reloadProducts();
}

QCoro::Task<void> FetchProductsView::choose(QString productId) {
    if (!m_actions.chooseProduct) {
        if (m_actions.openProduct)
            m_actions.openProduct(productId);
        co_return;
    }
    const QPointer<FetchProductsView> self(this);
    QCoro::Task<bool> choosing = m_actions.chooseProduct(productId);
    const bool changed = co_await choosing;
    if (self && changed)
        reloadProducts();
}

QCoro::Task<void> FetchProductsView::downloadCatalog() {
    if (m_downloading)
        co_return;
    const std::optional<BranchModel> branch = m_bloc.state().branch;
    if (!branch) {
        showCatalogueNotice(this, QStringLiteral("⚠️"), m_context.tr.text(QStringLiteral("please_select_branch")),
                            false, 5000);
        co_return;
    }
    const QPointer<FetchProductsView> self(this);
    m_downloading = true;
    renderFilters();
    QCoro::Task<ExportDownload> downloading = downloadExport(m_context.client, QStringLiteral("catalogdownload/"),
                                                             branch->id, QString(), QStringLiteral("catalog_branch_"));
    const ExportDownload outcome = co_await downloading;
    if (!self)
        co_return;
    const QString& saved = outcome.saved;
    m_downloading = false;
    renderFilters();
    if (outcome.failure.isEmpty() && !saved.isEmpty())
        showCatalogueNotice(this, m_context.tr.text(QStringLiteral("Tayyor")),
                            m_context.tr.text(QStringLiteral("catalog_downloaded")).arg(saved), true, 5000,
                            {m_context.tr.text(QStringLiteral("close")), m_context.tr.text(QStringLiteral("share")),
                             saved, m_context.tr.text(QStringLiteral("Xatolik"))});
    else
        showCatalogueNotice(this, m_context.tr.text(QStringLiteral("Xatolik")),
                            m_context.tr.text(QStringLiteral("download_failed")).arg(outcome.failure), false, 5000,
                            {m_context.tr.text(QStringLiteral("close")), {}, {}, {}});
}

}  // namespace kavsar::catalogue
