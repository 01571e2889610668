#include "features/customers/list/widgets/customer_card.h"

#include "core/config/deployment_config.h"
#include "core/formats/number_format.h"
#include "core/repositories/customer_repository.h"
#include "core/translation/tr.h"
#include "features/customers/detail/backing/backing_page.h"
#include "features/customers/service/customer_failure.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::customers {

namespace {

bool shownContact(const QString& value) {
    return !value.isEmpty() && value != u"N/A";
}

}  // namespace

CustomerActionSheet::CustomerActionSheet(const QList<CustomerAction>& actions, const QString& title, QWidget* parent)
    : AppDialog(title, parent) {
    setObjectName(QStringLiteral("customerActionSheet"));
    const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen();
    const bool wide = screen && screen->availableGeometry().width() > 720;
    const int columns = wide ? 4 : 3;
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    int index = 0;
    for (const CustomerAction& action : actions) {
        if (!action.visible)
            continue;
        auto* tile = new QToolButton(this);
        tile->setObjectName(QStringLiteral("customerAction_") + action.key);
        tile->setText(action.label);
        tile->setMinimumSize(120, 72);
        const std::function<void()> onTap = action.onTap;
        connect(tile, &QToolButton::clicked, this, [this, onTap] {
            accept();
            if (onTap)
                onTap();
        });
        grid->addWidget(tile, index / columns, index % columns);
        ++index;
    }
    content()->addLayout(grid);
}

QCoro::Task<void> CustomerActionSheet::showCustomerActionSheet(QWidget* context, QList<CustomerAction> actions,
                                                               QString title) {
    const bool anyVisible =
        std::any_of(actions.begin(), actions.end(), [](const CustomerAction& action) { return action.visible; });
    if (!anyVisible)
        co_return;
    auto* sheet = new CustomerActionSheet(actions, title, context ? context->window() : nullptr);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setModal(true);
    DialogResult closed{sheet};
    sheet->show();
    co_await closed;
}

CustomerCard::CustomerCard(Customer customer, QStringList permissions, CustomerCardActions actions,
                           CustomerServices services, QWidget* parent)
    : QFrame(parent),
      m_customer(std::move(customer)),
      m_permissions(std::move(permissions)),
      m_actions(std::move(actions)),
      m_services(std::move(services)) {
    setObjectName(QStringLiteral("customerCard_") + m_customer.id);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(180, 150);
    // As tall as its texts: a row of the grid does not stretch its cards into an empty band.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Tr& tr = m_services.tr;

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    QLabel* name = plainLabel(m_customer.name, this, QStringLiteral("customerName"));
    top->addWidget(name, 1);
    auto* open = new QToolButton(this);
    open->setObjectName(QStringLiteral("customerActionsButton"));
    open->setFixedSize(28, 28);
    AppStyle::setIcon(*open, QStringLiteral("touch_app"), AppColors::white, 16);
    bindToolTip(*open, tr, QStringLiteral("view"));
    connect(open, &QToolButton::clicked, this, [this] { openActions(); });
    top->addWidget(open);
    layout->addLayout(top);

    auto* balanceRow = new QHBoxLayout;
    QLabel* balance = plainLabel(QString(), this, QStringLiteral("customerBalance"));
    balance->setProperty("debt", m_customer.debt > 0);
    balanceRow->addWidget(balance);
    QLabel* dollar = plainLabel(QString(), this, QStringLiteral("customerDollarDebt"));
    balanceRow->addWidget(dollar);
    balanceRow->addStretch();
    layout->addLayout(balanceRow);
    QLabel* group = plainLabel(QString(), this, QStringLiteral("customerGroup"));
    layout->addWidget(group);
    QLabel* discount = plainLabel(QString(), this, QStringLiteral("customerDiscount"));
    layout->addWidget(discount);
    layout->addStretch();
    const QString percent = QString::fromStdString(toolkit::json::formatDecimal(m_customer.customerGroupPercent));
    const auto writeBalance = [this, balance, dollar] {
        const AppNumberFormatter& money = m_services.formats.formatter();
        balance->setText(trWith(m_services.tr, QStringLiteral("balance2"), money.format(m_customer.debt, 2)));
        dollar->setText(QStringLiteral("($ ") + money.format(m_customer.dollarDebt, 2) + u')');
    };
    followNumberFormat(*this, m_services.formats, writeBalance);
    followLanguage(*this, tr, [this, group, discount, percent, writeBalance] {
        Tr& texts = m_services.tr;
        writeBalance();
        // A customer in no group reads so, not as a caption with nothing after it.
        const QString groupName = m_customer.customerGroupName.trimmed();
        group->setText(trWith(texts, QStringLiteral("group2"), groupName.isEmpty() ? QStringLiteral("—") : groupName));
        discount->setText(trWith(texts, QStringLiteral("discount2"), percent));
    });
}

void CustomerCard::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        openActions();
}

QList<CustomerAction> CustomerCard::actions() {
    Tr& tr = m_services.tr;
    QPointer<CustomerCard> self(this);
    const auto open = [this](const QString& address) {
        if (m_services.openUrl)
            m_services.openUrl(address);
    };
    const QString phone = m_customer.phoneNumber;
    const QString telegram = m_customer.telegram;
    const bool canEdit = hasPermission(QStringLiteral("EDIT_CUSTOMER"));
    return {
        {QStringLiteral("phone"), tr.text(QStringLiteral("hr_manager.phone")),
         [open, phone] { open(QStringLiteral("tel:") + phone); }, shownContact(phone)},
        {QStringLiteral("telegram"), tr.text(QStringLiteral("customer_card.open_telegram")),
         [open, telegram] { open(QStringLiteral("https://t.me/") + telegram); }, shownContact(telegram)},
        {QStringLiteral("orderLink"), tr.text(QStringLiteral("Katalog link")),
         [self] {
             if (self)
                 self->makeOrderLink();
         },
         true},
        {QStringLiteral("addFunds"), tr.text(QStringLiteral("add_funds")), m_actions.onAddFunds, canEdit},
        {QStringLiteral("edit"), tr.text(QStringLiteral("edit")), m_actions.onEdit, canEdit},
        {QStringLiteral("delete"), tr.text(QStringLiteral("delete")), m_actions.onDelete,
         hasPermission(QStringLiteral("DELETE_CUSTOMER"))},
        {QStringLiteral("view"), tr.text(QStringLiteral("view")), m_actions.onView, true},
        {QStringLiteral("location"), tr.text(QStringLiteral("location")), m_actions.onLocation, true},
        {QStringLiteral("return"), tr.text(QStringLiteral("Vozvrat")),
         [self] {
             if (self)
                 showBackingPage(self, self->m_services, self->m_customer.id, self->m_customer.name);
         },
         canEdit},
    };
}

QCoro::Task<void> CustomerCard::openActions() {
    auto sheet = CustomerActionSheet::showCustomerActionSheet(this, actions(), m_customer.name);
    co_await sheet;
}

QCoro::Task<void> CustomerCard::makeOrderLink() {
    QPointer<CustomerCard> self(this);
    const Tr& tr = m_services.tr;
    QWidget* context = window();
    QPointer<QWidget> guard(context);
    QString text;
    std::optional<QString> branchId;
    std::optional<AddCustomerModel> record;
    try {
        auto readCall = m_services.customers.getCustomerById(m_customer.id);
        record = co_await readCall;
    } catch (...) {
        text = tr.text(QStringLiteral("Xatolik yuz berdi: ")) + customerErrorText(std::current_exception());
    }
    if (!self || !guard)
        co_return;
    if (record && record->branches.isEmpty())
        text = tr.text(QStringLiteral("Filial biriktirilmagan"));
    else if (record && record->branches.size() == 1)
        branchId = record->branches.first();
    else if (record) {
        auto choice = showBranchSelectionDialogFromStringList(context, tr, record->branches,
                                                              record->branchNames.value_or(QMap<QString, QString>()));
        branchId = co_await choice;
        if (!self || !guard || !branchId)
            co_return;
    }
    if (branchId)
        text = generateCustomerOrderUrl(m_customer.id, *branchId);
    auto shown = showGeneratedLinkDialog(context, tr, text);
    co_await shown;
}

QString generateCustomerOrderUrl(const QString& customerId, const QString& branchId) {
    QUrl page = DeploymentConfig::current().apiBase;
    page.setPath(QStringLiteral("/order"));
    page.setQuery(QString());
    page.setFragment(QString());
    return page.toString() + QStringLiteral("?customerId=") + QString::fromUtf8(QUrl::toPercentEncoding(customerId)) +
           QStringLiteral("&branchId=") + QString::fromUtf8(QUrl::toPercentEncoding(branchId));
}

QCoro::Task<std::optional<QString>> showBranchSelectionDialogFromStringList(QWidget* context, const Tr& tr,
                                                                            QStringList branches,
                                                                            QMap<QString, QString> branchNames) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Filialni tanlang")), context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("orderBranchDialog"));
    QVBoxLayout* layout = dialog->content();
    auto chosen = std::make_shared<std::optional<QString>>();
    for (const QString& id : branches) {
        const QString name = branchNames.value(id);
        auto* entry = new QPushButton(name.isEmpty() ? tr.text(QStringLiteral("Filial ID: ")) + id : name, dialog);
        entry->setObjectName(QStringLiteral("orderBranch_") + id);
        QObject::connect(entry, &QPushButton::clicked, dialog, [dialog, chosen, id] {
            *chosen = id;
            dialog->accept();
        });
        layout->addWidget(entry);
    }
    auto* cancel = new QPushButton(tr.text(QStringLiteral("Bekor qilish")), dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addWidget(cancel);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    co_await opening;
    co_return std::move(*chosen);
}

QCoro::Task<void> showGeneratedLinkDialog(QWidget* context, const Tr& tr, QString text) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Yaratilgan link")), context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("generatedLinkDialog"));
    QVBoxLayout* layout = dialog->content();
    layout->addWidget(new QLabel(tr.text(QStringLiteral("Link")), dialog));
    auto* field = new QPlainTextEdit(text, dialog);
    field->setObjectName(QStringLiteral("generatedLinkText"));
    field->setReadOnly(true);
    layout->addWidget(field);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(tr.text(QStringLiteral("Copy")), dialog);
    copy->setObjectName(QStringLiteral("copyLinkButton"));
    QPointer<QWidget> where(context);
    QObject::connect(copy, &QPushButton::clicked, dialog, [dialog, text, where, &tr] {
        QApplication::clipboard()->setText(text);
        dialog->accept();
        if (where)
            AppNotice::show(where, tr.text(QStringLiteral("Link nusxalandi")), std::chrono::seconds(2));
    });
    auto* close = new QPushButton(tr.text(QStringLiteral("Yopish")), dialog);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(copy);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    co_await opening;
}

}  // namespace kavsar::customers
