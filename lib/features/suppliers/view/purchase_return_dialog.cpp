#include "features/suppliers/view/purchase_return_dialog.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/lost_answer.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar::suppliers {

PurchaseReturnDialog::PurchaseReturnDialog(Tr& tr, const NumberFormatStore& formats, ApiClient& client,
                                           QString purchaseId, std::function<void()> onReturned, QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_formats(formats),
      m_client(client),
      m_purchaseId(std::move(purchaseId)),
      m_onReturned(std::move(onReturned)),
      m_returns(client.writesInDoubt(), QString::fromLatin1(kPurchaseReturnWrites)) {
    setObjectName(QStringLiteral("purchaseReturnDialog"));
    setTitle(tr.text(QStringLiteral("supplier.return_products")));
    QVBoxLayout* layout = content();
    m_notice = plainLabel(QString(), this, QStringLiteral("returnNotice"), LabelWrap::Words);

    m_notice->hide();
    layout->addWidget(m_notice);
    m_busy = progressRing(this, QStringLiteral("returnLoading"));
    m_busy->setMinimumHeight(200);
    layout->addWidget(m_busy);

    m_body = new QWidget(this);
    auto* body = flushColumn(m_body);
    auto* title = new QLabel(tr.text(QStringLiteral("supplier.return_products")), m_body);
    title->setObjectName(QStringLiteral("dialogTitle"));
    body->addWidget(title);
    QScrollArea* scroll = framelessScroll(m_body);
    auto* linesHost = new QWidget(scroll);
    m_lines = new QVBoxLayout(linesHost);
    scroll->setWidget(linesHost);
    body->addWidget(scroll, 1);
    auto* rule = horizontalRule(m_body);
    body->addWidget(rule);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(tr.text(QStringLiteral("supplier_return.total")), m_body));
    totalRow->addStretch(1);
    m_total = plainLabel(QString(), m_body, QStringLiteral("returnTotal"));

    totalRow->addWidget(m_total);
    body->addLayout(totalRow);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr.text(QStringLiteral("cancel")), m_body);
    cancel->setObjectName(QStringLiteral("returnCancel"));
    m_save = roleButton(tr.text(QStringLiteral("save")), m_body, QStringLiteral("returnSave"), ButtonRole::danger);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_save, 1);
    body->addLayout(buttons);
    m_body->hide();
    layout->addWidget(m_body, 1);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] { submit(); });
    load();
}

QString PurchaseReturnDialog::moneyUZS(double amount) const {
    return m_formats.formatter().format(amount, 0);
}

void PurchaseReturnDialog::showFlush(const QString& message) {
    m_notice->setText(message);
    m_notice->show();
    QPointer<QLabel> notice(m_notice);
    QTimer::singleShot(4000, m_notice, [notice, message] {
        if (notice && notice->text() == message)
            notice->hide();
    });
}

QCoro::Task<void> PurchaseReturnDialog::load() {
    QPointer<PurchaseReturnDialog> self(this);
    std::optional<QList<ReturnLine>> lines;
    bool failed = false;
    try {
        QCoro::Task<std::optional<QList<ReturnLine>>> read = loadReturnLines(m_client, m_purchaseId);
        lines = co_await read;
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        showFlush(m_tr.text(QStringLiteral("supplier_return.load_failed")));
        co_return;
    }
    if (!lines)
        co_return;
    m_form = PurchaseReturnForm(*lines);
    m_loading = false;
    showLines();
}

void PurchaseReturnDialog::showLines() {
    m_busy->hide();
    m_body->show();
    for (qsizetype i = 0; i < m_form.lines().size(); ++i) {
        const ReturnLine& line = m_form.lines().at(i);
        auto* row = new QFrame(m_body);
        row->setObjectName(QStringLiteral("returnLine"));
        auto* layout = new QHBoxLayout(row);
        auto* texts = new QVBoxLayout;
        auto* name = plainLabel(line.name, row, QStringLiteral("returnLineName"));

        texts->addWidget(name);
        texts->addWidget(plainLabel(m_tr.text(QStringLiteral("Sotib olingan: ")) +
                                        QString::fromStdString(toolkit::json::formatDecimal(line.originalQty)) +
                                        m_tr.text(QStringLiteral(" dona")),
                                    row, QStringLiteral("returnLineBought")));
        texts->addWidget(plainLabel(
            m_tr.text(QStringLiteral("Olish narxi: ")) + moneyUZS(line.buyPrice) + u' ' + ShownUnits::som(m_tr), row,
            QStringLiteral("returnLinePrice")));
        layout->addLayout(texts, 1);
        auto* quantity = new QLineEdit(QStringLiteral("0"), row);
        quantity->setObjectName(QStringLiteral("returnQuantity"));
        quantity->setPlaceholderText(m_tr.text(QStringLiteral("Qaytarish")));
        bindToolTip(*quantity, m_tr, QStringLiteral("Qaytarish"));
        quantity->setFixedWidth(80);
        quantity->setAlignment(Qt::AlignCenter);
        quantity->setProperty("returnQuantity", true);
        connect(quantity, &QLineEdit::textChanged, this, [this, i](const QString& text) { lineEdited(i, text); });
        layout->addWidget(quantity);
        m_lines->addWidget(row);
    }
    m_lines->addStretch(1);
    m_total->setText(moneyUZS(m_form.total()) + u' ' + ShownUnits::som(m_tr));
}

void PurchaseReturnDialog::lineEdited(qsizetype index, const QString& text) {
    const QString separator = m_formats.currentConfig().decimalSeparator;
    const ReturnQuantityFault fault = m_form.setTyped(index, text, separator.isEmpty() ? u'.' : separator.at(0));
    if (fault != ReturnQuantityFault::none)
        showFlush(returnFaultText(fault));
    m_total->setText(moneyUZS(m_form.total()) + u' ' + ShownUnits::som(m_tr));
}

QCoro::Task<void> PurchaseReturnDialog::submit() {
    if (m_sending || m_loading)
        co_return;
    // A quantity that was refused must be corrected first; it is not quietly left out.
    if (const ReturnQuantityFault fault = m_form.blockingFault(); fault != ReturnQuantityFault::none) {
        showFlush(returnFaultText(fault));
        co_return;
    }
    std::optional<boost::json::object> body = m_form.body();
    if (!body) {
        showFlush(m_tr.text(QStringLiteral("supplier_return.enter_quantity")));
        co_return;
    }
    QPointer<PurchaseReturnDialog> self(this);
    m_sending = true;
    m_save->setEnabled(false);
    QCoro::Task<ReturnAttempt> sent = returnOnce(m_returns, m_client, m_purchaseId, std::move(*body), m_form.lines());
    const ReturnAttempt attempt = co_await sent;
    if (!self)
        co_return;
    m_sending = false;
    m_save->setEnabled(true);
    const QString failure = attempt.failure ? shownReason(attempt.failure, m_tr) : QString();
    const ReturnOutcome& outcome = attempt.outcome;
    if (attempt.unknown) {
        // It may be taken: the quantities stay, and the purchase is asked before anything
        // more goes out.
        showFlush(m_tr.text(QString::fromLatin1(kOutcomeUnknownKey)));
        co_return;
    }
    if (outcome.accepted) {
        std::function<void()> onReturned = m_onReturned;
        accept();
        if (onReturned)
            onReturned();
        co_return;
    }
    showFlush(failure.isEmpty() ? outcome.message
                                : m_tr.text(QStringLiteral("supplier_return.server_error")) + failure);
}

}  // namespace kavsar::suppliers
