#include "features/catalogue/list/view/product_screen.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/unit_repository.h"
#include "core/translation/tr.h"
#include "features/catalogue/reference/brands/brands_view.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/catalogue/reference/categories/fetch_categories_view.h"
#include "features/catalogue/reference/measure_units/fetch_measure_units_bloc.h"
#include "features/catalogue/reference/measure_units/fetch_measure_units_view.h"
#include "features/catalogue/reference/product_types/product_types_view.h"
#include "features/catalogue/reference/reference_list.h"
#include "kit/style/app_toast.h"
#include "kit/style/share_file.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace kavsar::catalogue {

namespace {

struct TabEntry {
    const char* key;
    const char* label;
    const char* permission;  // none: always shown
};

constexpr TabEntry kProductTabs[] = {
    {"all", "product_tabs.all", nullptr},
    {"category", "product_tabs.category", "VIEW_CATEGORY"},
    {"brand", "product_tabs.brand", "VIEW_BRAND"},
    {"type", "product_tabs.type", "GET_PRODUCT_TYPE"},
    {"measurement", "product_tabs.measurement", "VIEW_MEASUREMENT"},
};

}  // namespace

FetchProductsPage::FetchProductsPage(CatalogueContext context, ProductListActions actions, QWidget* parent)
    : QWidget(parent), m_bloc(std::make_unique<FetchProductsBloc>(context.products, context.users)) {
    setObjectName(QStringLiteral("FetchProductsPage"));
    auto* layout = flushColumn(this);
    m_view = new FetchProductsView(*m_bloc, context, std::move(actions), this);
    layout->addWidget(m_view);
    m_bloc->add(ProductsDataLoaded{});
}

FetchProductsPage::~FetchProductsPage() {
    delete m_view;
}

ProductScreen::ProductScreen(CatalogueContext context, ProductListActions actions, int tab, QWidget* parent)
    : QWidget(parent), m_context(context), m_actions(std::move(actions)), m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("ProductScreen"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    QProgressBar* ring = busyBar(this, QStringLiteral("productScreenLoading"));
    m_progress = ring;
    m_layout->addWidget(m_progress);
    readPermissions(tab);
}

QCoro::Task<void> ProductScreen::readPermissions(int tab) {
    const QPointer<ProductScreen> self(this);
    QCoro::Task<QStringList> reading = m_context.client.userStorage().fetchPermissions();
    const QStringList codes = co_await reading;
    if (!self)
        co_return;
    m_codes = codes;
    delete m_progress;
    m_progress = nullptr;
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("productTabs"));

    QStringList labels;
    for (const TabEntry& entry : kProductTabs) {
        if (entry.permission && !codes.contains(QString::fromLatin1(entry.permission)))
            continue;
        m_keys.append(QString::fromLatin1(entry.key));
        labels.append(QString::fromLatin1(entry.label));
        m_tabs->addTab(QString());
    }
    QTabBar* tabs = m_tabs;
    const Tr& tr = m_context.tr;
    followLanguage(*m_tabs, tr, [tabs, labels, &tr] {
        for (int i = 0; i < labels.size(); ++i)
            tabs->setTabText(i, tr.text(labels[i]));
    });
    m_layout->addWidget(m_tabs);
    auto* controls = new QHBoxLayout;
    controls->addStretch();
    m_addMenuButton = new QPushButton(QIcon(catalogue::catalogue_icons::add), QString(), this);
    m_addMenuButton->setObjectName(QStringLiteral("productAddMenu"));
    QPushButton* addMenu = m_addMenuButton;
    followLanguage(*addMenu, tr, [addMenu, &tr] {
        addMenu->setText(tr.text(QStringLiteral("product_menu.add")) + QStringLiteral("  ▾"));
    });
    auto* menu = new QMenu(m_addMenuButton);
    const QList<std::pair<QAction*, QString>> entries{
        {menu->addAction(QString(), this, [this] { addProduct(); }), QStringLiteral("product_menu.add")},
        {menu->addAction(QString(), this, [this] { importProducts(); }), QStringLiteral("product_menu.import_excel")},
        {menu->addAction(QString(), this, [this] { downloadTemplate(); }),
         QStringLiteral("product_menu.download_template")},
    };
    followLanguage(*menu, tr, [entries, &tr] {
        for (const auto& [action, key] : entries)
            action->setText(tr.text(key));
    });
    if (m_actions.addOnlineProduct) {
        QAction* online = menu->addAction(QString(), this, [this] { addProduct(true); });
        followLanguage(*online, tr, [online, &tr] { online->setText(tr.text(QStringLiteral("product_menu.add_online"))); });
    }
    m_addMenuButton->setMenu(menu);
    controls->addWidget(m_addMenuButton);
    m_layout->addLayout(controls);
    connect(m_tabs, &QTabBar::currentChanged, this, &ProductScreen::showTab);
    const int first = tab >= 0 && tab < m_keys.size() ? tab : 0;
    if (first == m_tabs->currentIndex())
        showTab(first);
    else
        m_tabs->setCurrentIndex(first);
}

int ProductScreen::currentTab() const {
    return m_tabs ? m_tabs->currentIndex() : -1;
}

void ProductScreen::selectTab(int index) {
    if (m_tabs && index >= 0 && index < m_tabs->count())
        m_tabs->setCurrentIndex(index);
}

void ProductScreen::showTab(int index) {
    // A tab's content is made afresh each time it is shown, with a new state container.
    retireWidget(m_content);
    const QString key = m_keys.value(index);
    m_addMenuButton->setVisible(key == u"all" && m_codes.contains(QStringLiteral("ADD_PRODUCT")));
    CatalogueContext& context = m_context;
    if (key == u"all") {
        m_content = new FetchProductsPage(context, m_actions, this);
    } else if (key == u"category") {
        auto bloc = std::make_unique<FetchCategoriesBloc>(context.products);
        bloc->add(CategoriesLoaded{});
        m_content = new ReferenceListHost<FetchCategoriesBloc, FetchCategoriesView>(std::move(bloc), this, context);
    } else if (key == u"brand") {
        auto bloc = std::make_unique<FetchBrandsBloc>(context.products);
        bloc->add(BrandLoaded{});
        m_content = new ReferenceListHost<FetchBrandsBloc, FetchBrandsView>(std::move(bloc), this, context);
    } else if (key == u"type") {
        auto bloc = std::make_unique<FetchProductTypesBloc>(context.products);
        bloc->add(ProductTypesLaoded{});
        m_content = new ReferenceListHost<FetchProductTypesBloc, FetchProductTypesView>(std::move(bloc), this, context);
    } else {
        auto bloc = std::make_unique<FetchMeasureUnitsBloc>(context.units, context.client.userStorage());
        bloc->add(MeasureUnitsLoaded{});
        m_content =
            new ReferenceListHost<FetchMeasureUnitsBloc, FetchMeasureUnitsView>(std::move(bloc), this, context.tr);
    }
    m_layout->addWidget(m_content, 1);
}

QCoro::Task<void> ProductScreen::addProduct(bool online) {
    const std::function<QCoro::Task<bool>()> opener = online ? m_actions.addOnlineProduct : m_actions.addProduct;
    if (!opener)
        co_return;
    auto reloading = reloadListAfter(opener());
    co_await reloading;
}

QCoro::Task<void> ProductScreen::importProducts() {
    if (!m_actions.importProducts)
        co_return;
    auto reloading = reloadListAfter(m_actions.importProducts(this));
    co_await reloading;
}

QCoro::Task<void> ProductScreen::reloadListAfter(QCoro::Task<bool> changing) {
    const QPointer<ProductScreen> self(this);
    const bool changed = co_await changing;
    if (!self || !changed)
        co_return;
    if (auto* list = qobject_cast<FetchProductsPage*>(m_content.data()))
        list->view().reloadProducts();
}

QCoro::Task<void> ProductScreen::downloadTemplate() {
    const QPointer<ProductScreen> self(this);
    QString failure;
    try {
        const QString path =
            copyResourceToTemp(QStringLiteral(":/assets/file/example-excel.xlsx"), QStringLiteral("example-excel.xlsx"));
        QCoro::Task<void> offering = m_shareFile(this, path, QStringLiteral("Shablon fayl: example-excel.xlsx"));
        co_await offering;
    } catch (const PlainException& error) {
        failure = error.message();
    } catch (const std::exception&) {
        failure = shownReason(std::current_exception());
    }
    if (self && !failure.isEmpty())
        AppNotice::show(this, m_context.tr.text(QStringLiteral("Faylni yuklab olishda xatolik: ")) + failure,
                        std::chrono::seconds(3));
}

}  // namespace kavsar::catalogue
