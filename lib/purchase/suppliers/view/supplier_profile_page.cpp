#include "purchase/suppliers/view/supplier_profile_page.h"

#include "api_client/api_client.h"
#include "app_ui/app_colors.h"
#include "app_ui/app_style.h"
#include "app_ui/app_toast.h"
#include "app_ui/plain_label.h"
#include "customer/service/purchase_payment_pieces.h"
#include "purchase/fetch_purchases/view/payment_card.h"
#include "purchase/suppliers/bloc/supplier_repayment_bloc.h"
#include "purchase/suppliers/models/supplier_model.h"
#include "purchase/suppliers/service/supplier_repository.h"
#include "purchase/suppliers/view/purchase_edit_history_dialog.h"
#include "purchase/suppliers/view/purchase_return_dialog.h"
#include "purchase/suppliers/view/supplier_dialogs.h"
#include "purchase/suppliers/view/supplier_repayment_dialog.h"
#include "repositories/repository_support.h"
#include "services/translation/tr.h"
#include "sozlamalar/formats/number_format.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"
#include "ui_custom/form_widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

Q_LOGGING_CATEGORY(lcSupplierProfile, "kavsar.purchase.suppliers.profile")

namespace kavsar::purchase::suppliers {

namespace {

constexpr char kProfileAddPayment[] = "ADD_PURCHASE_PAYMENT";
constexpr char kProfileViewPurchase[] = "VIEW_PURCHASE";
const QColor kProfileGreen(0x2e, 0x7d, 0x32);

// A figure of the statistics record: a number, a number in text, else 0.
double profileNumber(const boost::json::object& record, std::string_view key) {
    const boost::json::value* value = record.if_contains(key);
    if (!value)
        return 0.0;
    if (value->is_number())
        return value->to_number<double>();
    if (value->is_string())
        return toolkit::numbers::read(toolkit::json::toQString(value->as_string())).value_or(0.0);
    return 0.0;
}

QString profileBalance(double amount, const QString& currency) {
    const QLocale uz(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan);
    return uz.toString(std::fabs(amount), 'f', 2) + QStringLiteral(" ") + currency;
}

QLabel* profileFigure(QGridLayout* grid, int row, int column, const QString& label, const QString& value,
                      const QString& objectName, QWidget* parent) {
    auto* tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("statTile"));
    tile->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(tile);
    auto* caption = new QLabel(label, tile);
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::mutedText.name()));
    layout->addWidget(caption);
    auto* text = plainLabel(value, tile, objectName);
    text->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px;"));
    layout->addWidget(text);
    grid->addWidget(tile, row, column);
    return text;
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
    bar->setStyleSheet(QStringLiteral("QFrame#profileTitleBar { background: %1; } QLabel { color: white; }")
                           .arg(AppColors::blue.name()));
    auto* barLayout = new QHBoxLayout(bar);
    m_title = plainLabel(QStringLiteral("Taminotchi"), bar, QStringLiteral("profileTitle"));
    m_title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    barLayout->addWidget(m_title, 1);
    m_balances = plainLabel(QString(), bar, QStringLiteral("profileBalances"));
    barLayout->addWidget(m_balances);
    layout->addWidget(bar);

    m_busy = progressRing(this, QStringLiteral("profileLoading"));
    layout->addWidget(m_busy, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("profileBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_body = scroll;
    auto* host = new QWidget(scroll);
    auto* column = new QVBoxLayout(host);
    m_header = new QVBoxLayout;
    column->addLayout(m_header);
    auto* heading = new QLabel(m_services.tr.text(QStringLiteral("supplier.purchase_history")), host);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px;"));
    column->addWidget(heading);
    m_cards = new QVBoxLayout;
    column->addLayout(m_cards);
    column->addStretch(1);
    scroll->setWidget(host);
    scroll->hide();
    layout->addWidget(scroll, 1);

    m_nextPage = new QPushButton(this);
    m_nextPage->setObjectName(QStringLiteral("historyNextPage"));
    m_nextPage->setToolTip(m_services.tr.text(QStringLiteral("Keyingi sahifa")));
    AppStyle::setIcon(*m_nextPage, QStringLiteral("arrow_downward"), AppColors::white, 22);
    m_nextPage->setProperty("role", QStringLiteral("primary"));
    m_nextPage->hide();
    layout->addWidget(m_nextPage, 0, Qt::AlignRight);
    connect(m_nextPage, &QPushButton::clicked, this, [this] {
        ++m_page;
        fetchPaymentPurchases();
    });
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
    QCoro::Task<void> supplier = fetchSupplierInfo();
    QCoro::Task<void> history = fetchPaymentPurchases();
    co_await supplier;
    co_await history;
}

QCoro::Task<void> TaminotchiProfileScreen::fetchSupplierInfo() {
    QPointer<TaminotchiProfileScreen> self(this);
    HttpRequest request = apiRequest("GET", QStringLiteral("supplier/") + pathSegment(m_supplierId));
    HttpResponse response;
    try {
        QCoro::Task<HttpResponse> sent = m_services.client.http().send(std::move(request));
        response = co_await sent;
    } catch (const std::exception& error) {
        qCWarning(lcSupplierProfile).noquote() << "Error fetching supplier info: " + textOf(error);
        co_return;
    }
    if (!self)
        co_return;
    const boost::json::object* envelope = response.data.if_object();
    const boost::json::value* object = envelope ? envelope->if_contains("object") : nullptr;
    if (response.status != 200 || !object || !object->is_object()) {
        qCWarning(lcSupplierProfile) << "Error fetching supplier info: status" << response.status;
        co_return;
    }
    m_supplier = object->as_object();
    m_loading = false;
    render();
}

QCoro::Task<void> TaminotchiProfileScreen::fetchPaymentPurchases() {
    QPointer<TaminotchiProfileScreen> self(this);
    const quint64 generation = m_historyGeneration;
    QList<PaymentPurchaseModel> page;
    try {
        QCoro::Task<QList<PaymentPurchaseModel>> read =
            fetchSupplierHistory(m_services.client, m_supplierId, m_page, kPageSize);
        page = co_await read;
    } catch (const std::exception& error) {
        qCWarning(lcSupplierProfile).noquote() << "Error fetching payment purchases: " + textOf(error);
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
    AppToast::successToast(this, QStringLiteral("Supplier tahrirlandi"));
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

void TaminotchiProfileScreen::render() {
    renderHeader();
    m_busy->setVisible(m_loading);
    m_body->setVisible(!m_loading);
    clearLayout(m_header);
    if (m_supplier)
        m_header->addWidget(buildInfoCard());
    clearLayout(m_cards);
    if (!holds(kProfileViewPurchase)) {
        auto* refused = new QLabel(m_services.tr.text(QStringLiteral("Ruxsat mavjud emas")), m_body);
        refused->setObjectName(QStringLiteral("historyRefused"));
        refused->setAlignment(Qt::AlignCenter);
        m_cards->addWidget(refused);
        return;
    }
    for (const PaymentPurchaseModel& entry : m_history)
        m_cards->addWidget(buildPaymentCard(entry));
}

void TaminotchiProfileScreen::renderHeader() {
    if (!m_supplier) {
        m_title->setText(QStringLiteral("Taminotchi"));
        m_balances->clear();
        return;
    }
    m_title->setText(toolkit::json::Reader(*m_supplier).anyAsText("name"));
    m_balances->setText(profileBalance(profileNumber(*m_supplier, "debt"), QStringLiteral("so'm")) +
                        QStringLiteral("\n") +
                        profileBalance(profileNumber(*m_supplier, "debtDollar"), QStringLiteral("$")));
}

QWidget* TaminotchiProfileScreen::buildInfoCard() {
    const boost::json::object& record = *m_supplier;
    Tr& tr = m_services.tr;
    const sozlamalar::AppNumberFormatter& format = m_services.formats.formatter();
    auto* card = new QFrame(m_body);
    card->setObjectName(QStringLiteral("supplierInfoCard"));
    card->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(card);
    auto balanceLine = [&](double x, const QString& currency, const QString& objectName, int decimals,
                           const QString& unit) {
        QColor color = AppColors::mutedText;
        QString label = QStringLiteral("Qarz yo'q");
        if (x > 0) {
            color = AppColors::danger;
            label = tr.text(QStringLiteral("your_debt"));
        } else if (x < 0) {
            color = kProfileGreen;
            label = tr.text(QStringLiteral("your_right"));
        }
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(label + QStringLiteral(" (") + currency + QStringLiteral("):"), card));
        row->addStretch(1);
        auto* value = plainLabel(format.format(std::fabs(x), decimals) + unit, card, objectName);
        value->setStyleSheet(QStringLiteral("color: %1; font-weight: bold; font-size: 16px;").arg(color.name()));
        row->addWidget(value);
        layout->addLayout(row);
    };
    balanceLine(profileNumber(record, "debt"), QStringLiteral("so'm"), QStringLiteral("infoDebt"), 0,
                QStringLiteral(" so'm"));
    balanceLine(profileNumber(record, "debtDollar"), QStringLiteral("$"), QStringLiteral("infoDebtDollar"), 2,
                QStringLiteral(" $"));
    auto qty = [&format](double value) { return format.format(value, value == std::trunc(value) ? 0 : 3); };
    auto money = [&format](double value) { return format.format(value, 0) + QStringLiteral(" so'm"); };
    auto* grid = new QGridLayout;
    profileFigure(grid, 0, 0, tr.text(QStringLiteral("supplier.total_purchase_sum")),
                  money(profileNumber(record, "totalPurchaseSum")), QStringLiteral("infoTotalPurchaseSum"), card);
    profileFigure(grid, 0, 1, tr.text(QStringLiteral("supplier.average_purchase_sum")),
                  money(profileNumber(record, "averagePurchaseSum")), QStringLiteral("infoAveragePurchaseSum"), card);
    profileFigure(grid, 0, 2, tr.text(QStringLiteral("supplier.purchase_count")),
                  qty(profileNumber(record, "purchaseCount")) + QStringLiteral(" ta"),
                  QStringLiteral("infoPurchaseCount"), card);
    profileFigure(grid, 1, 0, tr.text(QStringLiteral("supplier.unique_product_count")),
                  qty(profileNumber(record, "uniqueProductCount")) + QStringLiteral(" ta"),
                  QStringLiteral("infoUniqueProductCount"), card);
    profileFigure(grid, 1, 1, tr.text(QStringLiteral("supplier.total_quantity")),
                  qty(profileNumber(record, "totalPurchasedQuantity")) + QStringLiteral(" dona"),
                  QStringLiteral("infoTotalQuantity"), card);
    profileFigure(grid, 1, 2, tr.text(QStringLiteral("supplier.remain_quantity")),
                  qty(profileNumber(record, "totalRemainAmount")) + QStringLiteral(" dona"),
                  QStringLiteral("infoRemainQuantity"), card);
    profileFigure(grid, 2, 0, tr.text(QStringLiteral("supplier.total_buy_price")),
                  money(profileNumber(record, "totalBuyPrice")), QStringLiteral("infoTotalBuyPrice"), card);
    layout->addLayout(grid);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* edit = new QPushButton(tr.text(QStringLiteral("edit_supplier")), card);
    edit->setObjectName(QStringLiteral("infoEditSupplier"));
    edit->setIcon(AppStyle::icon(QStringLiteral("edit"), AppColors::blue, 18));
    connect(edit, &QPushButton::clicked, this, [this] { editSupplier(); });
    actions->addWidget(edit);
    if (holds(kProfileAddPayment)) {
        auto* pay = new QPushButton(QStringLiteral("To'lov qilish"), card);
        pay->setObjectName(QStringLiteral("infoPay"));
        pay->setProperty("role", QStringLiteral("primary"));
        pay->setIcon(AppStyle::icon(QStringLiteral("account_balance_wallet"), AppColors::white, 18));
        connect(pay, &QPushButton::clicked, this, [this] { this->pay(); });
        actions->addWidget(pay);
    }
    layout->addLayout(actions);
    return card;
}

void TaminotchiProfileScreen::editSupplier() {
    if (!m_supplier)
        return;
    const SupplierModel supplier = SupplierModel::fromJson(*m_supplier, m_supplierId);
    QPointer<TaminotchiProfileScreen> self(this);
    showEditSupplierDialog(
        m_services.tr, m_services.client, this,
        [self] {
            if (self)
                self->refresh();
        },
        supplier);
}

QCoro::Task<void> TaminotchiProfileScreen::pay() {
    if (!m_supplier || m_supplierId.isEmpty())
        co_return;
    QPointer<TaminotchiProfileScreen> self(this);
    const SupplierModel supplier = SupplierModel::fromJson(*m_supplier, m_supplierId);
    QCoro::Task<bool> shown = showRepaymentDialog(*m_repaymentBloc, this, m_services.tr, supplier, *m_repository);
    const bool paid = co_await shown;
    if (self && paid) {
        QCoro::Task<void> again = refresh();
        co_await again;
    }
}

QWidget* TaminotchiProfileScreen::buildPaymentCard(const PaymentPurchaseModel& entry) {
    PaymentCardActions actions;
    actions.editHistory = [this](const HistoryPurchaseModel& purchase, const QList<HistoryProductModel>& lines) {
        auto* dialog = new PurchaseEditHistoryDialog(m_services.tr, m_services.formats, purchase.editHistory, purchase,
                                                     lines, window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    };
    actions.returnGoods = [this](const QString& purchaseId) {
        QPointer<TaminotchiProfileScreen> self(this);
        auto* dialog = new PurchaseReturnDialog(
            m_services.tr, m_services.formats, m_services.client, purchaseId,
            [self] {
                if (self)
                    AppToast::successToast(self, QStringLiteral("Mahsulotlar muvaffaqiyatli qaytarildi"));
            },
            window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    };
    const PaymentCardServices services{m_services.client, m_services.purchases, m_services.tr, m_services.formats};
    auto* card = new PaymentCard(entry, services, std::move(actions), m_body);
    if (entry.purchase)
        card->setProperty("purchaseId", entry.purchase->id);
    return card;
}

}  // namespace kavsar::purchase::suppliers
