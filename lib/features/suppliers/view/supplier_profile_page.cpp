#include "features/suppliers/view/supplier_profile_page.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/formats/number_format.h"
#include "core/repositories/repository_support.h"
#include "core/translation/tr.h"
#include "features/customers/service/purchase_payment_pieces.h"
#include "features/purchases/list/view/payment_card.h"
#include "features/suppliers/bloc/supplier_repayment_bloc.h"
#include "features/suppliers/models/supplier_model.h"
#include "features/suppliers/service/supplier_repository.h"
#include "features/suppliers/view/purchase_edit_history_dialog.h"
#include "features/suppliers/view/purchase_return_dialog.h"
#include "features/suppliers/view/supplier_info_card.h"
#include "features/suppliers/view/supplier_repayment_dialog.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

Q_LOGGING_CATEGORY(lcSupplierProfile, "kavsar.purchase.suppliers.profile")

namespace kavsar::suppliers {

namespace {

constexpr char kProfileAddPayment[] = "ADD_PURCHASE_PAYMENT";
constexpr char kProfileViewPurchase[] = "VIEW_PURCHASE";

QString profileBalance(const AppNumberFormatter& money, double amount, const QString& currency) {
    return money.format(std::fabs(amount)) + QStringLiteral(" ") + currency;
}

// One balance line: a dot and the amount. The dot is red while the business owes and green
// while the supplier does; a settled balance has a grey dot in the header and a faint white one
// in the title bar, where the amount itself is always white. In the header the amount is red
// while the business owes and green otherwise.
QLabel* profileBalanceLine(QWidget* parent, QBoxLayout* layout, const QString& objectName) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto* dot = new QLabel(QStringLiteral("●"), parent);
    dot->setObjectName(objectName + QStringLiteral("Dot"));
    dot->setProperty("profileBalance", QStringLiteral("dot"));
    row->addWidget(dot);
    QLabel* text = plainLabel(QString(), parent, objectName);
    text->setProperty("profileBalance", QStringLiteral("amount"));
    row->addWidget(text);
    layout->addLayout(row);
    return text;
}

// The sheet inks the line by its tone and by where it stands (the title bar or the header).
void showProfileBalance(QLabel* text, const AppNumberFormatter& money, double amount, const QString& currency) {
    auto* dot = text->parentWidget()->findChild<QLabel*>(text->objectName() + QStringLiteral("Dot"));
    const QString tone = amount > 0   ? QStringLiteral("owes")
                         : amount < 0 ? QStringLiteral("owed")
                                      : QStringLiteral("settled");
    text->setText(profileBalance(money, amount, currency));
    for (QLabel* label : {text, dot}) {
        label->setProperty("tone", tone);
        repolish(*label);
    }
}

}  // namespace

TaminotchiProfileScreen::TaminotchiProfileScreen(SupplierServices services, QString supplierId, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_supplierId(std::move(supplierId)),
      m_repository(std::make_unique<SupplierRepository>(m_services.client)),
      m_repaymentBloc(new SupplierRepaymentBloc(*m_repository, m_services.trades, this)) {
    setObjectName(QStringLiteral("supplierProfile"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("profileTitleBar"));
    auto* barLayout = new QHBoxLayout(bar);
    m_title = plainLabel(m_services.tr.text(QStringLiteral("Taminotchi")), bar, QStringLiteral("profileTitle"));
    barLayout->addWidget(m_title, 1);
    m_balances = new QWidget(bar);
    m_balances->setObjectName(QStringLiteral("profileBalances"));
    auto* balanceColumn = flushColumn(m_balances, 2);
    m_barDebt = profileBalanceLine(m_balances, balanceColumn, QStringLiteral("profileBarDebt"));
    m_barDebtDollar = profileBalanceLine(m_balances, balanceColumn, QStringLiteral("profileBarDebtDollar"));
    m_balances->hide();
    barLayout->addWidget(m_balances);
    layout->addWidget(bar);

    m_busy = progressRing(this, QStringLiteral("profileLoading"));
    layout->addWidget(m_busy, 1);
    QScrollArea* scroll = framelessScroll(this, QStringLiteral("profileBody"));
    m_body = scroll;
    auto* host = new QWidget(scroll);
    auto* column = new QVBoxLayout(host);
    m_headerBox = new QWidget(host);
    m_headerBox->setObjectName(QStringLiteral("profileHeader"));
    m_header = flushColumn(m_headerBox);
    column->addWidget(m_headerBox);
    auto* heading = translatedLabel(m_services.tr, QStringLiteral("supplier.purchase_history"), host,
                                    QStringLiteral("profileHistoryHeading"));

    column->addWidget(heading);
    m_cards = new QVBoxLayout;
    column->addLayout(m_cards);
    column->addStretch(1);
    scroll->setWidget(host);
    scroll->hide();
    // The header scrolls away with the history down to its toolbar's height, which stays over
    // the top of the view with the balances in sight; it lies over the view, so the history
    // does not jump when it appears.
    m_pinned = new QFrame(scroll);
    m_pinned->setObjectName(QStringLiteral("profilePinnedHeader"));
    auto* pinnedRow = insetRow(m_pinned, {12, 0, 12, 0}, 18);
    m_pinnedDebt = profileBalanceLine(m_pinned, pinnedRow, QStringLiteral("profilePinnedDebt"));
    m_pinnedDebtDollar = profileBalanceLine(m_pinned, pinnedRow, QStringLiteral("profilePinnedDebtDollar"));
    pinnedRow->addStretch(1);
    m_pinned->hide();
    layout->addWidget(scroll, 1);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followScroll(); });

    m_nextPage =
        iconButton(this, QStringLiteral("historyNextPage"), m_services.tr.text(QStringLiteral("Keyingi sahifa")),
                   QStringLiteral("arrow_downward"), AppColors::white, 22);
    m_nextPage->setProperty("role", QStringLiteral("primary"));
    m_nextPage->hide();
    layout->addWidget(m_nextPage, 0, Qt::AlignRight);
    connect(m_nextPage, &QPushButton::clicked, this, [this] {
        ++m_page;
        fetchPaymentPurchases();
    });
    connect(&m_services.formats, &NumberFormatStore::changed, this, [this] { render(); });
    start();
}

TaminotchiProfileScreen::~TaminotchiProfileScreen() {
    m_repaymentBloc->close();
}

bool TaminotchiProfileScreen::holds(const char* permission) const {
    return m_permissions.contains(QLatin1String(permission));
}

QCoro::Task<void> TaminotchiProfileScreen::start() {
    QPointer<TaminotchiProfileScreen> self(this);
    QCoro::Task<QStringList> read = m_services.client.userStorage().fetchPermissions();
    const QStringList permissions = co_await read;
    if (!self)
        co_return;
    m_permissions = permissions;
    m_nextPage->setVisible(holds(kProfileAddPayment));
    QCoro::Task<void> reading = fetchProfile();
    co_await reading;
}

QCoro::Task<void> TaminotchiProfileScreen::fetchProfile() {
    QCoro::Task<void> supplier = fetchSupplierInfo();
    QCoro::Task<void> history = fetchPaymentPurchases();
    co_await supplier;
    co_await history;
}

QCoro::Task<void> TaminotchiProfileScreen::fetchSupplierInfo() {
    QPointer<TaminotchiProfileScreen> self(this);
    HttpRequest request = apiRequest("GET", QStringLiteral("supplier/") + pathSegment(m_supplierId));
    std::optional<boost::json::object> supplier;
    std::exception_ptr failure;
    try {
        QCoro::Task<ServerAnswer> calling = callServer(m_services.client, std::move(request), Accepts::envelope());
        const ServerAnswer answer = co_await calling;
        const boost::json::object* object = answer.object().if_object();
        if (!object)
            throw ServerFault(std::nullopt, std::nullopt, "supplier answer without its record");
        supplier = *object;
    } catch (const std::exception& error) {
        qCWarning(lcSupplierProfile).noquote() << "Error fetching supplier info: " + QString::fromUtf8(error.what());
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        showFailure(failure);
        co_return;
    }
    m_supplier = std::move(supplier);
    m_loading = false;
    render();
}

void TaminotchiProfileScreen::showFailure(std::exception_ptr failure) {
    // Not read is no supplier without debts nor a history without payments.
    if (!m_failure)
        m_failure = failure;
    m_loading = false;
    render();
}

QCoro::Task<void> TaminotchiProfileScreen::reload() {
    QPointer<TaminotchiProfileScreen> self(this);
    m_failure = nullptr;
    ++m_historyGeneration;
    m_history.clear();
    m_page = 0;
    m_loading = true;
    render();
    QCoro::Task<void> reading = fetchProfile();
    co_await reading;
}

QCoro::Task<void> TaminotchiProfileScreen::fetchPaymentPurchases() {
    QPointer<TaminotchiProfileScreen> self(this);
    const quint64 generation = m_historyGeneration;
    QList<purchases::PaymentPurchaseModel> page;
    try {
        QCoro::Task<QList<purchases::PaymentPurchaseModel>> read =
            purchases::fetchSupplierHistory(m_services.client, m_supplierId, m_page, kPageSize);
        page = co_await read;
    } catch (const std::exception& error) {
        qCWarning(lcSupplierProfile).noquote()
            << "Error fetching payment purchases: " + QString::fromUtf8(error.what());
        if (self && generation == m_historyGeneration)
            showFailure(std::current_exception());
        co_return;
    }
    if (!self || generation != m_historyGeneration)
        co_return;
    m_history.append(page);
    m_loading = false;
    render();
}

QCoro::Task<void> TaminotchiProfileScreen::refresh() {
    QPointer<TaminotchiProfileScreen> self(this);
    AppToast::successToast(this, m_services.tr.text(QStringLiteral("Supplier tahrirlandi")));
    QCoro::Task<void> supplier = fetchSupplierInfo();
    co_await supplier;
    if (!self)
        co_return;
    ++m_historyGeneration;
    m_history.clear();
    m_page = 0;
    m_loading = true;
    render();
    QCoro::Task<void> history = fetchPaymentPurchases();
    co_await history;
}

int TaminotchiProfileScreen::expandedHeight() const {
    return window()->width() > 800 ? 300 : 450;
}

void TaminotchiProfileScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_headerBox->setFixedHeight(expandedHeight());
    followScroll();
}

void TaminotchiProfileScreen::followScroll() {
    const auto* scroll = static_cast<QScrollArea*>(m_body);
    const bool under = m_supplier && scroll->verticalScrollBar()->value() >= expandedHeight() - kToolbarHeight;
    placePinned();
    m_pinned->setVisible(under && !m_loading);
    m_pinned->raise();
}

void TaminotchiProfileScreen::placePinned() {
    const QRect view = static_cast<QScrollArea*>(m_body)->viewport()->geometry();
    m_pinned->setGeometry(view.x(), view.y(), view.width(), kToolbarHeight);
}

void TaminotchiProfileScreen::render() {
    renderHeader();
    m_busy->setVisible(m_loading);
    m_body->setVisible(!m_loading);
    m_headerBox->setFixedHeight(expandedHeight());
    retireLayoutItems(*m_header);
    if (m_supplier) {
        QPointer<TaminotchiProfileScreen> self(this);
        auto refreshed = [self](bool changed) {
            if (self && changed)
                self->refresh();
        };
        m_header->addWidget(new SupplierInfoCard(*m_supplier, m_services, *m_repaymentBloc, *m_repository,
                                                 std::move(refreshed), m_supplierId, holds(kProfileAddPayment),
                                                 m_headerBox));
    }
    followScroll();
    retireLayoutItems(*m_cards);
    if (m_failure) {
        m_cards->addWidget(loadFailureView(
            m_services.tr, m_failure, [this] { reload(); }, m_body));
        return;
    }
    if (!holds(kProfileViewPurchase)) {
        auto* refused = new QLabel(m_services.tr.text(QStringLiteral("Ruxsat mavjud emas")), m_body);
        refused->setObjectName(QStringLiteral("historyRefused"));
        refused->setAlignment(Qt::AlignCenter);
        m_cards->addWidget(refused);
        return;
    }
    for (const purchases::PaymentPurchaseModel& entry : m_history)
        m_cards->addWidget(buildPaymentCard(entry));
}

void TaminotchiProfileScreen::renderHeader() {
    if (!m_supplier) {
        m_title->setText(m_services.tr.text(QStringLiteral("Taminotchi")));
        m_balances->hide();
        return;
    }
    m_title->setText(toolkit::json::Reader(*m_supplier).anyAsText("name"));
    const double debt = SupplierInfoCard::asNum(*m_supplier, "debt");
    const double debtDollar = SupplierInfoCard::asNum(*m_supplier, "debtDollar");
    const QString som = ShownUnits::som(m_services.tr);
    const AppNumberFormatter& money = m_services.formats.formatter();
    showProfileBalance(m_barDebt, money, debt, som);
    showProfileBalance(m_barDebtDollar, money, debtDollar, QStringLiteral("$"));
    m_balances->show();
    showProfileBalance(m_pinnedDebt, money, debt, som);
    showProfileBalance(m_pinnedDebtDollar, money, debtDollar, QStringLiteral("$"));
}

QWidget* TaminotchiProfileScreen::buildPaymentCard(const purchases::PaymentPurchaseModel& entry) {
    purchases::PaymentCardActions actions;
    actions.editHistory = [this](const purchases::HistoryPurchaseModel& purchase,
                                 const QList<purchases::HistoryProductModel>& lines) {
        auto* dialog = new PurchaseEditHistoryDialog(m_services.tr, m_services.formats, purchase.editHistory, purchase,
                                                     lines, window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    };
    actions.returnGoods = [this](const QString& purchaseId) {
        QPointer<TaminotchiProfileScreen> self(this);
        auto* dialog = new PurchaseReturnDialog(
            m_services.tr, m_services.formats, m_services.client, purchaseId,
            [self, &tr = m_services.tr] {
                if (self)
                    AppToast::successToast(self, tr.text(QStringLiteral("Mahsulotlar muvaffaqiyatli qaytarildi")));
            },
            window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    };
    const purchases::PaymentCardServices services{m_services.client, m_services.purchases, m_services.tr,
                                                  m_services.formats};
    auto* card = new purchases::PaymentCard(entry, services, std::move(actions), m_body);
    if (entry.purchase)
        card->setProperty("purchaseId", entry.purchase->id);
    return card;
}

}  // namespace kavsar::suppliers
