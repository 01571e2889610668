#include "features/orders/dialogs/workflow_payment_dialog.h"

#include "core/api_client/server_request.h"
#include "core/translation/tr.h"
#include "features/orders/dialogs/workflow_amounts.h"
#include "features/orders/dialogs/workflow_dialog_ui.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <algorithm>

namespace kavsar::orders {

namespace {

const QColor kPaymentGreen = QColor::fromRgba(0xFF0F9D58);

QString paymentKey(const char* name) {
    return QStringLiteral("workflow_dialog.") + QString::fromLatin1(name);
}

QList<WorkflowPayMethod> readPayMethods(const ServerAnswer& answer) {
    QList<WorkflowPayMethod> methods;
    for (const boost::json::object& method : answer.objectElements()) {
        const boost::json::value* id = method.if_contains("id");
        const boost::json::value* type = method.if_contains("type");
        methods.append({id && !id->is_null() ? toolkit::json::anyAsText(*id) : QString(),
                        type && !type->is_null() ? toolkit::json::anyAsText(*type) : QString()});
    }
    return methods;
}

}  // namespace

WorkflowPaymentDialog::WorkflowPaymentDialog(Tr& tr, const AppNumberFormatter& money, double remaining,
                                             QList<WorkflowPayMethod> payMethods, QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_remaining(std::max(0.0, remaining)),
      m_payMethods(std::move(payMethods)) {
    setObjectName(QStringLiteral("workflowPaymentDialog"));
    setMaximumWidth(480);
    QVBoxLayout* column = content();
    column->setSpacing(14);
    auto* header = new WorkflowDialogHeader(QStringLiteral("payments"), {}, {}, {kPaymentGreen, "green"}, this);
    bindText(*header->title(), tr, paymentKey("payment.title"));
    bindText(*header->subtitle(), tr, paymentKey("payment.subtitle"));
    column->addWidget(header);

    auto* remainingBox = new QWidget(this);
    auto* remainingRow = flushRow(remainingBox);
    auto* wallet = new QLabel(remainingBox);
    AppStyle::setIcon(*wallet, QStringLiteral("account_balance_wallet"), kPaymentGreen, 22);
    remainingRow->addWidget(wallet);
    QLabel* remainingTitle = plainLabel(QString(), remainingBox);
    bindText(*remainingTitle, tr, paymentKey("payment.remaining"));
    remainingRow->addWidget(remainingTitle, 1);
    QLabel* remainingValue =
        plainLabel(workflowMoney(tr, money, m_remaining), remainingBox, QStringLiteral("workflowPaymentRemaining"));
    remainingRow->addWidget(remainingValue);
    column->addWidget(new WorkflowDialogPanel(remainingBox, QStringLiteral("plain"), this));

    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("workflowPaymentAmount"));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_amount->setFrame(false);
    m_shownText = workflowNumber(m_remaining);
    m_amount->setText(m_shownText);
    m_shownCursor = int(m_shownText.size());
    bindPlaceholder(*m_amount, tr, paymentKey("payment.amount_hint"));
    m_amountField = new WorkflowField(m_amount, {}, QStringLiteral("payments"), this);
    bindText(*m_amountField->label(), tr, paymentKey("payment.amount"));
    bindText(*m_amountField->suffix(), tr, paymentKey("payment.currency"));
    column->addWidget(m_amountField);
    connect(m_amount, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        if (m_amount->text() == m_shownText)
            m_shownCursor = position;
    });
    connect(m_amount, &QLineEdit::textEdited, this, [this](const QString& text) {
        const WorkflowAmountInputFormatter::Value shown = WorkflowAmountInputFormatter().formatEditUpdate(
            {m_shownText, m_shownCursor}, {text, m_amount->cursorPosition()});
        m_shownText = shown.text;
        m_shownCursor = shown.cursor;
        m_amount->setText(shown.text);
        m_amount->setCursorPosition(shown.cursor);
    });

    m_method = new QComboBox(this);
    m_method->setObjectName(QStringLiteral("workflowPaymentMethod"));
    auto* methodField = new WorkflowField(m_method, {}, QStringLiteral("credit_card"), this);
    bindText(*methodField->label(), tr, paymentKey("payment.method"));
    column->addWidget(methodField);
    followLanguage(*m_method, tr, [this] {
        const int chosen = std::max(0, m_method->currentIndex());
        m_method->clear();
        for (const WorkflowPayMethod& method : m_payMethods)
            m_method->addItem(method.type.isEmpty() ? m_tr.text(paymentKey("payment.method_default")) : method.type,
                              method.id);
        m_method->setCurrentIndex(std::min(chosen, m_method->count() - 1));
    });

    auto* buttons =
        new WorkflowDialogButtons([this] { reject(); }, [this] { save(); }, {}, {}, QStringLiteral("check"), this);
    bindText(*buttons->cancel(), tr, paymentKey("cancel"));
    bindText(*buttons->confirm(), tr, paymentKey("save"));
    column->addWidget(buttons);
    m_amount->setFocus();
}

void WorkflowPaymentDialog::save() {
    const std::optional<double> typed = parseWorkflowNumber(m_amount->text());
    const double amount = typed ? toolkit::numbers::roundMoney(*typed) : 0.0;
    if (!typed || amount <= 0.0) {
        m_amountField->setError(m_tr.text(paymentKey("payment.invalid")));
        return;
    }
    if (amount > toolkit::numbers::roundMoney(m_remaining)) {
        m_amountField->setError(m_tr.text(paymentKey("payment.too_much")));
        return;
    }
    m_amountField->setError({});
    m_payment = WorkflowPaymentInput{amount, m_method->currentData().toString()};
    accept();
}

QCoro::Task<std::optional<WorkflowPaymentInput>> showWorkflowPaymentDialog(QWidget* context, ApiClient& client, Tr& tr,
                                                                           const AppNumberFormatter& money,
                                                                           double remaining) {
    QPointer<QWidget> caller(context);
    QCoro::Task<ServerAnswer> sending =
        sendRequest(client, ServerRequest::get(QStringLiteral("paymethod/get-by-business/") + kBusinessIdSlot));
    const ServerAnswer answer = co_await sending;
    const QList<WorkflowPayMethod> methods = readPayMethods(answer);
    if (methods.isEmpty() || !caller || !caller->isVisible())
        co_return std::nullopt;
    QPointer<WorkflowPaymentDialog> dialog = new WorkflowPaymentDialog(tr, money, remaining, methods, caller);
    dialog->open();
    DialogResult closed{dialog.data()};
    co_await closed;
    if (!dialog)
        co_return std::nullopt;
    std::optional<WorkflowPaymentInput> payment = dialog->payment();
    dialog->deleteLater();
    co_return payment;
}

}  // namespace kavsar::orders
