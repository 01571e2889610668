#include "features/catalogue/list/widgets/product_card_table.h"

#include "core/api_client/newest_answer.h"
#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "kit/images/cached_image.h"
#include "kit/style/money_formatter.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/tap_frame.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::catalogue {

namespace {

enum CardTablePage { CardsLoading = 0, CardsShown = 1, CardsEmpty = 2 };

// A white-on-colour badge; the sheet fills it green while `good`, otherwise grey or red by its name.
QWidget* badge(const QString& text, bool good, const QString& name, QWidget* parent) {
    QLabel* box = plainLabel(QString(), parent, name);
    box->setText(text);
    box->setToolTip(text);
    box->setProperty("good", good);
    return box;
}

QWidget* priceColumn(const AppNumberFormatter& money, const QString& label, double sum, double dollar,
                     QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("priceColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(plainLabel(label, column, QStringLiteral("priceLabel")));
    layout->addWidget(plainLabel(money.format(sum), column, QStringLiteral("priceSum")));
    layout->addWidget(plainLabel(money.format(dollar) + QStringLiteral(" $"), column, QStringLiteral("priceDollar")));
    return column;
}

}  // namespace

ProductCardTable::ProductCardTable(ProductsDataSource& source, Tr& tr, const NumberFormatStore& formats,
                                   ImageSource& images, std::function<void(QString)> openProduct,
                                   std::function<void()> addProduct, QWidget* parent)
    : QWidget(parent),
      m_source(source),
      m_tr(tr),
      m_formats(formats),
      m_images(images),
      m_openProduct(std::move(openProduct)),
      m_stack(new QStackedWidget(this)),
      m_scroll(new QScrollArea(this)),
      m_steps(makePageSteps(this)) {
    setObjectName(QStringLiteral("ProductCardTable"));
    auto* layout = flushColumn(this);
    layout->addWidget(m_stack, 1);
    m_stack->addWidget(busyBarPage(m_stack, QStringLiteral("cardsLoading")));
    m_scroll->setObjectName(QStringLiteral("cardsScroll"));
    m_scroll->setWidgetResizable(true);
    m_stack->addWidget(m_scroll);

    auto* empty = new QWidget(m_stack);
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch();
    auto* box = new QLabel(empty);
    box->setPixmap(QIcon(catalogue::catalogue_icons::box).pixmap(96, 96));
    emptyLayout->addWidget(box, 0, Qt::AlignHCenter);
    QLabel* none = translatedLabel(tr, QStringLiteral("no_products"), empty, QStringLiteral("noProducts"));
    emptyLayout->addWidget(none, 0, Qt::AlignHCenter);
    QPushButton* add = translatedButton(tr, QStringLiteral("add_product"), empty, QStringLiteral("noProductsAdd"));
    connect(add, &QPushButton::clicked, this, [addProduct = std::move(addProduct)] {
        if (addProduct)
            addProduct();
    });
    emptyLayout->addWidget(add, 0, Qt::AlignHCenter);
    emptyLayout->addStretch();
    m_stack->addWidget(empty);

    placePageSteps(m_steps, *layout, m_tr,
                   {QStringLiteral("rowsPerPage"), QStringLiteral("previousPage"), QStringLiteral("nextPage"),
                    QStringLiteral("pageLabel")});
    connect(m_steps.perPage, &QComboBox::activated, this,
            [this] { setRowsPerPage(m_steps.perPage->currentData().toInt()); });
    connect(m_steps.previous, &QPushButton::clicked, this, [this] {
        if (m_page > 0) {
            --m_page;
            refresh();
        }
    });
    connect(m_steps.next, &QPushButton::clicked, this, [this] {
        if (qint64(m_page + 1) * m_rowsPerPage < m_total) {
            ++m_page;
            refresh();
        }
    });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int offset) {
        if (offset != m_lastScroll)
            Q_EMIT scrolledTowardEnd(offset > m_lastScroll);
        m_lastScroll = offset;
    });
    // The cards are made anew in a newly chosen language or number format from the page already read.
    const auto remake = [this] {
        if (m_shownPage && m_stack->currentIndex() == CardsShown) {
            const ProductsPage shown = *m_shownPage;
            showRows(shown);
        }
    };
    connect(&tr, &Tr::languageChanged, this, remake);
    connect(&formats, &NumberFormatStore::changed, this, remake);
    refresh();
}

void ProductCardTable::firstPage() {
    m_page = 0;
}

void ProductCardTable::setRowsPerPage(int rows) {
    m_rowsPerPage = rows;
    m_page = 0;
    refresh();
}

void ProductCardTable::refresh() {
    load();
}

QCoro::Task<void> ProductCardTable::load() {
    m_stack->setCurrentIndex(CardsLoading);
    // Only the answer of the latest request is shown.
    auto loading = newestAnswer(this, m_loads, m_source.getRows(m_page * m_rowsPerPage, m_rowsPerPage));
    std::optional<LoadAnswer<ProductsPage>> answer = co_await loading;
    if (!answer)
        co_return;
    if (answer->failed()) {
        m_stack->setCurrentIndex(CardsEmpty);
        co_return;
    }
    showRows(answer->value());
}

void ProductCardTable::showRows(const ProductsPage& page) {
    m_shownPage = page;
    m_total = page.total;
    retireWidget(m_rows);
    m_rows = new QWidget(m_scroll);
    m_rows->setObjectName(QStringLiteral("cardRows"));
    auto* layout = new QVBoxLayout(m_rows);
    for (const ProductModel& product : page.rows)
        layout->addWidget(card(product, page.showCostPrice, m_rows));
    layout->addStretch();
    m_scroll->setWidget(m_rows);
    m_stack->setCurrentIndex(CardsShown);
    const qint64 first = page.rows.isEmpty() ? 0 : qint64(m_page) * m_rowsPerPage + 1;
    m_steps.label->setText(
        QStringLiteral("%1–%2 / %3").arg(first).arg(qint64(m_page) * m_rowsPerPage + page.rows.size()).arg(m_total));
    enablePageSteps(m_steps, m_page, m_rowsPerPage, m_total);
}

QWidget* ProductCardTable::card(const ProductModel& product, bool showCostPrice, QWidget* parent) {
    auto* frame = new TapFrame(
        [this, id = product.productId] {
            if (m_openProduct)
                m_openProduct(id);
        },
        parent);
    frame->setObjectName(QStringLiteral("productCard"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedHeight(240);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new CachedImage(m_images, product.photoId, 8, 80, 80, frame), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    auto* first = new QHBoxLayout;
    auto* name = plainLabel(product.productName, frame, QStringLiteral("cardName"));
    first->addWidget(name, 1);
    const bool online = product.isGlobal.value_or(false);
    first->addWidget(badge(online ? QStringLiteral("Online") : QStringLiteral("Offline"), online,
                           QStringLiteral("onlineBadge"), frame));
    const bool inStock = product.amount > 0;
    first->addWidget(badge(m_tr.text(inStock ? QStringLiteral("sufficient") : QStringLiteral("out_of_stock")), inStock,
                           QStringLiteral("stockBadge"), frame));
    column->addLayout(first);
    column->addWidget(plainLabel(
        m_tr.text(QStringLiteral("product.amount_info")).arg(decimalText(product.amount), product.measurementId), frame,
        QStringLiteral("cardAmount")));
    column->addWidget(plainLabel(product.category, frame, QStringLiteral("cardCategory")));
    column->addWidget(plainLabel(m_tr.text(QStringLiteral("Shtrix")) + QStringLiteral(": ") + product.barcode, frame,
                                 QStringLiteral("cardBarcode")));
    auto* prices = new QHBoxLayout;
    if (showCostPrice)
        prices->addWidget(priceColumn(m_formats.formatter(), m_tr.text(QStringLiteral("buy_price")), product.buyPrice,
                                      product.buyPriceDollar, frame));
    prices->addWidget(priceColumn(m_formats.formatter(), m_tr.text(QStringLiteral("wholesale_price")),
                                  product.grossPrice, product.grossPriceDollar, frame));
    prices->addWidget(priceColumn(m_formats.formatter(), m_tr.text(QStringLiteral("retail_price")), product.salePrice,
                                  product.salePriceDollar, frame));
    column->addLayout(prices);
    row->addLayout(column, 1);
    return frame;
}

}  // namespace kavsar::catalogue
