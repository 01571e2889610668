#include "features/purchases/list/view/payment_card.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/customers/service/purchase_payment_pieces.h"
#include "features/purchases/detail/purchase_info_dialog.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/style/surface.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::purchases {

namespace {

QLabel* paymentCardLabel(const QString& text, QWidget* parent, const QString& objectName) {
    auto* label = plainLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QColor paymentCardColour(const PaymentPurchaseModel& entry) {
    if (!entry.purchase)
        return QColor(0xc8, 0xe6, 0xc9);
    const QString& status = entry.purchase->payStatus;
    if (status == u"TOLANGAN")
        return QColor(0xe3, 0xf2, 0xfd);
    if (status == u"TOLANMAGAN")
        return QColor(0xff, 0xeb, 0xee);
    if (status == u"QISMAN_TOLANGAN")
        return QColor(0xff, 0xfd, 0xe7);
    return QColor(0xbb, 0xde, 0xfb);
}

QCoro::Task<void> paymentCardLoadPhoto(QPointer<QLabel> picture, ApiClient& client, QString photoId, int size) {
    try {
        QCoro::Task<QByteArray> download =
            client.downloadFile(QStringLiteral("attachment/download/") + pathSegment(photoId));
        const QByteArray bytes = co_await download;
        QPixmap pixmap;
        if (picture && pixmap.loadFromData(bytes))
            picture->setPixmap(pixmap.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                                   .copy(0, 0, size, size));
    } catch (const std::exception&) {
        // The error icon stays.
    }
}

// The photo of a line, or the red error icon when it has none or it does not load.
void paymentCardPhoto(QLabel* picture, ApiClient& client, const std::optional<QString>& photoId, int size) {
    picture->setFixedSize(size, size);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(AppStyle::icon(QStringLiteral("error"), QColor(0xc6, 0x28, 0x28), 32).pixmap(32, 32));
    if (photoId && !photoId->isEmpty())
        paymentCardLoadPhoto(picture, client, *photoId, size);
}

}  // namespace

QString purchaseGridNumber(double value) {
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

PurchaseProductsGrid::PurchaseProductsGrid(QList<HistoryProductModel> products, ApiClient& client, const Tr& tr,
                                           QWidget* parent)
    : QFrame(parent), m_products(std::move(products)), m_tr(tr) {
    setObjectName(QStringLiteral("purchaseProductsGrid"));
    if (m_products.isEmpty()) {
        hide();
        return;
    }
    setFixedHeight(170);
    auto* layout = flushRow(this);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* strip = new QWidget(scroll);
    auto* row = new QHBoxLayout(strip);
    for (const HistoryProductModel& product : m_products) {
        auto* tile = new QPushButton(strip);
        tile->setObjectName(QStringLiteral("purchaseProductTile"));
        tile->setFixedSize(150, 150);
        auto* column = flushColumn(tile);
        auto* picture = new QLabel(tile);
        paymentCardPhoto(picture, client, product.photoId, 110);
        column->addWidget(picture, 1, Qt::AlignCenter);
        auto* name = paymentCardLabel(product.name, tile, QStringLiteral("purchaseProductTileName"));
        name->setMaximumWidth(146);
        column->addWidget(name);
        QLabel* quantity = paymentCardLabel(QString(), tile, QStringLiteral("purchaseProductTileQuantity"));
        followLanguage(*quantity, m_tr, [this, quantity, amount = product.purchasedQuantity] {
            quantity->setText(m_tr.text(QStringLiteral("purchase_product.count")) + purchaseGridNumber(amount));
        });
        column->addWidget(quantity);
        connect(tile, &QPushButton::clicked, this, [this, product] { showProduct(product); });
        row->addWidget(tile);
    }
    row->addStretch();
    scroll->setWidget(strip);
    layout->addWidget(scroll);
}

void PurchaseProductsGrid::showProduct(const HistoryProductModel& product) {
    auto* dialog = new AppDialog(product.name, window());
    dialog->setObjectName(QStringLiteral("purchaseProductDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QString unit = product.measurement.isEmpty() ? m_tr.text(QStringLiteral("purchase_product.unknown_unit"))
                                                       : product.measurement;
    const QString currency = u' ' + m_tr.text(QStringLiteral("purchase_product.currency"));
    dialog->content()->addWidget(paymentCardLabel(m_tr.text(QStringLiteral("purchase_product.quantity")) +
                                                      purchaseGridNumber(product.purchasedQuantity) + u' ' + unit,
                                                  dialog, QStringLiteral("purchaseProductQuantity")));
    dialog->content()->addWidget(paymentCardLabel(
        m_tr.text(QStringLiteral("purchase_product.unit_price")) + purchaseGridNumber(product.buyPrice) + currency,
        dialog, QStringLiteral("purchaseProductPrice")));
    dialog->content()->addWidget(paymentCardLabel(m_tr.text(QStringLiteral("purchase_product.total")) +
                                                      purchaseGridNumber(product.buyPrice * product.purchasedQuantity) +
                                                      currency,
                                                  dialog, QStringLiteral("purchaseProductTotal")));
    auto* close = new QPushButton(m_tr.text(QStringLiteral("Yopish")), dialog);
    close->setObjectName(QStringLiteral("purchaseProductClose"));
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->content()->addWidget(close, 0, Qt::AlignRight);
    dialog->open();
}

PaymentCard::PaymentCard(PaymentPurchaseModel entry, PaymentCardServices services, PaymentCardActions actions,
                         QWidget* parent)
    : QFrame(parent), m_entry(std::move(entry)), m_services(services), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("paymentCard"));
    setFrameShape(QFrame::StyledPanel);
    fillBackground(*this, paymentCardColour(m_entry));
    setProperty("cardColour", paymentCardColour(m_entry).name());
    auto* column = new QVBoxLayout(this);
    build();
    // The goods strip has no translated text and loads photos: it is made once and kept below
    // the texts, which are drawn anew in the language chosen.
    if (m_entry.purchase && !m_entry.products.isEmpty())
        column->addWidget(new PurchaseProductsGrid(m_entry.products, m_services.client, m_services.tr, this));
    connect(&m_services.tr, &Tr::languageChanged, this, [this] { build(); });
}

void PaymentCard::build() {
    delete m_texts;
    m_texts = new QWidget(this);
    m_texts->setObjectName(QStringLiteral("paymentCardTexts"));
    flushColumn(m_texts);
    if (m_entry.purchase)
        buildPurchase();
    else
        buildSettlement();
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_texts);
}

QString PaymentCard::moneyUZS(const NumberFormatStore& formats, double amount) {
    return formats.formatter().format(amount, 0);
}

QString PaymentCard::moneyUSD(const NumberFormatStore& formats, double amount) {
    return formats.formatter().format(amount, 2);
}

void PaymentCard::buildSettlement() {
    auto* column = static_cast<QVBoxLayout*>(m_texts->layout());
    const QString amount = m_entry.paidSumDollar > 0
                               ? QStringLiteral("$") + moneyUSD(m_services.formats, m_entry.paidSumDollar)
                               : moneyUZS(m_services.formats, m_entry.paidSum) + u' ' + ShownUnits::som(m_services.tr);
    column->addWidget(
        paymentCardLabel(m_services.tr.text(QStringLiteral("payment.amount")) + QStringLiteral(": ") + amount, m_texts,
                         QStringLiteral("paymentAmount")));
    column->addWidget(customers::buildPurchaseDateWidget(m_entry.createdAt, m_texts));
    column->addWidget(customers::buildDebtStatusWidget(m_services.formats, m_entry.oldDebt, m_services.tr, m_texts));
    column->addWidget(customers::buildNewDebtStatusWidget(m_services.formats, m_entry.newDebt, m_services.tr, m_texts));
    column->addWidget(customers::buildPaymentMethodWidget(m_entry.paymentMethodType, m_services.tr, m_texts));
    addPaymentDescription();
    auto* remark = paymentCardLabel(QStringLiteral("Taminotchi bilan hisob-kitob (Xaridsiz)"), m_texts,
                                    QStringLiteral("paymentSettlementRemark"));
    QFont italic = remark->font();
    italic.setItalic(true);
    remark->setFont(italic);
    column->addWidget(remark);
}

void PaymentCard::buildPurchase() {
    auto* column = static_cast<QVBoxLayout*>(m_texts->layout());
    const HistoryPurchaseModel& purchase = *m_entry.purchase;
    auto* summary = new QHBoxLayout;
    summary->addWidget(customers::buildPurchaseSummaryRow(m_entry.createdAt, m_services.formats, purchase.totalSum,
                                                          m_services.tr, m_texts),
                       1);
    if (purchase.isEdited) {
        auto* badge = paymentCardLabel(m_services.tr.text(QStringLiteral("Tahrirlangan")), m_texts,
                                       QStringLiteral("paymentEditedBadge"));
        setTextColour(*badge, QColor(0xef, 0x6c, 0x00));
        summary->addWidget(badge);
    }
    column->addLayout(summary);
    if (m_actions.editHistory && !purchase.editHistory.isEmpty()) {
        auto* chip = new QPushButton(
            m_services.tr.text(QStringLiteral("O'zgarishlar tarixi (%1)")).arg(purchase.editHistory.size()), m_texts);
        chip->setObjectName(QStringLiteral("editHistoryChip"));
        chip->setIcon(AppStyle::icon(QStringLiteral("history"), AppColors::orange, 16));
        connect(chip, &QPushButton::clicked, this,
                [this] { m_actions.editHistory(*m_entry.purchase, m_entry.products); });
        column->addWidget(chip, 0, Qt::AlignLeft);
    }

    auto* buttons = new QHBoxLayout;
    auto* details = roleButton(m_services.tr.text(QStringLiteral("supplier.details")), m_texts,
                               QStringLiteral("paymentDetails"), ButtonRole::primary);
    connect(details, &QPushButton::clicked, this, [this, id = purchase.id] {
        showPurchaseInfoDialog(m_services.client, m_services.purchases, m_services.tr, m_services.formats.formatter(),
                               this, id);
    });
    buttons->addWidget(details, 1);
    if (m_actions.returnGoods) {
        auto* giveBack = new QPushButton(m_services.tr.text(QStringLiteral("purchase_card.return_goods")), m_texts);
        giveBack->setObjectName(QStringLiteral("returnToSupplier"));
        giveBack->setIcon(AppStyle::icon(QStringLiteral("undo"), AppColors::danger, 18));
        connect(giveBack, &QPushButton::clicked, this, [this, id = purchase.id] { m_actions.returnGoods(id); });
        buttons->addWidget(giveBack, 1);
    }
    column->addLayout(buttons);

    column->addWidget(customers::buildPaymentStatusWidget(purchase.payStatus, m_services.tr, m_texts));
    column->addWidget(customers::buildDebtStatusWidget(m_services.formats, m_entry.oldDebt, m_services.tr, m_texts));
    column->addWidget(customers::buildNewDebtStatusWidget(m_services.formats, m_entry.newDebt, m_services.tr, m_texts));
    if (m_entry.paidSum > 0 || m_entry.paidSumDollar > 0)
        column->addWidget(customers::buildPaymentMethodWidget(m_entry.paymentMethodType, m_services.tr, m_texts));
    addPaymentDescription();
    column->addWidget(customers::buildPurchaseDescriptionWidget(purchase.description, m_services.tr, m_texts));
}

void PaymentCard::addPaymentDescription() {
    const QString note = m_entry.description.trimmed();
    if (note.isEmpty())
        return;
    auto* box = panelFrame(m_texts, QStringLiteral("paymentDescription"));
    auto* row = new QHBoxLayout(box);
    auto* icon = new QLabel(box);
    AppStyle::setIcon(*icon, QStringLiteral("note"), Qt::gray, 16);
    row->addWidget(icon);
    row->addWidget(
        paymentCardLabel(QStringLiteral("To‘lov izohi: ") + note, box, QStringLiteral("paymentDescriptionText")), 1);
    static_cast<QVBoxLayout*>(m_texts->layout())->addWidget(box);
}

}  // namespace kavsar::purchases
