#include "features/counter/view/dialogs/add_balance_dialog.h"

#include "core/repositories/lost_answer.h"
#include "core/translation/tr.h"
#include "kit/style/pay_method_names.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/button_row.h"
#include "kit/widgets/dialog_buttons.h"

#include "core/api_client/api_client.h"
#include "core/repositories/trade_repository.h"
#include "features/counter/widgets/counter_context.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "shell/cash_desk/service/cash_desk_requests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcBalanceCorrection, "kavsar.trade.balance")

namespace kavsar::counter {

using namespace std::chrono_literals;

AddBalanceDialog::AddBalanceDialog(QString currencyLabel, QString branchId, ApiClient& client,
                                   const NumberFormatStore& formats, const Tr& tr, QWidget* parent)
    : AppDialog(QString(), parent),
      m_branchId(std::move(branchId)),
      m_client(client),
      m_formats(formats),
      m_tr(tr),
      m_bookings(client.writesInDoubt(), QString::fromLatin1(kCashDeskBookingWrites)) {
    setObjectName(QStringLiteral("addBalanceDialog"));
    const QString title = m_tr.text(QStringLiteral("Balans o‘zgartirish (%1)")).arg(currencyLabel);
    setTitle(title);
    QVBoxLayout* column = content();
    auto* note =
        plainLabel(m_tr.text(QStringLiteral(
                       "Bu joyda asosan agar savdo qaytarilgan bo'lsa yoki savdo taxrirlanib maxsulot qo'shilganda "
                       "eski to'lovga qo'shimcha mablag' kiritiladi.\nMasalan: 200 so'mlik savdo qilinganda uni "
                       "taxrirlab 100 so'm qilinsa, demak kassadan 100 so'm minusda chiqib ketishi kerak.\nAksincha "
                       "bo‘lsa, qo‘shilishi kerak — qo‘shilgan maxsulot miqdorida summa.")),
                   this, LabelWrap::Words);
    QFont small = note->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    note->setFont(small);
    column->addWidget(note);

    column->addWidget(plainLabel(m_tr.text(QStringLiteral("Summa kiriting")), this, LabelWrap::Words));
    auto* amountRow = new QHBoxLayout;
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("balanceAmount"));
    amountRow->addWidget(m_amount, 1);
    m_dollar = new QCheckBox(QStringLiteral("USD"), this);
    m_dollar->setObjectName(QStringLiteral("balanceDollar"));
    amountRow->addWidget(m_dollar);
    column->addLayout(amountRow);

    column->addWidget(plainLabel(m_tr.text(QStringLiteral("To‘lov usulini tanlang")), this, LabelWrap::Words));
    m_methods = new QComboBox(this);
    m_methods->setObjectName(QStringLiteral("balancePayMethod"));
    column->addWidget(m_methods);

    column->addWidget(plainLabel(m_tr.text(QStringLiteral("Izoh kiriting")), this, LabelWrap::Words));
    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("balanceComment"));
    column->addWidget(m_comment);

    m_minus = new QCheckBox(m_tr.text(QStringLiteral("Minus miqdor")), this);
    m_minus->setObjectName(QStringLiteral("balanceMinus"));
    column->addWidget(m_minus);

    m_status = plainLabel(QString(), this, LabelWrap::Words);
    m_status->setObjectName(QStringLiteral("balanceStatus"));
    m_status->hide();
    column->addWidget(m_status);

    m_submit = addCancelAndConfirm(*this, *column,
                                   {m_tr.text(QStringLiteral("Bekor qilish")), QStringLiteral("balanceCancel")},
                                   {m_tr.text(QStringLiteral("Tasdiqlash")), QStringLiteral("balanceSubmit")});
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
}

QString AddBalanceDialog::statusText() const {
    return m_status->isVisible() ? m_status->text() : QString();
}

QCoro::Task<void> AddBalanceDialog::loadPayMethods() {
    const QPointer<AddBalanceDialog> self(this);
    QCoro::Task<QList<PayMethodModel>> reading = payMethodsOrNone(m_client);
    const QList<PayMethodModel> methods = co_await reading;
    if (!self)
        co_return;
    m_payMethodList = methods;
    m_methods->clear();
    for (const PayMethodModel& method : m_payMethodList)
        m_methods->addItem(payMethodName(method.type, m_tr), method.id);
    m_methods->setCurrentIndex(m_payMethodList.isEmpty() ? -1 : 0);
}

QCoro::Task<void> AddBalanceDialog::submit() {
    const QPointer<AddBalanceDialog> self(this);
    const TypedAmount read = readTypedAmount(m_formats.currentConfig(), m_amount->text());
    if (read.tooLarge) {
        AppNotice::show(this, tooLargeAmountText(), 4s);
        co_return;
    }
    const std::optional<double> typed = read.value;
    const QString payMethodId = m_methods->currentData().toString();
    if (!typed || *typed <= 0 || payMethodId.isEmpty()) {
        AppNotice::show(this, m_tr.text(QStringLiteral("Iltimos, miqdor va to‘lov usulini to‘g‘ri kiriting!")), 4s);
        co_return;
    }
    // One booking at a time: a second press would book the difference twice.
    m_submit->setEnabled(false);
    m_status->hide();
    auto checking = m_client.hasToken();
    const bool authorized = co_await checking;
    if (!self)
        co_return;
    if (!authorized) {
        m_submit->setEnabled(true);
        AppNotice::show(this, m_tr.text(QStringLiteral("Avtorizatsiya xatosi!")), 4s);
        co_return;
    }
    const double amount = roundMoney(*typed);
    CashDeskBooking booking;
    booking.summa = m_minus->isChecked() ? -amount : amount;
    booking.repaymentDollar = 0.0;
    booking.dollar = m_dollar->isChecked();
    booking.payMethodId = payMethodId;
    booking.description = m_comment->text();
    // A like booking whose answer was lost, from this dialog, the cash desk's, or before a
    // restart, is looked for among the desk's movements first.
    auto posting = bookOnCashDeskToEnd(m_bookings, m_client, m_branchId, booking);
    const BookingEnd end = co_await posting;
    if (!self)
        co_return;
    if (end.outcome == WriteOutcome::Done) {
        qCInfo(lcBalanceCorrection).noquote()
            << "Balans muvaffaqiyatli o‘zgartirildi:"
            << (m_minus->isChecked() ? QStringLiteral("-") : QString()) + QString::number(amount);
        accept();
        co_return;
    }
    // Not booked, or perhaps booked: the dialog stays filled so the seller can see it and retry,
    // and one that may be booked is looked for among the desk's movements before it goes again.
    if (end.outcome == WriteOutcome::Unknown) {
        qCWarning(lcBalanceCorrection) << "the balance booking may or may not be stored";
        m_status->setText(m_tr.text(QString::fromLatin1(kOutcomeUnknownKey)));
    } else {
        // The server's message or the status; the failure in full goes to the log.
        const QString failure =
            end.refused ? QString::number(end.refused->status) : bookingFailureReason(end.failure, m_tr);
        qCWarning(lcBalanceCorrection).noquote() << "Balansni o‘zgartirishda xatolik:" << failure;
        m_status->setText(m_tr.text(QStringLiteral("Balansni o‘zgartirishda xatolik: ")) + failure);
    }
    m_status->show();
    m_submit->setEnabled(true);
}

TradeDifferenceAlert::TradeDifferenceAlert(const Tr& tr, QWidget* parent) : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("tradeDifferenceAlert"));
    setTitle(tr.text(QStringLiteral("Savdodagi farq")));
    QVBoxLayout* column = content();
    column->addWidget(plainLabel(
        tr.text(
            QStringLiteral("Savdoni taxrir qilganingizda eski savdo va taxrirlagan holatingizda summalar o'zgaruvi qay "
                           "tarzda hal etilsin? Agar mijozga pulni qaytarib bergan bo'lsangiz Kassadan ni bosing, agar "
                           "mijozga pulni qaytarmagan bo'lsangiz bu pul mijozni haqiga yozilayotgan yoki eski "
                           "nasiyasiga qoshilayotgan Mijozga qo'shish ni bosing")),
        this, LabelWrap::Words));
    const auto [toCustomer, toBalance] =
        addButtonRow(*column, this,
                     {{tr.text(QStringLiteral("Mijoz balansiga qo‘shish")), QStringLiteral("differenceToCustomer")},
                      {tr.text(QStringLiteral("Balansga qo‘shish")), QStringLiteral("differenceToBalance")}});
    connect(toCustomer, &QPushButton::clicked, this, [this] { done(ToCustomer); });
    connect(toBalance, &QPushButton::clicked, this, [this] { done(ToBalance); });
}

QCoro::Task<void> showAddBalanceDialog(QWidget* context, QString branchId, ApiClient& client,
                                       std::optional<QString> customerId, QString invoice,
                                       const NumberFormatStore& formats, const Tr& tr,
                                       CustomerRepaymentOpener repayment) {
    const QPointer<QWidget> owner(context);
    if (customerId) {
        auto* alert = new TradeDifferenceAlert(tr, context);
        alert->setAttribute(Qt::WA_DeleteOnClose);
        DialogResult answered{alert};
        alert->open();
        const int choice = co_await answered;
        if (!owner)
            co_return;
        if (choice == TradeDifferenceAlert::ToCustomer) {
            if (repayment) {
                auto opened = repayment(context, *customerId, invoice);
                co_await opened;
            }
            co_return;
        }
        if (choice != TradeDifferenceAlert::ToBalance)
            co_return;
    }
    auto checking = client.hasToken();
    const bool authorized = co_await checking;
    if (!owner)
        co_return;
    if (!authorized) {
        AppToast::errorToast(context, tr.text(QStringLiteral("Token olinmadi!")));
        co_return;
    }
    auto* dialog = new AddBalanceDialog(QStringLiteral("USD"), branchId, client, formats, tr, context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    DialogResult closed{dialog};
    dialog->open();
    dialog->loadPayMethods();
    co_await closed;
}

PlatformErrorDialog::PlatformErrorDialog(const QString& title, const QString& message, const QString& addProduct,
                                         const QString& cancel, QWidget* parent)
    : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("platformErrorDialog"));
    setTitle(title);
    QVBoxLayout* column = content();
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* text = plainLabel(message, this, LabelWrap::Words);
    text->setObjectName(QStringLiteral("platformErrorMessage"));
    row->addWidget(text, 1);
    column->addLayout(row);
    const auto [no, yes] = addButtonRow(
        *column, this,
        {{cancel, QStringLiteral("platformErrorCancel")}, {addProduct, QStringLiteral("platformErrorAddProduct")}});
    connect(yes, &QPushButton::clicked, this, [this] { done(AddProduct); });
    connect(no, &QPushButton::clicked, this, [this] { done(Cancel); });
}

}  // namespace kavsar::counter
