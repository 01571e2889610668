#include "purchase/fetch_purchases/widgets/purchase_filter_bar.h"

#include "app_ui/app_colors.h"
#include "app_ui/app_style.h"
#include "outlays/common/outlay_date_picker.h"
#include "services/translation/tr.h"
#include "ui_custom/choice_field.h"
#include "ui_custom/translated_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace kavsar::purchase {

namespace {

using namespace fetch_purchases_event;

// A control with its clear button beside its field, the button level with the field.
QWidget* purchaseFilterCell(QWidget* control, QToolButton* clear, QWidget* parent) {
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    control->setParent(cell);
    row->addWidget(control, 1);
    clear->setParent(cell);
    row->addWidget(clear, 0, Qt::AlignBottom);
    return cell;
}

}  // namespace

PurchaseFilterBar::PurchaseFilterBar(FetchPurchasesBloc& bloc, const Tr& tr, Options options, QWidget* parent)
    : QWidget(parent), m_bloc(bloc), m_options(std::move(options)) {
    const QString& prefix = m_options.namePrefix;
    QBoxLayout* layout = m_options.orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                                 : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_branch = new ChoiceField<BranchModel>(
        tr.text(QStringLiteral("branch")), tr.text(QStringLiteral("select_branch")),
        [](const BranchModel& b) { return b.name; }, [](const BranchModel& b) { return b.id; },
        [this](const BranchModel& b) { m_bloc.add(BranchChanged{b}); }, this);
    m_branch->setObjectName(prefix + QStringLiteral("Branch"));
    m_branchClear = clearButton(prefix + QStringLiteral("BranchClear"), [this] { m_bloc.add(BranchChanged{}); });
    layout->addWidget(purchaseFilterCell(m_branch, m_branchClear, this), 1);

    m_supplier = new ChoiceField<SupplierModel>(
        tr.text(QStringLiteral("dealers")), tr.text(QStringLiteral("select_dealer")),
        [](const SupplierModel& s) { return s.name; }, [](const SupplierModel& s) { return s.id; },
        [this](const SupplierModel& s) { m_bloc.add(SupplierChanged{s}); }, this);
    m_supplier->setObjectName(prefix + QStringLiteral("Supplier"));
    m_supplierClear = clearButton(prefix + QStringLiteral("SupplierClear"), [this] { m_bloc.add(SupplierChanged{}); });
    layout->addWidget(purchaseFilterCell(m_supplier, m_supplierClear, this), 1);

    if (m_options.withUser) {
        m_user = new ChoiceField<UserModel>(
            tr.text(QStringLiteral("employees")), tr.text(QStringLiteral("select_employee")),
            [](const UserModel& u) { return u.username; }, [](const UserModel& u) { return u.id; },
            [this](const UserModel& u) { m_bloc.add(UserChanged{u}); }, this);
        m_user->setObjectName(prefix + QStringLiteral("User"));
        m_userClear = clearButton(prefix + QStringLiteral("UserClear"), [this] { m_bloc.add(UserChanged{}); });
        layout->addWidget(purchaseFilterCell(m_user, m_userClear, this), 1);
    }

    auto* dateColumn = new QWidget(this);
    auto* dateLayout = new QVBoxLayout(dateColumn);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->setSpacing(4);
    auto* caption = new QLabel(tr.text(QStringLiteral("date")), dateColumn);
    caption->setTextFormat(Qt::PlainText);
    dateLayout->addWidget(caption);
    m_date = new outlays::OutlayDatePicker(tr.text(QStringLiteral("select_date")), false, dateColumn);
    m_date->setObjectName(prefix + QStringLiteral("Date"));
    dateLayout->addWidget(m_date);
    // The picker reports the day as ISO text; the container keeps the day alone.
    connect(m_date, &outlays::OutlayDatePicker::datePicked, this,
            [this](const QString& iso) { m_bloc.add(DateChanged{iso.left(10)}); });
    m_dateClear = clearButton(prefix + QStringLiteral("DateClear"), [this] { m_bloc.add(DateChanged{}); });
    layout->addWidget(purchaseFilterCell(dateColumn, m_dateClear, this));
    followLanguage(*this, tr, [this, &tr, caption] {
        m_branch->setTexts(tr.text(QStringLiteral("branch")), tr.text(QStringLiteral("select_branch")));
        m_supplier->setTexts(tr.text(QStringLiteral("dealers")), tr.text(QStringLiteral("select_dealer")));
        if (m_user)
            m_user->setTexts(tr.text(QStringLiteral("employees")), tr.text(QStringLiteral("select_employee")));
        caption->setText(tr.text(QStringLiteral("date")));
        m_date->field()->setPlaceholderText(tr.text(QStringLiteral("select_date")));
    });
    render(m_bloc.state());
}

QToolButton* PurchaseFilterBar::clearButton(const QString& name, const std::function<void()>& clear) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(QStringLiteral("Tozalash"));
    button->setAutoRaise(true);
    button->setIcon(AppStyle::icon(QStringLiteral("close"), AppColors::danger, 18));
    button->hide();
    connect(button, &QToolButton::clicked, this, clear);
    return button;
}

void PurchaseFilterBar::render(const FetchPurchasesState& state) {
    m_branch->show(state.branches, state.branch);
    m_branchClear->setVisible(state.branch.has_value());
    m_supplier->show(state.suppliers, state.supplier);
    m_supplierClear->setVisible(state.supplier.has_value());
    if (m_user) {
        m_user->show(state.users, state.user);
        m_userClear->setVisible(state.user.has_value());
    }
    m_date->setDate(state.date.value_or(QString()));
    m_dateClear->setVisible(state.date.has_value());
}

}  // namespace kavsar::purchase
