#include "shell/cash_desk/view/balance_action_dialogs.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/trade_repository.h"
#include "core/translation/tr.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "shell/cash_desk/service/cash_desk_requests.h"
#include "shell/cash_desk/service/currency_names.h"
#include "shell/cash_desk/service/typed_amount.h"
#include "shell/cash_desk/view/amount_input.h"
#include "shell/cash_desk/view/balance_history_page.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

Q_LOGGING_CATEGORY(lcBalanceActions, "kavsar.cashdesk.actions")

namespace kavsar {

namespace {

using namespace std::chrono_literals;

// The dialog has closed by then; the notice goes to the window the dialog came from.
void noticeLater(QPointer<QWidget> context, bool success, QString text) {
    QTimer::singleShot(100ms, [context, success, text] {
        if (!context)
            return;
        if (success)
            AppToast::successToast(context, text);
        else
            AppToast::errorToast(context, text);
    });
}

QString decimalText(double value) {
    return QString::fromStdString(toolkit::json::formatDecimal(value));
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* result = new QPushButton(text, parent);
    result->setObjectName(name);
    return result;
}

QLineEdit* field(const QString& placeholder, const QString& name, QWidget* parent) {
    auto* result = new QLineEdit(parent);
    result->setObjectName(name);
    result->setPlaceholderText(placeholder);
    return result;
}

void prepare(QDialog* dialog, const QString& name) {
    dialog->setObjectName(name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
}

// What a booking starts from: the amount typed, read with the chosen number format, and the
// cash pay method. None after telling the user why, or when `dialog` went meanwhile; the
// confirm button stays disabled while the pay method is looked up.
struct BookingStart {
    double amount = 0;
    QString payMethodId;
};

QCoro::Task<std::optional<BookingStart>> startBooking(QDialog* dialog, QPushButton* confirm, CashDeskContext cashDesk,
                                                      QString typed) {
    const TypedAmount read = readTypedAmount(cashDesk.formats.currentConfig(), typed);
    if (read.tooLarge) {
        AppToast::errorToast(dialog, tooLargeAmountText());
        co_return std::nullopt;
    }
    const std::optional<double> amount = read.value;
    if (!amount || *amount <= 0) {
        AppToast::errorToast(dialog, cashDesk.tr.text(QStringLiteral("cash_actions.bad_amount")));
        co_return std::nullopt;
    }
    confirm->setEnabled(false);
    const QPointer<QDialog> self(dialog);
    auto getPayMethodIdCall = getPayMethodId(cashDesk.client);
    const std::optional<QString> payMethod = co_await getPayMethodIdCall;
    if (!self)
        co_return std::nullopt;
    if (!payMethod) {
        confirm->setEnabled(true);
        AppToast::errorToast(dialog, cashDesk.tr.text(QStringLiteral("cash_actions.no_cash")));
        co_return std::nullopt;
    }
    co_return BookingStart{*amount, *payMethod};
}

}  // namespace

void showBalanceActionDialog(QWidget* context, QString currency, QString branchId, CashDeskContext cashDesk,
                             std::function<void()> onDone) {
    auto* dialog = new AppDialog(
        cashDesk.tr.text(QStringLiteral("cash_actions.title")).arg(currencyName(cashDesk.tr, currency)), context);
    prepare(dialog, QStringLiteral("balanceActionDialog"));
    QVBoxLayout* column = dialog->content();
    QPointer<QWidget> owner(context);
    const auto addChoice = [&](const QString& key, const QString& name, std::function<void()> open) {
        auto* choice = button(cashDesk.tr.text(key), name, dialog);
        QObject::connect(choice, &QPushButton::clicked, dialog, [dialog, owner, open = std::move(open)] {
            dialog->close();
            if (owner)
                open();
        });
        column->addWidget(choice);
    };
    // A card of another currency has no conversion rule, so it is not offered there.
    if (currency == QStringLiteral("DOLLAR") || currency == QStringLiteral("SOM")) {
        addChoice(QStringLiteral("cash_actions.convert"), QStringLiteral("convertButton"),
                  [=] { showConversionDialog(owner, currency, branchId, cashDesk, onDone); });
    }
    addChoice(QStringLiteral("cash_actions.add"), QStringLiteral("addBalanceButton"),
              [=] { showAddBalanceDialog(owner, currency, branchId, cashDesk, onDone); });
    addChoice(QStringLiteral("cash_actions.history"), QStringLiteral("historyButton"),
              [=] { BalanceHistoryPage::open(owner, cashDesk); });
    auto* cancel =
        button(cashDesk.tr.text(QStringLiteral("cash_actions.cancel")), QStringLiteral("cancelButton"), dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    column->addWidget(cancel);
    dialog->open();
}

void showAddBalanceDialog(QWidget* context, QString currency, QString branchId, CashDeskContext cashDesk,
                          std::function<void()> onDone) {
    (new AddBalanceDialog(context, std::move(currency), std::move(branchId), cashDesk, std::move(onDone)))->open();
}

void showConversionDialog(QWidget* context, QString currency, QString branchId, CashDeskContext cashDesk,
                          std::function<void()> onDone) {
    (new ConversionDialog(context, std::move(currency), std::move(branchId), cashDesk, std::move(onDone)))->open();
}

CashBookingDialog::CashBookingDialog(QWidget* context, QString currency, QString branchId, CashDeskContext cashDesk,
                                     std::function<void()> onDone, const QString& objectName)
    : AppDialog(QString(), context),
      m_context(context),
      m_currency(std::move(currency)),
      m_branchId(std::move(branchId)),
      m_cashDesk(cashDesk),
      m_onDone(std::move(onDone)),
      m_bookings(cashDesk.client.writesInDoubt(), QString::fromLatin1(kCashDeskBookingWrites)) {
    prepare(this, objectName);
}

void CashBookingDialog::keepForAnotherTry() {
    qCWarning(lcBalanceActions) << "a booking may or may not be stored";
    m_confirm->setEnabled(true);
    AppToast::errorToast(this, m_cashDesk.tr.text(QString::fromLatin1(kOutcomeUnknownKey)));
}

bool CashBookingDialog::keptForAnotherTry(CashBookingDialog* dialog, const WriteResult& result) {
    if (result.outcome == WriteOutcome::Failed)
        std::rethrow_exception(result.failure);
    if (result.outcome != WriteOutcome::Unknown)
        return false;
    if (dialog)
        dialog->keepForAnotherTry();
    return true;
}

QLineEdit* CashBookingDialog::amountField(QWidget* parent) {
    QLineEdit* amount =
        field(m_cashDesk.tr.text(QStringLiteral("cash_actions.amount")), QStringLiteral("amountField"), parent);
    amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return amount;
}

QHBoxLayout* CashBookingDialog::confirmRow(QWidget* parent) {
    auto* actions = new QHBoxLayout();
    auto* cancel =
        button(m_cashDesk.tr.text(QStringLiteral("cash_actions.cancel")), QStringLiteral("cancelButton"), parent);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_confirm =
        button(m_cashDesk.tr.text(QStringLiteral("cash_actions.confirm")), QStringLiteral("confirmButton"), parent);
    connect(m_confirm, &QPushButton::clicked, this, [this] { submit(); });
    actions->addWidget(cancel);
    actions->addWidget(m_confirm);
    return actions;
}

QCoro::Task<void> CashBookingDialog::submit() {
    if (!readyToBook() || !m_confirm->isEnabled())
        co_return;
    QCoro::Task<std::optional<BookingStart>> starting = startBooking(this, m_confirm, m_cashDesk, m_amount->text());
    const std::optional<BookingStart> start = co_await starting;
    if (!start)
        co_return;
    QCoro::Task<void> booking = book(start->amount, start->payMethodId);
    co_await booking;
}

void CashBookingDialog::tellFailure(QDialog* dialog, const QPointer<QWidget>& context, const Tr& tr,
                                    const std::exception& error) {
    qCWarning(lcBalanceActions).noquote() << "Xatolik yuz berdi:" << error.what();
    if (dialog)
        dialog->close();
    noticeLater(context, false,
                tr.text(QStringLiteral("cash_actions.failed")).arg(bookingFailureReason(std::current_exception(), tr)));
}

AddBalanceDialog::AddBalanceDialog(QWidget* context, QString currency, QString branchId, CashDeskContext cashDesk,
                                   std::function<void()> onDone)
    : CashBookingDialog(context, std::move(currency), std::move(branchId), cashDesk, std::move(onDone),
                        QStringLiteral("addBalanceDialog")) {
    setTitle(
        m_cashDesk.tr.text(QStringLiteral("cash_actions.change_title")).arg(currencyName(m_cashDesk.tr, m_currency)));
    QVBoxLayout* column = content();
    auto* row = new QHBoxLayout();
    m_amount = amountField(this);
    row->addWidget(m_amount, 1);
    m_minus = button(QStringLiteral("−"), QStringLiteral("minusToggle"), this);
    m_minus->setCheckable(true);
    row->addWidget(m_minus);
    column->addLayout(row);
    m_comment = field(m_cashDesk.tr.text(QStringLiteral("cash_actions.comment")), QStringLiteral("commentField"), this);
    column->addWidget(m_comment);
    column->addLayout(confirmRow(this));
}

QCoro::Task<void> AddBalanceDialog::book(double amount, QString payMethod) {
    QPointer<AddBalanceDialog> self(this);
    ApiClient& client = m_cashDesk.client;
    const Tr& tr = m_cashDesk.tr;
    const CashDeskBooking booking{
        .summa = m_minus->isChecked() ? -amount : amount,
        .repaymentDollar = 0.0,
        .dollar = m_currency == QStringLiteral("DOLLAR"),
        .payMethodId = payMethod,
        .description = m_comment->text(),
    };
    const QPointer<QWidget> context = m_context;
    const std::function<void()> onDone = m_onDone;
    try {
        auto booked = bookOnCashDeskOnce(m_bookings, client, m_branchId, booking);
        const WriteResult result = co_await booked;
        if (keptForAnotherTry(self.data(), result))
            co_return;
        if (self)
            self->close();
        noticeLater(context, true, tr.text(QStringLiteral("cash_actions.changed")));
        if (onDone)
            onDone();
    } catch (const RefusedCashDeskBooking& refused) {
        if (self)
            self->close();
        noticeLater(context, false, tr.text(QStringLiteral("cash_actions.change_failed")).arg(refused.answer.status));
    } catch (const std::exception& error) {
        tellFailure(self.data(), context, tr, error);
    }
}

ConversionDialog::ConversionDialog(QWidget* context, QString currency, QString branchId, CashDeskContext cashDesk,
                                   std::function<void()> onDone)
    : CashBookingDialog(context, std::move(currency), std::move(branchId), cashDesk, std::move(onDone),
                        QStringLiteral("conversionDialog")) {
    setTitle(m_cashDesk.tr.text(QStringLiteral("cash_actions.convert")));
    QVBoxLayout* column = content();
    m_pages = new QStackedWidget(this);
    column->addWidget(m_pages);

    m_pages->addWidget(busyBar(m_pages, QStringLiteral("rateProgress")));

    auto* failure = new QWidget(m_pages);
    auto* failureColumn = new QVBoxLayout(failure);
    m_failure = plainLabel(QString(), failure, QStringLiteral("rateFailure"), LabelWrap::Words);
    failureColumn->addWidget(m_failure);
    auto* closeButton =
        button(m_cashDesk.tr.text(QStringLiteral("cash_actions.close")), QStringLiteral("closeButton"), failure);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    failureColumn->addWidget(closeButton);
    m_pages->addWidget(failure);

    auto* form = new QWidget(m_pages);
    auto* formColumn = new QVBoxLayout(form);
    m_amount = amountField(form);
    formColumn->addWidget(m_amount);
    formColumn->addLayout(confirmRow(form));
    m_pages->addWidget(form);

    loadRate();
}

void ConversionDialog::showRateFailure(const QString& text) {
    setTitle(m_cashDesk.tr.text(QStringLiteral("cash_actions.rate_title")));
    m_failure->setText(m_cashDesk.tr.text(QStringLiteral("cash_actions.rate_failed")).arg(text));
    m_pages->setCurrentIndex(1);
}

QCoro::Task<void> ConversionDialog::loadRate() {
    QPointer<ConversionDialog> self(this);
    ApiClient& client = m_cashDesk.client;
    try {
        auto getCurrencyCall = getCurrency(client);
        const double rate = co_await getCurrencyCall;
        if (!self)
            co_return;
        // A rate of 0 would book infinite dollars; a negative one would turn the conversion around.
        if (!std::isfinite(rate) || rate <= 0) {
            showRateFailure(m_cashDesk.tr.text(QStringLiteral("cash_actions.rate_wrong")).arg(rate));
            co_return;
        }
        m_rate = rate;
        setTitle(m_cashDesk.tr.text(QStringLiteral("cash_actions.convert_title"))
                     .arg(currencyName(m_cashDesk.tr, m_currency)));
        m_pages->setCurrentIndex(2);
    } catch (const std::exception&) {
        if (self)
            showRateFailure(shownReason(std::current_exception(), m_cashDesk.tr));
    }
}

QCoro::Task<void> ConversionDialog::book(double amount, QString payMethod) {
    QPointer<ConversionDialog> self(this);
    ApiClient& client = m_cashDesk.client;
    const Tr& tr = m_cashDesk.tr;

    const double rate = *m_rate;
    const bool fromDollar = m_currency == QStringLiteral("DOLLAR");
    const QString given = decimalText(amount);
    CashDeskBooking out;
    out.summa = -amount;
    out.dollar = fromDollar;
    out.payMethodId = payMethod;
    ConversionIn in;
    in.branchId = m_branchId;
    in.booking.payMethodId = payMethod;
    if (fromDollar) {
        const double som = roundMoney(rate * amount);
        out.description = QStringLiteral("Konversiya chiqimi: ") + given + QStringLiteral(" DOLLAR somga o'tkazildi");
        in.booking.summa = som;
        in.from = QStringLiteral("Konversiya kirimi: ") + given + QStringLiteral(" DOLLAR → ");
        in.booking.description = in.from + decimalText(som) + QStringLiteral(" SOM");
    } else {
        const double dollars = roundMoney(amount / rate);
        out.description = QStringLiteral("Konversiya chiqimi: ") + given + QStringLiteral(" SOM dollarga o'tkazildi");
        in.booking.summa = dollars;
        in.booking.dollar = true;
        in.booking.repaymentDollar = dollars;
        in.from = QStringLiteral("Konversiya kirimi: ") + given + QStringLiteral(" SOM → ");
        in.booking.description = in.from + decimalText(dollars) + QStringLiteral(" DOLLAR");
    }

    const QPointer<QWidget> context = m_context;
    const std::function<void()> onDone = m_onDone;
    const QString branchId = m_branchId;
    // Money comes in only once it has left: a refused first half books nothing at all. A money
    // in left unknown by an earlier press, of this dialog or of one closed since, goes alone.
    if (m_moneyIn) {
        in = *m_moneyIn;
    } else if (!conversionInInDoubt(client, in)) {
        try {
            auto booked = bookOnCashDeskOnce(m_bookings, client, branchId, out);
            const WriteResult first = co_await booked;
            if (keptForAnotherTry(self.data(), first))
                co_return;
        } catch (const RefusedCashDeskBooking& refused) {
            qCInfo(lcBalanceActions) << "conversion, money out refused" << refused.answer.status;
            if (self)
                self->close();
            noticeLater(context, false, tr.text(QStringLiteral("cash_actions.convert_failed")));
            co_return;
        } catch (const std::exception& error) {
            tellFailure(self.data(), context, tr, error);
            co_return;
        }
    }
    QString secondFailure;
    try {
        auto booked = bookConversionInOnce(m_bookings, client, in);
        const WriteResult second = co_await booked;
        if (second.outcome == WriteOutcome::Failed)
            std::rethrow_exception(second.failure);
        if (second.outcome == WriteOutcome::Unknown) {
            // The money out stands; only the money in is asked for and sent again, and the
            // amount it was reckoned from stays as typed.
            if (self) {
                self->m_moneyIn = in;
                self->m_amount->setReadOnly(true);
                self->keepForAnotherTry();
            }
            co_return;
        }
    } catch (const RefusedCashDeskBooking& refused) {
        qCInfo(lcBalanceActions) << "conversion, money in answered" << refused.answer.status;
        secondFailure = QString::number(refused.answer.status);
    } catch (const std::exception& error) {
        qCWarning(lcBalanceActions).noquote() << "Xatolik yuz berdi:" << error.what();
        secondFailure = bookingFailureReason(std::current_exception(), tr);
    }
    if (self)
        self->close();
    if (secondFailure.isEmpty()) {
        noticeLater(context, true, tr.text(QStringLiteral("cash_actions.converted")));
    } else {
        noticeLater(context, false, tr.text(QStringLiteral("cash_actions.half_converted")).arg(secondFailure));
    }
    // Either way the desk has changed, so the figures are read again.
    if (onDone)
        onDone();
}

}  // namespace kavsar
