#include "features/suppliers/view/suppliers_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/repository_support.h"
#include "core/repositories/supplier_added.h"
#include "core/translation/tr.h"
#include "features/suppliers/bloc/supplier_repayment_bloc.h"
#include "features/suppliers/service/supplier_repository.h"
#include "features/suppliers/view/partner_connection.h"
#include "features/suppliers/view/supplier_dialogs.h"
#include "features/suppliers/view/supplier_products_page.h"
#include "features/suppliers/view/supplier_profile_page.h"
#include "features/suppliers/view/supplier_repayment_dialog.h"
#include "features/suppliers/view/tinted_icon_button.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/debouncer.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

Q_LOGGING_CATEGORY(lcSuppliersPage, "kavsar.purchase.suppliers.page")

namespace kavsar::suppliers {

namespace {

constexpr char kAddSupplier[] = "ADD_SUPPLIER";
constexpr char kEditSupplier[] = "EDIT_SUPPLIER";
constexpr char kDeleteSupplier[] = "DELETE_SUPPLIER";
constexpr char kAddPurchasePayment[] = "ADD_PURCHASE_PAYMENT";

QPushButton* supplierActionButton(QWidget* parent, const QString& objectName, const QColor& color, const char* wash,
                                  const QString& icon, const QString& tooltip) {
    return tintedIconButton(parent, objectName, icon, color, tooltip, wash);
}

// One debt line: the label by the sign and the absolute amount in the chosen number format.
QWidget* supplierDebtRow(Tr& tr, const AppNumberFormatter& money, double amount, bool isDollar, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(isDollar ? QStringLiteral("debtDollarRow") : QStringLiteral("debtRow"));
    auto* layout = flushRow(row);
    // The sheet inks the line red while the business owes, green while the supplier does.
    QString tone = QStringLiteral("settled");
    // A settled balance says so in words, as the supplier's own card does.
    QString label = tr.text(QStringLiteral("suppliers.no_debt"));
    if (amount > 0) {
        tone = QStringLiteral("owes");
        label = tr.text(QStringLiteral("your_debt")) + QStringLiteral(":");
    } else if (amount < 0) {
        tone = QStringLiteral("owed");
        label = tr.text(QStringLiteral("your_right")) + QStringLiteral(":");
    }
    row->setProperty("tone", tone);
    const QString value =
        money.format(std::fabs(amount)) + (isDollar ? QStringLiteral(" $") : u' ' + ShownUnits::som(tr));
    auto* labelText = plainLabel(label, row, QStringLiteral("debtLabel"));
    auto* valueText = plainLabel(value, row, QStringLiteral("debtValue"));

    layout->addWidget(labelText);
    layout->addStretch(1);
    layout->addWidget(valueText);
    return row;
}

}  // namespace

TaminotchiScreen::TaminotchiScreen(SupplierServices services, bool openAdd, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_repository(std::make_unique<SupplierRepository>(m_services.client)),
      m_repaymentBloc(new SupplierRepaymentBloc(*m_repository, m_services.trades, this)),
      m_search(std::make_unique<Debouncer>(std::chrono::milliseconds(500))) {
    setObjectName(QStringLiteral("suppliersPage"));
    Tr& tr = m_services.tr;
    m_pages = new QStackedLayout(this);
    auto* listPage = new QWidget(this);
    m_pages->addWidget(listPage);
    auto* layout = new QVBoxLayout(listPage);

    m_actions = new QWidget(listPage);
    auto* actions = flushRow(m_actions);
    actions->addStretch(1);
    auto* scan = translatedButton(tr, QStringLiteral("supplier.scan"), m_actions, QStringLiteral("scanSupplierButton"));
    scan->setIcon(AppStyle::icon(QStringLiteral("qr_code_scanner"), AppColors::white, 20));

    actions->addWidget(scan);
    connect(scan, &QPushButton::clicked, this, [this] {
        QPointer<TaminotchiScreen> self(this);
        showScanAndConnectDialog(m_services.client, m_services.tr, this, [self] {
            if (self)
                self->fetchSuppliers();
        });
    });
    auto* add = roleButton(m_actions, QStringLiteral("addSupplierButton"), tr, QStringLiteral("supplier.add"),
                           ButtonRole::primary);
    add->setIcon(AppStyle::icon(QStringLiteral("add"), AppColors::white, 20));
    actions->addWidget(add);
    m_actions->hide();
    layout->addWidget(m_actions);
    connect(add, &QPushButton::clicked, this, [this] { showAddSupplierForm(); });

    m_searchField = lineField(listPage, QStringLiteral("supplierSearch"), tr, QStringLiteral("supplier.search"));
    m_searchField->addAction(AppStyle::icon(QStringLiteral("search"), AppColors::mutedText, 20),
                             QLineEdit::LeadingPosition);
    layout->addWidget(m_searchField);
    connect(m_searchField, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_search->run([this, text] { fetchSuppliers(text); }); });

    QScrollArea* scroll = framelessScroll(listPage);
    m_listHost = new QWidget(scroll);
    m_list = new QVBoxLayout(m_listHost);
    scroll->setWidget(m_listHost);
    layout->addWidget(scroll, 1);
    // The rows show their debt captions in a newly chosen language and their debts in a newly
    // chosen number format.
    connect(&tr, &Tr::languageChanged, this, [this] { render(); });
    connect(&m_services.formats, &NumberFormatStore::changed, this, [this] { render(); });

    start(openAdd);
}

TaminotchiScreen::~TaminotchiScreen() {
    m_search->dispose();
    m_repaymentBloc->close();
}

bool TaminotchiScreen::holds(const char* permission) const {
    return m_permissions.contains(QLatin1String(permission));
}

QCoro::Task<void> TaminotchiScreen::start(bool openAdd) {
    QPointer<TaminotchiScreen> self(this);
    render();
    QCoro::Task<QStringList> read = m_services.client.userStorage().fetchPermissions();
    const QStringList permissions = co_await read;
    if (!self)
        co_return;
    m_permissions = permissions;
    m_permissionsKnown = true;
    m_actions->setVisible(holds(kAddSupplier));
    if (openAdd)
        QTimer::singleShot(300, this, [this] { showAddSupplierForm(); });
    QCoro::Task<void> load = fetchSuppliers();
    co_await load;
}

QCoro::Task<void> TaminotchiScreen::fetchSuppliers(QString searchTerm) {
    m_loading = true;
    render();
    auto load = newestAnswer(this, m_loads, suppliers::fetchSuppliers(m_services.client, searchTerm));
    std::optional<LoadAnswer<QList<SupplierModel>>> answer = co_await load;
    if (!answer)
        co_return;
    m_loading = false;
    if (!answer->failed()) {
        m_suppliers = std::move(answer->value());
    } else {
        const QString failure = shownReason(answer->failure(), m_services.tr);
        // The list shown stays; the failure is said.
        qCWarning(lcSuppliersPage).noquote() << "Error fetching suppliers: " + failure;
        AppToast::errorToast(this, m_services.tr.text(QStringLiteral("Taminotchilarni yuklashda xato yuz berdi")) +
                                       QStringLiteral(": ") + failure);
    }
    render();
}

void TaminotchiScreen::render() {
    retireLayoutItems(*m_list);
    Tr& tr = m_services.tr;
    if (m_loading || !m_permissionsKnown) {
        QWidget* busy = progressRing(m_listHost, QStringLiteral("suppliersLoading"));
        m_list->addWidget(busy);
        m_list->addStretch(1);
        return;
    }
    if (m_suppliers.isEmpty()) {
        auto* icon = new QLabel(m_listHost);
        AppStyle::setIcon(*icon, QStringLiteral("inventory_2"), AppColors::mutedText, 64);
        icon->setAlignment(Qt::AlignCenter);
        m_list->addWidget(icon);
        auto* text = new QLabel(tr.text(QStringLiteral("supplier.empty_message")), m_listHost);
        text->setObjectName(QStringLiteral("suppliersEmpty"));
        text->setAlignment(Qt::AlignCenter);
        m_list->addWidget(text);
        if (holds(kAddSupplier)) {
            auto* add = roleButton(tr.text(QStringLiteral("supplier.add_upper")), m_listHost,
                                   QStringLiteral("emptyAddSupplierButton"), ButtonRole::primary);
            connect(add, &QPushButton::clicked, this, [this] { showAddSupplierForm(); });
            m_list->addWidget(add, 0, Qt::AlignCenter);
        }
        m_list->addStretch(1);
        return;
    }
    for (const SupplierModel& supplier : m_suppliers)
        m_list->addWidget(buildRow(supplier));
    m_list->addStretch(1);
}

QWidget* TaminotchiScreen::buildRow(const SupplierModel& supplier) {
    Tr& tr = m_services.tr;
    auto* card = new QFrame(m_listHost);
    card->setObjectName(QStringLiteral("supplierRow"));
    card->setProperty("supplierId", supplier.id);
    card->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(card);
    auto* name = plainLabel(supplier.name, card, QStringLiteral("supplierName"));

    layout->addWidget(name);
    layout->addWidget(plainLabel(supplier.phoneNumber, card, QStringLiteral("supplierPhone")));
    layout->addWidget(plainLabel(supplier.telegram, card, QStringLiteral("supplierTelegram")));
    auto* debts = new QFrame(card);
    debts->setObjectName(QStringLiteral("supplierDebts"));
    auto* debtLayout = new QVBoxLayout(debts);
    debtLayout->addWidget(supplierDebtRow(tr, m_services.formats.formatter(), supplier.debt, false, debts));
    auto* rule = horizontalRule(debts);
    debtLayout->addWidget(rule);
    debtLayout->addWidget(supplierDebtRow(tr, m_services.formats.formatter(), supplier.debtDollar, true, debts));
    layout->addWidget(debts);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    if (holds(kEditSupplier)) {
        auto* edit = supplierActionButton(card, QStringLiteral("editSupplier"), AppColors::blue, "squareBlue",
                                          QStringLiteral("edit"), tr.text(QStringLiteral("supplier.edit")));
        connect(edit, &QPushButton::clicked, this, [this, supplier] {
            QPointer<TaminotchiScreen> self(this);
            showEditSupplierDialog(
                m_services.tr, m_services.client, this,
                [self] {
                    if (!self)
                        return;
                    AppToast::successToast(self, self->m_services.tr.text(QStringLiteral("supplier.edit_success")));
                    self->fetchSuppliers();
                },
                supplier, m_services.sessionDrafts);
        });
        actions->addWidget(edit);
    }
    if (holds(kDeleteSupplier)) {
        auto* remove = supplierActionButton(card, QStringLiteral("deleteSupplier"), AppColors::danger, "squareRed",
                                            QStringLiteral("delete"), tr.text(QStringLiteral("supplier.delete")));
        connect(remove, &QPushButton::clicked, this, [this, supplier] { confirmDelete(supplier); });
        actions->addWidget(remove);
    }
    if (holds(kAddPurchasePayment)) {
        auto* pay = supplierActionButton(card, QStringLiteral("repaySupplier"), QColor(0x2e, 0x7d, 0x32), "squareGreen",
                                         QStringLiteral("payments"), tr.text(QStringLiteral("supplier.repay")));
        connect(pay, &QPushButton::clicked, this, [this, supplier] { repay(supplier); });
        actions->addWidget(pay);
    }
    auto* view = supplierActionButton(card, QStringLiteral("viewSupplier"), AppColors::orange, "squareOrange",
                                      QStringLiteral("visibility"), tr.text(QStringLiteral("supplier.view")));
    connect(view, &QPushButton::clicked, this, [this, id = supplier.id] { openProfile(id); });
    actions->addWidget(view);
    if (supplier.canOrder()) {
        auto* order = new QPushButton(tr.text(QStringLiteral("supplier.order")), card);
        order->setObjectName(QStringLiteral("orderFromSupplier"));
        order->setIcon(AppStyle::icon(QStringLiteral("inventory_2"), QColor(0x7b, 0x1f, 0xa2), 20));
        connect(order, &QPushButton::clicked, this, [this, id = supplier.id] { openCatalogue(id); });
        actions->addWidget(order);
    }
    layout->addLayout(actions);
    return card;
}

void TaminotchiScreen::openProfile(const QString& supplierId) {
    pushPage(new TaminotchiProfileScreen(m_services, supplierId), QStringLiteral("supplierProfileHost"));
}

void TaminotchiScreen::openCatalogue(const QString& supplierId) {
    pushPage(new SupplierProductsPage(m_services, supplierId), QStringLiteral("supplierCatalogueHost"));
}

void TaminotchiScreen::pushPage(QWidget* content, const QString& objectName) {
    auto* page = new QWidget(this);
    page->setObjectName(objectName);
    auto* layout = flushColumn(page);
    auto* back = iconButton(page, QStringLiteral("supplierPageBack"), m_services.tr.text(QStringLiteral("common.back")),
                            QStringLiteral("arrow_back"), AppColors::text, 22);
    layout->addWidget(back, 0, Qt::AlignLeft);
    content->setParent(page);
    layout->addWidget(content, 1);
    m_pages->addWidget(page);
    m_pages->setCurrentWidget(page);
    // Nothing on the list changes on the way back.
    connect(back, &QPushButton::clicked, page, [this, page] {
        m_pages->removeWidget(page);
        page->deleteLater();
    });
}

void TaminotchiScreen::showAddSupplierForm() {
    QPointer<TaminotchiScreen> self(this);
    auto* dialog = new AddSupplierDialog(
        m_services.tr, [self](SupplierInput input) { return addSupplier(self, std::move(input)); }, window(),
        m_services.sessionDrafts);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->show();
}

QCoro::Task<std::optional<QString>> TaminotchiScreen::addSupplier(QPointer<TaminotchiScreen> self,
                                                                  SupplierInput input) {
    if (!self)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> adding = addSupplierFromForm(
        self->m_services.client, std::move(input), self->m_services.tr.text(QStringLiteral("supplier.add_error")));
    const std::optional<QString> failure = co_await adding;
    if (!self)
        co_return std::nullopt;
    if (failure)
        co_return QString(*failure);
    AppToast::successToast(self, self->m_services.tr.text(QStringLiteral("supplier.add_success")));
    self->fetchSuppliers();
    co_return std::nullopt;
}

void TaminotchiScreen::confirmDelete(const SupplierModel& supplier) {
    Tr& tr = m_services.tr;
    const AppDialog::Confirmation question{tr.text(QStringLiteral("supplier.delete_title")),
                                           tr.text(QStringLiteral("supplier.delete_confirm")),
                                           tr.text(QStringLiteral("delete")), tr.text(QStringLiteral("cancel")), true};
    QPointer<TaminotchiScreen> self(this);
    AppDialog::confirm(this, question, [self, id = supplier.id] {
        if (self)
            self->deleteSupplier(id);
    });
}

QCoro::Task<void> TaminotchiScreen::deleteSupplier(QString supplierId) {
    QPointer<TaminotchiScreen> self(this);
    QString failure;
    try {
        QCoro::Task<void> sent = suppliers::deleteSupplier(m_services.client, supplierId);
        co_await sent;
    } catch (const std::exception&) {
        failure = shownReason(std::current_exception(), m_services.tr);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        qCWarning(lcSuppliersPage).noquote() << "Error deleting supplier: " + failure;
        AppToast::errorToast(this, m_services.tr.text(QStringLiteral("Taminotchi o'chirishda xatolik yuz berdi")) +
                                       QStringLiteral(": ") + failure);
        co_return;
    }
    QCoro::Task<void> reload = fetchSuppliers();
    co_await reload;
    if (self)
        AppToast::successToast(this, m_services.tr.text(QStringLiteral("Taminotchi muvaffaqiyatli o'chirildi")));
}

QCoro::Task<void> TaminotchiScreen::repay(SupplierModel supplier) {
    QPointer<TaminotchiScreen> self(this);
    QCoro::Task<bool> shown = showRepaymentDialog(*m_repaymentBloc, this, m_services.tr, m_services.formats.formatter(),
                                                  supplier, *m_repository);
    const bool paid = co_await shown;
    if (self && paid) {
        QCoro::Task<void> reload = fetchSuppliers();
        co_await reload;
    }
}

}  // namespace kavsar::suppliers
