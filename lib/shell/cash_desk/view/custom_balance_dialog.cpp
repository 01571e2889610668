#include "shell/cash_desk/view/custom_balance_dialog.h"
#include "kit/widgets/repolish.h"

#include "kit/style/plain_label.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "kit/style/app_toast.h"
#include "kit/style/open_until_accepted.h"
#include "shell/cash_desk/service/cash_desk_requests.h"
#include "shell/cash_desk/service/typed_amount.h"
#include "shell/cash_desk/view/amount_input.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

Q_LOGGING_CATEGORY(lcCustomBalance, "kavsar.cashdesk.manual")

namespace kavsar {

namespace {

using namespace std::chrono_literals;

// What the server said went wrong: its "message", else its "error", else `fallback`.
QString refusalDetail(const boost::json::value& body, const QString& fallback) {
    if (const boost::json::object* object = body.if_object()) {
        for (const char* key : {"message", "error"}) {
            const auto found = object->find(key);
            if (found != object->end() && found->value().is_string())
                return toolkit::json::toQString(found->value().get_string());
        }
    }
    return fallback;
}

}  // namespace

CustomBalanceDialog::CustomBalanceDialog(QWidget* context, QString branchId, CashDeskContext cashDesk,
                                         QString payMethodName, QString branchName)
    : AppDialog(QString(), context),
      m_branchId(std::move(branchId)),
      m_cashDesk(cashDesk),
      m_payMethodName(std::move(payMethodName)),
      m_bookings(m_cashDesk.client.writesInDoubt(), QString::fromLatin1(kCashDeskBookingWrites)) {
    setObjectName(QStringLiteral("customBalanceDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    QVBoxLayout* column = content();
    column->addWidget(plainLabel(m_cashDesk.tr.text(QStringLiteral("cash_booking.branch")).arg(branchName), this,
                                 QStringLiteral("branchLine")));
    column->addWidget(plainLabel(m_cashDesk.tr.text(QStringLiteral("cash_booking.pay_method")).arg(m_payMethodName),
                                 this, QStringLiteral("payMethodLine")));
    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("commentField"));
    m_comment->setPlaceholderText(m_cashDesk.tr.text(QStringLiteral("cash_booking.comment")));
    column->addWidget(m_comment);
    auto* row = new QHBoxLayout();
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("amountField"));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    row->addWidget(m_amount, 1);
    m_sign = new QPushButton(QStringLiteral("−"), this);
    m_sign->setObjectName(QStringLiteral("signButton"));
    connect(m_sign, &QPushButton::clicked, this, [this] {
        m_minus = !m_minus;
        updateSign();
    });
    row->addWidget(m_sign);
    column->addLayout(row);
    m_dollar = new QCheckBox(m_cashDesk.tr.text(QStringLiteral("cash_booking.dollar")), this);
    m_dollar->setObjectName(QStringLiteral("dollarBox"));
    connect(m_dollar, &QCheckBox::toggled, this, [this] { renewAmountRule(); });
    column->addWidget(m_dollar);
    auto* actions = new QHBoxLayout();
    m_cancel = new QPushButton(m_cashDesk.tr.text(QStringLiteral("cash_booking.cancel")), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_confirm = new QPushButton(m_cashDesk.tr.text(QStringLiteral("cash_booking.confirm")), this);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    connect(m_confirm, &QPushButton::clicked, this, [this] { submit(); });
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    column->addLayout(actions);
    updateSign();
    renewAmountRule();
}

void CustomBalanceDialog::renewAmountRule() {
    const bool dollar = m_dollar->isChecked();
    disconnect(m_amountRule);
    m_amountRule = attachAmountRule(m_cashDesk.formats, m_amount, dollar ? 2 : 0);
    const QString group = m_cashDesk.formats.currentConfig().groupSeparator;
    m_amount->setPlaceholderText(dollar ? m_cashDesk.tr.text(QStringLiteral("cash_booking.dollar_example"))
                                              .arg(QStringLiteral("1") + group + QStringLiteral("500") +
                                                   amountDecimalSeparator(m_cashDesk.formats) + QStringLiteral("00"))
                                        : m_cashDesk.tr.text(QStringLiteral("cash_booking.som_example"))
                                              .arg(QStringLiteral("1") + group + QStringLiteral("500")));
}

void CustomBalanceDialog::updateSign() {
    m_sign->setToolTip(m_minus ? m_cashDesk.tr.text(QStringLiteral("cash_booking.minus"))
                               : m_cashDesk.tr.text(QStringLiteral("cash_booking.plus")));
    m_sign->setProperty("minus", m_minus);
    repolish(*m_sign);
}

void CustomBalanceDialog::setBusy(bool busy) {
    m_busy = busy;
    m_confirm->setEnabled(!busy);
}

QCoro::Task<void> CustomBalanceDialog::submit() {
    if (m_busy)
        co_return;
    const TypedAmount read = readTypedAmount(m_cashDesk.formats.currentConfig(), m_amount->text());
    if (read.tooLarge) {
        AppToast::errorToast(this, tooLargeAmountText());
        co_return;
    }
    const std::optional<double> amount = read.value;
    if (!amount || *amount <= 0) {
        AppToast::errorToast(this, m_cashDesk.tr.text(QStringLiteral("cash_booking.wrong_amount")));
        co_return;
    }
    // A card without a branch has no desk to book on.
    if (m_branchId.isEmpty())
        co_return;
    setBusy(true);
    QPointer<CustomBalanceDialog> self(this);
    ApiClient& client = m_cashDesk.client;
    auto getPayMethodIdByTypeCall = getPayMethodIdByType(client, m_payMethodName);
    const std::optional<QString> payMethod = co_await getPayMethodIdByTypeCall;
    if (!self)
        co_return;
    if (!payMethod) {
        setBusy(false);
        co_return;
    }
    const CashDeskBooking entry{
        .summa = m_minus ? -*amount : *amount,
        .repaymentDollar = 0.0,
        .dollar = m_dollar->isChecked(),
        .payMethodId = *payMethod,
        .description = m_comment->text(),
    };
    // A like booking whose answer was lost, from this dialog, the counter's, or before a
    // restart, is looked for among the desk's movements first.
    auto booking = bookOnCashDeskToEnd(m_bookings, client, m_branchId, entry);
    const BookingEnd end = co_await booking;
    if (!self)
        co_return;
    if (end.outcome == WriteOutcome::Unknown) {
        // It may be booked: the dialog stays filled, and the desk is asked before it goes again.
        qCWarning(lcCustomBalance) << "the desk booking may or may not be stored";
        AppToast::errorToast(this, m_cashDesk.tr.text(QString::fromLatin1(kOutcomeUnknownKey)));
        setBusy(false);
        co_return;
    }
    if (end.outcome == WriteOutcome::Done) {
        AppToast::successToast(this, m_cashDesk.tr.text(QStringLiteral("cash_booking.done")));
        QTimer::singleShot(2s, this, &QDialog::accept);
        co_return;
    }
    const int status = end.refused ? end.refused->status : 0;
    const QString serverFailure = m_cashDesk.tr.text(QStringLiteral("cash_booking.server_failure"));
    QString detail = serverFailure;
    if (end.refused)
        detail = refusalDetail(end.refused->body, serverFailure);
    else if (const QString reason = bookingFailureReason(end.failure, m_cashDesk.tr); !reason.isEmpty())
        detail = reason;
    qCWarning(lcCustomBalance).noquote() << "Kassa amaliyoti xatosi:" << status << detail;
    AppToast::errorToast(this, status == 403 ? m_cashDesk.tr.text(QStringLiteral("cash_booking.forbidden"))
                                             : m_cashDesk.tr.text(QStringLiteral("cash_booking.failed")).arg(detail));
    setBusy(false);
}

QCoro::Task<std::optional<bool>> showCustomBalanceDialog(QWidget* context, QString branchId, CashDeskContext cashDesk,
                                                         QString payMethodName, QString branchName) {
    auto* dialog = new CustomBalanceDialog(context, std::move(branchId), cashDesk, std::move(payMethodName),
                                           std::move(branchName));
    QCoro::Task<bool> accepted = openUntilAccepted(dialog);
    const bool done = co_await accepted;
    co_return done ? std::optional<bool>(true) : std::nullopt;
}

}  // namespace kavsar
