#include "features/orders/delivery/product_suggestion_dialog.h"

#include "core/orders/product_suggestion_bloc.h"
#include "core/translation/tr.h"
#include "features/orders/common/rounded_photo.h"
#include "features/orders/detail/order_detail_text.h"
#include "kit/images/image_source.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/closing_button.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::orders {

namespace {

constexpr int kSuggestionPhotoSize = 50;
constexpr int kSuggestionDialogWidth = 520;
constexpr int kSuggestionLoadingHeight = 100;
const QColor kFactIcon = QColor::fromRgba(0xFF6B7280);
const QColor kSoldToday = QColor::fromRgba(0xFF059669);

QString suggestionKey(const char* name) {
    return QStringLiteral("recomendProduct.") + QString::fromLatin1(name);
}

QString oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

}  // namespace

ProductSuggestionDialog::ProductSuggestionDialog(QString customerId, QString branchId, DeliveryRepository& deliveries,
                                                 ImageSource& photos, const Tr& tr, QWidget* parent)
    : AppDialog(QString(), parent),
      m_bloc(new ProductSuggestionBloc(deliveries, this)),
      m_photos(photos),
      m_tr(tr),
      m_body(new QVBoxLayout),
      m_scroll(framelessScroll(this, QStringLiteral("productSuggestionScroll"))) {
    setObjectName(QStringLiteral("productSuggestionDialog"));
    QScrollArea* scroll = m_scroll;
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(scroll);
    holder->setLayout(m_body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(10);
    scroll->setWidget(holder);
    content()->addWidget(scroll, 1);
    addClosingButton(*this, *content(), tr, {QStringLiteral("productSuggestionClose"), suggestionKey("close")});

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &ProductSuggestionDialog::render);
    followLanguage(*this, m_tr, [this] {
        setTitle(m_tr.text(suggestionKey("title")));
        render();
    });
    m_bloc->add(LoadProductSuggestions{std::move(customerId), std::move(branchId)});
}

QSize ProductSuggestionDialog::sizeHint() const {
    const QSize natural = AppDialog::sizeHint();
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    const QWidget* body = m_scroll->widget();
    if (!window || !body)
        return natural;
    const int width = std::max(natural.width(), std::min(kSuggestionDialogWidth, window->width() - 48));
    const int height = natural.height() - m_scroll->sizeHint().height() + body->sizeHint().height();
    return {width, std::min(height, static_cast<int>(window->height() * 0.85))};
}

double ProductSuggestionDialog::soldShare(const ProductSuggestionDto& product) {
    const double base = product.recommendedQuantity == 0.0 ? 1.0 : product.recommendedQuantity;
    const double share = product.factTrade / base;
    return std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0;
}

ProductSuggestionDialog::Level ProductSuggestionDialog::levelOf(double share) {
    if (share >= 1.0)
        return Level::Full;
    return share >= 0.5 ? Level::Half : Level::Low;
}

void ProductSuggestionDialog::render() {
    retireLayoutItems(*m_body);
    QWidget* holder = m_body->parentWidget();
    const ProductSuggestionState& state = m_bloc->state();
    if (std::holds_alternative<ProductSuggestionLoading>(state)) {
        QWidget* ring = progressRing(holder, QStringLiteral("productSuggestionLoading"));
        ring->setFixedHeight(kSuggestionLoadingHeight);
        m_body->addWidget(ring);
    } else if (const auto* loaded = std::get_if<ProductSuggestionLoaded>(&state)) {
        if (loaded->products.isEmpty()) {
            m_body->addWidget(plainLabel(m_tr.text(suggestionKey("empty")), holder,
                                         QStringLiteral("productSuggestionEmpty"), LabelWrap::Words));
        }
        for (const ProductSuggestionDto& product : loaded->products)
            m_body->addWidget(productCard(product));
    } else if (const auto* failed = std::get_if<ProductSuggestionError>(&state)) {
        const QString reason = failed->plainWord ? m_tr.text(failed->message) : failed->message;
        m_body->addWidget(plainLabel(m_tr.text(suggestionKey("error")) + QStringLiteral(": ") + reason, holder,
                                     QStringLiteral("productSuggestionError"), LabelWrap::Words));
    }
    m_body->addStretch(1);
    // The cards arrive after the dialog was placed around its ring: grown to them and centred
    // again once they are shown (a new child of a shown widget is shown on the next turn).
    if (isVisible())
        QTimer::singleShot(0, this, [this] { DialogFrame::place(*this); });
}

QWidget* ProductSuggestionDialog::productCard(const ProductSuggestionDto& product) {
    auto* card = new QFrame(m_body->parentWidget());
    card->setObjectName(QStringLiteral("productSuggestionCard"));
    auto* row = insetRow(card, 12, 10, 12);
    auto* photo = new QLabel(card);
    photo->setObjectName(QStringLiteral("productSuggestionPhoto"));
    photo->setFixedSize(kSuggestionPhotoSize, kSuggestionPhotoSize);
    photo->setAlignment(Qt::AlignCenter);
    AppStyle::setIcon(*photo, QStringLiteral("image_not_supported"), AppColors::mutedText, 32);
    if (!product.photoUrl.isEmpty())
        showPhoto(*photo, product.photoUrl);
    row->addWidget(photo, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* title = new QHBoxLayout;
    title->addWidget(plainLabel(product.productName, card, QStringLiteral("productSuggestionName"), LabelWrap::Words),
                     1);
    if (product.tradeToday) {
        QLabel* sold = plainLabel(QString(), card, QStringLiteral("productSuggestionSoldToday"));
        sold->setText(QStringLiteral("✓ ") + m_tr.text(suggestionKey("soldToday")));
        title->addWidget(sold, 0, Qt::AlignTop);
    }
    column->addLayout(title);
    const auto fact = [&](const char* icon, const char* label, const QString& value, const char* objectName) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        auto* glyph = new QLabel(card);
        AppStyle::setIcon(*glyph, QString::fromLatin1(icon), kFactIcon, 16);
        line->addWidget(glyph);
        line->addWidget(plainLabel(m_tr.text(suggestionKey(label)) + QStringLiteral(": ") + value, card,
                                   QString::fromLatin1(objectName)),
                        1);
        column->addLayout(line);
    };
    fact("sell", "price", wholeNumberText(product.price), "productSuggestionPrice");
    fact("inventory_2", "stock", oneDecimal(product.availableQuantity), "productSuggestionStock");
    fact("shopping_cart", "realSale", oneDecimal(product.factTrade), "productSuggestionSold");
    fact("difference", "difference", oneDecimal(product.recommendedQuantity - product.factTrade),
         "productSuggestionDifference");
    auto* bar = new QProgressBar(card);
    bar->setObjectName(QStringLiteral("productSuggestionBar"));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setRange(0, 1000);
    const double share = soldShare(product);
    bar->setValue(static_cast<int>(std::lround(share * 1000)));
    static const char* const kLevels[] = {"full", "half", "low"};
    bar->setProperty("level", QString::fromLatin1(kLevels[static_cast<int>(levelOf(share))]));
    column->addWidget(bar);
    column->addWidget(plainLabel(
        m_tr.text(suggestionKey("recommended")) + QStringLiteral(": ") + oneDecimal(product.recommendedQuantity), card,
        QStringLiteral("productSuggestionRecommended")));
    row->addLayout(column, 1);
    return card;
}

void ProductSuggestionDialog::showPhoto(QLabel& label, const QString& photoUrl) {
    if (const std::optional<QImage> image = m_photos.cached(photoUrl)) {
        label.setPixmap(roundedSquarePhoto(*image, kSuggestionPhotoSize, 8));
        return;
    }
    // The label is the connection's context: a list drawn anew takes it with it.
    connect(&m_photos, &ImageSource::loaded, &label, [&label, photoUrl](const QString& id, const QImage& image) {
        if (id == photoUrl)
            label.setPixmap(roundedSquarePhoto(image, kSuggestionPhotoSize, 8));
    });
    m_photos.request(photoUrl);
}

}  // namespace kavsar::orders
