#include "features/salaries/payment/salary_dialog.h"

#include "core/translation/tr.h"
#include "features/salaries/history/salary_history.h"
#include "features/salaries/service/salary_json.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "shell/cash_desk/service/desk_shortage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <chrono>
#include <cmath>

namespace kavsar::salaries {

namespace {

constexpr std::chrono::milliseconds kPaymentNoticeTime(3000);
const QColor kAdvanceColour = QColor::fromRgba(0xFFF57C00);
const QColor kSalaryColour = QColor::fromRgba(0xFF2E7D32);
// The salary periods read for a payment whose answer was lost, as many as the history page shows.
constexpr int kPeriodsLookedAt = 20;
// A method's "type", which names its cash desk in the branch's balance.
constexpr int kDeskNameRole = Qt::UserRole + 1;

void notify(QWidget* where, const QString& text, const QColor& colour) {
    if (where)
        NoticeBar::show(where, QString(), text, colour, NoticeBar::Edge::Top, kPaymentNoticeTime,
                        QStringLiteral("salaryNotice"));
}

// One payment as the dialog sends it.
struct Payment {
    QString salaryId;
    QString description;
    QString methodId;
    bool advance = false;
    bool subtractFromBalance = false;
    double amount = 0;

    qint64 cents() const { return std::llround(amount * 100.0); }
    // What the salary periods show of it.
    QString key() const {
        return QStringList{salaryId, advance ? QStringLiteral("AVANS") : QStringLiteral("OYLIK"),
                           QString::number(cents()), description, methodId}
            .join(QChar(0x1f));
    }
};

// How many payments like `payment` the employee's latest salary periods hold, made since
// `sinceMs`; throws when the periods cannot be read.
QCoro::Task<qsizetype> countPayments(ApiClient& client, QString employeeId, Payment payment, qint64 sinceMs) {
    auto reading = fetchUserSalaries(client, employeeId, kPeriodsLookedAt);
    const boost::json::array periods = co_await reading;
    qsizetype held = 0;
    for (const boost::json::value& period : periods) {
        const boost::json::value* histories = member(period, "histories");
        if (!histories || !histories->is_array())
            continue;
        for (const boost::json::value& item : histories->get_array()) {
            const std::optional<qint64> at = paymentTime(item);
            const std::optional<double> sum = numberOf(member(item, "payedSum"));
            const boost::json::value* method = member(item, "paymentMethod");
            if ((!at || *at >= sinceMs) && isAdvance(item) == payment.advance && sum &&
                std::llround(*sum * 100.0) == payment.cents() &&
                textOr(member(item, "description")) == payment.description &&
                (!method || textOr(member(*method, "id")) == payment.methodId))
                ++held;
        }
    }
    co_return held;
}

// Pays so that a lost answer never pays twice: the employee's salary periods tell whether the
// server took a payment whose answer was lost.
QCoro::Task<WriteResult> payOnce(WriteOnce& payments, ApiClient& client, QString employeeId, Payment payment) {
    return payments.send(
        payment.key(),
        [&client, payment]() -> QCoro::Task<QString> {
            SalaryService service(client);
            auto paying = service.submitPayment(payment.salaryId, payment.description, payment.methodId,
                                                payment.advance, payment.subtractFromBalance, payment.amount);
            co_await paying;
            co_return QString();
        },
        [&client, employeeId, payment](qint64 sinceMs) { return countPayments(client, employeeId, payment, sinceMs); });
}

}  // namespace

SalaryPaymentDialog::SalaryPaymentDialog(const Tr& tr, const AppNumberFormatter& money, ApiClient& client,
                                         QString employeeId, QString salaryId, QString branchId, QList<PaymentMethod> methods, bool advance, QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_money(money),
      m_client(client),
      m_employeeId(std::move(employeeId)),
      m_salaryId(std::move(salaryId)),
      m_advance(advance),
      m_payments(client.writesInDoubt(), QStringLiteral("salary-payment")),
      m_amount(new QLineEdit(this)),
      m_description(new QLineEdit(this)),
      m_method(new QComboBox(this)),
      m_balance(new QCheckBox(this)),
      m_desks(new BranchDesks(client, this)),
      m_deskWarning(plainLabel(QString(), this, QStringLiteral("salaryPaymentDeskWarning"), LabelWrap::Words)),
      m_confirm(new QPushButton(this)) {
    setObjectName(QStringLiteral("salaryPaymentDialog"));
    setMinimumWidth(420);
    const QColor colour = advance ? kAdvanceColour : kSalaryColour;
    setTitleIcon(advance ? QStringLiteral("payments") : QStringLiteral("account_balance_wallet"), colour);
    followLanguage(*this, tr, [this, advance] {
        setTitle(
            m_tr.text(advance ? QStringLiteral("hr_manager.give_advance") : QStringLiteral("hr_manager.give_salary")));
    });
    QVBoxLayout* column = content();
    column->addWidget(translatedLabel(tr, QStringLiteral("hr_manager.enter_amount"), this, {}));
    m_amount->setObjectName(QStringLiteral("salaryPaymentAmount"));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_amount);
    column->addWidget(translatedLabel(tr, QStringLiteral("description"), this, {}));
    m_description->setObjectName(QStringLiteral("salaryPaymentDescription"));
    column->addWidget(m_description);
    column->addWidget(translatedLabel(tr, QStringLiteral("hr_manager.select_payment_method"), this, {}));
    m_method->setObjectName(QStringLiteral("salaryPaymentMethod"));
    followLanguage(*m_method, tr, [this, methods] {
        const QString chosen = m_method->currentData().toString();
        m_method->clear();
        for (const PaymentMethod& method : methods) {
            // A type without a text of its own shows as the server names it, not as a key.
            const QString key = QStringLiteral("payment_method.") + method.name.toLower();
            const QString shown = m_tr.text(key);
            m_method->addItem(shown == key ? method.name : shown, method.id);
            m_method->setItemData(m_method->count() - 1, method.name, kDeskNameRole);
        }
        m_method->setCurrentIndex(chosen.isEmpty() ? -1 : m_method->findData(chosen));
    });
    column->addWidget(m_method);
    m_balance->setObjectName(QStringLiteral("salaryPaymentBalance"));
    m_balance->setChecked(true);
    bindText(*m_balance, tr, QStringLiteral("Balansdan ayrilsin"));
    column->addWidget(m_balance);
    QLabel* hint = translatedLabel(tr, QStringLiteral("Belgilansa, to'lov summasi balansdan yechiladi"), this, {});
    hint->setWordWrap(true);
    hint->setObjectName(QStringLiteral("salaryPaymentHint"));
    column->addWidget(hint);
    m_deskWarning->hide();
    column->addWidget(m_deskWarning);
    auto* buttons = new QHBoxLayout;
    auto* cancel =
        translatedButton(tr, QStringLiteral("hr_manager.cancel"), this, QStringLiteral("salaryPaymentCancel"));
    m_confirm->setObjectName(QStringLiteral("salaryPaymentConfirm"));
    m_confirm->setProperty("advance", advance);
    bindText(*m_confirm, tr, QStringLiteral("hr_manager.confirm"));
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    connect(m_amount, &QLineEdit::textChanged, this, &SalaryPaymentDialog::updateDeskWarning);
    connect(m_method, &QComboBox::currentIndexChanged, this, &SalaryPaymentDialog::updateDeskWarning);
    connect(m_balance, &QCheckBox::toggled, this, &SalaryPaymentDialog::updateDeskWarning);
    connect(m_desks, &BranchDesks::desksChanged, this, &SalaryPaymentDialog::updateDeskWarning);
    connect(&m_tr, &Tr::languageChanged, this, &SalaryPaymentDialog::updateDeskWarning);
    m_desks->follow(branchId);
}

void SalaryPaymentDialog::updateDeskWarning() {
    QList<DeskOutflow> outflows;
    // Only a payment taken from the balance leaves the desk of its method; salaries are paid in sums.
    const std::optional<double> amount = typedAmount(m_amount->text());
    if (m_balance->isChecked() && amount && m_method->currentIndex() >= 0)
        outflows.append({m_method->currentData(kDeskNameRole).toString(), false, *amount});
    const QString warning = m_desks->warning(m_tr, m_money, outflows);
    m_deskWarning->setText(warning);
    m_deskWarning->setVisible(!warning.isEmpty());
}

QCoro::Task<void> SalaryPaymentDialog::confirm() {
    const QPointer<SalaryPaymentDialog> self(this);
    QWidget* const window = parentWidget() ? parentWidget()->window() : this;
    const QPointer<QWidget> opener(window);
    if (m_amount->text().isEmpty() || m_description->text().isEmpty() || m_method->currentIndex() < 0) {
        notify(this, m_tr.text(QStringLiteral("hr_manager.fill_all_fields")), NoticeBar::kOrange);
        co_return;
    }
    // Money typed wrong must not become a payment of 0: the form stays as typed.
    const std::optional<double> amount = typedAmount(m_amount->text());
    if (!amount || *amount <= 0) {
        notify(this, m_tr.text(QStringLiteral("hr_manager.invalid_amount")), NoticeBar::kOrange);
        co_return;
    }
    m_confirm->setEnabled(false);
    const Payment payment{m_salaryId, m_description->text(),  m_method->currentData().toString(),
                          m_advance,  m_balance->isChecked(), *amount};
    auto paying = payOnce(m_payments, m_client, m_employeeId, payment);
    const WriteResult result = co_await paying;
    if (!self)
        co_return;
    if (result.outcome != WriteOutcome::Done) {
        // Not paid, or not known whether it was: the form stays as typed, and while it is not
        // known nothing goes out before the employee's salary periods can say.
        m_confirm->setEnabled(true);
        notify(this,
               result.outcome == WriteOutcome::Unknown
                   ? m_tr.text(QString::fromLatin1(kOutcomeUnknownKey))
                   : m_tr.text(QStringLiteral("hr_manager.error"))
                         .replace(QStringLiteral("{error}"), m_tr.text(QStringLiteral("salaries.payment_refused"))),
               NoticeBar::kRed);
        co_return;
    }
    const bool advance = m_advance;
    const Tr& tr = m_tr;
    Q_EMIT paid(true);
    accept();
    if (!opener)
        co_return;
    const QString kind = tr.text(advance ? QStringLiteral("hr_manager.advance") : QStringLiteral("hr_manager.salary"));
    notify(opener, tr.text(QStringLiteral("hr_manager.payment_success")).arg(kind), NoticeBar::kGreen);
}

QCoro::Task<void> showSalaryDialog(QWidget* context, const Tr& tr, const AppNumberFormatter& money, QString employeeId,
                                   QString branchId, bool advance, ApiClient& client,
                                   std::function<void()> afterPaid) {
    const QPointer<QWidget> opener(context);
    SalaryService service(client);
    auto looking = service.getSalaryIdByUser(employeeId, branchId);
    const std::optional<QString> salaryId = co_await looking;
    if (!opener)
        co_return;
    if (!salaryId) {
        notify(opener, tr.text(QStringLiteral("hr_manager.SALARY_FOUND_BRANCH")), NoticeBar::kRed);
        co_return;
    }
    auto reading = service.getPaymentMethods();
    QList<PaymentMethod> methods = co_await reading;
    if (!opener)
        co_return;
    auto* dialog = new SalaryPaymentDialog(tr, money, client, employeeId, *salaryId, branchId, std::move(methods), advance,
                                           opener->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // What the opener shows of the salary is stale once the server took the payment.
    if (afterPaid)
        QObject::connect(dialog, &SalaryPaymentDialog::paid, opener.data(),
                         [afterPaid = std::move(afterPaid)] { afterPaid(); });
    dialog->open();
}

}  // namespace kavsar::salaries
