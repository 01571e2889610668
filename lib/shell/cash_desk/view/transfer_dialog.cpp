#include "shell/cash_desk/view/transfer_dialog.h"

#include "kit/style/plain_label.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/trade_repository.h"
#include "core/translation/tr.h"
#include "kit/style/app_toast.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/busy_bar.h"
#include "shell/cash_desk/service/cash_desk_requests.h"
#include "shell/cash_desk/service/typed_amount.h"
#include "shell/cash_desk/view/amount_input.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

Q_LOGGING_CATEGORY(lcTransfer, "kavsar.cashdesk.transfer")

namespace kavsar {

namespace {

using namespace std::chrono_literals;

// An answer other than 200 to a transfer: the dialog tells it by its status.
class RefusedTransfer : public std::exception {
public:
    explicit RefusedTransfer(CashDeskAnswer refused) : answer(std::move(refused)) {}
    const char* what() const noexcept override { return "the transfer was refused"; }

    CashDeskAnswer answer;
};

// A transfer as the sending desk's history shows it.
QString transferKey(const BalanceTransferRequest& transfer) {
    return transfer.fromBranchId + u'\n' + transfer.fromPayMethodId + u'\n' +
           QString::number(std::llround(transfer.amount * 100.0)) + u'\n' + transfer.description;
}

QComboBox* selector(const QString& name, const QString& hint, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setPlaceholderText(hint);
    return box;
}

std::optional<QString> chosenValue(const QComboBox* box) {
    if (box->currentIndex() < 0)
        return std::nullopt;
    return box->currentData().toString();
}

}  // namespace

TransferDialog::TransferDialog(QWidget* context, QString branchId, CashDeskContext cashDesk, QString payMethodName)
    : AppDialog(QString(), context),
      m_cashDesk(cashDesk),
      m_payMethodName(std::move(payMethodName)),
      m_fromBranchId(std::move(branchId)),
      m_transfers(cashDesk.client.writesInDoubt(), QStringLiteral("cash-desk-transfer")) {
    setObjectName(QStringLiteral("transferDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setTitle(m_cashDesk.tr.text(QStringLiteral("cash_transfer.title")).arg(m_payMethodName));
    QVBoxLayout* column = content();
    m_pages = new QStackedWidget(this);
    column->addWidget(m_pages);

    m_pages->addWidget(busyBar(m_pages, QStringLiteral("formProgress")));

    auto* form = new QWidget(m_pages);
    auto* fields = new QVBoxLayout(form);
    fields->addWidget(plainLabel(m_cashDesk.tr.text(QStringLiteral("cash_transfer.from_branch")), form));
    m_fromBranch = selector(QStringLiteral("fromBranchBox"), QString(), form);
    fields->addWidget(m_fromBranch);
    fields->addWidget(plainLabel(m_cashDesk.tr.text(QStringLiteral("cash_transfer.to_branch")), form));
    m_toBranch = selector(QStringLiteral("toBranchBox"),
                          m_cashDesk.tr.text(QStringLiteral("cash_transfer.choose_branch")), form);
    fields->addWidget(m_toBranch);
    fields->addWidget(plainLabel(m_cashDesk.tr.text(QStringLiteral("cash_transfer.to_pay_method")), form));
    m_toPayMethod = selector(QStringLiteral("toPayMethodBox"),
                             m_cashDesk.tr.text(QStringLiteral("cash_transfer.choose_pay_method")), form);
    m_toPayMethod->setEnabled(false);
    fields->addWidget(m_toPayMethod);
    m_dollar = new QCheckBox(m_cashDesk.tr.text(QStringLiteral("cash_transfer.dollar")), form);
    m_dollar->setObjectName(QStringLiteral("dollarBox"));
    fields->addWidget(m_dollar);
    m_info = plainLabel(QString(), form);
    m_info->setObjectName(QStringLiteral("infoLabel"));
    fields->addWidget(m_info);
    m_amount = new QLineEdit(form);
    m_amount->setObjectName(QStringLiteral("amountField"));
    m_amount->setPlaceholderText(m_cashDesk.tr.text(QStringLiteral("cash_transfer.amount")));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    fields->addWidget(m_amount);
    m_comment = new QLineEdit(form);
    m_comment->setObjectName(QStringLiteral("commentField"));
    m_comment->setPlaceholderText(m_cashDesk.tr.text(QStringLiteral("cash_transfer.comment")));
    fields->addWidget(m_comment);
    m_pages->addWidget(form);

    auto* actions = new QHBoxLayout();
    m_cancel = new QPushButton(m_cashDesk.tr.text(QStringLiteral("cash_transfer.cancel")), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_send = new QPushButton(this);
    m_send->setObjectName(QStringLiteral("sendButton"));
    connect(m_send, &QPushButton::clicked, this, [this] { send(); });
    actions->addWidget(m_cancel);
    actions->addWidget(m_send);
    column->addLayout(actions);

    connect(m_fromBranch, &QComboBox::activated, this, [this] {
        m_fromBranchId = chosenValue(m_fromBranch).value_or(QString());
        fetchMaxBalance();
    });
    connect(m_toBranch, &QComboBox::activated, this, [this] { m_toBranchId = chosenValue(m_toBranch); });
    connect(m_toPayMethod, &QComboBox::activated, this, [this] { m_toPayMethodId = chosenValue(m_toPayMethod); });
    connect(m_dollar, &QCheckBox::toggled, this, [this] {
        renewAmountRule();
        fetchMaxBalance();
    });

    renewAmountRule();
    updateInfo();
    updateActions();
    loadBranches();
    fetchPayMethods();
}

void TransferDialog::renewAmountRule() {
    disconnect(m_amountRule);
    m_amountRule = attachAmountRule(m_cashDesk.formats, m_amount, m_dollar->isChecked() ? 2 : 0);
}

void TransferDialog::updateInfo() {
    if (m_loadingMax) {
        m_info->setText(m_cashDesk.tr.text(QStringLiteral("cash_transfer.loading_balance")));
        return;
    }
    m_info->setText(m_cashDesk.tr.text(QStringLiteral("cash_transfer.available")) + u'\n' +
                    m_cashDesk.formats.formatter().format(m_available) + u' ' +
                    (m_dollar->isChecked() ? QStringLiteral("USD") : QStringLiteral("UZS")));
}

void TransferDialog::updateActions() {
    m_cancel->setEnabled(!m_sending);
    // While the available amount is read, the one shown may belong to the previous choice.
    m_send->setEnabled(!m_sending && !m_loadingMax && !m_loadingForm);
    m_send->setText(m_sending ? QStringLiteral("…") : m_cashDesk.tr.text(QStringLiteral("cash_transfer.send")));
}

void TransferDialog::notice(const QString& text, std::chrono::milliseconds duration) {
    AppNotice::show(this, text, duration);
}

QString TransferDialog::branchName(const QString& id) const {
    for (const BranchModel& branch : m_branches) {
        if (branch.id == id)
            return branch.name;
    }
    return QString();
}

QCoro::Task<void> TransferDialog::loadBranches() {
    QPointer<TransferDialog> self(this);
    QCoro::Task<QList<BranchModel>> reading = userBranchesOrNone(m_cashDesk.client);
    const QList<BranchModel> branches = co_await reading;
    if (!self)
        co_return;
    m_branches = branches;
    for (const BranchModel& branch : m_branches) {
        m_fromBranch->addItem(branch.name, branch.id);
        m_toBranch->addItem(branch.name, branch.id);
    }
    m_fromBranch->setCurrentIndex(m_fromBranch->findData(m_fromBranchId));
    m_toBranch->setCurrentIndex(-1);
    m_loadingForm = false;
    m_pages->setCurrentIndex(1);
    updateActions();
    fetchMaxBalance();
}

QCoro::Task<void> TransferDialog::fetchPayMethods() {
    QPointer<TransferDialog> self(this);
    try {
        auto getPaymethodsCall = getPaymethods(m_cashDesk.client);
        const QList<PayMethodModel> methods = co_await getPaymethodsCall;
        if (!self)
            co_return;
        m_payMethods = methods;
        m_fromPayMethodId.reset();
        for (const PayMethodModel& method : m_payMethods) {
            if (method.type == m_payMethodName) {
                m_fromPayMethodId = method.id;
                break;
            }
        }
        m_toPayMethod->clear();
        for (const PayMethodModel& method : m_payMethods)
            m_toPayMethod->addItem(method.type, method.id);
        if (!m_toPayMethodId)
            m_toPayMethodId = m_fromPayMethodId;
        m_toPayMethod->setCurrentIndex(m_toPayMethodId ? m_toPayMethod->findData(*m_toPayMethodId) : -1);
        m_toPayMethod->setEnabled(!m_payMethods.isEmpty());
    } catch (const std::exception& error) {
        qCInfo(lcTransfer) << "pay methods:" << error.what();
    }
}

QCoro::Task<void> TransferDialog::fetchMaxBalance() {
    if (m_fromBranchId.isEmpty())
        co_return;
    const quint64 generation = ++m_maxGeneration;
    const bool dollar = m_dollar->isChecked();
    m_loadingMax = true;
    updateInfo();
    updateActions();
    QPointer<TransferDialog> self(this);
    // Taken now: the dialog may be closed while the balances load.
    const QString payMethodName = m_payMethodName;
    std::optional<double> found;
    bool failed = false;
    try {
        auto fetchBranchBalanceCall = fetchBranchBalance(m_cashDesk.client, m_fromBranchId);
        const QList<BalanceItem> items = co_await fetchBranchBalanceCall;
        double amount = 0.0;
        for (const BalanceItem& item : items) {
            if (item.payMethodName == payMethodName &&
                item.currency == (dollar ? QStringLiteral("DOLLAR") : QStringLiteral("SOM")))
                amount = item.balanceSumma;
        }
        found = amount;
    } catch (const std::exception& error) {
        qCWarning(lcTransfer) << "available amount:" << error.what();
        failed = true;
    }
    if (!self || generation != m_maxGeneration)
        co_return;
    m_loadingMax = false;
    // A failed read knows nothing of this desk; the amount of the previous choice would
    // let through more than it holds.
    m_available = failed ? 0.0 : roundMoney(*found);
    if (!failed) {
        const QString text =
            dollar ? QString::number(m_available, 'f', 2).replace(u'.', amountDecimalSeparator(m_cashDesk.formats))
                   : QString::number(std::trunc(m_available), 'f', 0);
        m_amount->setText(text);
    }
    updateInfo();
    updateActions();
}

QCoro::Task<void> TransferDialog::send() {
    if (m_sending || m_loadingMax)
        co_return;
    const QString from = m_fromBranchId;
    const std::optional<QString> to = m_toBranchId;
    if (from.isEmpty() || !to || to->isEmpty()) {
        notice(m_cashDesk.tr.text(QStringLiteral("cash_transfer.choose_both")), 2s);
        co_return;
    }
    if (from == *to) {
        notice(m_cashDesk.tr.text(QStringLiteral("cash_transfer.same_branch")), 2s);
        co_return;
    }
    const TypedAmount read = readTypedAmount(m_cashDesk.formats.currentConfig(), m_amount->text());
    if (read.tooLarge) {
        notice(tooLargeAmountText(), 3s);
        co_return;
    }
    const std::optional<double> amount = read.value;
    if (!amount || *amount <= 0) {
        notice(m_cashDesk.tr.text(QStringLiteral("cash_transfer.not_positive")), 2s);
        co_return;
    }
    if (*amount > m_available) {
        notice(m_cashDesk.tr.text(QStringLiteral("cash_transfer.not_enough"))
                   .arg(QString::fromStdString(toolkit::json::formatDecimal(m_available))),
               3s);
        co_return;
    }
    m_sending = true;
    updateActions();
    QPointer<TransferDialog> self(this);
    ApiClient& client = m_cashDesk.client;
    const bool dollar = m_dollar->isChecked();
    const QString comment = m_comment->text().trimmed();
    std::optional<CashDeskAnswer> answer;
    QString failure;
    bool serverFailure = false;
    bool unknown = false;
    try {
        std::optional<QString> fromPayMethod = m_fromPayMethodId;
        const std::optional<QString> toPayMethod = m_toPayMethodId;
        if (!fromPayMethod) {
            auto getPayMethodIdByTypeCall = getPayMethodIdByType(client, m_payMethodName);
            std::optional<QString> looked = co_await getPayMethodIdByTypeCall;
            fromPayMethod = looked;
            if (!self)
                co_return;
        }
        if (!fromPayMethod || !toPayMethod)
            throw PlainException(m_cashDesk.tr.text(QStringLiteral("cash_transfer.no_pay_method")));
        QString description =
            branchName(from) + QStringLiteral(" filialidan ") + branchName(*to) + QStringLiteral(" filialiga o'tkazma");
        if (!comment.isEmpty())
            description += QStringLiteral(". ") + comment;
        const BalanceTransferRequest transfer{
            .fromBranchId = from,
            .toBranchId = *to,
            .fromPayMethodId = *fromPayMethod,
            .toPayMethodId = *toPayMethod,
            .amount = *amount,
            .repaymentDollar = 0.0,
            .dollar = dollar,
            .description = description,
        };
        const SendWrite send = [&client, transfer]() -> QCoro::Task<QString> {
            auto postBalanceTransferCall = postBalanceTransfer(client, transfer);
            CashDeskAnswer received = co_await postBalanceTransferCall;
            if (received.status != 200)
                throw RefusedTransfer(std::move(received));
            co_return QString();
        };
        const CountWrites count = [&client, transfer](qint64 sinceMs) {
            return countTransferMovements(client, transfer, sinceMs);
        };
        QCoro::Task<WriteResult> sending = m_transfers.send(
            QString::fromStdString(toolkit::json::toText(transfer.toJson())), transferKey(transfer), send, count);
        const WriteResult result = co_await sending;
        if (!self)
            co_return;
        if (result.outcome == WriteOutcome::Failed)
            std::rethrow_exception(result.failure);
        unknown = result.outcome == WriteOutcome::Unknown;
        if (!unknown)
            answer = CashDeskAnswer{200, {}};
    } catch (const RefusedTransfer& refused) {
        answer = refused.answer;
    } catch (const NetworkExceptions& error) {
        serverFailure = true;
        failure = error.message();
    } catch (const std::exception& error) {
        // The dialog's own refusals read "Exception: " and their message; others in plain words
        // of the interface's language.
        failure = dynamic_cast<const PlainException*>(&error) ? ownOrShownReason(error)
                                                              : shownReason(std::current_exception(), m_cashDesk.tr);
    }
    if (!self)
        co_return;
    if (answer && answer->status == 200) {
        AppToast::successToast(this, m_cashDesk.tr.text(QStringLiteral("cash_transfer.done")));
        QTimer::singleShot(2s, this, &QDialog::accept);
        co_return;
    }
    m_sending = false;
    updateActions();
    if (unknown) {
        notice(m_cashDesk.tr.text(QString::fromLatin1(kOutcomeUnknownKey)), 4s);
    } else if (answer && answer->status == 403) {
        notice(m_cashDesk.tr.text(QStringLiteral("cash_transfer.forbidden")), 4s);
    } else if (answer || serverFailure) {
        qCWarning(lcTransfer).noquote() << "transfer refused:" << (answer ? answer->status : 0)
                                        << (answer ? QString::fromUtf8(toolkit::json::toBytes(answer->body)) : failure);
        notice(m_cashDesk.tr.text(QStringLiteral("cash_transfer.server_failure")), 4s);
    } else {
        notice(m_cashDesk.tr.text(QStringLiteral("cash_transfer.failed")).arg(failure), 3s);
    }
}

QCoro::Task<std::optional<bool>> showTransferDialog(QWidget* context, QString branchId, CashDeskContext cashDesk,
                                                    QString payMethodName) {
    auto* dialog = new TransferDialog(context, std::move(branchId), cashDesk, std::move(payMethodName));
    QCoro::Task<bool> accepted = openUntilAccepted(dialog);
    const bool done = co_await accepted;
    co_return done ? std::optional<bool>(true) : std::nullopt;
}

}  // namespace kavsar
