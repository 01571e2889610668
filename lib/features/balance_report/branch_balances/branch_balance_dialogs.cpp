#include "features/balance_report/branch_balances/branch_balance_dialogs.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::balance_report {

namespace {

const QColor kBranchDialogError = QColor::fromRgba(0xFFC62828);

QLabel* branchDialogFieldLabel(QVBoxLayout* column, QWidget* parent, const Tr& tr, const QString& key) {
    QLabel* label = translatedLabel(tr, key, parent, QString());
    column->addWidget(label);
    return label;
}

QLineEdit* branchDialogAmountField(QVBoxLayout* column, QWidget* parent, const QString& objectName) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(field);
    return field;
}

QPlainTextEdit* branchDialogNoteField(QVBoxLayout* column, QWidget* parent, const Tr& tr, const QString& objectName,
                                      const QString& hintKey, int lines) {
    auto* note = new QPlainTextEdit(parent);
    note->setObjectName(objectName);
    note->setTabChangesFocus(true);
    note->setFixedHeight(note->fontMetrics().lineSpacing() * lines + 16);
    followLanguage(*note, tr, [note, &tr, hintKey] { note->setPlaceholderText(tr.text(hintKey)); });
    column->addWidget(note);
    return note;
}

QLabel* branchDialogErrorLine(QVBoxLayout* column, QWidget* parent, const QString& objectName) {
    QLabel* error = plainLabel(QString(), parent, objectName, LabelWrap::Words);
    setTextColour(*error, kBranchDialogError);
    error->hide();
    column->addWidget(error);
    return error;
}

// "Bekor qilish" and the confirming button with its icon, at the bottom right.
QPushButton* branchDialogDialogButtons(QDialog* dialog, QVBoxLayout* column, const Tr& tr, const QString& stem,
                                       const QString& confirmKey, const QString& icon) {
    QPushButton* confirm =
        addCancelPrimaryRow(column, dialog, tr, {stem + QStringLiteral("Cancel"), QStringLiteral("Bekor qilish")},
                            {stem + QStringLiteral("Confirm"), confirmKey});
    confirm->setDefault(true);
    AppStyle::setIcon(*confirm, icon, AppColors::white, 18);
    return confirm;
}

void showBranchDialogRefusal(QLabel* error, const Tr& tr, const QString& key) {
    error->setText(tr.text(key));
    error->show();
}

}  // namespace

BranchBalanceEditDialog::BranchBalanceEditDialog(const BranchBalance& branch, const Tr& tr,
                                                 const NumberFormatStore& formats, QWidget* parent)
    : AppDialog(QString(), parent), m_tr(tr), m_formats(formats) {
    setObjectName(QStringLiteral("branchBalanceEditDialog"));
    m_edit.branchId = branch.branchId;
    const QString name = branch.branchName.value_or(QStringLiteral("null"));
    followLanguage(*this, m_tr, [this, name] {
        setTitle(name + QLatin1Char(' ') + m_tr.text(QStringLiteral("balansini tahrirlash")));
    });
    QVBoxLayout* column = content();
    const NumFormatConfig format = m_formats.currentConfig();
    branchDialogFieldLabel(column, this, m_tr, QStringLiteral("SOM balans"));
    m_som = branchDialogAmountField(column, this, QStringLiteral("branchBalanceSomField"));
    m_som->setText(balanceFieldText(branch.somBalance, format));
    branchDialogFieldLabel(column, this, m_tr, QStringLiteral("USD balans"));
    m_dollar = branchDialogAmountField(column, this, QStringLiteral("branchBalanceUsdField"));
    m_dollar->setText(balanceFieldText(branch.dollarBalance, format));
    branchDialogFieldLabel(column, this, m_tr, QStringLiteral("Izoh"));
    m_note = branchDialogNoteField(column, this, m_tr, QStringLiteral("branchBalanceNoteField"),
                                   QStringLiteral("Balans o‘zgarishi sababini yozing"), 3);
    m_note->setPlainText(branch.description.value_or(QString()));
    m_error = branchDialogErrorLine(column, this, QStringLiteral("branchBalanceEditError"));
    QPushButton* save = branchDialogDialogButtons(this, column, m_tr, QStringLiteral("branchBalanceEdit"),
                                                  QStringLiteral("Saqlash"), QStringLiteral("save"));
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
}

void BranchBalanceEditDialog::refuse(const QString& key) {
    showBranchDialogRefusal(m_error, m_tr, key);
}

void BranchBalanceEditDialog::save() {
    const NumFormatConfig format = m_formats.currentConfig();
    const std::optional<double> som = typedBalanceAmount(m_som->text(), format);
    const std::optional<double> dollar = typedBalanceAmount(m_dollar->text(), format);
    if (!som || !dollar) {
        refuse(QStringLiteral("Summani son bilan kiriting"));
        (som ? m_dollar : m_som)->setFocus();
        return;
    }
    if (*som < 0 || *dollar < 0) {
        refuse(QStringLiteral("Balans manfiy bo‘lishi mumkin emas"));
        (*som < 0 ? m_som : m_dollar)->setFocus();
        return;
    }
    m_edit.somBalance = *som;
    m_edit.dollarBalance = *dollar;
    m_edit.description = m_note->toPlainText();
    accept();
}

BranchTransferDialog::BranchTransferDialog(const QList<BranchBalance>& branches, const Tr& tr,
                                           const NumberFormatStore& formats, QWidget* parent)
    : AppDialog(QString(), parent), m_tr(tr), m_formats(formats) {
    setObjectName(QStringLiteral("branchTransferDialog"));
    followLanguage(*this, m_tr, [this] { setTitle(m_tr.text(QStringLiteral("Filiallararo transfer"))); });
    QVBoxLayout* column = content();
    branchDialogFieldLabel(column, this, m_tr, QStringLiteral("Qaysi filialdan"));
    m_from = new QComboBox(this);
    m_from->setObjectName(QStringLiteral("branchTransferFrom"));
    column->addWidget(m_from);
    branchDialogFieldLabel(column, this, m_tr, QStringLiteral("Qaysi filialga"));
    m_to = new QComboBox(this);
    m_to->setObjectName(QStringLiteral("branchTransferTo"));
    column->addWidget(m_to);
    for (const BranchBalance& branch : branches) {
        const QString name = branch.branchName.value_or(QStringLiteral("null"));
        m_from->addItem(name, branch.branchId);
        m_to->addItem(name, branch.branchId);
    }
    m_from->setCurrentIndex(0);
    m_to->setCurrentIndex(branches.size() > 1 ? 1 : 0);

    m_amountLabel = plainLabel(QString(), this, QStringLiteral("branchTransferAmountLabel"));
    column->addWidget(m_amountLabel);
    m_amount = branchDialogAmountField(column, this, QStringLiteral("branchTransferAmount"));
    m_dollar = new ToggleSwitch(this);
    m_dollar->setObjectName(QStringLiteral("branchTransferDollar"));
    bindText(*m_dollar, m_tr, QStringLiteral("USD transfer"));
    column->addWidget(m_dollar);
    m_dollarHint = plainLabel(QString(), this, QStringLiteral("branchTransferDollarHint"));
    setTextColour(*m_dollarHint, AppColors::mutedText);
    column->addWidget(m_dollarHint);
    branchDialogFieldLabel(column, this, m_tr, QStringLiteral("Izoh"));
    m_note = branchDialogNoteField(column, this, m_tr, QStringLiteral("branchTransferNote"),
                                   QStringLiteral("Transfer sababini yozing"), 2);
    m_error = branchDialogErrorLine(column, this, QStringLiteral("branchTransferError"));
    QPushButton* confirm = branchDialogDialogButtons(this, column, m_tr, QStringLiteral("branchTransfer"),
                                                     QStringLiteral("Transfer qilish"), QStringLiteral("swap_horiz"));
    connect(confirm, &QPushButton::clicked, this, [this] { send(); });
    connect(m_dollar, &QAbstractButton::toggled, this, [this] { showCurrency(); });
    followLanguage(*this, m_tr, [this] { showCurrency(); });
}

void BranchTransferDialog::showCurrency() {
    const bool dollar = m_dollar->isChecked();
    m_amountLabel->setText(m_tr.text(dollar ? QStringLiteral("USD summa") : QStringLiteral("SOM summa")));
    m_dollarHint->setText(m_tr.text(dollar ? QStringLiteral("Dollar balansidan o‘tkaziladi")
                                           : QStringLiteral("So‘m balansidan o‘tkaziladi")));
}

void BranchTransferDialog::refuse(const QString& key) {
    showBranchDialogRefusal(m_error, m_tr, key);
    m_amount->setFocus();
}

void BranchTransferDialog::send() {
    const std::optional<double> amount = typedBalanceAmount(m_amount->text(), m_formats.currentConfig());
    if (!amount) {
        refuse(QStringLiteral("Summani son bilan kiriting"));
        return;
    }
    if (*amount <= 0) {
        refuse(QStringLiteral("Transfer summasi 0 dan katta bo‘lishi kerak"));
        return;
    }
    m_transfer.fromBranchId = m_from->currentData().toString();
    m_transfer.toBranchId = m_to->currentData().toString();
    m_transfer.amount = *amount;
    m_transfer.isDollar = m_dollar->isChecked();
    m_transfer.description = m_note->toPlainText();
    accept();
}

}  // namespace kavsar::balance_report
