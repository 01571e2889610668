#include "features/counter/widgets/all_products_widget.h"

#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/scrolled_to_end.h"

#include "kit/images/cached_image.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kavsar::counter {

namespace {

constexpr int kCardWidth = 170;
constexpr int kCardHeight = 236;  // 0.72 as wide as high
constexpr qsizetype kCardPage = 40;

double cartQuantityOf(const QList<ProductTraderDto>& cart, const QString& productId) {
    for (const ProductTraderDto& line : cart) {
        if (line.productId == productId)
            return line.tradedQuantity;
    }
    return 0.0;
}

}  // namespace

ProductItemCard::ProductItemCard(CounterContext& context, const ProductForTradeModel& product, bool dollarSale,
                                 bool wholesale, const QString& priceText, double cartQuantity,
                                 std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("productCard_") + product.productId);
    setFixedSize(kCardWidth, kCardHeight);
    setProperty("inCart", cartQuantity > 0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 6);
    QWidget* photo = nullptr;
    if (context.images)
        photo = new CachedImage(*context.images, product.photoId, 10, 150, kCardWidth, this);
    else
        photo = new QWidget(this);
    photo->setFixedHeight(150);
    column->addWidget(photo);
    if (cartQuantity > 0) {
        const bool whole = std::floor(cartQuantity) == cartQuantity;
        auto* badge = plainLabel(QString::number(cartQuantity, 'f', whole ? 0 : 1), this);
        badge->setObjectName(QStringLiteral("cartQuantityBadge"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(22, 22);
        badge->move(kCardWidth - 8 - 22, 8);
        badge->raise();
    }
    auto* name = plainLabel(fontMetrics().elidedText(product.name, Qt::ElideRight, kCardWidth - 12), this);
    name->setObjectName(QStringLiteral("productCardName"));
    auto* price = plainLabel((dollarSale ? QStringLiteral("$") : QString()) + priceText, this);
    price->setObjectName(QStringLiteral("cardPrice"));
    price->setProperty("wholesale", wholesale);
    auto* stock =
        plainLabel(context.tr.text(QStringLiteral("stock")) + QStringLiteral(": ") +
                       formatQuantity(context.formats.formatter(), product.amount) + u' ' + product.measurementName,
                   this);
    stock->setObjectName(QStringLiteral("cardStock"));
    for (QLabel* label : {name, price, stock}) {
        label->setContentsMargins(6, 0, 6, 0);
        column->addWidget(label);
    }
}

void ProductItemCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
    QFrame::mouseReleaseEvent(event);
}

AllProductsWidget::AllProductsWidget(CounterContext& context, bool backing, QWidget* parent)
    : QWidget(parent), m_context(context), m_backing(backing) {
    setObjectName(QStringLiteral("allProductsWidget"));
    auto* column = flushColumn(this);
    auto* top = new QHBoxLayout;
    m_search = lineField(this, QStringLiteral("catalogueSearchField"),
                         m_context.tr.text(QStringLiteral("search_by_product_name")));
    m_badge = plainLabel(QString(), this);
    m_badge->setObjectName(QStringLiteral("priceTypeBadge"));
    top->addWidget(m_search, 1);
    top->addWidget(m_badge);
    column->addLayout(top);
    m_loadingRow = plainLabel(QStringLiteral("…"), this);
    m_loadingRow->setObjectName(QStringLiteral("catalogueLoading"));
    m_loadingRow->setAlignment(Qt::AlignCenter);
    column->addWidget(m_loadingRow);
    m_empty = plainLabel(m_context.tr.text(QStringLiteral("no_product_found")), this);
    m_empty->setObjectName(QStringLiteral("catalogueEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(m_empty, 1);
    m_scroll = framelessScroll(this);
    column->addWidget(m_scroll, 1);

    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty())
            m_context.bloc.add(SearchClear{});
        else
            m_context.bloc.add(SearchProduct{text});
    });
    connect(&m_context.bloc, &toolkit::bloc::BlocBase::stateChanged, this, &AllProductsWidget::render);
    connect(&m_context.formats, &NumberFormatStore::changed, this, &AllProductsWidget::render);
    whenScrolledToEnd(*m_scroll->verticalScrollBar(), *this, [this] {
        if (m_grid && m_scroll->widget() == m_grid->parentWidget())
            addCards();
    });
    render();
}

QString AllProductsWidget::formatMoney(bool isDollar, double amount) const {
    return formatCounterMoney(m_context.formats.formatter(), amount, isDollar);
}

QWidget* AllProductsWidget::buildPriceTypeBadge(bool isWholesale) {
    m_badge->setText(m_context.tr.text(isWholesale ? QStringLiteral("OPTOM") : QStringLiteral("DONA")));
    if (m_badge->property("wholesale") != isWholesale) {
        m_badge->setProperty("wholesale", isWholesale);
        repolish(*m_badge);
    }
    return m_badge;
}

void AllProductsWidget::render() {
    const TradeWindowState& state = m_context.bloc.state();
    Shown next;
    next.loading = m_backing || state.status == TradeStatus::loading;
    next.searching = state.status == TradeStatus::searchLaoding;
    next.dollarSale = state.tradeUploadModel.dollarTrade;
    next.wholesale = state.priceType != PriceType::retail;
    next.products = state.searchProducts.isEmpty() ? ProductMatches(state.products) : state.searchProducts;
    next.cart = state.selectedProducts;
    next.format = m_context.formats.option();
    if (m_shown == next)
        return;
    // Cards of a product list already scrolled through stay, a new list starts at its top.
    const qsizetype keptCards = m_shown && m_shown->products == next.products ? m_cardCount : 0;
    m_shown = next;

    buildPriceTypeBadge(next.wholesale);
    m_search->setVisible(!next.loading);
    m_badge->setVisible(!next.loading);
    m_loadingRow->setVisible(next.loading || next.searching);
    const bool showGrid = !next.loading && (!next.products.isEmpty() || next.searching);
    m_empty->setVisible(!next.loading && !showGrid);
    m_scroll->setVisible(showGrid);
    if (!showGrid)
        return;

    auto* grid = new QWidget;
    auto* gridColumn = flushColumn(grid);
    m_grid = new QGridLayout;
    m_grid->setSpacing(12);
    gridColumn->addLayout(m_grid);
    gridColumn->addStretch(1);
    m_cardCount = 0;
    do
        addCards();
    while (m_cardCount < keptCards && m_cardCount < next.products.size());
    // The grid is rebuilt from a card's own tap: the old one may not go before the tap ends.
    if (QWidget* old = m_scroll->takeWidget())
        old->deleteLater();
    m_scroll->setWidget(grid);
}

void AllProductsWidget::addCards() {
    const Shown& shown = *m_shown;
    const qsizetype to = std::min(shown.products.size(), m_cardCount + kCardPage);
    for (qsizetype i = m_cardCount; i < to; ++i) {
        const ProductForTradeModel& product = shown.products[i];
        const QString priceText =
            formatMoney(shown.dollarSale, productPrice(product, shown.wholesale, shown.dollarSale));
        auto* card = new ProductItemCard(
            m_context, product, shown.dollarSale, shown.wholesale, priceText,
            cartQuantityOf(shown.cart, product.productId),
            [this, product] {
                m_context.bloc.add(AddProduct{product, std::nullopt});
            },
            m_grid->parentWidget());
        m_grid->addWidget(card, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    m_cardCount = to;
}

}  // namespace kavsar::counter
