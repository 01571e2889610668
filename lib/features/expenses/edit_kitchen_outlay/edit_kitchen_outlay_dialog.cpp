#include "features/expenses/edit_kitchen_outlay/edit_kitchen_outlay_dialog.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/expenses/common/pay_method_choice.h"
#include "features/expenses/edit_kitchen_outlay/edit_kitchen_outlay_bloc.h"
#include "kit/fields/branch_choice_field.h"
#include "kit/style/app_style.h"
#include "kit/style/number_reader.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/choice_field.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/retire_widget.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::expenses {

namespace {

// A decimal number in its shortest exact form, with a decimal point even when whole ("0.0").
QString itemAmountText(double value) {
    return QString::fromStdString(toolkit::json::formatDecimal(value));
}

}  // namespace

EditKitchenOutlayDialog::EditKitchenOutlayDialog(const OutlayServices& services, OutlayType type,
                                                 std::optional<OutlayModel> initialOutlay, QWidget* parent)
    : AppDialog(QString(), parent),
      m_services(services),
      m_bloc(new EditKitchenOutlayBloc(std::move(initialOutlay), services.outlays, type, services.users, this)) {
    setObjectName(QStringLiteral("editKitchenOutlayDialog"));
    const Tr& tr = services.tr;
    setTitle(tr.text(QStringLiteral("expense.items.editor_title")));
    setModal(true);
    setMinimumWidth(480);
    QVBoxLayout* layout = content();

    m_body = new QStackedWidget(this);
    QScrollArea* scroll = framelessScroll(m_body);
    auto* form = new QWidget(scroll);
    auto* formLayout = flushColumn(form);

    m_name = addLabelledField(formLayout, form, tr.text(QStringLiteral("expense.items.column_description")),
                              tr.text(QStringLiteral("expense.items.description_hint")),
                              QStringLiteral("kitchenOutlayName"));
    m_name->setText(m_bloc->state().kitchenUploadModel.name);
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(edit_kitchen_outlay_event::OutlayNameChanged{text}); });

    auto* choices = new QHBoxLayout;
    m_branch = branchChoiceField(
        tr.text(QStringLiteral("expense.items.branch")), tr.text(QStringLiteral("expense.items.branch")),
        [this](const BranchModel& b) { m_bloc->add(edit_kitchen_outlay_event::BranchChanged{b}); }, form);
    m_branch->setObjectName(QStringLiteral("kitchenOutlayBranch"));
    choices->addWidget(m_branch, 1);
    m_payment = payMethodChoiceField(
        tr, tr.text(QStringLiteral("expense.items.column_payment")),
        [this](const PayMethodModel& p) { m_bloc->add(edit_kitchen_outlay_event::PaymentChanged{p}); }, form);
    m_payment->setObjectName(QStringLiteral("kitchenOutlayPayment"));
    choices->addWidget(m_payment, 1);
    formLayout->addLayout(choices);

    auto* addItem = new QPushButton(tr.text(QStringLiteral("expense.items.add_item")), form);
    addItem->setObjectName(QStringLiteral("kitchenOutlayAddItem"));
    connect(addItem, &QPushButton::clicked, this, [this] { m_bloc->add(edit_kitchen_outlay_event::AddProduct{}); });
    formLayout->addWidget(addItem, 0, Qt::AlignLeft);
    m_itemsLayout = new QVBoxLayout;
    formLayout->addLayout(m_itemsLayout);
    m_priceError = new QLabel(tr.text(QStringLiteral("expense.items.price_error")), form);
    m_priceError->setObjectName(QStringLiteral("kitchenOutlayPriceError"));
    m_priceError->setVisible(false);
    formLayout->addWidget(m_priceError);
    m_total = plainLabel(QString(), form, QStringLiteral("kitchenOutlayTotal"));
    formLayout->addWidget(m_total);
    m_dollar = new QCheckBox(tr.text(QStringLiteral("expense.items.dollar")), form);
    m_dollar->setObjectName(QStringLiteral("kitchenOutlayDollar"));
    connect(m_dollar, &QCheckBox::clicked, this,
            [this](bool on) { m_bloc->add(edit_kitchen_outlay_event::IsDollarChagned{on}); });
    formLayout->addWidget(m_dollar);
    formLayout->addStretch(1);
    scroll->setWidget(form);
    m_body->addWidget(scroll);
    m_body->addWidget(progressRing(m_body, QStringLiteral("kitchenOutlayLoading")));
    layout->addWidget(m_body);

    m_save = addExitSaveButtons(layout, this, tr.text(QStringLiteral("expense.exit")),
                                tr.text(QStringLiteral("expense.save")), QStringLiteral("kitchenOutlay"));
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc->add(edit_kitchen_outlay_event::Submit{}); });

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &EditKitchenOutlayDialog::render);
    followNumberFormat(*this, services.formats, [this] { render(); });
    m_bloc->add(edit_kitchen_outlay_event::DataLaoded{});
}

EditKitchenOutlayDialog::~EditKitchenOutlayDialog() = default;

void EditKitchenOutlayDialog::rebuildItems() {
    // A row's remove button may be the one whose click led here: the old rows leave the
    // dialog now and are deleted once that click is over.
    for (const ItemRow& row : std::as_const(m_rows)) {
        retireWidget(row.row);
    }
    m_rows.clear();
    const QList<Product>& products = m_bloc->state().kitchenUploadModel.products;
    m_unreadable = QList<bool>(products.size(), false);
    for (int i = 0; i < products.size(); ++i) {
        auto* row = new QWidget(m_body);
        auto* rowLayout = flushRow(row);
        QLineEdit* name =
            addLabelledField(rowLayout, row, m_services.tr.text(QStringLiteral("expense.items.item_name")),
                             m_services.tr.text(QStringLiteral("expense.items.item_name_hint")),
                             QStringLiteral("kitchenItemName%1").arg(i));
        name->setText(products[i].name);
        connect(name, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            m_bloc->add(edit_kitchen_outlay_event::ProductNameChanged{i, text});
        });
        QLineEdit* price =
            addLabelledField(rowLayout, row, m_services.tr.text(QStringLiteral("expense.items.item_price")),
                             m_services.tr.text(QStringLiteral("expense.items.item_price_hint")),
                             QStringLiteral("kitchenItemPrice%1").arg(i));
        price->setText(itemAmountText(products[i].price));
        connect(price, &QLineEdit::textEdited, this, [this, i] { priceEdited(i); });
        auto* remove = new QPushButton(row);
        remove->setObjectName(QStringLiteral("kitchenItemRemove%1").arg(i));
        remove->setIcon(AppStyle::icon(QStringLiteral("delete"), QColor(0xE5, 0x39, 0x35), 20));
        remove->setToolTip(m_services.tr.text(QStringLiteral("expense.items.remove")));
        connect(remove, &QPushButton::clicked, this,
                [this, i] { m_bloc->add(edit_kitchen_outlay_event::RemoveProduct{i}); });
        rowLayout->addWidget(remove, 0, Qt::AlignBottom);
        m_itemsLayout->addWidget(row);
        m_rows.append({row, name, price, remove});
    }
}

void EditKitchenOutlayDialog::priceEdited(int index) {
    QLineEdit* field = m_rows[index].price;
    const QString text = field->text();
    // A cleared price is 0; text that is not a number keeps Save disabled until it is one,
    // so the total shown is always what is sent.
    const std::optional<double> price = text.trimmed().isEmpty() ? std::optional(0.0) : parseNumber(text);
    m_unreadable[index] = !price.has_value();
    // Drawn again only when the field's state changes: this runs on every keystroke.
    if (field->property("unreadablePrice").toBool() != !price.has_value()) {
        field->setProperty("unreadablePrice", !price.has_value());
        repolish(*field);
    }
    if (price)
        m_bloc->add(edit_kitchen_outlay_event::ProductPriceChanged{index, *price});
    render();
}

void EditKitchenOutlayDialog::render() {
    const EditKitchenOutlayState& state = m_bloc->state();
    m_body->setCurrentIndex(state.status == EditKitchenOutlayStatus::loading ? 1 : 0);
    m_branch->show(state.branches, state.branch);
    m_payment->show(state.payments, state.payment);
    if (m_rows.size() != state.kitchenUploadModel.products.size())
        rebuildItems();
    for (const ItemRow& row : std::as_const(m_rows))
        row.remove->setEnabled(m_rows.size() > 1);
    const bool unreadable = std::find(m_unreadable.begin(), m_unreadable.end(), true) != m_unreadable.end();
    m_priceError->setVisible(unreadable);
    // A sum of money, unlike the price fields' typed form: in the chosen format, in its currency.
    const QString currency = state.kitchenUploadModel.dollar ? QStringLiteral("$") : ShownUnits::som(m_services.tr);
    m_total->setText(m_services.tr.text(QStringLiteral("expense.items.total"))
                         .arg(m_services.formats.formatter().format(state.totalSum()) + u' ' + currency));
    m_dollar->setChecked(state.kitchenUploadModel.dollar);
    m_save->setEnabled(state.isValid() && !unreadable);
    tellFormOutcome(this, m_shownStatus, state.status, EditKitchenOutlayStatus::failure,
                    EditKitchenOutlayStatus::editing, state.errorText,
                    m_services.tr.text(QStringLiteral("expense.items.saved")));
}

QCoro::Task<bool> showEditKitchenOutlayDialog(QWidget* context, OutlayServices services, OutlayType type,
                                              std::optional<OutlayModel> initialOutlay) {
    QCoro::Task<bool> closing = acceptedWhenClosed(
        new EditKitchenOutlayDialog(services, type, std::move(initialOutlay), context ? context->window() : nullptr));
    co_return co_await closing;
}

}  // namespace kavsar::expenses
