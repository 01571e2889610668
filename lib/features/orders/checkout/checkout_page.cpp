#include "features/orders/checkout/checkout_page.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/records/branch/branch_model.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/app_buttons.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/custom_dropdown.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/scrolled_list.h"

#include <QDateTimeEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::orders {

namespace {

constexpr std::chrono::milliseconds kCheckoutNotice{4000};

}  // namespace

CheckoutPage::CheckoutPage(QList<CartItem>& cart, ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                           std::function<void()> changed, std::function<void()> done, QWidget* parent)
    : QWidget(parent),
      m_cart(cart),
      m_client(client),
      m_tr(tr),
      m_formats(formats),
      m_changed(std::move(changed)),
      m_done(std::move(done)) {
    setObjectName(QStringLiteral("checkoutPage"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(tr.text(QStringLiteral("Buyurtmani yakunlash")), this);
    title->setObjectName(QStringLiteral("pageTitle"));
    layout->addWidget(title);
    m_branchHost = new QVBoxLayout;
    layout->addLayout(m_branchHost);
    m_lines = new QVBoxLayout;
    layout->addWidget(scrolledList(this, *m_lines), 1);
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("checkoutDescription"));
    m_description->setPlaceholderText(tr.text(QStringLiteral("Tavsif")));
    m_description->setMaximumHeight(60);
    layout->addWidget(m_description);
    auto* delivery = new QHBoxLayout;
    m_deliveryButton = new QPushButton(tr.text(QStringLiteral("Yetkazib berish sanasi")), this);
    m_deliveryButton->setObjectName(QStringLiteral("checkoutDelivery"));
    m_deliveryButton->setIcon(AppStyle::icon(QStringLiteral("calendar_today"), AppColors::blue, 18));
    m_deliveryEdit = new QDateTimeEdit(this);
    m_deliveryEdit->setObjectName(QStringLiteral("checkoutDeliveryEdit"));
    m_deliveryEdit->setCalendarPopup(true);
    m_deliveryEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    m_deliveryEdit->hide();
    delivery->addWidget(m_deliveryButton);
    delivery->addWidget(m_deliveryEdit, 1);
    layout->addLayout(delivery);
    // Today up to 60 days ahead; the moment counts once it is chosen.
    connect(m_deliveryButton, &QPushButton::clicked, this, [this] {
        const QDateTime now = m_clock();
        m_deliveryEdit->setDateTimeRange(QDateTime(now.date(), QTime(0, 0)),
                                         QDateTime(now.date().addDays(60), QTime(23, 59)));
        setDeliveryDate(m_delivery.value_or(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()))));
    });
    connect(m_deliveryEdit, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& moment) {
        m_delivery = QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute()));
    });
    m_confirm = new ConfirmButton([this] { submitOrder(); }, tr.text(QStringLiteral("Buyurtmani yakunlash")), this);
    m_confirm->setObjectName(QStringLiteral("checkoutConfirm"));
    layout->addWidget(m_confirm);
    // The prices follow a new number format; the cart stays as it is.
    connect(&formats, &NumberFormatStore::changed, this, &CheckoutPage::renderLines);
    renderLines();
    loadBranches();
}

void CheckoutPage::setDeliveryDate(const QDateTime& moment) {
    m_deliveryButton->hide();
    m_deliveryEdit->show();
    m_deliveryEdit->setDateTime(moment);
    m_delivery = QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute()));
}

QCoro::Task<void> CheckoutPage::loadBranches() {
    QPointer<CheckoutPage> self(this);
    QCoro::Task<QList<BranchModel>> read = m_client.userStorage().fetchBranches();
    const QList<BranchModel> branches = co_await read;
    if (!self)
        co_return;
    if (!branches.isEmpty())
        m_branchId = branches.first().id;
    QList<CustomDropdown<QString>::Entry> entries;
    for (const BranchModel& branch : branches)
        entries.append({branch.id, branch.name});
    auto* chooser = new CustomDropdown<QString>(
        m_tr.text(QStringLiteral("Filialni tanlang")), m_branchId, entries,
        [this](const QString& id) { m_branchId = id; }, QStringLiteral("store"), this);
    chooser->setObjectName(QStringLiteral("checkoutBranch"));
    m_branchHost->addWidget(chooser);
}

void CheckoutPage::renderLines() {
    retireLayoutItems(*m_lines);
    for (qsizetype i = 0; i < m_cart.size(); ++i) {
        const CartItem& item = m_cart.at(i);
        auto* row = new QFrame(this);
        row->setObjectName(QStringLiteral("checkoutLine"));
        auto* layout = new QHBoxLayout(row);
        auto* icon = new QLabel(row);
        AppStyle::setIcon(*icon, QStringLiteral("shopping_cart"), AppColors::blue, 20);
        layout->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->addWidget(plainLabel(item.name, row, QStringLiteral("checkoutLineName")));
        texts->addWidget(plainLabel(m_tr.text(QStringLiteral("Narxi: ")) +
                                        m_formats.formatter().format(item.salePrice) + u' ' + ShownUnits::som(m_tr),
                                    row));
        texts->addWidget(plainLabel(m_tr.text(QStringLiteral("Barcode: ")) + item.barcode, row));
        layout->addLayout(texts, 1);
        auto* minus = new QPushButton(QStringLiteral("−"), row);
        minus->setObjectName(QStringLiteral("checkoutMinus"));
        auto* quantity = new QLineEdit(QString::number(item.quantity), row);
        quantity->setObjectName(QStringLiteral("checkoutQuantity"));
        quantity->setFixedWidth(56);
        quantity->setAlignment(Qt::AlignCenter);
        auto* plus = new QPushButton(QStringLiteral("+"), row);
        plus->setObjectName(QStringLiteral("checkoutPlus"));
        layout->addWidget(minus);
        layout->addWidget(quantity);
        layout->addWidget(plus);
        m_lines->addWidget(row);
        connect(plus, &QPushButton::clicked, this, [this, i] {
            ++m_cart[i].quantity;
            renderLines();
            if (m_changed)
                m_changed();
        });
        connect(minus, &QPushButton::clicked, this, [this, i] {
            if (m_cart[i].quantity < 2)
                m_cart.removeAt(i);
            else
                --m_cart[i].quantity;
            renderLines();
            if (m_changed)
                m_changed();
        });
        connect(quantity, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            bool ok = false;
            const qint64 typed = text.trimmed().toLongLong(&ok);
            if (!ok || typed <= 0)
                return;
            m_cart[i].quantity = typed;
            if (m_changed)
                m_changed();
        });
    }
    m_lines->addStretch(1);
}

void CheckoutPage::notice(const QString& text) {
    AppNotice::show(this, text, kCheckoutNotice);
}

QCoro::Task<void> CheckoutPage::submitOrder() {
    if (m_sending)
        co_return;
    if (!m_delivery || !m_branchId) {
        notice(QStringLiteral("Sanani va filialni tanlang"));
        co_return;
    }
    if (m_cart.isEmpty()) {
        notice(QStringLiteral("Mahsulotlar tanlanmagan"));
        co_return;
    }
    QPointer<CheckoutPage> self(this);
    // One order at a time: the button stays off until the answer.
    m_sending = true;
    m_confirm->setEnabled(false);
    QCoro::Task<QString> readUser = m_client.userStorage().fetchUserId();
    const QString userId = co_await readUser;
    if (!self)
        co_return;
    const SupplierOrder order{userId, *m_branchId, *m_delivery, m_description->toPlainText()};
    bool accepted = false;
    bool failed = false;
    try {
        QCoro::Task<bool> sent = submitSupplierOrder(m_client, order, m_cart);
        accepted = co_await sent;
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self)
        co_return;
    m_sending = false;
    m_confirm->setEnabled(true);
    if (failed) {
        notice(QStringLiteral("Xatolik yuz berdi"));
        co_return;
    }
    if (!accepted) {
        notice(QStringLiteral("Buyurtma yuborilmadi"));
        co_return;
    }
    m_delivery.reset();
    m_description->clear();
    m_cart.clear();
    renderLines();
    if (m_changed)
        m_changed();
    // The page closes only once the user has seen that the order went out.
    auto* sent = new AppDialog(m_tr.text(QStringLiteral("Muvaffaqiyatli!")), this);
    sent->setObjectName(QStringLiteral("checkoutSent"));
    sent->setAttribute(Qt::WA_DeleteOnClose);
    sent->setTitleIcon(QStringLiteral("check_circle"), AppColors::primary);
    sent->content()->addWidget(plainLabel(m_tr.text(QStringLiteral("Buyurtma muvaffaqiyatli yuborildi")), sent,
                                          QStringLiteral("checkoutSentText")));
    auto* ok = new QPushButton(m_tr.text(QStringLiteral("OK")), sent);
    ok->setObjectName(QStringLiteral("checkoutSentOk"));
    ok->setProperty("role", QStringLiteral("primary"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, sent, &QDialog::accept);
    sent->content()->addWidget(ok, 0, Qt::AlignRight);
    connect(sent, &QDialog::finished, this, [this] {
        if (isVisible() && m_done)
            m_done();
    });
    sent->open();
}

}  // namespace kavsar::orders
