#include "features/orders/cars/view/add_expense_dialog.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/lost_answer.h"
#include "core/translation/tr.h"
#include "features/orders/cars/service/car_requests.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <boost/json/object.hpp>

#include <chrono>
#include <cmath>
#include <exception>

namespace kavsar::orders {

namespace {

Q_LOGGING_CATEGORY(lcExpenseDialog, "kavsar.orders.cars.expense")

constexpr std::chrono::seconds kExpenseNoticeTime{3};
constexpr std::chrono::seconds kExpenseCloseDelay{3};

QComboBox* expenseChoice(const Tr& tr, const QString& label, const QString& objectName, QVBoxLayout* column,
                         QWidget* parent) {
    QLabel* caption = plainLabel(QString(), parent);
    bindText(*caption, tr, label);
    column->addWidget(caption);
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    column->addWidget(box);
    return box;
}

// The caption that addLabelledField put above `field`, in the chosen language.
void bindFieldLabel(QLineEdit& field, const Tr& tr, const QString& key) {
    if (auto* caption = field.parentWidget()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        bindText(*caption, tr, key);
}

// A list with nothing to choose says so and cannot be opened.
void showNoChoice(QComboBox& box, const Tr& tr) {
    box.clear();
    box.addItem(tr.text(QStringLiteral("car_expense.no_data")));
    box.setEnabled(false);
}

}  // namespace

AddExpenseDialog::AddExpenseDialog(ApiClient& client, const Tr& tr, const NumberFormatStore& formats, QString carId,
                                   std::function<void()> onAdded, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("car_expense.title")), parent),
      m_client(client),
      m_tr(tr),
      m_formats(formats),
      m_carId(std::move(carId)),
      m_onAdded(std::move(onAdded)),
      m_sender(client.writesInDoubt()) {
    setObjectName(QStringLiteral("addExpenseDialog"));
    setModal(true);
    QVBoxLayout* column = content();
    m_amount = addLabelledField(column, this, QString(), {}, QStringLiteral("expenseAmount"));
    bindFieldLabel(*m_amount, tr, QStringLiteral("car_expense.amount"));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_payMethod =
        expenseChoice(tr, QStringLiteral("car_expense.pay_method"), QStringLiteral("expensePayMethod"), column, this);
    showNoChoice(*m_payMethod, tr);
    m_branch = expenseChoice(tr, QStringLiteral("car_expense.branch"), QStringLiteral("expenseBranch"), column, this);
    showNoChoice(*m_branch, tr);
    m_note = addLabelledField(column, this, QString(), {}, QStringLiteral("expenseNote"));
    bindFieldLabel(*m_note, tr, QStringLiteral("car_expense.note"));
    followLanguage(*this, tr, [this] { setTitle(m_tr.text(QStringLiteral("car_expense.title"))); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = translatedButton(tr, QStringLiteral("car_expense.cancel"), this, QStringLiteral("expenseCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    m_add = new QPushButton(tr.text(QStringLiteral("car_expense.add")), this);
    m_add->setObjectName(QStringLiteral("expenseAdd"));
    m_add->setProperty("role", QStringLiteral("primary"));
    m_add->setMinimumWidth(120);
    auto* addLayout = insetRow(m_add, 12, 0);
    m_addBusy = busyBar(m_add, QStringLiteral("expenseAddBusy"));
    m_addBusy->setMaximumHeight(8);
    m_addBusy->hide();
    addLayout->addWidget(m_addBusy);
    connect(m_add, &QPushButton::clicked, this, [this] { submitExpense(); });
    followLanguage(*m_add, tr, [this] { setBusy(m_busy); });
    buttons->addWidget(m_add);
    column->addLayout(buttons);

    fetchPayMethods();
    fetchAllBranches();
}

void AddExpenseDialog::setBusy(bool busy) {
    m_busy = busy;
    m_add->setEnabled(!busy && !m_added);
    m_add->setText(busy ? QString() : m_tr.text(QStringLiteral("car_expense.add")));
    m_addBusy->setVisible(busy);
}

void AddExpenseDialog::showError(const QString& text) {
    NoticeBar::show(this, {}, text, NoticeBar::kRed, NoticeBar::Edge::Bottom, kExpenseNoticeTime);
}

QCoro::Task<void> AddExpenseDialog::fetchPayMethods() {
    QPointer<AddExpenseDialog> self(this);
    std::optional<QList<boost::json::object>> methods;
    try {
        QCoro::Task<std::optional<QList<boost::json::object>>> loading = orders::fetchPayMethods(m_client);
        methods = co_await loading;
    } catch (const std::exception& error) {
        qCWarning(lcExpenseDialog).noquote() << "pay methods not loaded:" << error.what();
    }
    if (!self || !methods || methods->isEmpty())
        co_return;
    m_payMethod->clear();
    for (const boost::json::object& method : std::as_const(*methods)) {
        const toolkit::json::Reader reader(method);
        m_payMethod->addItem(reader.anyAsText("type"), reader.anyAsText("id"));
    }
    m_payMethod->setEnabled(true);
    m_payMethod->setCurrentIndex(0);
}

QCoro::Task<void> AddExpenseDialog::fetchAllBranches() {
    QPointer<AddExpenseDialog> self(this);
    setBusy(true);
    std::optional<QList<std::pair<QString, QString>>> branches;
    try {
        QCoro::Task<std::optional<QList<std::pair<QString, QString>>>> loading = orders::fetchAllBranches(m_client);
        branches = co_await loading;
    } catch (const std::exception& error) {
        qCWarning(lcExpenseDialog).noquote() << "branches not loaded:" << error.what();
    }
    if (!self)
        co_return;
    if (branches && !branches->isEmpty()) {
        m_branch->clear();
        for (const auto& [id, name] : std::as_const(*branches))
            m_branch->addItem(name, id);
        m_branch->setEnabled(true);
        m_branch->setCurrentIndex(-1);
        m_branch->setPlaceholderText(m_tr.text(QStringLiteral("car_expense.branch_hint")));
    }
    setBusy(false);
}

QCoro::Task<void> AddExpenseDialog::submitExpense() {
    if (m_busy || m_added)
        co_return;
    const QString payMethod = m_payMethod->isEnabled() ? m_payMethod->currentData().toString() : QString();
    const QString branch = m_branch->isEnabled() ? m_branch->currentData().toString() : QString();
    if (payMethod.isEmpty() || branch.isEmpty() || m_amount->text().isEmpty()) {
        showError(m_tr.text(QStringLiteral("car_expense.error")) + m_tr.text(QStringLiteral("car_expense.fill_all")));
        co_return;
    }
    // Typed money in the chosen format: text that is no number, or no amount above 0, would
    // book a wrong expense, so it is refused before anything is sent.
    const NumFormatConfig format = m_formats.currentConfig();
    const std::optional<double> typed = LocalizedNumberInputFormatter::parseLocalized(
        m_amount->text().trimmed(), format.decimalSeparator.isEmpty() ? QStringLiteral(".") : format.decimalSeparator,
        format.groupSeparator);
    // Compared in cents, as it is sent: a fraction of a cent is no expense.
    const std::optional<double> amount =
        typed ? std::optional<double>(toolkit::numbers::roundMoney(*typed)) : std::nullopt;
    if (!amount || *amount <= 0) {
        showError(m_tr.text(QStringLiteral("car_expense.error")) +
                  m_tr.text(QStringLiteral("cars.expense.invalid_amount")));
        co_return;
    }
    QPointer<AddExpenseDialog> self(this);
    setBusy(true);
    CarExpense expense{m_carId, *amount, branch, payMethod, m_note->text()};
    try {
        QCoro::Task<WriteResult> sending = m_sender.send(m_client, std::move(expense));
        const WriteResult result = co_await sending;
        if (!self)
            co_return;
        if (result.outcome == WriteOutcome::Failed)
            std::rethrow_exception(result.failure);
        if (result.outcome == WriteOutcome::Done) {
            m_added = true;
            if (m_onAdded)
                m_onAdded();
            NoticeBar::show(toastContextOf(this), {}, m_tr.text(QStringLiteral("car_expense.added")), NoticeBar::kGreen,
                            NoticeBar::Edge::Bottom, kExpenseNoticeTime);
            // The dialog's own timer: closed by the user meanwhile, it closes nothing.
            QTimer::singleShot(kExpenseCloseDelay, this, [this] {
                if (isVisible())
                    accept();
            });
        } else {
            // It may be booked: the form stays as typed and nothing goes out until the car's
            // details can say.
            showError(m_tr.text(QString::fromLatin1(kOutcomeUnknownKey)));
        }
    } catch (const CarExpenseRefused& refused) {
        if (!self)
            co_return;
        showError(m_tr.text(QStringLiteral("car_expense.error")) + m_tr.text(QStringLiteral("cars.expense.refused")) +
                  QStringLiteral(": %1").arg(refused.status()));
    } catch (const std::exception& error) {
        qCWarning(lcExpenseDialog).noquote() << "expense not added:" << error.what();
        if (!self)
            co_return;
        // The failure's own text is technical: the user is told its reason only.
        showError(m_tr.text(QStringLiteral("car_expense.error")) + shownReason(std::current_exception()));
    }
    setBusy(false);
}

}  // namespace kavsar::orders
