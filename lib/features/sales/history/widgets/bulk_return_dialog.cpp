#include "features/sales/history/widgets/bulk_return_dialog.h"

#include "core/api_client/envelope.h"
#include "core/formats/number_format.h"
#include "core/records/trade/trade_upload_model.h"
#include "core/repositories/lost_answer.h"
#include "core/translation/tr.h"
#include "features/sales/history/service/product_return_service.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/inset_layouts.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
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

#include <algorithm>

Q_LOGGING_CATEGORY(lcBulkReturn, "kavsar.trade.bulk_return")

namespace kavsar::sales {

namespace {

QString bulkLineText(const boost::json::object& line, std::string_view key) {
    return toolkit::json::Reader(line).anyAsText(key);
}

QFrame* bulkDivider(QWidget* parent) {
    auto* line = horizontalRule(parent);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* bulkNote(const QString& text, QWidget* parent) {
    QLabel* note = plainLabel(text, parent);
    note->setProperty("salesText", "note");
    return note;
}

}  // namespace

namespace {

bool bulkAnswerSucceeded(const boost::json::object& answer) {
    return successIsTrueIn(answer);
}

// The server takes a return at once when its message says so, in any letter case; any other
// accepted return waits for approval.
bool bulkAnswerReturnedNow(const boost::json::object& answer) {
    const boost::json::value* message = messageIn(&answer);
    return message && message->is_string() &&
           toolkit::json::toQString(message->get_string())
               .toLower()
               .contains(QStringLiteral("muvaffaqiyatli qaytarildi"));
}

void bulkToastOf(BulkReturnOutcome& outcome, const Tr& tr) {
    if (outcome.failed == 0 && outcome.printFailures == 0) {
        outcome.toast =
            outcome.sentForApproval > 0
                ? tr.text(QStringLiteral("%1 ta qaytarish tasdiqlashga yuborildi")).arg(outcome.sentForApproval)
                : tr.text(QStringLiteral("%1 ta mahsulot qaytarildi va chek chiqarildi")).arg(outcome.returnedNow);
        return;
    }
    outcome.error = true;
    outcome.toast =
        outcome.failed > 0
            ? tr.text(QStringLiteral("%1 muvaffaqiyatli, %2 ta xatolik yuz berdi"))
                  .arg(outcome.succeeded())
                  .arg(outcome.failed)
            : tr.text(QStringLiteral("%1 ta mahsulot qaytarildi, lekin chek chiqarilmadi")).arg(outcome.succeeded());
}

}  // namespace

QCoro::Task<BulkReturnOutcome> returnSoldLines(ProductReturnService& service, ReceiptServices receipts,
                                               QList<boost::json::object> lines, QString batchId,
                                               std::function<bool()> toCashbox,
                                               std::function<bool()> printReturnReceipt, QDateTime now) {
    BulkReturnOutcome outcome;
    bool unknown = false;
    QList<boost::json::object> returned;
    // Sale id to its branch, in the order the sales first appear.
    QList<std::pair<QString, QString>> sales;
    for (int index = 0; index < lines.size(); ++index) {
        const boost::json::object& line = lines.at(index);
        const double quantity = soldLineNumber(line, "returnQty");
        if (quantity <= 0)
            continue;
        const QString lineBranch = bulkLineText(line, "branchId");
        auto returning = service.returnProduct(bulkLineText(line, "tradeProductId"), lineBranch, quantity, toCashbox(),
                                               QStringLiteral("Ommaviy qaytarish"), batchId);
        const boost::json::object answer = co_await std::move(returning);
        if (!bulkAnswerSucceeded(answer)) {
            ++outcome.failed;
            const boost::json::value* message = messageIn(&answer);
            unknown = unknown || (message && message->is_string() &&
                                  isLostAnswerKey(toolkit::json::toQString(message->get_string())));
            continue;
        }
        outcome.taken << index;
        if (!bulkAnswerReturnedNow(answer)) {
            ++outcome.sentForApproval;
            continue;
        }
        ++outcome.returnedNow;
        boost::json::object done = line;
        done["quantity"] = quantity;
        done["totalSum"] = quantity * soldLineNumber(line, "unitPrice");
        returned << done;
        const QString sale = bulkLineText(line, "tradeId");
        if (sale.isEmpty() || lineBranch.isEmpty())
            continue;
        auto known =
            std::find_if(sales.begin(), sales.end(), [&sale](const auto& entry) { return entry.first == sale; });
        if (known == sales.end())
            sales.append({sale, lineBranch});
        else
            known->second = lineBranch;
    }

    if (printReturnReceipt()) {
        if (!returned.isEmpty()) {
            QList<QVariantMap> items;
            double total = 0;
            for (const boost::json::object& line : returned) {
                const double sum = soldLineNumber(line, "totalSum");
                items << QVariantMap{{QStringLiteral("productName"), bulkLineText(line, "productName")},
                                     {QStringLiteral("quantity"), soldLineNumber(line, "quantity")},
                                     {QStringLiteral("unitPrice"), soldLineNumber(line, "unitPrice")},
                                     {QStringLiteral("totalSum"), sum},
                                     {QStringLiteral("invoice"), bulkLineText(line, "invoice")},
                                     {QStringLiteral("reason"), bulkLineText(line, "reason")}};
                total += sum;
            }
            try {
                auto printing = generateReturnedProductsBatchReceipt(
                    receipts, bulkLineText(returned.first(), "branchId"), bulkLineText(returned.first(), "branchName"),
                    now.toString(Qt::ISODateWithMs), items, QString(), total);
                co_await std::move(printing);
            } catch (const std::exception& error) {
                qCWarning(lcBulkReturn).noquote()
                    << QStringLiteral("Qaytarish cheki chiqmadi: ") + QString::fromUtf8(error.what());
                ++outcome.printFailures;
            }
        }
    } else {
        for (const auto& [sale, branch] : sales) {
            TradeUploadModel upload;
            upload.branchId = branch;
            try {
                auto printing = generateTradeReceiptById(sale, receipts, upload);
                co_await std::move(printing);
            } catch (const std::exception& error) {
                qCWarning(lcBulkReturn).noquote()
                    << QStringLiteral("Savdo cheki chiqmadi: ") + QString::fromUtf8(error.what());
                ++outcome.printFailures;
            }
        }
    }
    bulkToastOf(outcome, receipts.tr);
    // A line whose outcome is not known is told in plain words after the count: it may be
    // returned, so it stays for another try, which asks the server first.
    if (unknown)
        outcome.toast += QStringLiteral(". ") + receipts.tr.text(QString::fromLatin1(kOutcomeUnknownKey));
    co_return outcome;
}

BulkReturnDialog::BulkReturnDialog(QList<boost::json::object> lines, ProductReturnService& service,
                                   ReceiptServices receipts, const AppNumberFormatter& money,
                                   std::function<void()> onDone, QWidget* parent)
    : AppDialog(receipts.tr.text(QStringLiteral("Tanlanganlarni qaytarish")), parent),
      m_lines(std::move(lines)),
      m_service(service),
      m_receipts(receipts),
      m_money(money),
      m_onDone(std::move(onDone)),
      m_total(plainLabel(QString(), this, QStringLiteral("bulkReturnTotal"))),
      m_busy(nullptr),
      m_toCashbox(new QCheckBox(m_receipts.tr.text(QStringLiteral("Umumiy summa kassadan berilsin")), this)),
      m_printReturned(
          new QCheckBox(m_receipts.tr.text(QStringLiteral("Faqat qaytarilganlar ro'yxatini chiqarish")), this)),
      m_confirm(nullptr) {
    setObjectName(QStringLiteral("bulkReturnDialog"));
    if (QWidget* window = parent ? parent->window() : nullptr)
        resize(window->width(), window->height() * 6 / 10);
    QVBoxLayout* column = content();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    for (int i = 0; i < m_lines.size(); ++i) {
        const boost::json::object& line = m_lines[i];
        if (i > 0)
            rows->addWidget(bulkDivider(list));
        auto* row = new QHBoxLayout;
        auto* about = new QVBoxLayout;
        QLabel* name = plainLabel(bulkLineText(line, "productName"), list);
        name->setProperty("salesText", "bold");
        about->addWidget(name);
        about->addWidget(plainLabel(
            m_receipts.tr.text(QStringLiteral("Dona: ")) + m_money.format(soldLineNumber(line, "unitPrice")), list));
        row->addLayout(about, 1);
        auto* field = new QVBoxLayout;
        field->addWidget(plainLabel(m_receipts.tr.text(QStringLiteral("Soni")), list));
        auto* quantity = new QLineEdit(soldQuantityText(soldLineNumber(line, "returnQty")), list);
        quantity->setObjectName(QStringLiteral("bulkReturnQuantity"));
        quantity->setPlaceholderText(m_receipts.tr.text(QStringLiteral("Max: ")) +
                                     soldQuantityText(soldLineNumber(line, "soldQuantity")));
        quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        quantity->setFixedWidth(80);
        connect(quantity, &QLineEdit::textChanged, this, [this, i](const QString& text) { editQuantity(i, text); });
        field->addWidget(quantity);
        m_quantities << quantity;
        row->addLayout(field);
        QLabel* sum = plainLabel(QString(), list, QStringLiteral("bulkReturnLineSum"));
        sum->setMinimumWidth(110);
        sum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(sum);
        m_lineSums << sum;
        rows->addLayout(row);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    column->addWidget(bulkDivider(this));
    m_toCashbox->setObjectName(QStringLiteral("bulkReturnToCashbox"));
    m_printReturned->setObjectName(QStringLiteral("bulkReturnPrintReturned"));
    m_printReturned->setChecked(true);
    column->addWidget(m_toCashbox);
    column->addWidget(bulkNote(m_receipts.tr.text(QStringLiteral("Belgilanmasa, mijoz balansiga o'tkaziladi")), this));
    column->addWidget(m_printReturned);
    column->addWidget(
        bulkNote(m_receipts.tr.text(QStringLiteral("O'chirilsa, savdo invoice'i va qaytarilganlar chiqadi")), this));
    auto* band = new QHBoxLayout;
    band->addWidget(plainLabel(m_receipts.tr.text(QStringLiteral("Umumiy Jami:")), this));
    band->addStretch(1);
    band->addWidget(m_total);
    column->addLayout(band);
    auto* buttons = new QDialogButtonBox(this);
    m_cancel = buttons->addButton(m_receipts.tr.text(QStringLiteral("Bekor qilish")), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("bulkReturnCancel"));
    m_confirm = buttons->addButton(m_receipts.tr.text(QStringLiteral("Tasdiqlash")), QDialogButtonBox::AcceptRole);
    m_confirm->setObjectName(QStringLiteral("bulkReturnConfirm"));
    auto* inButton = insetRow(m_confirm, 4, 2);
    m_busy = progressRing(m_confirm, QStringLiteral("bulkReturnBusy"));
    m_busy->hide();
    inButton->addWidget(m_busy);
    column->addWidget(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &BulkReturnDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    for (int i = 0; i < m_lines.size(); ++i)
        m_lineSums[i]->setText(
            m_money.format(soldLineNumber(m_lines[i], "returnQty") * soldLineNumber(m_lines[i], "unitPrice")));
    updateTotal();
}

void BulkReturnDialog::editQuantity(int index, const QString& text) {
    boost::json::object& line = m_lines[index];
    // The field keeps what was typed; the line takes at most what was sold.
    const double quantity = std::min(returnQuantityOf(text), soldLineNumber(line, "soldQuantity"));
    line["returnQty"] = quantity;
    m_lineSums[index]->setText(m_money.format(quantity * soldLineNumber(line, "unitPrice")));
    updateTotal();
}

double BulkReturnDialog::total() const {
    double sum = 0;
    for (const boost::json::object& line : m_lines)
        sum += soldLineNumber(line, "returnQty") * soldLineNumber(line, "unitPrice");
    return sum;
}

void BulkReturnDialog::updateTotal() {
    m_total->setText(m_money.format(total()));
}

void BulkReturnDialog::reject() {
    if (!m_processing)
        AppDialog::reject();
}

void BulkReturnDialog::setProcessing(bool processing) {
    m_processing = processing;
    m_confirm->setEnabled(!processing);
    m_cancel->setEnabled(!processing);
    m_confirm->setText(processing ? QString() : m_receipts.tr.text(QStringLiteral("Tasdiqlash")));
    m_busy->setVisible(processing);
}

QCoro::Task<void> BulkReturnDialog::confirm() {
    if (m_processing)
        co_return;
    if (total() <= 0) {
        AppToast::errorToast(this, m_receipts.tr.text(QStringLiteral("Kamida bitta mahsulot miqdorini kiriting")));
        co_return;
    }
    setProcessing(true);
    QPointer<BulkReturnDialog> self(this);
    QPointer<QWidget> context(parentWidget());
    const QString batchId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The switches are read through the dialog while it lasts, as they were last set after.
    bool toCashbox = m_toCashbox->isChecked();
    bool printReturned = m_printReturned->isChecked();
    auto cashSwitch = [self, &toCashbox] {
        if (self)
            toCashbox = self->m_toCashbox->isChecked();
        return toCashbox;
    };
    auto printSwitch = [self, &printReturned] {
        if (self)
            printReturned = self->m_printReturned->isChecked();
        return printReturned;
    };
    auto returning =
        returnSoldLines(m_service, m_receipts, m_lines, batchId, cashSwitch, printSwitch, QDateTime::currentDateTime());
    const BulkReturnOutcome outcome = co_await std::move(returning);
    std::function<void()> onDone = self ? m_onDone : std::function<void()>();
    if (self && outcome.failed > 0) {
        // The lines the server did not take stay as typed for another try; those it took are
        // not sent again.
        for (int index : outcome.taken) {
            m_quantities[index]->setText(soldQuantityText(0));
            m_quantities[index]->setEnabled(false);
        }
        setProcessing(false);
        AppToast::errorToast(this, outcome.toast);
        if (!outcome.taken.isEmpty() && onDone)
            onDone();
        co_return;
    }
    if (self) {
        setProcessing(false);
        accept();
    }
    if (context) {
        if (outcome.error)
            AppToast::errorToast(context, outcome.toast);
        else
            AppToast::successToast(context, outcome.toast);
    }
    if (onDone)
        onDone();
}
BulkReturnDialog* showBulkReturnDialog(QWidget* parent, std::function<void()> onDone, QList<boost::json::object> lines,
                                       ProductReturnService& service, ReceiptServices receipts,
                                       const AppNumberFormatter& money) {
    auto* dialog = new BulkReturnDialog(std::move(lines), service, receipts, money, std::move(onDone), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

}  // namespace kavsar::sales
