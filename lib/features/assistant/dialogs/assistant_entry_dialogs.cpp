#include "features/assistant/dialogs/assistant_entry_dialogs.h"

#include "core/repositories/customer_repository.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/customers/repayment/customer_repayment_bloc.h"
#include "features/customers/repayment/repayment_once.h"
#include "features/expenses/edit_outlays/edit_outlay_bloc.h"
#include "features/expenses/edit_outlays/edit_outlay_dialog.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace kavsar::assistant {

namespace {

Q_LOGGING_CATEGORY(lcEntryDialogs, "kavsar.assistant.dialogs")

// An optional minus, digits, an optional point and digits, from the start of the text.
const QRegularExpression& repaymentAmountPattern() {
    static const QRegularExpression pattern(QStringLiteral("^-?\\d*\\.?\\d*$"));
    return pattern;
}

// The typed amount, 0 for a text that is no number (empty, a lone minus or point).
double repaymentAmountOf(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

// What a booking that did not go through tells: a repayment whose outcome is not known is
// kept, not sent again, until the payment events can say.
QString bookingFailureText(const WriteResult& result, const Tr& tr) {
    if (result.outcome == WriteOutcome::Unknown)
        return tr.text(QString::fromLatin1(kOutcomeUnknownKey));
    try {
        std::rethrow_exception(result.failure);
    } catch (const customers::RepaymentNotAccepted&) {
        return tr.text(QStringLiteral("To‘lov qo‘shilmadi!"));
    } catch (...) {
        return tr.text(QStringLiteral("Xatolik yuz berdi: ")) + shownReason(result.failure, tr);
    }
}

// Awaits the end of `dialog`, shown and deleted once closed: what `read` takes from it as it is
// accepted, while it still stands; none when it ends any other way.
template <typename T, typename Read>
QCoro::Task<std::optional<T>> takenWhenAccepted(QDialog* dialog, Read read) {
    auto taken = std::make_shared<std::optional<T>>();
    QObject::connect(dialog, &QDialog::accepted, dialog, [taken, read] { *taken = read(); });
    DialogResult closed{dialog};
    const int result = co_await closed;
    std::optional<T> answer;
    if (result == QDialog::Accepted)
        answer = *taken;
    co_return answer;
}

}  // namespace

CustomerRepaymentDialog::CustomerRepaymentDialog(customers::CustomerServices services, QString customerId,
                                                 QWidget* parent)
    : AppDialog(QString(), parent),
      m_services(std::move(services)),
      m_customerId(std::move(customerId)),
      m_bloc(new customers::CustomerRepaymentBloc(m_customerId, m_services.customers, m_services.trades,
                                                  m_services.storage, this)),
      m_clock([] { return QDateTime::currentDateTime(); }),
      m_repayments(m_services.client.writesInDoubt(), QString::fromLatin1(CustomerRepository::kRepaymentWrites),
                   [this] { return m_clock(); }) {
    setObjectName(QStringLiteral("assistantRepaymentDialog"));
    setMaximumSize(368, 756);
    const Tr& tr = m_services.tr;
    followLanguage(*this, tr, [this] { setTitle(m_services.tr.text(QStringLiteral("pay_off_debt"))); });
    QVBoxLayout* column = content();
    m_customer = plainLabel(tr.text(QStringLiteral("Mijoz ma'lumotlari yuklanmoqda...")), this,
                            QStringLiteral("repaymentCustomer"), LabelWrap::Words);
    column->addWidget(m_customer);
    auto* branchLabel = new QLabel(this);
    bindText(*branchLabel, tr, QStringLiteral("Filial tanlang"));
    column->addWidget(branchLabel);
    m_branch = new QComboBox(this);
    m_branch->setObjectName(QStringLiteral("repaymentBranch"));
    column->addWidget(m_branch);
    m_rowsLayout = new QVBoxLayout;
    column->addLayout(m_rowsLayout);
    auto* add = translatedButton(tr, QStringLiteral("add_payment"), this, QStringLiteral("repaymentAddRow"));
    connect(add, &QPushButton::clicked, this, [this] { addRow(); });
    column->addWidget(add, 0, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    auto* exit = translatedButton(tr, QStringLiteral("exit"), this, QStringLiteral("repaymentExit"));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(exit);
    m_save = roleButton(this, QStringLiteral("repaymentSave"), tr, QStringLiteral("save"), ButtonRole::primary);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    addRow();
    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, [this] {
        render();
        // A failed reading (pay methods, branches) is told; the state's success only means
        // its lists are read, and nothing is paid until a save is answered.
        if (m_bloc->state().status == customers::CustomerRepaymentStatus::failure)
            AppToast::errorToast(toastContextOf(this), m_services.tr.text(m_bloc->state().errorText));
    });
    render();
    readCustomer();
}

CustomerRepaymentDialog::~CustomerRepaymentDialog() = default;

QCoro::Task<void> CustomerRepaymentDialog::readCustomer() {
    QPointer<CustomerRepaymentDialog> self(this);
    try {
        auto reading = m_services.customers.getCustomerById(m_customerId);
        const AddCustomerModel customer = co_await reading;
        if (!self)
            co_return;
        m_customer->setText(m_services.tr.text(QStringLiteral("assistant.repayment_customer"))
                                .replace(QStringLiteral("{name}"), customer.name)
                                .replace(QStringLiteral("{debt}"),
                                         QString::fromStdString(toolkit::json::formatDecimal(customer.debt))));
        m_customer->setProperty("loaded", true);
        repolish(*m_customer);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        // The line keeps its loading text, as for a customer that cannot be read.
        qCWarning(lcEntryDialogs).noquote() << "customer not read:" << error.what();
    }
}

void CustomerRepaymentDialog::render() {
    const customers::CustomerRepaymentState& state = m_bloc->state();
    const QString chosenBranch = m_branch->currentData().toString();
    m_branch->blockSignals(true);
    m_branch->clear();
    for (const BranchModel& branch : state.branches)
        m_branch->addItem(branch.name, branch.id);
    m_branch->setCurrentIndex(m_branch->findData(chosenBranch));
    m_branch->blockSignals(false);
    for (Row& row : m_rows) {
        row.payMethod->blockSignals(true);
        row.payMethod->clear();
        for (const PayMethodModel& method : state.payMethods)
            row.payMethod->addItem(method.type, method.id);
        row.payMethod->setCurrentIndex(row.payMethod->findData(row.row.payMethodId));
        row.payMethod->blockSignals(false);
    }
    m_save->setEnabled(!m_saving);
}

void CustomerRepaymentDialog::addRow() {
    const Tr& tr = m_services.tr;
    Row row;
    row.block = new QWidget(this);
    auto* column = flushColumn(row.block);
    auto* label = new QLabel(row.block);
    bindText(*label, tr, QStringLiteral("debt_amount"));
    column->addWidget(label);
    row.amount = new QLineEdit(QStringLiteral("0"), row.block);
    row.amount->setValidator(new QRegularExpressionValidator(repaymentAmountPattern(), row.amount));
    column->addWidget(row.amount);
    row.dollar = new QCheckBox(row.block);
    bindText(*row.dollar, tr, QStringLiteral("payment_method.dollar"));
    column->addWidget(row.dollar);
    row.payMethod = new QComboBox(row.block);
    followLanguage(*row.payMethod, tr, [box = row.payMethod, &tr] {
        box->setPlaceholderText(tr.text(QStringLiteral("select_payment_type")));
    });
    column->addWidget(row.payMethod);
    auto* divider = horizontalRule(row.block);
    column->addWidget(divider);
    QWidget* block = row.block;
    const auto indexOf = [this, block] {
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].block == block)
                return i;
        }
        return -1;
    };
    connect(row.amount, &QLineEdit::textChanged, this, [this, indexOf](const QString& text) {
        if (const int i = indexOf(); i >= 0)
            m_rows[i].row.amount = repaymentAmountOf(text);
    });
    connect(row.dollar, &QCheckBox::toggled, this, [this, indexOf](bool checked) {
        if (const int i = indexOf(); i >= 0)
            m_rows[i].row.isDollar = checked;
    });
    connect(row.payMethod, &QComboBox::currentIndexChanged, this, [this, indexOf](int chosen) {
        const int i = indexOf();
        if (i < 0 || chosen < 0)
            return;
        m_rows[i].row.payMethodId = m_rows[i].payMethod->itemData(chosen).toString();
    });
    m_rowsLayout->addWidget(row.block);
    m_rows.append(row);
    renumber();
    render();
}

void CustomerRepaymentDialog::removeRow(int index) {
    Row row = m_rows.takeAt(index);
    m_rowsLayout->removeWidget(row.block);
    row.block->hide();
    row.block->deleteLater();
    renumber();
}

void CustomerRepaymentDialog::renumber() {
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].amount->setObjectName(QStringLiteral("repaymentAmount_%1").arg(i));
        m_rows[i].dollar->setObjectName(QStringLiteral("repaymentDollar_%1").arg(i));
        m_rows[i].payMethod->setObjectName(QStringLiteral("repaymentPayMethod_%1").arg(i));
    }
}

QCoro::Task<void> CustomerRepaymentDialog::save() {
    if (m_saving)
        co_return;
    QPointer<CustomerRepaymentDialog> self(this);
    QWidget* notices = toastContextOf(this);
    const Tr& tr = m_services.tr;
    const QString branchId = m_branch->currentData().toString();
    if (m_branch->currentIndex() < 0 || branchId.isEmpty()) {
        AppToast::errorToast(notices, tr.text(QStringLiteral("Iltimos filialni tanlang!")));
        co_return;
    }
    QList<QWidget*> toSend;
    for (const Row& row : std::as_const(m_rows)) {
        if (!std::isfinite(row.row.amount)) {
            // Digits past what a number holds would book an endless sum.
            AppToast::errorToast(notices, tr.text(QStringLiteral("Iltimos, to‘lov summasi va usulini kiriting!")));
            co_return;
        }
        if (row.row.amount != 0 && !row.row.payMethodId.isEmpty())
            toSend << row.block;
    }
    if (toSend.isEmpty()) {
        AppToast::errorToast(notices, tr.text(QStringLiteral("Iltimos, to‘lov summasi va usulini kiriting!")));
        co_return;
    }
    const double rate = m_bloc->state().exchangeRate > 0 ? m_bloc->state().exchangeRate : kFallbackDollarRate;
    m_saving = true;
    render();
    std::optional<CustomerRepaymentModel> last;
    for (QWidget* block : std::as_const(toSend)) {
        int index = -1;
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].block == block)
                index = i;
        }
        if (index < 0)
            continue;
        const CustomerRepaymentModel model = customers::repaymentOf(m_rows[index].row, rate, m_customerId, QString(),
                                                                    branchId, customers::repaymentPayDate(m_clock()));
        auto booking = customers::bookRepaymentOnce(m_repayments, m_services.customers, m_customerId, model);
        const WriteResult answer = co_await booking;
        if (!self)
            co_return;
        if (answer.outcome != WriteOutcome::Done) {
            AppToast::errorToast(notices, bookingFailureText(answer, tr));
            m_saving = false;
            render();
            co_return;
        }
        // Booked: the row leaves the dialog, so a save after a later failure does not book it twice.
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].block == block) {
                removeRow(i);
                break;
            }
        }
        last = model;
    }
    m_saving = false;
    m_saved = last;
    AppToast::successToast(notices, tr.text(QStringLiteral("debt_paid")));
    accept();
}

QCoro::Task<std::optional<CustomerRepaymentModel>> showCustomerRepaymentDialog(QWidget* context,
                                                                               customers::CustomerServices services,
                                                                               QString customerId) {
    auto* dialog = new CustomerRepaymentDialog(std::move(services), customerId, context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    customers::CustomerRepaymentBloc& bloc = dialog->bloc();
    bloc.add(customers::PaymethodsLoaded{});
    bloc.add(customers::LoadBranches{});
    bloc.add(customers::DescriptionChanged{QString()});
    dialog->show();
    auto closing = takenWhenAccepted<CustomerRepaymentModel>(dialog, [dialog] { return dialog->saved(); });
    co_return co_await closing;
}

QCoro::Task<std::optional<OutlayUploadModel>> showEditOutlayDialogAi(QWidget* context,
                                                                     expenses::OutlayServices services) {
    // The expense kept when an earlier session ended comes back in this form as in the
    // expenses page's.
    const QPointer<QWidget> opener(context);
    QCoro::Task<std::optional<OutlayModel>> taking = expenses::takeExpenseDraft(services);
    std::optional<OutlayModel> kept = co_await taking;
    if (context && !opener)
        co_return std::nullopt;
    auto* dialog = new expenses::EditOutlayDialog(services, std::move(kept), context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("assistantOutlayDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMaximumSize(368, 756);
    dialog->open();
    auto closing =
        takenWhenAccepted<OutlayUploadModel>(dialog, [dialog] { return dialog->bloc().state().outlayUploadModel; });
    co_return co_await closing;
}

}  // namespace kavsar::assistant
