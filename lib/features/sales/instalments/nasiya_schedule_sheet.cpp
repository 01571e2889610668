#include "features/sales/instalments/nasiya_schedule_sheet.h"

#include "core/translation/tr.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::sales {

namespace {

QWidget* sheetMetric(const QString& title, const QString& value, const QString& name, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("nasiyaSheetMetric"));
    auto* column = insetColumn(box, 8, 6);
    column->addWidget(plainLabel(title, box));
    QLabel* shown = plainLabel(value, box, name);
    shown->setProperty("tone", QStringLiteral("plain"));
    column->addWidget(shown);
    return box;
}

QString installmentTone(const NasiyaInstallment& installment, const QDate& today) {
    if (installment.isPaid())
        return QStringLiteral("good");
    if (installment.isOverdue(today))
        return QStringLiteral("bad");
    if (installment.paid > kNasiyaTolerance)
        return QStringLiteral("partial");
    return QStringLiteral("grey");
}

}  // namespace

NasiyaScheduleSheet::NasiyaScheduleSheet(NasiyaSale sale, QDate today, const Tr& tr, const AppNumberFormatter& money,
                                         NasiyaPayHandler pay, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("nasiya.schedule")), parent),
      m_tr(tr),
      m_money(money),
      m_sale(std::move(sale)),
      m_today(today),
      m_pay(std::move(pay)) {
    setObjectName(QStringLiteral("nasiyaScheduleSheet"));
    QScrollArea* scroll = framelessScroll(this);
    content()->addWidget(scroll, 1);
    m_body = new QWidget(scroll);
    scroll->setWidget(m_body);
    m_column = new QVBoxLayout(m_body);
    render();
}

void NasiyaScheduleSheet::showEvent(QShowEvent* event) {
    AppDialog::showEvent(event);
    // Opens at 82 % of the screen's height; it may be sized between 55 % and 95 %.
    if (const QScreen* shown = screen()) {
        const int height = shown->availableGeometry().height();
        setMinimumHeight(int(height * 0.55));
        setMaximumHeight(int(height * 0.95));
        resize(std::max(width(), 480), int(height * 0.82));
    }
}

void NasiyaScheduleSheet::render() {
    // Taken out of the tree at once (a button of it may be mid-click), deleted later.
    retireLayoutItems(*m_column);
    m_column->addWidget(plainLabel(m_sale.customerName(), m_body, QStringLiteral("nasiyaSheetCustomer")));
    auto* metrics = new QWidget(m_body);
    auto* grid = new QGridLayout(metrics);
    grid->setContentsMargins(0, 0, 0, 0);
    placeInColumns(
        *grid,
        {sheetMetric(m_tr.text(QStringLiteral("nasiya.term")),
                     m_tr.text(QStringLiteral("nasiya.months")).arg(m_sale.waiting.nasiyaTermMonths),
                     QStringLiteral("nasiyaSheetTerm"), metrics),
         sheetMetric(m_tr.text(QStringLiteral("nasiya.down_payment")), nasiyaMoney(m_tr, m_money, m_sale.downPayment()),
                     QStringLiteral("nasiyaSheetDownPayment"), metrics),
         sheetMetric(m_tr.text(QStringLiteral("nasiya.paid")), nasiyaMoney(m_tr, m_money, m_sale.paid),
                     QStringLiteral("nasiyaSheetPaid"), metrics),
         sheetMetric(m_tr.text(QStringLiteral("nasiya.debt")), nasiyaMoney(m_tr, m_money, m_sale.remainingDebt()),
                     QStringLiteral("nasiyaSheetDebt"), metrics)},
        2);
    m_column->addWidget(metrics);

    for (const NasiyaInstallment& installment : m_sale.installments(m_today)) {
        auto* tile = new QFrame(m_body);
        tile->setObjectName(QStringLiteral("nasiyaInstallmentTile"));
        const QString tone = installmentTone(installment, m_today);
        tile->setProperty("tone", tone);
        auto* row = new QHBoxLayout(tile);
        QLabel* number =
            plainLabel(QString::number(installment.number), tile, QStringLiteral("nasiyaInstallmentNumber"));
        number->setAlignment(Qt::AlignCenter);
        number->setFixedSize(32, 32);
        row->addWidget(number);
        auto* texts = new QVBoxLayout;
        texts->addWidget(
            plainLabel(nasiyaDateLabel(installment.dueDate), tile, QStringLiteral("nasiyaInstallmentDate")));
        QLabel* status =
            plainLabel(installment.statusLabel(m_tr, m_today), tile, QStringLiteral("nasiyaInstallmentStatus"));
        status->setProperty("tone", tone);
        texts->addWidget(status);
        if (installment.paid > kNasiyaTolerance && !installment.isPaid()) {
            texts->addWidget(plainLabel(m_tr.text(QStringLiteral("nasiya.partly_paid_line"))
                                            .arg(nasiyaMoney(m_tr, m_money, installment.paid),
                                                 nasiyaMoney(m_tr, m_money, installment.unpaidRest())),
                                        tile, QStringLiteral("nasiyaInstallmentPartly")));
        }
        row->addLayout(texts, 1);
        auto* right = new QVBoxLayout;
        QLabel* amount =
            plainLabel(nasiyaMoney(m_tr, m_money, installment.amount), tile, QStringLiteral("nasiyaInstallmentAmount"));
        amount->setAlignment(Qt::AlignRight);
        right->addWidget(amount);
        if (!installment.isPaid()) {
            auto* payButton = new QPushButton(m_tr.text(QStringLiteral("nasiya.pay")), tile);
            payButton->setObjectName(QStringLiteral("nasiyaPayInstallment"));
            payButton->setProperty("role", QStringLiteral("primary"));
            payButton->setEnabled(!m_paying);
            connect(payButton, &QPushButton::clicked, this, [this, installment] { this->pay(installment); });
            right->addWidget(payButton);
        }
        row->addLayout(right);
        m_column->addWidget(tile);
    }
    m_column->addStretch(1);
}

QCoro::Task<void> NasiyaScheduleSheet::pay(NasiyaInstallment installment) {
    // One payment at a time: the buttons stay disabled until it has ended.
    if (m_paying || !m_pay)
        co_return;
    QPointer<NasiyaScheduleSheet> self(this);
    m_paying = true;
    render();
    auto paying = m_pay(m_sale, installment);
    const NasiyaPayOutcome outcome = co_await std::move(paying);
    if (!self)
        co_return;
    m_paying = false;
    if (outcome.saved) {
        accept();
        co_return;
    }
    if (outcome.booked > 0) {
        // What was booked before a refusal stays booked; the sheet shows it, so the next
        // payment is not measured against the old debt.
        m_bookedSomething = true;
        m_sale.paid += outcome.booked;
    }
    render();
}

}  // namespace kavsar::sales
