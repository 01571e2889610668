#include "features/suppliers/view/supplier_repayment_dialog.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/lost_answer.h"
#include "core/translation/tr.h"
#include "features/suppliers/bloc/supplier_repayment_bloc.h"
#include "features/suppliers/service/supplier_repository.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/role_button.h"
#include "shell/cash_desk/service/desk_shortage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::suppliers {

namespace {

// The same repayment to the same supplier, whenever it is dated.
QString repaymentIdentity(const QString& supplierId, const RepaymentInput& input) {
    return QStringList{supplierId,
                       QString::number(input.amount, 'g', 17),
                       input.negative ? QStringLiteral("-") : QString(),
                       input.debtIsDollar ? QStringLiteral("debt$") : QString(),
                       input.paymentIsDollar ? QStringLiteral("paid$") : QString(),
                       QString::number(input.exchangeRate, 'g', 17),
                       input.description,
                       input.paymentMethodId,
                       input.branchId}
        .join(QChar(0x1f));
}

// The amount and rate fields keep only a leading decimal run of what is typed.
void keepLeadingDecimalRun(QLineEdit* field) {
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        const QString kept = leadingDecimalRun(text);
        if (kept != text)
            field->setText(kept);
    });
}

QString rateText(double rate) {
    return QString::number(std::llround(rate));
}

}  // namespace

SupplierRepaymentDialog::SupplierRepaymentDialog(Tr& tr, const AppNumberFormatter& money, SupplierRepaymentBloc& bloc,
                                                 SupplierRepository& repository, QString supplierId,
                                                 QList<BranchModel> branches, QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_money(money),
      m_bloc(bloc),
      m_repository(repository),
      m_supplierId(std::move(supplierId)),
      m_branches(std::move(branches)),
      m_repayments(repository.client().writesInDoubt(), QString::fromLatin1(SupplierRepository::kRepaymentWrites),
                   [this] { return m_clock(); }) {
    setObjectName(QStringLiteral("supplierRepaymentDialog"));
    setTitle(tr.text(QStringLiteral("add_repayment")));
    QVBoxLayout* layout = content();
    QLabel* title = titleLabel();
    title->setObjectName(QStringLiteral("dialogTitle"));

    auto* amountRow = new QHBoxLayout;
    m_minusButton = iconButton(this, QStringLiteral("repaymentMinus"), QStringLiteral("-"),
                               QStringLiteral("remove_circle"), AppColors::mutedText, 22);
    m_minusButton->setCheckable(true);
    m_amount = lineField(this, QStringLiteral("repaymentAmount"), tr.text(QStringLiteral("amount")));
    m_amount->addAction(AppStyle::icon(QStringLiteral("payments"), AppColors::blue, 20), QLineEdit::LeadingPosition);
    keepLeadingDecimalRun(m_amount);
    amountRow->addWidget(m_minusButton);
    amountRow->addWidget(m_amount, 1);
    layout->addLayout(amountRow);

    m_description = lineField(this, QStringLiteral("repaymentDescription"), tr.text(QStringLiteral("description")));
    layout->addWidget(m_description);

    m_branch = new QComboBox(this);
    m_branch->setObjectName(QStringLiteral("repaymentBranch"));
    m_branch->setPlaceholderText(tr.text(QStringLiteral("select_branch")));
    for (const BranchModel& branch : m_branches)
        m_branch->addItem(AppStyle::icon(QStringLiteral("store"), AppColors::blue, 18), branch.name, branch.id);
    m_branch->setCurrentIndex(m_branches.isEmpty() ? -1 : 0);
    layout->addWidget(m_branch);

    m_dollar = new QCheckBox(m_tr.text(QString::fromUtf8("To‘lov dollarda (dollardagi qarzdan ayrilsin)")), this);
    m_dollar->setObjectName(QStringLiteral("repaymentDollar"));
    m_dollarDebtInSom =
        new QCheckBox(m_tr.text(QString::fromUtf8("Dollardagi qarzidan ayrilsin, to‘lov so‘mda bo‘ldi")), this);
    m_dollarDebtInSom->setObjectName(QStringLiteral("repaymentDollarDebtInSom"));
    m_somDebtInDollars =
        new QCheckBox(m_tr.text(QString::fromUtf8("So‘mdagi qarzidan ayrilsin, to‘lov dollarda bo‘ldi")), this);
    m_somDebtInDollars->setObjectName(QStringLiteral("repaymentSomDebtInDollars"));
    layout->addWidget(m_dollar);
    layout->addWidget(m_dollarDebtInSom);
    layout->addWidget(m_somDebtInDollars);

    m_rateRow = new QWidget(this);
    auto* rateLayout = flushColumn(m_rateRow);
    m_rate = lineField(m_rateRow, QStringLiteral("repaymentRate"), tr.text(QStringLiteral("Dollar kursi")));
    m_rate->addAction(AppStyle::icon(QStringLiteral("currency_exchange"), AppColors::blue, 20),
                      QLineEdit::LeadingPosition);
    keepLeadingDecimalRun(m_rate);
    rateLayout->addWidget(m_rate);
    rateLayout->addWidget(
        new QLabel(tr.text(QStringLiteral("Konversiya kursi: 1 USD necha so'm? Masalan: 11500")), m_rateRow));
    layout->addWidget(m_rateRow);

    m_payMethod = new QComboBox(this);
    m_payMethod->setObjectName(QStringLiteral("repaymentPayMethod"));
    m_payMethod->setPlaceholderText(tr.text(QStringLiteral("select_payment_method")));
    layout->addWidget(m_payMethod);

    m_error = plainLabel(QString(), this, QStringLiteral("repaymentError"), LabelWrap::Words);

    layout->addWidget(m_error);
    m_desks = new BranchDesks(m_repository.client(), this);
    m_deskWarning = plainLabel(QString(), this, QStringLiteral("repaymentDeskWarning"), LabelWrap::Words);

    m_deskWarning->hide();
    layout->addWidget(m_deskWarning);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr.text(QStringLiteral("cancel")), this);
    cancel->setObjectName(QStringLiteral("repaymentCancel"));
    m_add = roleButton(tr.text(QStringLiteral("add")), this, QStringLiteral("repaymentAdd"), ButtonRole::primary);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_add);
    layout->addLayout(buttons);

    connect(m_minusButton, &QPushButton::toggled, this, [this](bool on) {
        m_minus = on;
        AppStyle::setIcon(*m_minusButton, QStringLiteral("remove_circle"),
                          on ? AppColors::danger : AppColors::mutedText, 22);
    });
    connect(m_amount, &QLineEdit::textChanged, this, [this] {
        updateAddButton();
        updateDeskWarning();
    });
    connect(m_rate, &QLineEdit::textChanged, this, &SupplierRepaymentDialog::updateDeskWarning);
    connect(m_minusButton, &QPushButton::toggled, this, &SupplierRepaymentDialog::updateDeskWarning);
    connect(m_branch, &QComboBox::currentIndexChanged, this,
            [this] { m_desks->follow(m_branch->currentData().toString()); });
    connect(m_desks, &BranchDesks::desksChanged, this, &SupplierRepaymentDialog::updateDeskWarning);
    connect(&m_tr, &Tr::languageChanged, this, &SupplierRepaymentDialog::updateDeskWarning);
    m_desks->follow(m_branch->currentData().toString());
    connect(m_dollar, &QCheckBox::clicked, this,
            [this](bool on) { m_bloc.add(supplier_repayment_event::ToggleDollarMode{on}); });
    // Unticking a cross-currency box leaves the arrangement as it is; the other box or the
    // first one changes it.
    connect(m_dollarDebtInSom, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_bloc.add(supplier_repayment_event::SetCrossCurrencyMode{true, false});
        render();
    });
    connect(m_somDebtInDollars, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_bloc.add(supplier_repayment_event::SetCrossCurrencyMode{false, true});
        render();
    });
    connect(m_payMethod, &QComboBox::activated, this, [this](int index) {
        const QList<PayMethodModel>& methods = m_bloc.state().payMethods;
        if (index >= 0 && index < methods.size())
            m_bloc.add(supplier_repayment_event::PayMethodSelected{methods.at(index)});
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, [this] { submit(); });
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, [this] { render(); });
    render();
}

void SupplierRepaymentDialog::render() {
    const SupplierRepaymentState& state = m_bloc.state();
    {
        const QSignalBlocker blockDollar(m_dollar);
        const QSignalBlocker blockDebt(m_dollarDebtInSom);
        const QSignalBlocker blockSom(m_somDebtInDollars);
        m_dollar->setChecked(state.isDollar);
        m_dollarDebtInSom->setChecked(state.debtIsDollar && !state.paymentIsDollar);
        m_somDebtInDollars->setChecked(!state.debtIsDollar && state.paymentIsDollar);
    }
    m_rateRow->setVisible(state.crossCurrency());
    // An untouched rate follows the loaded one; a rate typed over it stays.
    if (state.crossCurrency() && (m_rate->text().isEmpty() || (m_writtenRate && m_rate->text() == *m_writtenRate))) {
        m_writtenRate = rateText(state.exchangeRate);
        m_rate->setText(*m_writtenRate);
    }
    {
        const QSignalBlocker blockMethods(m_payMethod);
        m_payMethod->clear();
        for (const PayMethodModel& method : state.payMethods)
            m_payMethod->addItem(m_tr.text(QStringLiteral("payment_method.") + method.type.toLower()), method.id);
        m_payMethod->setCurrentIndex(state.selectedPayMethod ? m_payMethod->findData(state.selectedPayMethod->id) : -1);
    }
    m_error->setVisible(state.status == SupplierRepaymentStatus::failure);
    m_error->setText(state.status == SupplierRepaymentStatus::failure ? state.errorText : QString());
    updateAddButton();
    updateDeskWarning();
}

void SupplierRepaymentDialog::updateDeskWarning() {
    const SupplierRepaymentState& state = m_bloc.state();
    const std::optional<double> amount = repaymentAmountOf(m_amount->text());
    QList<DeskOutflow> outflows;
    // A minus repayment brings money back; otherwise the amount, in the debt's currency, leaves
    // the desk of the currency paid in, at the rate when the two differ.
    if (amount && !m_minus && state.selectedPayMethod) {
        const double rate = repaymentRateOf(m_rate->text(), state.exchangeRate);
        const double handed = !state.crossCurrency()  ? *amount
                              : state.paymentIsDollar ? *amount / rate
                                                      : *amount * rate;
        outflows.append({state.selectedPayMethod->type, state.paymentIsDollar, handed});
    }
    const QString warning = m_desks->warning(m_tr, m_money, outflows);
    m_deskWarning->setText(warning);
    m_deskWarning->setVisible(!warning.isEmpty());
}

void SupplierRepaymentDialog::updateAddButton() {
    // A repayment of nothing cannot be booked, nor one without a pay method, nor a second
    // one while the first is on its way.
    m_add->setEnabled(!m_sending && m_bloc.state().selectedPayMethod && repaymentAmountOf(m_amount->text()) &&
                      m_branch->currentIndex() >= 0);
}

QCoro::Task<void> SupplierRepaymentDialog::submit() {
    const SupplierRepaymentState& state = m_bloc.state();
    const std::optional<double> amount = repaymentAmountOf(m_amount->text());
    if (m_sending || !amount || !state.selectedPayMethod || m_branch->currentIndex() < 0)
        co_return;
    RepaymentInput input;
    input.amount = *amount;
    input.negative = m_minus;
    input.debtIsDollar = state.debtIsDollar;
    input.paymentIsDollar = state.paymentIsDollar;
    input.exchangeRate = repaymentRateOf(m_rate->text(), state.exchangeRate);
    input.description = m_description->text();
    input.paymentMethodId = state.selectedPayMethod->id;
    input.branchId = m_branch->currentData().toString();
    input.payDate = m_clock();
    QPointer<SupplierRepaymentDialog> self(this);
    m_sending = true;
    updateAddButton();
    SupplierRepository& repository = m_repository;
    const QString supplierId = m_supplierId;
    // A repayment whose answer was lost is looked for first; found, and this one another, it
    // still goes out.
    QCoro::Task<WriteResult> sending = m_repayments.sendWhole(
        repaymentIdentity(supplierId, input),
        [&repository, supplierId, input]() -> QCoro::Task<QString> {
            co_await repository.addRepayment(supplierId, input);
            co_return QString();
        },
        [&repository, supplierId, input](qint64 sentAtMs) -> FindWrite {
            // The history is read from the time the sought one went out, which may be an
            // earlier press than this one.
            RepaymentInput sought = input;
            sought.payDate = QDateTime::fromMSecsSinceEpoch(sentAtMs);
            return [&repository, supplierId, sought] { return repository.findLostRepayment(supplierId, sought); };
        });
    const WriteResult result = co_await sending;
    if (!self)
        co_return;
    m_sending = false;
    if (result.outcome == WriteOutcome::Done) {
        AppToast::successToast(parentWidget(), m_tr.text(QStringLiteral("repayment_success")));
        accept();
        co_return;
    }
    const QString failure = result.outcome == WriteOutcome::Unknown ? m_tr.text(QString::fromLatin1(kOutcomeUnknownKey))
                                                                    : shownReason(result.failure, m_tr);
    // The form stays filled so the same repayment can be sent again.
    AppToast::errorToast(parentWidget(), m_tr.text(QStringLiteral("repayment_error")) + QStringLiteral(": ") + failure);
    updateAddButton();
}

QCoro::Task<bool> showRepaymentDialog(SupplierRepaymentBloc& bloc, QWidget* context, Tr& tr, const AppNumberFormatter& money,
                                      const SupplierModel& supplier, SupplierRepository& repository) {
    QPointer<QWidget> view(context);
    QCoro::Task<QList<BranchModel>> read = repository.client().userStorage().fetchBranches();
    const QList<BranchModel> branches = co_await read;
    if (!view)
        co_return false;
    if (branches.isEmpty()) {
        AppToast::errorToast(view, tr.text(QStringLiteral("branch_not_found")));
        co_return false;
    }
    auto* dialog = new SupplierRepaymentDialog(tr, money, bloc, repository, supplier.id, branches, view->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    // The state belongs to the opener; when the opener goes, the dialog goes with it.
    QObject::connect(&bloc, &QObject::destroyed, dialog, [dialog] {
        dialog->reject();
        dialog->deleteLater();
    });
    DialogResult closed{dialog};
    dialog->show();
    bloc.add(supplier_repayment_event::LoadPayMethods{});
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

}  // namespace kavsar::suppliers
