#include "features/purchases/list/widgets/purchase_filter_bar.h"
#include "kit/widgets/repolish.h"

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
    repolish(*field);
}

// Shows the values of a filter's drop-down and its choice, and the clear button while there is
// one.
template <typename Choice, typename T>
void showChoice(const Choice& choice, const QList<T>& values, const std::optional<T>& chosen) {
    choice.field->show(values, chosen);
    choice.clear->setVisible(chosen.has_value());
    purchaseFilterChosen(choice.field->comboBox(), chosen.has_value());
}

}  // namespace

PurchaseFilterBar::PurchaseFilterBar(FetchPurchasesBloc& bloc, const Tr& tr, Options options, QWidget* parent)
    : QWidget(parent), m_bloc(bloc), m_options(std::move(options)) {
    const QString& prefix = m_options.namePrefix;
    QBoxLayout* layout = m_options.orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                                 : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_branch = addChoice<BranchModel>(
        *layout, tr,
        {QStringLiteral("branch"), QStringLiteral("select_branch"), prefix + QStringLiteral("Branch"),
         QStringLiteral("store")},
        [](const BranchModel& b) { return b.name; },
        [this](std::optional<BranchModel> b) { m_bloc.add(fetch_purchases_event::BranchChanged{std::move(b)}); });
    m_supplier = addChoice<SupplierModel>(
        *layout, tr,
        {QStringLiteral("dealers"), QStringLiteral("select_dealer"), prefix + QStringLiteral("Supplier"),
         QStringLiteral("local_shipping")},
        [](const SupplierModel& s) { return s.name; },
        [this](std::optional<SupplierModel> s) { m_bloc.add(fetch_purchases_event::SupplierChanged{std::move(s)}); });
    if (m_options.withUser) {
        m_user = addChoice<UserModel>(
            *layout, tr,
            {QStringLiteral("employees"), QStringLiteral("select_employee"), prefix + QStringLiteral("User"),
             QStringLiteral("person")},
            [](const UserModel& u) { return u.username; },
            [this](std::optional<UserModel> u) { m_bloc.add(fetch_purchases_event::UserChanged{std::move(u)}); });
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
        caption->setText(tr.text(QStringLiteral("date")));
        m_date->field()->setPlaceholderText(tr.text(QStringLiteral("select_date")));
    });
    render(m_bloc.state());
}

template <typename T>
PurchaseFilterBar::Choice<T> PurchaseFilterBar::addChoice(QBoxLayout& layout, const Tr& tr, const ChoiceLook& look,
                                                          std::function<QString(const T&)> textOf,
                                                          std::function<void(std::optional<T>)> choose) {
    auto* field = new ChoiceField<T>(
        tr.text(look.captionKey), tr.text(look.placeholderKey), std::move(textOf),
        [](const T& value) { return value.id; }, [choose](const T& value) { choose(value); }, this);
    field->setObjectName(look.name);
    QToolButton* clear = clearButton(look.name + QStringLiteral("Clear"), tr, [choose] { choose(std::nullopt); });
    purchaseFilterDress(field->comboBox(), look.icon, clear);
    layout.addWidget(field, 1);
    followLanguage(*field, tr,
                   [field, &tr, look] { field->setTexts(tr.text(look.captionKey), tr.text(look.placeholderKey)); });
    return {field, clear};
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
    showChoice(m_branch, state.branches, state.branch);
    showChoice(m_supplier, state.suppliers, state.supplier);
    if (m_user.field)
        showChoice(m_user, state.users, state.user);
    m_date->setDate(state.date.value_or(QString()));
    m_dateClear->setVisible(state.date.has_value());
}

}  // namespace kavsar::purchases
