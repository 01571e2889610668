#include "trade/fetch_trades/widgets/bulk_return_dialog.h"

#include "app_ui/app_toast.h"
#include "app_ui/money_formatter.h"
#include "app_ui/plain_label.h"
#include "models/trade/trade_upload_model.h"
#include "toolkit/json/json.h"
#include "trade/fetch_trades/service/product_return_service.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QUuid>
#include <QVBoxLayout>
#include <QVariantMap>

#include <boost/json.hpp>

Q_LOGGING_CATEGORY(lcBulkReturn, "kavsar.trade.bulk_return")

namespace kavsar::trade {

namespace {

QString bulkLineText(const boost::json::object& line, std::string_view key) {
    const boost::json::value* value = line.if_contains(key);
    if (!value || value->is_null())
        return {};
    return toolkit::json::anyAsText(*value, key);
}

}  // namespace

QCoro::Task<BulkReturnOutcome> returnSoldLines(ProductReturnService& service, ReceiptServices receipts,
                                               QList<boost::json::object> lines, QString batchId, bool toCashbox,
                                               bool printReturnReceipt, QDateTime now) {
    BulkReturnOutcome outcome;
    QList<QVariantMap> items;
    QStringList sales;
    QString branchId;
    QString branchName;
    double total = 0;
    QStringList refusals;
    for (const boost::json::object& line : lines) {
        const double quantity = soldLineNumber(line, "returnQty");
        if (quantity <= 0)
            continue;
        const QString lineBranch = bulkLineText(line, "branchId");
        auto returning = service.returnProduct(bulkLineText(line, "tradeProductId"), lineBranch, quantity, toCashbox,
                                               QStringLiteral("Ommaviy qaytarish"), batchId);
        const boost::json::object answer = co_await std::move(returning);
        const boost::json::value* success = answer.if_contains("success");
        if (!success || !success->is_bool() || !success->get_bool()) {
            ++outcome.failed;
            const boost::json::value* message = answer.if_contains("message");
            if (message && message->is_string())
                refusals << toolkit::json::toQString(message->get_string());
            continue;
        }
        ++outcome.returned;
        const double unit = soldLineNumber(line, "unitPrice");
        items << QVariantMap{{QStringLiteral("productName"), bulkLineText(line, "productName")},
                             {QStringLiteral("quantity"), quantity},
                             {QStringLiteral("unitPrice"), unit},
                             {QStringLiteral("totalSum"), unit * quantity},
                             {QStringLiteral("invoice"), bulkLineText(line, "invoice")},
                             {QStringLiteral("reason"), QStringLiteral("Ommaviy qaytarish")}};
        total += unit * quantity;
        if (branchId.isEmpty()) {
            branchId = lineBranch;
            branchName = bulkLineText(line, "branchName");
        }
        const QString sale = bulkLineText(line, "tradeId");
        if (!sale.isEmpty() && !sales.contains(sale))
            sales << sale;
    }

    if (outcome.returned > 0 && !branchId.isEmpty()) {
        try {
            if (printReturnReceipt) {
                auto printing = generateReturnedProductsBatchReceipt(receipts, branchId, branchName,
                                                                     now.toString(Qt::ISODateWithMs), items, QString(), total);
                co_await std::move(printing);
            } else {
                for (const QString& sale : sales) {
                    TradeUploadModel upload;
                    upload.branchId = branchId;
                    auto printing = generateTradeReceiptById(sale, receipts, upload);
                    co_await std::move(printing);
                }
            }
        } catch (const std::exception& error) {
            qCWarning(lcBulkReturn).noquote() << QStringLiteral("Qaytarish cheki chiqmadi: ") + QString::fromUtf8(error.what());
            outcome.printFailed = true;
        }
    }
    outcome.summary = QStringLiteral("%1 ta mahsulot qaytarildi").arg(outcome.returned);
    if (outcome.failed > 0)
        outcome.summary += QStringLiteral(", %1 tasi qaytarilmadi").arg(outcome.failed) +
                           (refusals.isEmpty() ? QString() : QStringLiteral(": ") + refusals.first());
    if (outcome.printFailed)
        outcome.summary += QStringLiteral(" (chek chiqarilmadi)");
    co_return outcome;
}

BulkReturnDialog::BulkReturnDialog(QList<boost::json::object> lines, ProductReturnService& service,
                                   ReceiptServices receipts, std::function<void()> onDone, QWidget* parent)
    : QDialog(parent),
      m_lines(std::move(lines)),
      m_service(service),
      m_receipts(receipts),
      m_onDone(std::move(onDone)),
      m_total(plainLabel(QString(), this, QStringLiteral("bulkReturnTotal"))),
      m_toCashbox(new QCheckBox(QStringLiteral("Umumiy summa kassadan berilsin"), this)),
      m_printReturned(new QCheckBox(QStringLiteral("Faqat qaytarilganlar ro'yxatini chiqarish"), this)),
      m_confirm(nullptr) {
    setObjectName(QStringLiteral("bulkReturnDialog"));
    setWindowTitle(QStringLiteral("Tanlanganlarni qaytarish"));
    auto* column = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    auto* grid = new QGridLayout(list);
    for (int i = 0; i < m_lines.size(); ++i) {
        const boost::json::object& line = m_lines[i];
        grid->addWidget(plainLabel(bulkLineText(line, "productName"), list), i, 0);
        grid->addWidget(plainLabel(MoneyFormatterX::formatToSum(soldLineNumber(line, "unitPrice")), list), i, 1);
        auto* quantity = new QLineEdit(soldQuantityText(soldLineNumber(line, "returnQty")), list);
        quantity->setObjectName(QStringLiteral("bulkReturnQuantity"));
        quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        quantity->setFixedWidth(90);
        connect(quantity, &QLineEdit::textChanged, this, &BulkReturnDialog::updateTotal);
        grid->addWidget(quantity, i, 2);
        m_quantities << quantity;
    }
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    m_total->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    column->addWidget(m_total);
    m_toCashbox->setObjectName(QStringLiteral("bulkReturnToCashbox"));
    m_printReturned->setObjectName(QStringLiteral("bulkReturnPrintReturned"));
    m_printReturned->setChecked(true);
    column->addWidget(m_toCashbox);
    column->addWidget(m_printReturned);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Bekor qilish"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("bulkReturnCancel"));
    m_confirm = buttons->addButton(QStringLiteral("Tasdiqlash"), QDialogButtonBox::AcceptRole);
    m_confirm->setObjectName(QStringLiteral("bulkReturnConfirm"));
    column->addWidget(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    updateTotal();
}

double BulkReturnDialog::total() const {
    double sum = 0;
    for (int i = 0; i < m_lines.size(); ++i) {
        const double quantity = returnQuantityOf(m_quantities[i]->text());
        if (quantity > 0)
            sum += quantity * soldLineNumber(m_lines[i], "unitPrice");
    }
    return sum;
}

void BulkReturnDialog::updateTotal() {
    m_total->setText(QStringLiteral("Jami: ") + MoneyFormatterX::formatToSum(total()));
}

QCoro::Task<void> BulkReturnDialog::confirm() {
    if (total() <= 0) {
        AppToast::errorToast(this, QStringLiteral("Kamida bitta mahsulot miqdorini kiriting"));
        co_return;
    }
    // One return at a time: the button waits for the whole run.
    m_confirm->setEnabled(false);
    QList<boost::json::object> lines = m_lines;
    for (int i = 0; i < lines.size(); ++i)
        lines[i]["returnQty"] = returnQuantityOf(m_quantities[i]->text());
    QPointer<BulkReturnDialog> self(this);
    QPointer<QWidget> context(parentWidget());
    const QString batchId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto returning = returnSoldLines(m_service, m_receipts, lines, batchId, m_toCashbox->isChecked(),
                                     m_printReturned->isChecked(), QDateTime::currentDateTime());
    const BulkReturnOutcome outcome = co_await std::move(returning);
    std::function<void()> onDone = self ? m_onDone : std::function<void()>();
    if (self)
        accept();
    if (context) {
        if (outcome.failed > 0 || outcome.printFailed)
            AppToast::errorToast(context, outcome.summary);
        else
            AppToast::successToast(context, outcome.summary);
    }
    if (onDone)
        onDone();
}

BulkReturnDialog* showBulkReturnDialog(QWidget* parent, std::function<void()> onDone, QList<boost::json::object> lines,
                                       ProductReturnService& service, ReceiptServices receipts) {
    auto* dialog = new BulkReturnDialog(std::move(lines), service, receipts, std::move(onDone), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

}  // namespace kavsar::trade
