#include "shell/cash_desk/widgets/balance_card.h"

#include "kit/style/plain_label.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/translated_text.h"
#include "shell/cash_desk/service/cash_desk_requests.h"
#include "shell/cash_desk/view/custom_balance_dialog.h"
#include "shell/cash_desk/view/transfer_dialog.h"
#include "shell/cash_desk/widgets/stored_token.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcBalanceCard, "kavsar.cashdesk.card")

namespace kavsar {

namespace {

// The sheet draws a card's gradient by its "look": the pay method's name, "other" for any else.
struct CardLook {
    QString titleKey;  // empty: the pay method's own name
    QString look;
};

CardLook lookOf(const QString& payMethodName) {
    if (payMethodName == QStringLiteral("PlastikKarta"))
        return {QStringLiteral("pay_method.card"), payMethodName};
    if (payMethodName == QStringLiteral("BankOrqali"))
        return {QStringLiteral("pay_method.bank"), payMethodName};
    if (payMethodName == QStringLiteral("Mijoz_balance"))
        return {QStringLiteral("pay_method.customer_balance"), payMethodName};
    if (payMethodName == QStringLiteral("Naqd"))
        return {QStringLiteral("pay_method.cash"), payMethodName};
    return {QString(), QStringLiteral("other")};
}

QPushButton* sheetEntry(const QString& title, const QString& subtitle, const QString& name, QWidget* parent) {
    auto* entry = new QPushButton(title + u'\n' + subtitle, parent);
    entry->setObjectName(name);
    return entry;
}

}  // namespace

BalanceCard::BalanceCard(QString payMethodName, QList<BalanceItem> items, QSize size, QString branchId,
                         CashDeskContext cashDesk, QString branchName, std::function<void()> onReload, QWidget* parent)
    : QFrame(parent),
      m_payMethodName(std::move(payMethodName)),
      m_branchId(std::move(branchId)),
      m_branchName(std::move(branchName)),
      m_cashDesk(cashDesk),
      m_onReload(std::move(onReload)) {
    setObjectName(QStringLiteral("balanceHistoryCard"));
    setFixedSize(size);
    const CardLook look = lookOf(m_payMethodName);
    setProperty("look", look.look);

    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    QLabel* title = plainLabel(m_payMethodName, this, QStringLiteral("cardTitle"));
    if (!look.titleKey.isEmpty()) {
        bindText(*title, m_cashDesk.tr, look.titleKey);
    }
    top->addWidget(title, 1);
    auto* add = new QToolButton(this);
    add->setObjectName(QStringLiteral("cardAddButton"));
    add->setText(QStringLiteral("+"));
    connect(add, &QToolButton::clicked, this, &BalanceCard::openActions);
    top->addWidget(add, 0, Qt::AlignTop);
    column->addLayout(top);

    QLabel* dollar = plainLabel(QString(), this, QStringLiteral("cardDollarTotal"));
    followNumberFormat(*dollar, m_cashDesk.formats, [this, dollar, total = totalIn(items, QStringLiteral("DOLLAR"))] {
        dollar->setText(QStringLiteral("💵 USD: ") + m_cashDesk.formats.formatter().format(total, 2));
    });
    column->addWidget(dollar);
    QLabel* som = plainLabel(QString(), this, QStringLiteral("cardSomTotal"));
    const auto writeSom = [this, som, total = totalIn(items, QStringLiteral("SOM"))] {
        som->setText(m_cashDesk.tr.text(QStringLiteral("balance_card.som_total")) +
                     m_cashDesk.formats.formatter().format(total, 0));
    };
    followLanguage(*som, m_cashDesk.tr, writeSom);
    connect(&m_cashDesk.formats, &NumberFormatStore::changed, som, writeSom);
    column->addWidget(som);
    column->addStretch(1);
    QLabel* branch = plainLabel(QString(), this, QStringLiteral("cardBranch"));
    followLanguage(*branch, m_cashDesk.tr, [this, branch] {
        const QString name =
            m_branchName.trimmed().isEmpty() ? m_cashDesk.tr.text(QStringLiteral("filter.all_branches")) : m_branchName;
        branch->setText(m_cashDesk.tr.text(QStringLiteral("balance_card.branch")).arg(name));
    });
    column->addWidget(branch, 0, Qt::AlignRight);
}

double BalanceCard::totalIn(const QList<BalanceItem>& items, const QString& currency) {
    double sum = 0.0;
    for (const BalanceItem& item : items) {
        if (item.currency == currency)
            sum += item.balanceSumma;
    }
    return roundMoney(sum);
}

void BalanceCard::openActions() {
    auto* sheet = new AppDialog(QString(), this);
    sheet->setObjectName(QStringLiteral("cardActionSheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // The sheet is titled as its card, so it says whose desk the operation touches.
    const QString titleKey = lookOf(m_payMethodName).titleKey;
    followLanguage(*sheet, m_cashDesk.tr, [this, sheet, titleKey] {
        sheet->setTitle(titleKey.isEmpty() ? m_payMethodName : m_cashDesk.tr.text(titleKey));
    });
    QVBoxLayout* column = sheet->content();
    auto* manual = sheetEntry(m_cashDesk.tr.text(QStringLiteral("balance_card.manual")),
                              m_cashDesk.tr.text(QStringLiteral("balance_card.manual_note")),
                              QStringLiteral("manualEntry"), sheet);
    auto* transfer = sheetEntry(m_cashDesk.tr.text(QStringLiteral("balance_card.transfer")),
                                m_cashDesk.tr.text(QStringLiteral("balance_card.transfer_note")),
                                QStringLiteral("transferEntry"), sheet);
    connect(manual, &QPushButton::clicked, this, [this, sheet] {
        sheet->close();
        run(Operation::manual);
    });
    connect(transfer, &QPushButton::clicked, this, [this, sheet] {
        sheet->close();
        run(Operation::transfer);
    });
    column->addWidget(manual);
    column->addWidget(transfer);
    sheet->open();
}

QCoro::Task<void> BalanceCard::run(Operation operation) {
    QPointer<BalanceCard> self(this);
    QCoro::Task<std::optional<AccessToken>> reading = readStoredToken(lcBalanceCard);
    const std::optional<AccessToken> token = co_await reading;
    if (!self || !token)
        co_return;
    // The page may rebuild its cards while a dialog is open; the reload belongs to the page.
    const std::function<void()> reload = m_onReload;
    QCoro::Task<std::optional<bool>> dialog =
        operation == Operation::manual
            ? showCustomBalanceDialog(window(), m_branchId, m_cashDesk, m_payMethodName, m_branchName)
            : showTransferDialog(window(), m_branchId, m_cashDesk, m_payMethodName);
    const std::optional<bool> done = co_await dialog;
    if (done.value_or(false) && reload)
        reload();
}

}  // namespace kavsar
