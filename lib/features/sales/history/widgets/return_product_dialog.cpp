#include "features/sales/history/widgets/return_product_dialog.h"

#include "core/formats/number_format.h"
#include "features/sales/history/service/product_return_service.h"
#include "kit/style/app_toast.h"
#include "kit/style/wrapped_text.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::sales {

namespace {

QString returnDialogText(const boost::json::object& line, std::string_view key) {
    return toolkit::json::Reader(line).anyAsText(key);
}

}  // namespace

ReturnProductDialog::ReturnProductDialog(boost::json::object line, ProductReturnService& service,
                                         ReceiptServices receipts, const AppNumberFormatter& money,
                                         std::function<void()> onDone, std::function<QDateTime()> now, QWidget* parent)
    : AppDialog(QString(), parent),
      m_line(std::move(line)),
      m_service(service),
      m_receipts(receipts),
      m_money(money),
      m_onDone(std::move(onDone)),
      m_now(std::move(now)),
      m_quantity(new QLineEdit(this)),
      m_amount(wrappedText(QString(), this, QStringLiteral("font-size:20px;font-weight:bold;"))),
      m_toCashbox(new QCheckBox(m_receipts.tr.text(QStringLiteral("Summa kassadan berilsin (Naqd)")), this)),
      m_printReturned(
          new QCheckBox(m_receipts.tr.text(QStringLiteral("Faqat qaytarilganlar ro'yxatini chiqarish")), this)),
      m_reason(new QLineEdit(this)),
      m_confirm(nullptr) {
    setObjectName(QStringLiteral("returnProductDialog"));
    setTitle(m_receipts.tr.text(QStringLiteral("Mahsulotni qaytarish")));
    const QString sold = soldQuantityText(soldLineNumber(m_line, "soldQuantity"));
    m_unitPrice = soldLineNumber(m_line, "unitPrice");

    QVBoxLayout* layout = content();
    layout->addWidget(
        wrappedText(m_receipts.tr.text(QStringLiteral("Mahsulot: ")) + returnDialogText(m_line, "productName"), this,
                    QStringLiteral("font-weight:bold;")));
    layout->addWidget(
        wrappedText(m_receipts.tr.text(QStringLiteral("Filial: ")) + returnDialogText(m_line, "branchName"), this,
                    QStringLiteral("color:grey;font-size:11px;")));
    layout->addWidget(wrappedText(m_receipts.tr.text(QStringLiteral("Sotilgan: ")) + sold +
                                      m_receipts.tr.text(QStringLiteral(" ta    Dona narxi: ")) +
                                      m_money.format(m_unitPrice),
                                  this));
    layout->addWidget(wrappedText(m_receipts.tr.text(QStringLiteral("Qaytarish miqdori")), this));
    m_quantity->setObjectName(QStringLiteral("returnQuantityField"));
    m_quantity->setPlaceholderText(m_receipts.tr.text(QStringLiteral("Maks: ")) + sold);
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    layout->addWidget(m_quantity);
    layout->addWidget(wrappedText(m_receipts.tr.text(QStringLiteral("Qaytarish mumkin: 0 dan %1 gacha")).arg(sold),
                                  this, QStringLiteral("color:grey;font-size:11px;")));
    layout->addWidget(wrappedText(m_receipts.tr.text(QStringLiteral("Qaytariladigan summa:")), this));
    m_amount->setObjectName(QStringLiteral("returnAmount"));
    layout->addWidget(m_amount);
    m_toCashbox->setObjectName(QStringLiteral("returnToCashbox"));
    layout->addWidget(m_toCashbox);
    layout->addWidget(wrappedText(m_receipts.tr.text(QStringLiteral("Belgilanmasa, summa mijoz balansiga o'tkaziladi")),
                                  this, QStringLiteral("color:grey;font-size:11px;")));
    m_printReturned->setObjectName(QStringLiteral("returnPrintReturned"));
    m_printReturned->setChecked(true);
    layout->addWidget(m_printReturned);
    layout->addWidget(
        wrappedText(m_receipts.tr.text(QStringLiteral("O'chirilsa, savdo invoice'i va qaytarilganlar chiqadi")), this,
                    QStringLiteral("color:grey;font-size:11px;")));
    layout->addWidget(wrappedText(m_receipts.tr.text(QStringLiteral("Qaytarish sababi")), this));
    m_reason->setObjectName(QStringLiteral("returnReasonField"));
    m_reason->setPlaceholderText(m_receipts.tr.text(QStringLiteral("Ixtiyoriy...")));
    layout->addWidget(m_reason);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel =
        buttons->addButton(m_receipts.tr.text(QStringLiteral("Bekor qilish")), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("returnCancel"));
    m_confirm = buttons->addButton(m_receipts.tr.text(QStringLiteral("Tasdiqlash")), QDialogButtonBox::AcceptRole);
    m_confirm->setObjectName(QStringLiteral("returnConfirm"));
    layout->addWidget(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    connect(m_quantity, &QLineEdit::textChanged, this, &ReturnProductDialog::updateAmount);
    updateAmount();
    m_quantity->setFocus();
}

void ReturnProductDialog::updateAmount() {
    m_amount->setText(m_money.format(returnQuantityOf(m_quantity->text()) * m_unitPrice));
}

QCoro::Task<void> ReturnProductDialog::confirm() {
    // One return at a time: the button waits for the answer.
    m_confirm->setEnabled(false);
    QPointer<ReturnProductDialog> self(this);
    QPointer<QWidget> context(parentWidget());
    auto returning = returnSoldLine(m_service, m_receipts, m_line, m_quantity->text(), m_toCashbox->isChecked(),
                                    m_printReturned->isChecked(), m_reason->text(), m_now());
    const ReturnOutcome outcome = co_await std::move(returning);
    QWidget* toastContext = self ? static_cast<QWidget*>(self) : context.data();
    if (!outcome.accepted) {
        if (toastContext)
            AppToast::errorToast(toastContext, outcome.toast);
        if (self)
            m_confirm->setEnabled(true);
        co_return;
    }
    std::function<void()> onDone = self ? m_onDone : std::function<void()>();
    if (self)
        accept();
    if (onDone)
        onDone();
    if (!context)
        co_return;
    if (outcome.error)
        AppToast::errorToast(context, outcome.toast);
    else
        AppToast::successToast(context, outcome.toast);
}

ReturnProductDialog* showReturnProductDialog(QWidget* parent, boost::json::object line, std::function<void()> onDone,
                                             ProductReturnService& service, ReceiptServices receipts,
                                             const AppNumberFormatter& money) {
    auto* dialog = new ReturnProductDialog(
        std::move(line), service, receipts, money, std::move(onDone), [] { return QDateTime::currentDateTime(); },
        parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

}  // namespace kavsar::sales
