#include "features/expenses/edit_car_outlay/edit_car_outlay_dialog.h"

#include "core/translation/tr.h"
#include "features/expenses/common/amount_refusal.h"
#include "features/expenses/common/pay_method_choice.h"
#include "kit/fields/branch_choice_field.h"
#include "kit/style/number_reader.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/choice_field.h"
#include "kit/widgets/form_widgets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kavsar::expenses {

namespace {

// Digits only; an emptied field is 0, never the number typed before.
QLineEdit* digitsField(QVBoxLayout* layout, QWidget* parent, const QString& label, const QString& placeholder,
                       const QString& name) {
    QLineEdit* field = addLabelledField(layout, parent, label, placeholder, name);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    return field;
}

double digitsValue(const QString& text) {
    return parseNumber(text).value_or(0.0);
}

}  // namespace

EditCarOutlayDialog::EditCarOutlayDialog(const OutlayServices& services, const QString& carId, CarOutlayType type,
                                         QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(services.tr),
      m_bloc(new EditCarOutlayBloc(carId, type, services.outlays, services.users, this)) {
    setObjectName(QStringLiteral("editCarOutlayDialog"));
    setTitle(m_tr.text(QStringLiteral("Kirim chiqim")));
    setModal(true);
    setMinimumWidth(340);
    QVBoxLayout* layout = content();
    m_payment = payMethodChoiceField(
        m_tr, m_tr.text(QStringLiteral("To'lov turlari")),
        [this](const PayMethodModel& p) { m_bloc->add(edit_car_outlay_event::PaymentChanged{p}); }, this);
    m_payment->setObjectName(QStringLiteral("carOutlayPayment"));
    layout->addWidget(m_payment);
    m_branch = branchChoiceField(
        m_tr.text(QStringLiteral("Filial")), m_tr.text(QStringLiteral("Filial")),
        [this](const BranchModel& b) { m_bloc->add(edit_car_outlay_event::BranchChanged{b}); }, this);
    m_branch->setObjectName(QStringLiteral("carOutlayBranch"));
    layout->addWidget(m_branch);
    m_amount = digitsField(layout, this, QStringLiteral("Narxni kiring"), QStringLiteral("Narxi"),
                           QStringLiteral("carOutlayAmount"));
    connect(m_amount, &QLineEdit::textEdited, this, &EditCarOutlayDialog::amountEdited);
    m_description = addLabelledField(layout, this, m_tr.text(QStringLiteral("Tasnif kiring")),
                                     m_tr.text(QStringLiteral("Tasnif")), QStringLiteral("carOutlayDescription"));
    connect(m_description, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(edit_car_outlay_event::DescriptionChanged{text}); });
    if (type == CarOutlayType::expensive) {
        m_mileage = digitsField(layout, this, QStringLiteral("Probegni kiring"), QStringLiteral("Probeg"),
                                QStringLiteral("carOutlayMileage"));
        connect(m_mileage, &QLineEdit::textEdited, this,
                [this](const QString& text) { m_bloc->add(edit_car_outlay_event::MileageChanged{digitsValue(text)}); });
    }

    m_save = addExitSaveButtons(layout, this, m_tr.text(QStringLiteral("exit")), m_tr.text(QStringLiteral("save")),
                                QStringLiteral("carOutlay"));
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc->add(edit_car_outlay_event::Submit{}); });

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &EditCarOutlayDialog::render);
    render();
    m_bloc->add(edit_car_outlay_event::DataLaoded{});
}

EditCarOutlayDialog::~EditCarOutlayDialog() = default;

void EditCarOutlayDialog::amountEdited(const QString& text) {
    const std::optional<double> amount = parseNumber(text);
    // Digits beyond the range of a double are no amount: 0, which keeps "Saqlash" disabled.
    tellAmountRefusal(this, m_tr, !amount && !text.isEmpty(), m_amountRefused);
    m_bloc->add(edit_car_outlay_event::PriceChanged{amount.value_or(0.0)});
}

void EditCarOutlayDialog::render() {
    const EditCarOutlayState& state = m_bloc->state();
    m_payment->show(state.payments, state.payment);
    m_branch->show(state.branches, state.branch);
    m_save->setEnabled(state.isValid());
    tellFormOutcome(this, m_shownStatus, state.status, EditCarOutlayStatus::failure, EditCarOutlayStatus::success,
                    state.errorText, QStringLiteral("Muvaffaqiyatli amalga oshdi"));
}

QCoro::Task<bool> showEditCarOutlayDialog(QWidget* context, OutlayServices services, QString carId,
                                          CarOutlayType type) {
    QCoro::Task<bool> closing =
        acceptedWhenClosed(new EditCarOutlayDialog(services, carId, type, context ? context->window() : nullptr));
    co_return co_await closing;
}

}  // namespace kavsar::expenses
