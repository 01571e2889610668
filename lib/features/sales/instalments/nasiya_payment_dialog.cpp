#include "features/sales/instalments/nasiya_payment_dialog.h"
#include "kit/widgets/repolish.h"

#include "features/sales/instalments/nasiya_dialog_body.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "toolkit/numbers/money.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kavsar::sales {

namespace {

QString startingAmountText(double amount) {
    return amount > 0 ? QString::number(qint64(std::round(amount))) : QString();
}

}  // namespace

NasiyaPaymentDialog::NasiyaPaymentDialog(const NasiyaSale& sale, const NasiyaInstallment& installment,
                                         QList<PayMethodModel> methods, const Tr& tr, const AppNumberFormatter& money,
                                         QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_money(money),
      m_methods(std::move(methods)),
      m_remainingDebt(sale.remainingDebt()) {
    setObjectName(QStringLiteral("nasiyaPaymentDialog"));
    // The title row below carries the icon and the sale, so the frame's row keeps only its close button.
    setWindowTitle(tr.text(QStringLiteral("nasiya.payment.title")));
    setMaximumSize(540, 620);
    const auto [body, column, titleRow] = nasiyaDialogBody(*this, QStringLiteral("payments"));
    auto* titles = new QVBoxLayout;
    QLabel* title =
        plainLabel(tr.text(QStringLiteral("nasiya.payment.title")), body, QStringLiteral("nasiyaPaymentTitle"));
    title->setProperty("heading", true);
    titles->addWidget(title);
    QLabel* name = plainLabel(sale.customerName(), body, QStringLiteral("nasiyaPaymentCustomer"));
    name->setText(name->fontMetrics().elidedText(sale.customerName(), Qt::ElideRight, 440));
    titles->addWidget(name);
    titleRow->addLayout(titles, 1);
    column->addLayout(titleRow);

    auto* info = new QWidget(body);
    info->setObjectName(QStringLiteral("nasiyaPaymentInfo"));
    auto* infoColumn = new QVBoxLayout(info);
    infoColumn->addWidget(plainLabel(tr.text(QStringLiteral("nasiya.payment.installment"))
                                         .arg(installment.number)
                                         .arg(nasiyaDateLabel(installment.dueDate)),
                                     info, QStringLiteral("nasiyaPaymentInstallment")));
    infoColumn->addWidget(
        plainLabel(tr.text(QStringLiteral("nasiya.payment.month_rest")).arg(nasiyaMoney(tr, money, installment.unpaidRest())),
                   info, QStringLiteral("nasiyaPaymentMonthRest")));
    infoColumn->addWidget(
        plainLabel(tr.text(QStringLiteral("nasiya.payment.debt")).arg(nasiyaMoney(tr, money, m_remainingDebt)), info,
                   QStringLiteral("nasiyaPaymentDebt")));
    column->addWidget(info);

    QLabel* heading = plainLabel(tr.text(QStringLiteral("nasiya.payment.methods")), body);
    heading->setProperty("heading", true);
    column->addWidget(heading);
    column->addWidget(plainLabel(tr.text(QStringLiteral("nasiya.payment.overpay_note")), body, LabelWrap::Words));

    m_rowColumn = new QVBoxLayout;
    column->addLayout(m_rowColumn);
    auto* add = new QPushButton(tr.text(QStringLiteral("nasiya.payment.add_method")), body);
    add->setObjectName(QStringLiteral("nasiyaPaymentAddRow"));
    add->setIcon(AppStyle::icon(QStringLiteral("add"), AppColors::primary, 18));
    connect(add, &QPushButton::clicked, this, &NasiyaPaymentDialog::addRow);
    column->addWidget(add);

    m_total = plainLabel(QString(), body, QStringLiteral("nasiyaPaymentTotal"));
    column->addWidget(m_total);
    m_after = plainLabel(QString(), body, QStringLiteral("nasiyaPaymentAfter"));
    column->addWidget(m_after);
    m_error = plainLabel(QString(), body, QStringLiteral("nasiyaPaymentError"), LabelWrap::Words);
    m_error->setProperty("tone", QStringLiteral("bad"));
    m_error->hide();
    column->addWidget(m_error);
    column->addStretch(1);

    auto* actions = new QHBoxLayout;
    auto* cancel = new QPushButton(tr.text(QStringLiteral("nasiya.payment.cancel")), this);
    cancel->setObjectName(QStringLiteral("nasiyaPaymentCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* save = new QPushButton(tr.text(QStringLiteral("nasiya.payment.save")), this);
    save->setObjectName(QStringLiteral("nasiyaPaymentSave"));
    save->setProperty("role", QStringLiteral("primary"));
    connect(save, &QPushButton::clicked, this, &NasiyaPaymentDialog::submit);
    actions->addWidget(cancel);
    actions->addWidget(save);
    content()->addLayout(actions);

    if (const PayMethodModel* first = defaultNasiyaPayMethod(m_methods))
        appendRow(*first, std::min(installment.unpaidRest(), m_remainingDebt));
    updateTotals();
}

double NasiyaPaymentDialog::total() const {
    double sum = 0.0;
    for (const Row& row : m_rows)
        sum += nasiyaPaymentAmount(row.amount->text());
    return sum;
}

void NasiyaPaymentDialog::appendRow(const PayMethodModel& method, double amount) {
    Row row;
    row.card = new QWidget(this);
    row.card->setObjectName(QStringLiteral("nasiyaPaymentRow"));
    auto* line = new QHBoxLayout(row.card);
    row.method = new QComboBox(row.card);
    row.method->setObjectName(QStringLiteral("nasiyaPaymentMethod"));
    row.method->setToolTip(m_tr.text(QStringLiteral("nasiya.payment.method")));
    for (const PayMethodModel& each : m_methods)
        row.method->addItem(AppStyle::icon(QStringLiteral("account_balance_wallet"), AppColors::mutedText, 16),
                            paymentMethodLabel(m_tr, each.type));
    const auto chosen = std::find_if(m_methods.begin(), m_methods.end(),
                                     [&](const PayMethodModel& each) { return each.id == method.id; });
    row.method->setCurrentIndex(chosen == m_methods.end() ? 0 : int(chosen - m_methods.begin()));
    connect(row.method, &QComboBox::currentIndexChanged, this, [this] { setError({}); });
    line->addWidget(row.method, 1);
    row.amount = new QLineEdit(startingAmountText(amount), row.card);
    row.amount->setObjectName(QStringLiteral("nasiyaPaymentAmount"));
    row.amount->setPlaceholderText(m_tr.text(QStringLiteral("nasiya.payment.amount")));
    // Only digits and the two decimal marks can be typed; a blank or a letter is dropped.
    row.amount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), row.amount));
    connect(row.amount, &QLineEdit::textChanged, this, [this] {
        setError({});
        updateTotals();
    });
    line->addWidget(row.amount, 1);
    line->addWidget(plainLabel(ShownUnits::som(m_tr, ShownUnits::Spelling::Turned), row.card));
    row.remove = new QPushButton(row.card);
    row.remove->setObjectName(QStringLiteral("nasiyaPaymentRemove"));
    row.remove->setToolTip(m_tr.text(QStringLiteral("nasiya.payment.remove")));
    AppStyle::setIcon(*row.remove, QStringLiteral("delete"), AppColors::danger, 18);
    QWidget* card = row.card;
    connect(row.remove, &QPushButton::clicked, this, [this, card] {
        const auto found =
            std::find_if(m_rows.begin(), m_rows.end(), [card](const Row& each) { return each.card == card; });
        if (found != m_rows.end())
            removeRow(int(found - m_rows.begin()));
    });
    line->addWidget(row.remove);
    m_rowColumn->addWidget(row.card);
    m_rows << row;
    for (const Row& each : m_rows)
        each.remove->setEnabled(m_rows.size() > 1);
}

void NasiyaPaymentDialog::addRow() {
    const PayMethodModel* unused = nullptr;
    for (const PayMethodModel& method : m_methods) {
        const bool taken = std::any_of(m_rows.begin(), m_rows.end(), [&](const Row& row) {
            return m_methods.value(row.method->currentIndex()).id == method.id;
        });
        if (!taken) {
            unused = &method;
            break;
        }
    }
    appendRow(unused ? *unused : m_methods.first(), 0.0);
    setError({});
    updateTotals();
}

void NasiyaPaymentDialog::removeRow(int index) {
    if (m_rows.size() <= 1 || index < 0 || index >= m_rows.size())
        return;
    const Row row = m_rows.takeAt(index);
    row.card->hide();
    row.card->deleteLater();
    for (const Row& each : m_rows)
        each.remove->setEnabled(m_rows.size() > 1);
    updateTotals();
}

void NasiyaPaymentDialog::submit() {
    QList<NasiyaPaymentPart> parts;
    for (const Row& row : m_rows) {
        const double amount = nasiyaPaymentAmount(row.amount->text());
        if (amount <= kNasiyaTolerance) {
            setError(m_tr.text(QStringLiteral("nasiya.payment.amount_missing")));
            return;
        }
        parts << NasiyaPaymentPart{m_methods.value(row.method->currentIndex()), amount};
    }
    // Compared in whole cents: 300,000.01 against a debt of 300,000 is within the tolerance.
    if (toolkit::numbers::roundMoney(total() - m_remainingDebt) > kNasiyaTolerance) {
        setError(m_tr.text(QStringLiteral("nasiya.payment.too_much")).arg(nasiyaMoney(m_tr, m_money, m_remainingDebt)));
        return;
    }
    m_parts = parts;
    accept();
}

void NasiyaPaymentDialog::setError(const QString& text) {
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

void NasiyaPaymentDialog::updateTotals() {
    const double sum = total();
    m_total->setText(m_tr.text(QStringLiteral("nasiya.payment.entered")).arg(nasiyaMoney(m_tr, m_money, sum)));
    const double after = std::max(0.0, m_remainingDebt - sum);
    m_after->setText(m_tr.text(QStringLiteral("nasiya.payment.after")).arg(nasiyaMoney(m_tr, m_money, after)));
    m_after->setProperty("tone", after > kNasiyaTolerance ? QStringLiteral("bad") : QStringLiteral("good"));
    repolish(*m_after);
}

}  // namespace kavsar::sales
