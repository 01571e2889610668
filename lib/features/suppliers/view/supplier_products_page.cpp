#include "features/suppliers/view/supplier_products_page.h"

#include "core/api_client/api_client.h"
#include "core/repositories/repository_support.h"
#include "features/orders/checkout/checkout_page.h"
#include "features/suppliers/service/supplier_repository.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/role_button.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSupplierCatalogue, "kavsar.purchase.suppliers.catalogue")

namespace kavsar::suppliers {

using orders::CartItem;

namespace {

// A cart line of a good or of one of its variants; the caller names which by its id.
template <typename Offered>
CartItem cartLineOf(const Offered& offered, qint64 quantity) {
    CartItem item;
    item.name = offered.name;
    item.barcode = offered.barcode;
    item.salePrice = offered.salePrice;
    item.quantity = quantity < 1 ? 0 : quantity;
    return item;
}

CartItem cartLineOfGood(const ProductGlobalDto& good, qint64 quantity) {
    CartItem item = cartLineOf(good, quantity);
    item.productId = good.id;
    return item;
}

CartItem cartLineOfVariant(const ProductVariantDto& variant, qint64 quantity) {
    CartItem item = cartLineOf(variant, quantity);
    item.productTypePriceId = variant.id;
    return item;
}

// The "−", quantity and "+" of a line in the cart; every change is reported with the new
// quantity (0 takes the line out). The field keeps showing the quantity, and typing into it
// leaves the focus where it is.
QWidget* cartStepper(qint64 quantity, std::function<void(qint64)> changed, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("cartStepper"));
    auto* layout = flushRow(box);
    auto* minus = new QPushButton(QStringLiteral("−"), box);
    minus->setObjectName(QStringLiteral("cartMinus"));
    auto* field = new QLineEdit(QString::number(quantity), box);
    field->setObjectName(QStringLiteral("cartQuantity"));
    field->setAlignment(Qt::AlignCenter);
    field->setFixedWidth(56);
    auto* plus = new QPushButton(QStringLiteral("+"), box);
    plus->setObjectName(QStringLiteral("cartPlus"));
    layout->addWidget(minus);
    layout->addWidget(field);
    layout->addWidget(plus);
    auto held = std::make_shared<qint64>(quantity);
    QObject::connect(plus, &QPushButton::clicked, box, [field, changed, held] {
        field->setText(QString::number(++*held));
        changed(*held);
    });
    QObject::connect(minus, &QPushButton::clicked, box, [field, changed, held] {
        if (*held < 2) {
            changed(0);
            return;
        }
        field->setText(QString::number(--*held));
        changed(*held);
    });
    QObject::connect(field, &QLineEdit::textEdited, box, [changed, held](const QString& text) {
        bool ok = false;
        const qint64 typed = text.trimmed().toLongLong(&ok);
        if (!ok || typed <= 0)
            return;
        *held = typed;
        changed(typed);
    });
    return box;
}

// The "+" of a variant not in the cart, or its stepper once it is.
class VariantControl : public QWidget {
public:
    VariantControl(ProductVariantDto variant, qint64 quantity, std::function<void(const CartItem&)> report,
                   QWidget* parent)
        : QWidget(parent), m_variant(std::move(variant)), m_report(std::move(report)), m_layout(new QVBoxLayout(this)) {
        m_layout->setContentsMargins(0, 0, 0, 0);
        showQuantity(quantity);
    }

private:
    void showQuantity(qint64 quantity) {
        retireLayoutItems(*m_layout);
        // Only a line that enters or leaves the cart changes the control.
        auto changed = [this, quantity](qint64 next) {
            m_report(cartLineOfVariant(m_variant, next));
            if ((next > 0) != (quantity > 0))
                showQuantity(next);
        };
        if (quantity > 0) {
            m_layout->addWidget(cartStepper(quantity, changed, this));
            return;
        }
        auto* add = new QPushButton(QStringLiteral("+"), this);
        add->setObjectName(QStringLiteral("variantAdd"));
        connect(add, &QPushButton::clicked, this, [changed] { changed(1); });
        m_layout->addWidget(add);
    }

    ProductVariantDto m_variant;
    std::function<void(const CartItem&)> m_report;
    QVBoxLayout* m_layout;
};

}  // namespace

ProductVariantsDialog::ProductVariantsDialog(const ProductGlobalDto& good, const QList<CartItem>& cart, const Tr& tr,
                                             std::function<void(const CartItem&)> report, QWidget* parent)
    : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("productVariantsDialog"));
    setTitle(good.name + tr.text(QStringLiteral(" - Turlari")));
    QVBoxLayout* layout = content();
    layout->setSpacing(12);
    for (const ProductVariantDto& variant : good.variants) {
        auto* row = new QFrame(this);
        row->setObjectName(QStringLiteral("variantRow"));
        auto* rowLayout = new QHBoxLayout(row);
        auto* texts = new QVBoxLayout;
        texts->addWidget(plainLabel(QString::number(variant.salePrice, 'f', 0) + u' ' + ShownUnits::som(tr), row));
        texts->addWidget(plainLabel(variant.name, row, QStringLiteral("variantName")));
        texts->addWidget(plainLabel(variant.barcode, row));
        rowLayout->addLayout(texts, 1);
        // The control starts from what the cart holds, so a reopened dialog never resets a
        // line to 1.
        rowLayout->addWidget(new VariantControl(variant, orders::cartQuantityOfVariant(cart, variant.id), report, row));
        layout->addWidget(row);
    }
    auto* close = new QPushButton(tr.text(QStringLiteral("Yopish")), this);
    close->setObjectName(QStringLiteral("variantsClose"));
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

SupplierProductsPage::SupplierProductsPage(SupplierServices services, QString supplierId, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_supplierId(std::move(supplierId)),
      m_repository(std::make_unique<SupplierRepository>(m_services.client)) {
    setObjectName(QStringLiteral("supplierProductsPage"));
    m_pages = new QStackedLayout(this);
    auto* catalogue = new QWidget(this);
    m_pages->addWidget(catalogue);
    auto* layout = new QVBoxLayout(catalogue);
    m_catalogue = layout;
    auto* bar = new QHBoxLayout;
    auto* title = new QLabel(m_services.tr.text(QStringLiteral("Taminotchi Mahsulotlari")), catalogue);
    title->setObjectName(QStringLiteral("pageTitle"));
    bar->addWidget(title, 1);
    auto* cartButton = iconButton(catalogue, QStringLiteral("supplierCart"), m_services.tr, QStringLiteral("Savat"),
                                  QStringLiteral("shopping_cart"), AppColors::blue, 22);
    bar->addWidget(cartButton);
    m_badge = new QLabel(catalogue);
    m_badge->setObjectName(QStringLiteral("cartBadge"));

    m_badge->hide();
    bar->addWidget(m_badge);
    layout->addLayout(bar);
    connect(cartButton, &QPushButton::clicked, this, [this] { openCheckout(); });
    m_busy = progressRing(catalogue, QStringLiteral("catalogueLoading"));
    layout->addWidget(m_busy, 1);
    m_empty = new QLabel(m_services.tr.text(QStringLiteral("Maxsulotlar topilmadi")), catalogue);
    m_empty->setObjectName(QStringLiteral("catalogueEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
    layout->addWidget(m_empty, 1);
    QScrollArea* scroll = framelessScroll(catalogue);
    m_gridHost = new QWidget(scroll);
    m_grid = new QGridLayout(m_gridHost);
    m_grid->setSpacing(8);
    scroll->setWidget(m_gridHost);
    layout->addWidget(scroll, 1);
    load();
}

SupplierProductsPage::~SupplierProductsPage() = default;

QCoro::Task<void> SupplierProductsPage::load() {
    QPointer<SupplierProductsPage> self(this);
    m_loading = true;
    render();
    QList<ProductGlobalDto> goods;
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<ProductGlobalDto>> read = m_repository->getProductsBySupplierId(m_supplierId);
        goods = co_await read;
    } catch (const std::exception& error) {
        qCWarning(lcSupplierCatalogue).noquote() << QString::fromUtf8("❌ Xatolik: ") + QString::fromUtf8(error.what());
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A catalogue that could not be read is no empty one: the failure and a retry instead.
    m_goods = goods;
    m_failure = failure;
    m_loading = false;
    render();
}

void SupplierProductsPage::report(const CartItem& line) {
    const bool wasInCart = line.productId
                               ? orders::cartQuantityOfProduct(m_cart, *line.productId) > 0
                               : orders::cartQuantityOfVariant(m_cart, line.productTypePriceId.value_or(QString())) > 0;
    orders::applyCartLine(m_cart, line);
    // A card is built again only when its good enters or leaves the cart, so typing into its
    // quantity keeps the focus.
    if (line.productId && wasInCart != (line.quantity > 0))
        render();
    m_badge->setVisible(!m_cart.isEmpty());
    m_badge->setText(QString::number(m_cart.size()));
}

void SupplierProductsPage::render() {
    m_busy->setVisible(m_loading);
    m_empty->setVisible(!m_loading && !m_failure && m_goods.isEmpty());
    if (m_failureView)
        m_failureView->deleteLater();
    if (!m_loading && m_failure) {
        const QPointer<SupplierProductsPage> self(this);
        m_failureView = loadFailureView(
            m_services.tr, m_failure,
            [self] {
                if (self && !self->m_loading)
                    self->load();
            },
            m_empty->parentWidget());
        m_catalogue->insertWidget(m_catalogue->indexOf(m_empty), m_failureView, 1);
    }
    m_badge->setVisible(!m_cart.isEmpty());
    m_badge->setText(QString::number(m_cart.size()));
    retireLayoutItems(*m_grid);
    for (qsizetype i = 0; i < m_goods.size(); ++i)
        m_grid->addWidget(buildCard(m_goods.at(i)), int(i / 2), int(i % 2));
}

QWidget* SupplierProductsPage::buildCard(const ProductGlobalDto& good) {
    auto* card = new QFrame(m_gridHost);
    card->setObjectName(QStringLiteral("supplierProductCard"));
    card->setProperty("productId", good.id);
    card->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(card);
    auto* picture = new QLabel(card);
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumHeight(120);
    AppStyle::setIcon(*picture, QStringLiteral("image"), AppColors::blue, 48);
    layout->addWidget(picture);
    QString price = QString::number(good.salePrice, 'f', 0) + u' ' + ShownUnits::som(m_services.tr);
    if (good.measurementName)
        price += QStringLiteral(" (") + *good.measurementName + QStringLiteral(")");
    layout->addWidget(plainLabel(price, card, QStringLiteral("productPrice")));
    layout->addWidget(plainLabel(good.name, card, QStringLiteral("productName")));
    layout->addWidget(plainLabel(good.barcode, card, QStringLiteral("productBarcode")));
    const qint64 inCart = orders::cartQuantityOfProduct(m_cart, good.id);
    QPointer<SupplierProductsPage> self(this);
    auto changed = [self, good](qint64 quantity) {
        if (self)
            self->report(cartLineOfGood(good, quantity));
    };
    if (!good.variants.isEmpty()) {
        auto* variants = new QPushButton(m_services.tr.text(QStringLiteral("Add to Cart")), card);
        variants->setObjectName(QStringLiteral("openVariants"));

        connect(variants, &QPushButton::clicked, this, [this, good] {
            QPointer<SupplierProductsPage> page(this);
            auto* dialog = new ProductVariantsDialog(
                good, m_cart, m_services.tr,
                [page](const CartItem& line) {
                    if (page)
                        page->report(line);
                },
                window());
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
        });
        layout->addWidget(variants);
    } else if (inCart > 0) {
        layout->addWidget(cartStepper(inCart, changed, card));
    } else {
        auto* add = roleButton(m_services.tr.text(QStringLiteral("Add to Cart")), card, QStringLiteral("addToCart"),
                               ButtonRole::primary);
        connect(add, &QPushButton::clicked, this, [changed] { changed(1); });
        layout->addWidget(add);
    }
    return card;
}

void SupplierProductsPage::openCheckout() {
    auto* page = new QWidget(this);
    auto* layout = flushColumn(page);
    auto* back = iconButton(page, QStringLiteral("checkoutBack"), m_services.tr, QStringLiteral("Orqaga"),
                            QStringLiteral("arrow_back"), AppColors::text, 22);
    layout->addWidget(back, 0, Qt::AlignLeft);
    QPointer<SupplierProductsPage> self(this);
    QPointer<QWidget> shown(page);
    auto close = [self, shown] {
        if (!self || !shown)
            return;
        self->m_pages->removeWidget(shown);
        shown->deleteLater();
        self->render();
    };
    layout->addWidget(new orders::CheckoutPage(
                          m_cart, m_services.client, m_services.tr, m_services.formats,
                          [self] {
                              if (self)
                                  self->render();
                          },
                          close, page),
                      1);
    connect(back, &QPushButton::clicked, page, close);
    m_pages->addWidget(page);
    m_pages->setCurrentWidget(page);
}

}  // namespace kavsar::suppliers
