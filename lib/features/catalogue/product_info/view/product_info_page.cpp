#include "features/catalogue/product_info/view/product_info_page.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/product_repository.h"
#include "core/translation/tr.h"
#include "features/catalogue/product_info/widgets/product_amount.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/style/date_extensions.h"
#include "kit/style/money_formatter.h"
#include "kit/style/number_extensions.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/retire_widget.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::catalogue {

namespace {

struct ProductStatCardData {
    QString label;
    QString value;
};

QString wholeText(double value) {
    return std::isfinite(value) ? CalculatePrecentX::toDoubleToInt(value) : QStringLiteral("0");
}

QWidget* statCard(const ProductStatCardData& data, const QString& name, QWidget* parent) {
    auto* tile = new QFrame(parent);
    tile->setObjectName(name);
    // The sheet washes the tile and inks its value in the figure's own colour, by the tile's name.
    tile->setProperty("productStat", true);
    auto* layout = new QVBoxLayout(tile);
    auto* label = plainLabel(data.label, tile, QStringLiteral("statLabel"), LabelWrap::Words);
    label->setAlignment(Qt::AlignCenter);

    layout->addWidget(label);
    auto* value = plainLabel(data.value, tile, QStringLiteral("statValue"));
    value->setAlignment(Qt::AlignCenter);

    layout->addWidget(value);
    return tile;
}

QWidget* infoBusy(QWidget* parent) {
    QProgressBar* ring = busyBar(parent, QStringLiteral("productInfoLoading"));
    return ring;
}

}  // namespace

std::pair<QString, std::optional<QString>> splitVariantName(const QString& name) {
    const qsizetype open = name.indexOf(u'(');
    const qsizetype close = name.lastIndexOf(u')');
    if (open <= 0 || close <= open)
        return {name.trimmed(), std::nullopt};
    const QString title = name.left(open).trimmed();
    QString inner = name.mid(open + 1, close - open - 1).trimmed();
    static const QRegularExpression commas(QStringLiteral(",\\s*"));
    inner.replace(commas, QStringLiteral(" · "));
    return {title, inner};
}

QDateTime revisionPeriodEnd(const QList<QDateTime>& dates, const QDateTime& date, const QDateTime& now) {
    const qsizetype at = dates.indexOf(date);
    return at >= 0 && at + 1 < dates.size() ? dates[at + 1] : now;
}

ProductInfoPage::ProductInfoPage(ProductInfoBloc& bloc, QString productId, ProductInfo productInfo, ApiClient& client,
                                 ProductRepository& products, Tr& tr, const NumberFormatStore& formats, QWidget* parent)
    : QWidget(parent),
      m_bloc(bloc),
      m_productId(std::move(productId)),
      m_productInfo(std::move(productInfo)),
      m_client(client),
      m_products(products),
      m_tr(tr),
      m_formats(formats),
      m_images(std::make_unique<ImageSource>(
          [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })),
      m_sections(new QTabBar(this)),
      m_middle(new QHBoxLayout),
      m_bottom(new QVBoxLayout),
      m_bodyHolder(new QVBoxLayout) {
    setObjectName(QStringLiteral("ProductInfoPage"));
    auto* layout = flushColumn(this);
    auto* title = plainLabel(tr.text(QStringLiteral("Mahsulot haqida")), this, QStringLiteral("productInfoTitle"));

    layout->addWidget(title);
    m_sections->setObjectName(QStringLiteral("productInfoSections"));
    m_sections->addTab(QIcon(catalogue::catalogue_icons::view), tr.text(QStringLiteral("productStar.product")));
    m_sections->addTab(QIcon(catalogue::catalogue_icons::box), tr.text(QStringLiteral("productStar.quantities")));
    m_sections->addTab(QIcon(catalogue::catalogue_icons::store), tr.text(QStringLiteral("productStar.types")));
    m_middle->addLayout(m_bodyHolder, 1);
    layout->addLayout(m_middle, 1);
    layout->addLayout(m_bottom);
    placeSections();
    connect(m_sections, &QTabBar::currentChanged, this, [this](int index) {
        if (m_stack)
            m_stack->setCurrentIndex(index);
    });
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &ProductInfoPage::render);
    connect(&m_formats, &NumberFormatStore::changed, this, &ProductInfoPage::render);
    render();
    start();
}

ProductInfoPage::~ProductInfoPage() = default;

bool ProductInfoPage::showsRail() const {
    return m_sections->shape() == QTabBar::RoundedWest;
}

void ProductInfoPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeSections();
}

void ProductInfoPage::placeSections() {
    const bool rail = width() >= kWideFrom;
    if (rail == showsRail() && m_sections->parentWidget() &&
        (m_middle->indexOf(m_sections) >= 0 || m_bottom->indexOf(m_sections) >= 0))
        return;
    m_middle->removeWidget(m_sections);
    m_bottom->removeWidget(m_sections);
    m_sections->setShape(rail ? QTabBar::RoundedWest : QTabBar::RoundedSouth);
    if (rail)
        m_middle->insertWidget(0, m_sections, 0, Qt::AlignTop);
    else
        m_bottom->addWidget(m_sections);
}

int ProductInfoPage::section() const {
    return m_sections->currentIndex();
}

void ProductInfoPage::setSection(int index) {
    m_sections->setCurrentIndex(index);
}

QCoro::Task<void> ProductInfoPage::start() {
    if (std::exchange(m_started, true))
        co_return;
    const QPointer<ProductInfoPage> self(this);
    QCoro::Task<QList<BranchModel>> reading = m_client.userStorage().fetchBranches();
    const QList<BranchModel> branches = co_await reading;
    if (!self)
        co_return;
    m_branches = branches;
    m_branchChoice = QStringLiteral("all");
    ProductInfoDataLaoded first;
    first.productId = m_productId;
    first.productInfo = m_productInfo;
    m_bloc.add(first);
}

void ProductInfoPage::render() {
    retireWidget(m_body);
    m_stack = nullptr;
    const ProductInfoStatus status = m_bloc.state().status;
    if (status == ProductInfoStatus::loading) {
        m_body = infoBusy(this);
    } else if (status == ProductInfoStatus::failure) {
        m_body = new QWidget(this);
        m_body->setObjectName(QStringLiteral("productInfoEmpty"));
    } else {
        m_stack = new QStackedWidget(this);
        m_stack->setObjectName(QStringLiteral("productInfoBody"));
        m_stack->addWidget(productSection());
        m_stack->addWidget(new ProductAmountWidget(m_products, m_productId, m_tr, m_stack));
        m_stack->addWidget(typesSection());
        m_stack->setCurrentIndex(m_sections->currentIndex());
        m_body = m_stack;
    }
    m_bodyHolder->addWidget(m_body);
}

QWidget* ProductInfoPage::productSection() {
    const ProductInfoState& state = m_bloc.state();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* section = new QWidget(scroll);
    auto* layout = new QVBoxLayout(section);

    // The photo darkened by a 30 % black layer, with the name, price and stars over its foot.
    auto* image = new QFrame(section);
    image->setObjectName(QStringLiteral("productImageCard"));
    auto* imageLayout = new QGridLayout(image);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    const QString photoId = state.productInfo.photo ? state.productInfo.photo->id : QString();
    imageLayout->addWidget(new CachedImage(*m_images, photoId, 8, 200, 360, image), 0, 0);
    auto* veil = new QFrame(image);
    veil->setObjectName(QStringLiteral("productImageVeil"));

    auto* veilLayout = new QVBoxLayout(veil);
    veilLayout->setContentsMargins(12, 12, 12, 12);
    veilLayout->setSpacing(2);
    veilLayout->addStretch();
    auto* name = plainLabel(state.productInfo.name, veil, QStringLiteral("productInfoName"), LabelWrap::Words);

    veilLayout->addWidget(name);
    veilLayout->addWidget(
        plainLabel(MoneyFormatterX::formatToSum(m_formats.formatter(), state.productInfo.salePrice, m_tr), veil,
                   QStringLiteral("productInfoPrice")));
    auto* stars = plainLabel(QStringLiteral("★★★★★"), veil, QStringLiteral("productStars"));
    veilLayout->addWidget(stars);
    imageLayout->addWidget(veil, 0, 0);
    layout->addWidget(image);
    layout->addWidget(filterRow(section));
    layout->addWidget(quantityPanel(section));
    auto* money = new QWidget(section);
    money->setObjectName(QStringLiteral("demandPanel"));
    new QGridLayout(money);
    money->layout()->addWidget(infoBusy(money));
    layout->addWidget(money);
    readPermissions(money, state.productAbout);
    layout->addStretch();
    scroll->setWidget(section);
    return scroll;
}

QWidget* ProductInfoPage::filterRow(QWidget* parent) {
    const ProductInfoState& state = m_bloc.state();
    auto* row = new QWidget(parent);
    auto* layout = flushRow(row);
    const QString all = m_tr.text(QStringLiteral("all_label"));

    auto* branch = new QComboBox(row);
    branch->setObjectName(QStringLiteral("branchSelector"));
    branch->setToolTip(m_tr.text(QStringLiteral("branch")));
    branch->addItem(all, QStringLiteral("all"));
    for (const BranchModel& each : m_branches)
        branch->addItem(each.name, each.id);
    branch->setCurrentIndex(std::max(0, branch->findData(m_branchChoice)));
    connect(branch, &QComboBox::activated, this, [this, branch] {
        m_branchChoice = branch->currentData().toString();
        ProductInfoDataLaoded load;
        load.productId = m_productId;
        if (m_branchChoice != u"all")
            load.branchId = m_branchChoice;
        load.typeId = m_bloc.state().selectedProductTypePriceId;
        load.revisionDate = m_bloc.state().selectedRevisionDate;
        load.productInfo = m_productInfo;
        m_bloc.add(load);
    });

    auto* type = new QComboBox(row);
    type->setObjectName(QStringLiteral("typeSelector"));
    type->setToolTip(m_tr.text(QStringLiteral("type")));
    type->addItem(all);
    for (const TypeList& variant : state.productAbout.typeList)
        type->addItem(variant.name, variant.id);
    const int typeAt = state.selectedProductTypePriceId ? type->findData(*state.selectedProductTypePriceId) : 0;
    type->setCurrentIndex(std::max(0, typeAt));
    connect(type, &QComboBox::activated, this, [this, type](int index) {
        m_bloc.add(TypeChanged{index == 0 ? std::nullopt : std::optional<QString>(type->currentData().toString())});
    });

    auto* time = new QComboBox(row);
    time->setObjectName(QStringLiteral("timeSelector"));
    time->setToolTip(m_tr.text(QStringLiteral("time")));
    time->addItem(all);
    const QList<QDateTime> dates = state.productAbout.revisionDates;
    for (const QDateTime& date : dates)
        time->addItem(AppFormatter::date(date));
    const qsizetype dateAt = state.selectedRevisionDate ? dates.indexOf(*state.selectedRevisionDate) : -1;
    time->setCurrentIndex(dateAt >= 0 ? int(dateAt) + 1 : 0);
    connect(time, &QComboBox::activated, this, [this, dates](int index) {
        // "all" has no period to send: the container can only be given one with a date.
        if (index <= 0 || index > dates.size())
            return;
        const QDateTime date = dates[index - 1];
        m_bloc.add(RevisionChanged{date, revisionPeriodEnd(dates, date, QDateTime::currentDateTime())});
    });
    for (QComboBox* box : {branch, type, time}) {
        box->setFixedWidth(150);
        layout->addWidget(box);
    }
    layout->addStretch();
    return row;
}

QWidget* ProductInfoPage::quantityPanel(QWidget* parent) {
    const ProductInfoState& state = m_bloc.state();
    const ProductPageDto& totals = state.productAbout.productPageDto;
    double start = totals.revisionAmount;
    double purchased = totals.purchaseAmount;
    double returned = totals.returnAmount;
    double sold = totals.soldAmount;
    double remaining = totals.amount;
    if (state.selectedProductTypePriceId) {
        TypeList variant;
        for (const TypeList& each : state.productAbout.typeList) {
            if (each.id == *state.selectedProductTypePriceId)
                variant = each;
        }
        start = variant.revisionAmount;
        purchased = 0;
        returned = 0;
        sold = variant.soldAmount;
        remaining = variant.amount;
    }
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("quantityPanel"));
    auto* grid = new QGridLayout(panel);
    grid->addWidget(statCard({m_tr.text(QStringLiteral("productStar.start_qty")), MoneyFormatterX::formatToSum(start)},
                             QStringLiteral("startQty"), panel),
                    0, 0);
    grid->addWidget(
        statCard({m_tr.text(QStringLiteral("productStar.purchase_qty")), MoneyFormatterX::formatToSum(purchased)},
                 QStringLiteral("purchaseQty"), panel),
        0, 1);
    grid->addWidget(statCard({m_tr.text(QStringLiteral("productStar.returned_qty")), wholeText(returned)},
                             QStringLiteral("returnedQty"), panel),
                    0, 2);
    auto* lower = new QHBoxLayout;
    lower->addWidget(statCard({m_tr.text(QStringLiteral("productStar.sold_qty")), wholeText(sold)},
                              QStringLiteral("soldQty"), panel));
    lower->addWidget(statCard({m_tr.text(QStringLiteral("productStar.remaining_qty")), wholeText(remaining)},
                              QStringLiteral("remainingQty"), panel));
    grid->addLayout(lower, 1, 0, 1, 3);
    return panel;
}

QCoro::Task<void> ProductInfoPage::readPermissions(QPointer<QWidget> panel, ProductAbout about) {
    const QPointer<ProductInfoPage> self(this);
    QCoro::Task<QStringList> reading = m_client.userStorage().fetchPermissions();
    const QStringList codes = co_await reading;
    if (!self || !panel)
        co_return;
    auto* grid = static_cast<QGridLayout*>(panel->layout());
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        retireWidget(child);
    const ProductPageDto& totals = about.productPageDto;
    QList<std::pair<ProductStatCardData, QString>> tiles{
        {{m_tr.text(QStringLiteral("productStar.needed_7_days")), QString::number(totals.week)},
         QStringLiteral("needed7Days")},
        {{m_tr.text(QStringLiteral("productStar.needed_1_month")), QString::number(totals.month)},
         QStringLiteral("needed1Month")},
    };
    // The sums of money, for those who may see what the goods cost.
    if (codes.contains(QStringLiteral("TANNARX"))) {
        const struct {
            QString key;
            double sum;
            QString name;
        } sums[] = {
            {QStringLiteral("productStar.remaining_buy_value"), totals.buyPrice, QStringLiteral("remainingBuyValue")},
            {QStringLiteral("productStar.remaining_sell_value"), totals.salePrice,
             QStringLiteral("remainingSellValue")},
            {QStringLiteral("productStar.sold_total_sum"), totals.soldPrice, QStringLiteral("soldTotalSum")},
            {QStringLiteral("productStar.total_profit_sum"), totals.profit, QStringLiteral("totalProfitSum")},
        };
        for (const auto& sum : sums)
            tiles.append({{m_tr.text(sum.key), m_formats.formatter().format(sum.sum)}, sum.name});
    }
    for (int i = 0; i < tiles.size(); ++i)
        grid->addWidget(statCard(tiles[i].first, tiles[i].second, panel), i / 2, i % 2);
}

QWidget* ProductInfoPage::typesSection() {
    const QList<TypeList>& variants = m_bloc.state().productAbout.typeList;
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* section = new QWidget(scroll);
    section->setObjectName(QStringLiteral("typesSection"));
    auto* layout = new QVBoxLayout(section);
    auto* title = plainLabel(m_tr.text(QStringLiteral("productAmount.product_types_title")), section,
                             QStringLiteral("productTypesTitle"));
    layout->addWidget(title);
    if (variants.isEmpty()) {
        layout->addWidget(
            plainLabel(m_tr.text(QStringLiteral("productAmount.no_variants")), section, QStringLiteral("noVariants")));
    }
    auto* grid = new QGridLayout;
    const int columns = width() >= kWideFrom ? 3 : 2;
    for (int i = 0; i < variants.size(); ++i) {
        const TypeList& variant = variants[i];
        auto* card = new QFrame(section);
        card->setObjectName(QStringLiteral("productTypeCard"));

        card->setMaximumWidth(300);
        auto* cardLayout = new QVBoxLayout(card);
        cardLayout->addWidget(new CachedImage(*m_images, variant.photo, 8, 140, 260, card));
        const auto [variantTitle, subtitle] = splitVariantName(variant.name);
        auto* titleLabel = plainLabel(variantTitle, card, QStringLiteral("variantTitle"), LabelWrap::Words);

        cardLayout->addWidget(titleLabel);
        if (subtitle)
            cardLayout->addWidget(plainLabel(*subtitle, card, QStringLiteral("variantSubtitle")));
        cardLayout->addWidget(
            plainLabel(m_tr.text(QStringLiteral("productInfo.price"))
                           .arg(MoneyFormatterX::formatToSum(m_formats.formatter(), variant.price, m_tr)),
                       card, QStringLiteral("variantPrice")));
        auto* stars = plainLabel(QStringLiteral("★★★★★"), card, QStringLiteral("productStars"));
        cardLayout->addWidget(stars);
        cardLayout->addWidget(plainLabel(
            m_tr.text(QStringLiteral("productInfo.amount_left")).arg(wholeText(variant.amount), variant.measurement),
            card, QStringLiteral("variantLeft")));
        cardLayout->addWidget(plainLabel(
            m_tr.text(QStringLiteral("productInfo.sold")).arg(wholeText(variant.soldAmount), variant.measurement), card,
            QStringLiteral("variantSold")));
        cardLayout->addWidget(
            plainLabel(m_tr.text(QStringLiteral("productInfo.profit"))
                           .arg(MoneyFormatterX::formatToSum(m_formats.formatter(), variant.profit, m_tr)),
                       card, QStringLiteral("variantProfit")));
        grid->addWidget(card, i / columns, i % columns);
    }
    layout->addLayout(grid);
    layout->addStretch();
    scroll->setWidget(section);
    return scroll;
}

ProductInfoScreen::ProductInfoScreen(ProductRepository& products, QString productId, ProductInfo productInfo,
                                     ApiClient& client, Tr& tr, const NumberFormatStore& formats, QWidget* parent)
    : QWidget(parent), m_bloc(std::make_unique<ProductInfoBloc>(products)) {
    setObjectName(QStringLiteral("ProductInfoScreen"));
    auto* layout = flushColumn(this);
    m_page =
        new ProductInfoPage(*m_bloc, std::move(productId), std::move(productInfo), client, products, tr, formats, this);
    layout->addWidget(m_page);
}

ProductInfoScreen::~ProductInfoScreen() {
    delete m_page;
}

ProductInfoLoader::ProductInfoLoader(ProductRepository& products, QString productId, ApiClient& client, Tr& tr,
                                     const NumberFormatStore& formats, QWidget* parent)
    : QWidget(parent),
      m_products(products),
      m_productId(std::move(productId)),
      m_client(client),
      m_tr(tr),
      m_formats(formats),
      m_layout(new QVBoxLayout(this)),
      m_shown(infoBusy(this)) {
    setObjectName(QStringLiteral("ProductInfoLoader"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_shown);
    load();
}

QCoro::Task<void> ProductInfoLoader::load() {
    const QPointer<ProductInfoLoader> self(this);
    std::optional<ProductInfo> product;
    QString failure;
    try {
        QCoro::Task<ProductInfo> loading = m_products.getProductById(m_productId);
        product = co_await loading;
    } catch (const std::exception&) {
        failure = failureText(QStringLiteral("Mahsulot topilmadi"), std::current_exception());
    }
    if (!self)
        co_return;
    retireWidget(m_shown);
    if (product) {
        m_shown = new ProductInfoScreen(m_products, m_productId, *product, m_client, m_tr, m_formats, this);
    } else {
        auto* message = plainLabel(failure, this, QStringLiteral("productNotFound"), LabelWrap::Words);
        message->setAlignment(Qt::AlignCenter);
        m_shown = message;
    }
    m_layout->addWidget(m_shown);
}

}  // namespace kavsar::catalogue
