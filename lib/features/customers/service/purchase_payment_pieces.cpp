#include "features/customers/service/purchase_payment_pieces.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/customers/service/customer_services.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>
#include <initializer_list>

namespace kavsar::customers {

namespace {

const QColor kGreen(0x2E7D32);
const QColor kBlue(0x1565C0);
const QColor kPurple(0x6A1B9A);
const QColor kOrange(0xEF6C00);
const QColor kRed(0xC62828);
const QColor kGrey(0x6B7280);

struct Look {
    QString text;
    QColor colour;
    const char* icon;
};

// The shared look: a 2 × 24 bar, the icon and the text in one colour.
QWidget* colouredLine(const Look& look, QWidget* parent, const char* name, int textSize, bool bold, bool struck) {
    auto* line = new QWidget(parent);
    line->setObjectName(QString::fromLatin1(name));
    auto* row = insetRow(line, 0, 2);
    // The colour comes from the payment's data: a palette, not a rule of the sheet.
    auto* bar = new QFrame(line);
    bar->setObjectName(QStringLiteral("lineBar"));
    bar->setFixedSize(2, 24);
    bar->setAutoFillBackground(true);
    QPalette filled = bar->palette();
    filled.setColor(QPalette::Window, look.colour);
    bar->setPalette(filled);
    row->addWidget(bar);
    auto* icon = iconGlyph(line, QString::fromLatin1(look.icon), look.colour, textSize + 2);
    row->addWidget(icon);
    QLabel* text = plainLabel(look.text, line, QStringLiteral("lineText"));
    QFont font = text->font();
    if (textSize > 0)
        font.setPixelSize(textSize);
    font.setBold(bold);
    font.setStrikeOut(struck);
    text->setFont(font);
    QPalette inked = text->palette();
    inked.setColor(QPalette::WindowText, look.colour);
    text->setPalette(inked);
    row->addWidget(text, 1);
    return line;
}

// A look named by a value the server sends, its text a translation key.
struct NamedLook {
    const char* value;
    const char* textKey;
    QColor colour;
    const char* icon;
};

// The look of `value` among `looks`; `unknown` for a value none of them names.
Look lookOf(const QString& value, Tr& tr, const NamedLook& unknown, std::initializer_list<NamedLook> looks) {
    const NamedLook* chosen = &unknown;
    for (const NamedLook& look : looks) {
        if (value == QLatin1String(look.value)) {
            chosen = &look;
            break;
        }
    }
    return {tr.text(QString::fromLatin1(chosen->textKey)), chosen->colour, chosen->icon};
}

QString amountText(const NumberFormatStore& formats, double amount) {
    return formats.formatter().format(std::abs(amount), 0);
}

// A debt by its sign; a value that is not a number counts as none.
Look debtLook(const NumberFormatStore& formats, double debt, Tr& tr, const char* owed, const char* none,
              const char* credit, const char* arrow) {
    if (std::isnan(debt) || debt == 0)
        return {tr.text(QString::fromLatin1(none)), kGrey, "remove_circle"};
    if (debt > 0)
        return {trWith(tr, QString::fromLatin1(owed), amountText(formats, debt)), kRed, arrow};
    return {trWith(tr, QString::fromLatin1(credit), amountText(formats, debt)), kGreen, arrow};
}

}  // namespace

QWidget* buildPurchaseDateWidget(const QDateTime& date, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("purchaseDate"));
    auto* row = flushRow(line);
    auto* clock = iconGlyph(line, QStringLiteral("schedule"), kGrey, 16);
    row->addWidget(clock);
    row->addWidget(plainLabel(date.toString(QStringLiteral("HH:mm dd.MM.yyyy")), line, QStringLiteral("lineText")));
    return line;
}

QWidget* buildPurchaseSummaryRow(const QDateTime& date, const NumberFormatStore& formats, double total, Tr& tr,
                                 QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("purchaseSummary"));
    auto* row = flushRow(line);
    QLabel* sum = plainLabel(trWith(tr, QStringLiteral("purchase_total"), amountText(formats, total)), line,
                             QStringLiteral("purchaseTotal"));
    row->addWidget(sum, 1);
    row->addWidget(buildPurchaseDateWidget(date, line));
    return line;
}

QWidget* buildPurchaseDescriptionWidget(const QString& description, Tr& tr, QWidget* parent) {
    auto* note = new QFrame(parent);
    note->setObjectName(QStringLiteral("purchaseDescription"));
    auto* row = new QHBoxLayout(note);
    auto* icon = iconGlyph(note, QStringLiteral("message"), kGrey, 16);
    row->addWidget(icon, 0, Qt::AlignTop);
    const QString text = description.isEmpty()
                             ? tr.text(QStringLiteral("purchase.no_description"))
                             : tr.text(QStringLiteral("purchase.description")) + QStringLiteral(": ") + description;
    row->addWidget(plainLabel(text, note, QStringLiteral("lineText"), LabelWrap::Words), 1);
    return note;
}

QWidget* buildPaymentMethodWidget(const QString& type, Tr& tr, QWidget* parent) {
    const Look look = lookOf(type, tr, {"", "payment_type.unknown", kGrey, "help"},
                             {{"Naqd", "payment_type.cash", kGreen, "payments"},
                              {"PlastikKarta", "payment_type.card", kBlue, "credit_card"},
                              {"BankOrqali", "payment_type.bank", kPurple, "account_balance"},
                              {"Mijoz_balance", "payment_type.customer_balance", kOrange, "savings"}});
    return colouredLine(look, parent, "paymentMethod", 0, true, false);
}

QWidget* buildPaymentStatusWidget(const QString& status, Tr& tr, QWidget* parent) {
    const Look look = lookOf(status, tr, {"", "payment_status.unknown", kGrey, "help"},
                             {{"TOLANGAN", "payment_status.paid", kGreen, "check_circle"},
                              {"TOLANMAGAN", "payment_status.unpaid", kRed, "cancel"},
                              {"QISMAN_TOLANGAN", "payment_status.partial", kOrange, "error"}});
    return colouredLine(look, parent, "paymentStatus", 16, false, false);
}

QWidget* buildDebtStatusWidget(const NumberFormatStore& formats, double oldDebt, Tr& tr, QWidget* parent) {
    const Look look = debtLook(formats, oldDebt, tr, "supplier.old_debt", "supplier.no_old_debt", "supplier.old_credit",
                               "arrow_forward");
    return colouredLine(look, parent, "oldDebt", 16, false, true);
}

QWidget* buildNewDebtStatusWidget(const NumberFormatStore& formats, double newDebt, Tr& tr, QWidget* parent) {
    const Look look = debtLook(formats, newDebt, tr, "supplier.after_payment_debt", "supplier.no_debt_after_payment",
                               "supplier.after_payment_credit", "arrow_back");
    return colouredLine(look, parent, "newDebt", 16, false, false);
}

}  // namespace kavsar::customers
