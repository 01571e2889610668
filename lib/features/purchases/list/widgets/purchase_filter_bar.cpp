#include "features/purchases/list/widgets/purchase_filter_bar.h"

#include "core/translation/tr.h"
#include "features/expenses/common/outlay_date_picker.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/choice_field.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace kavsar::purchases {

namespace {

// A filter's field with its icon at the front and its clear button at the end, both inside
// its border; while something is chosen the button stands where a drop-down shows its arrow.
void purchaseFilterDress(QWidget* field, const QString& iconName, QToolButton* clear) {
    field->setProperty("purchaseFilter", true);
    auto* inside = insetRow(field, {8, 0, 2, 0}, 0);
    auto* icon = new QLabel(field);
    icon->setObjectName(QStringLiteral("purchaseFilterIcon"));
    icon->setPixmap(AppStyle::icon(iconName, AppColors::mutedText, 18).pixmap(18, 18));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(icon);
    inside->addStretch();
    clear->setParent(field);
    inside->addWidget(clear);
}

// Marks a drop-down as holding a choice, so the style sheet hides its arrow under the clear
// button.
void purchaseFilterChosen(QWidget* field, bool chosen) {
    if (field->property("chosen").toBool() == chosen)
        return;
    field->setProperty("chosen", chosen);
    field->style()->unpolish(field);
    field->style()->polish(field);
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
        [this](const BranchModel& b) { m_bloc.add(fetch_purchases_event::BranchChanged{b}); }, this);
    m_branch->setObjectName(prefix + QStringLiteral("Branch"));
    m_branchClear = clearButton(prefix + QStringLiteral("BranchClear"), tr,
                                [this] { m_bloc.add(fetch_purchases_event::BranchChanged{}); });
    purchaseFilterDress(m_branch->comboBox(), QStringLiteral("store"), m_branchClear);
    layout->addWidget(m_branch, 1);

    m_supplier = new ChoiceField<SupplierModel>(
        tr.text(QStringLiteral("dealers")), tr.text(QStringLiteral("select_dealer")),
        [](const SupplierModel& s) { return s.name; }, [](const SupplierModel& s) { return s.id; },
        [this](const SupplierModel& s) { m_bloc.add(fetch_purchases_event::SupplierChanged{s}); }, this);
    m_supplier->setObjectName(prefix + QStringLiteral("Supplier"));
    m_supplierClear = clearButton(prefix + QStringLiteral("SupplierClear"), tr,
                                  [this] { m_bloc.add(fetch_purchases_event::SupplierChanged{}); });
    purchaseFilterDress(m_supplier->comboBox(), QStringLiteral("local_shipping"), m_supplierClear);
    layout->addWidget(m_supplier, 1);

    if (m_options.withUser) {
        m_user = new ChoiceField<UserModel>(
            tr.text(QStringLiteral("employees")), tr.text(QStringLiteral("select_employee")),
            [](const UserModel& u) { return u.username; }, [](const UserModel& u) { return u.id; },
            [this](const UserModel& u) { m_bloc.add(fetch_purchases_event::UserChanged{u}); }, this);
        m_user->setObjectName(prefix + QStringLiteral("User"));
        m_userClear = clearButton(prefix + QStringLiteral("UserClear"), tr,
                                  [this] { m_bloc.add(fetch_purchases_event::UserChanged{}); });
        purchaseFilterDress(m_user->comboBox(), QStringLiteral("person"), m_userClear);
        layout->addWidget(m_user, 1);
    }

    auto* dateColumn = new QWidget(this);
    auto* dateLayout = flushColumn(dateColumn, 4);
    auto* caption = new QLabel(tr.text(QStringLiteral("date")), dateColumn);
    caption->setTextFormat(Qt::PlainText);
    dateLayout->addWidget(caption);
    m_date = new expenses::OutlayDatePicker(tr, tr.text(QStringLiteral("select_date")), false, dateColumn);
    m_date->setObjectName(prefix + QStringLiteral("Date"));
    dateLayout->addWidget(m_date);
    // The picker reports the day as ISO text; the container keeps the day alone.
    connect(m_date, &expenses::OutlayDatePicker::datePicked, this,
            [this](const QString& iso) { m_bloc.add(fetch_purchases_event::DateChanged{iso.left(10)}); });
    m_dateClear = clearButton(prefix + QStringLiteral("DateClear"), tr,
                              [this] { m_bloc.add(fetch_purchases_event::DateChanged{}); });
    purchaseFilterDress(m_date->field(), QStringLiteral("calendar_today"), m_dateClear);
    m_date->field()->setTextMargins(26, 0, 26, 0);
    layout->addWidget(dateColumn);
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

QToolButton* PurchaseFilterBar::clearButton(const QString& name, const Tr& tr, const std::function<void()>& clear) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    bindToolTip(*button, tr, QStringLiteral("Tozalash"));
    button->setAutoRaise(true);
    button->setIcon(AppStyle::icon(QStringLiteral("close"), AppColors::danger, 18));
    button->hide();
    connect(button, &QToolButton::clicked, this, clear);
    return button;
}

void PurchaseFilterBar::render(const FetchPurchasesState& state) {
    m_branch->show(state.branches, state.branch);
    m_branchClear->setVisible(state.branch.has_value());
    purchaseFilterChosen(m_branch->comboBox(), state.branch.has_value());
    m_supplier->show(state.suppliers, state.supplier);
    m_supplierClear->setVisible(state.supplier.has_value());
    purchaseFilterChosen(m_supplier->comboBox(), state.supplier.has_value());
    if (m_user) {
        m_user->show(state.users, state.user);
        m_userClear->setVisible(state.user.has_value());
        purchaseFilterChosen(m_user->comboBox(), state.user.has_value());
    }
    m_date->setDate(state.date.value_or(QString()));
    m_dateClear->setVisible(state.date.has_value());
}

}  // namespace kavsar::purchases
