#include "features/customers/repayment/customer_repayment_dialog.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/lost_answer.h"
#include "core/translation/tr.h"
#include "features/customers/repayment/repayment_once.h"
#include "features/customers/service/customer_failure.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace kavsar::customers {

namespace {

// The sheet draws a row's sign and caption by "negative"; a changed property shows once re-polished.
void markNegative(QWidget& widget, bool negative) {
    widget.setProperty("negative", negative);
    repolish(widget);
}

LocalizedNumberInputFormatter rowFormatter(const NumberFormatStore& formats, bool dollar) {
    return LocalizedNumberInputFormatter::forConfig(formats.currentConfig(), dollar ? 2 : 0);
}

QString bookingFailureText(std::exception_ptr caught) {
    try {
        std::rethrow_exception(caught);
    } catch (const RepaymentNotAccepted&) {
        return QStringLiteral("To‘lov qo‘shilmadi!");
    } catch (...) {
        return customerRefusalText(caught, QStringLiteral("To‘lov qo‘shilmadi!"))
            .value_or(failureText(QStringLiteral("Xatolik yuz berdi"), caught));
    }
}

}  // namespace

CustomerRepaymentDialog::CustomerRepaymentDialog(CustomerServices services, QString customerId, QWidget* parent)
    : AppDialog(QString(), parent),
      m_services(std::move(services)),
      m_clock([] { return QDateTime::currentDateTime(); }),
      m_repayments(m_services.client.writesInDoubt(), QString::fromLatin1(CustomerRepository::kRepaymentWrites),
                   [this] { return m_clock(); }) {
    setObjectName(QStringLiteral("customerRepaymentDialog"));
    Tr& tr = m_services.tr;
    setTitle(tr.text(QStringLiteral("pay_off_debt")));
    setMaximumSize(368, 756);
    m_bloc = new CustomerRepaymentBloc(std::move(customerId), m_services.customers, m_services.trades,
                                       m_services.storage, this);

    QVBoxLayout* layout = content();
    QScrollArea* scroll = framelessScroll(this);
    auto* form = new QWidget(scroll);
    auto* column = new QVBoxLayout(form);
    column->addWidget(new QLabel(tr.text(QStringLiteral("Filial tanlang")), form));
    m_branch = new QComboBox(form);
    m_branch->setObjectName(QStringLiteral("repaymentBranch"));
    column->addWidget(m_branch);
    m_rowsLayout = new QVBoxLayout;
    column->addLayout(m_rowsLayout);
    auto* addPayment = new QPushButton(tr.text(QStringLiteral("add_payment")), form);
    addPayment->setObjectName(QStringLiteral("addPaymentRow"));
    connect(addPayment, &QPushButton::clicked, this, &CustomerRepaymentDialog::addRow);
    column->addWidget(addPayment);
    column->addStretch();
    scroll->setWidget(form);
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    auto* exit = new QPushButton(tr.text(QStringLiteral("exit")), this);
    exit->setObjectName(QStringLiteral("exitRepayment"));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new QPushButton(tr.text(QStringLiteral("save")), this);
    m_save->setObjectName(QStringLiteral("saveRepayment"));
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(exit);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &CustomerRepaymentDialog::render);
    // Amounts typed in dollars are converted when saved: a rate changed meanwhile is the one used.
    connect(&m_services.client, &ApiClient::dollarRateChanged, m_bloc,
            [bloc = m_bloc](double rate) { bloc->add(ExchangeRateChanged{rate}); });
    addRow();
    render();
}

CustomerRepaymentDialog::~CustomerRepaymentDialog() {
    m_bloc->close();
}

void CustomerRepaymentDialog::render() {
    const CustomerRepaymentState& state = m_bloc->state();
    const QString chosen = m_branch->currentData().toString();
    {
        const QSignalBlocker blocker(m_branch);
        m_branch->clear();
        m_branch->addItem(QStringLiteral("—"), QString());
        for (const BranchModel& branch : state.branches)
            m_branch->addItem(branch.name, branch.id);
        m_branch->setCurrentIndex(std::max(0, m_branch->findData(chosen)));
    }
    for (int i = 0; i < m_rows.size(); ++i)
        renderRow(i);
}

void CustomerRepaymentDialog::renderRow(int index) {
    const CustomerRepaymentState& state = m_bloc->state();
    Row& row = m_rows[index];
    const QSignalBlocker blocker(row.payMethod);
    row.payMethod->clear();
    row.payMethod->addItem(m_services.tr.text(QStringLiteral("select_payment_type")), QString());
    for (const PayMethodModel& method : state.payMethods)
        row.payMethod->addItem(method.type, method.id);
    row.payMethod->setCurrentIndex(std::max(0, row.payMethod->findData(row.row.payMethodId)));
    markNegative(*row.sign, row.row.isNegative);
    row.currency->setText(row.row.isDollar ? QStringLiteral("$") : QStringLiteral("⇄"));
    auto* label = row.block->findChild<QLabel*>(QStringLiteral("repaymentRowLabel"));
    label->setText(row.row.isNegative ? m_services.tr.text(QStringLiteral("Mijozning eski qarzini qoʻshish"))
                                      : m_services.tr.text(QStringLiteral("debt_amount")));
    markNegative(*label, row.row.isNegative);
}

void CustomerRepaymentDialog::addRow() {
    m_rows.append(Row{});
    rebuildRows();
}

void CustomerRepaymentDialog::rebuildRows() {
    // A button of the old rows may be the one whose signal led here: they go later, and out
    // of the dialog at once.
    retireLayoutItems(*m_rowsLayout);
    for (int i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        auto* block = new QWidget(this);
        block->setObjectName(QStringLiteral("repaymentRow_%1").arg(i));
        auto* column = flushColumn(block);
        auto* label = new QLabel(block);
        label->setObjectName(QStringLiteral("repaymentRowLabel"));
        column->addWidget(label);
        auto* line = new QHBoxLayout;
        row.amount = new QLineEdit(block);
        row.amount->setObjectName(QStringLiteral("repaymentAmount_%1").arg(i));
        const LocalizedNumberInputFormatter formatter = rowFormatter(m_services.formats, row.row.isDollar);
        formatter.attachTo(row.amount);
        row.amount->setText(m_services.formats.formatter().format(row.row.amount, row.row.isDollar ? 2 : 0));
        connect(row.amount, &QLineEdit::textEdited, this, [this, i] { syncAmountFromController(i); });
        connect(row.amount, &QLineEdit::returnPressed, row.amount, &QWidget::clearFocus);
        line->addWidget(row.amount, 1);
        row.sign = new QPushButton(QStringLiteral("⊖"), block);
        row.sign->setObjectName(QStringLiteral("repaymentSign_%1").arg(i));
        row.sign->setProperty("repaymentSign", true);
        bindToolTip(*row.sign, m_services.tr, QStringLiteral("Mijozning eski qarzini qoʻshish"));
        connect(row.sign, &QPushButton::clicked, this, [this, i] {
            m_rows[i].row = m_rows[i].row.copyWith({.isNegative = !m_rows[i].row.isNegative});
            renderRow(i);
        });
        line->addWidget(row.sign);
        row.currency = new QPushButton(block);
        row.currency->setObjectName(QStringLiteral("repaymentCurrency_%1").arg(i));
        row.currency->setToolTip(QStringLiteral("$"));
        connect(row.currency, &QPushButton::clicked, this, [this, i] { onToggleDollar(i, !m_rows[i].row.isDollar); });
        line->addWidget(row.currency);
        column->addLayout(line);
        row.payMethod = new QComboBox(block);
        row.payMethod->setObjectName(QStringLiteral("repaymentPayMethod_%1").arg(i));
        connect(row.payMethod, &QComboBox::activated, this, [this, i](int index) {
            m_rows[i].row = m_rows[i].row.copyWith({.payMethodId = m_rows[i].payMethod->itemData(index).toString()});
        });
        column->addWidget(row.payMethod);
        auto* divider = horizontalRule(block);
        column->addWidget(divider);
        row.block = block;
        m_rowsLayout->addWidget(block);
        renderRow(i);
    }
}

void CustomerRepaymentDialog::onToggleDollar(int index, bool isDollar) {
    m_rows[index].row = m_rows[index].row.copyWith({.isDollar = isDollar});
    // The field's rule changes with the currency: the rows are built anew.
    rebuildRows();
}

void CustomerRepaymentDialog::syncAmountFromController(int index) {
    const LocalizedNumberInputFormatter formatter = rowFormatter(m_services.formats, m_rows[index].row.isDollar);
    const std::optional<double> amount = formatter.parse(m_rows[index].amount->text());
    m_rows[index].row = m_rows[index].row.copyWith({.amount = amount.value_or(0.0)});
}

QCoro::Task<void> CustomerRepaymentDialog::save() {
    if (m_saving)
        co_return;
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    const QString branchId = m_branch->currentData().toString();
    if (branchId.isEmpty()) {
        AppToast::errorToast(this, m_services.tr.text(QStringLiteral("Iltimos filialni tanlang!")));
        co_return;
    }
    QList<int> kept;
    for (int i = 0; i < m_rows.size(); ++i) {
        const RepaymentRow& row = m_rows.at(i).row;
        if (row.amount != 0 && !row.payMethodId.isEmpty())
            kept << i;
    }
    if (kept.isEmpty()) {
        AppToast::errorToast(this, m_services.tr.text(QStringLiteral("Iltimos, to‘lov summasi va usulini kiriting!")));
        co_return;
    }
    QPointer<CustomerRepaymentDialog> self(this);
    m_saving = true;
    m_save->setEnabled(false);
    const CustomerRepaymentState state = m_bloc->state();
    const QString customerId = state.customerRepaymentModel.id;
    CustomerRepository& customers = m_services.customers;
    QList<int> booked;
    std::optional<QString> failure;
    for (int index : kept) {
        const CustomerRepaymentModel model =
            repaymentOf(m_rows.at(index).row, state.exchangeRate, customerId, state.customerRepaymentModel.description,
                        branchId, repaymentPayDate(m_clock()));
        auto booking = bookRepaymentOnce(m_repayments, customers, customerId, model);
        const WriteResult result = co_await booking;
        if (!self)
            co_return;
        if (result.outcome == WriteOutcome::Unknown)
            failure = m_services.tr.text(QString::fromLatin1(kOutcomeUnknownKey));
        else if (result.outcome == WriteOutcome::Failed)
            failure = bookingFailureText(result.failure);
        if (failure)
            break;
        booked << index;
    }
    m_saving = false;
    m_save->setEnabled(true);
    if (!failure) {
        AppToast::successToast(parentWidget() ? parentWidget() : this, m_services.tr.text(QStringLiteral("debt_paid")));
        accept();
        co_return;
    }
    // What the server took is booked: only the rest stays to be sent again.
    for (auto it = booked.crbegin(); it != booked.crend(); ++it)
        m_rows.removeAt(*it);
    if (m_rows.isEmpty())
        m_rows.append(Row{});
    rebuildRows();
    AppToast::errorToast(this, *failure);
}

QCoro::Task<bool> showCustomerRepaymentDialog(QWidget* context, CustomerServices services, QString customerId,
                                              QString invoice) {
    const QString description =
        invoice.isEmpty() ? QString()
                          : QStringLiteral("ID: ") + invoice + QStringLiteral(" - savdo ning taxririda qoshilgan summ");
    auto* dialog = new CustomerRepaymentDialog(std::move(services), customerId, context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    CustomerRepaymentBloc& bloc = dialog->bloc();
    bloc.add(PaymethodsLoaded{});
    bloc.add(LoadBranches{});
    bloc.add(DescriptionChanged{description});
    DialogResult closed{dialog};
    dialog->show();
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

}  // namespace kavsar::customers
