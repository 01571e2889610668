#include "features/balance_report/detail/snapshot_detail_dialog.h"

#include "core/translation/tr.h"
#include "features/balance_report/models/balance_formats.h"
#include "features/balance_report/models/keyword_lookup.h"
#include "features/balance_report/page/balance_widgets.h"
#include "kit/style/material_colors.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::balance_report {

namespace {

QString both(const Tr& tr, const AppNumberFormatter& money, double som, double dollar) {
    return balanceSom(tr, money, som) + QStringLiteral(" / ") + balanceDollar(money, dollar);
}

}  // namespace

SnapshotDetailDialog::SnapshotDetailDialog(const Tr& tr, const AppNumberFormatter& money,
                                           TotalReportBalanceDto snapshot, QWidget* parent)
    : AppDialog(QString(), parent), m_tr(tr), m_money(money), m_snapshot(std::move(snapshot)) {
    setObjectName(QStringLiteral("SnapshotDetailDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    QScrollArea* scroll = framelessScroll(this, QStringLiteral("snapshotDetailScroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(560);
    scroll->setMinimumHeight(420);
    m_body = new QWidget(scroll);
    scroll->setWidget(m_body);
    content()->addWidget(scroll);
    QPushButton* close = translatedButton(tr, QStringLiteral("Yopish"), this, QStringLiteral("snapshotDetailClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    content()->addWidget(close, 0, Qt::AlignRight);
    followLanguage(*this, tr, [this] { render(); });
}

QList<SnapshotDetailLine> SnapshotDetailDialog::linesOf(const Tr& tr, const AppNumberFormatter& money,
                                                        const TotalReportBalanceDto& s) {
    return {
        {QStringLiteral("Biznes"), s.businessName.value_or(kBalanceDash)},
        {QStringLiteral("Yaratgan foydalanuvchi"), s.createdByUsername.value_or(kBalanceDash)},
        {QStringLiteral("Dollar kursi"), balanceSom(tr, money, s.dollarRate)},
        {QStringLiteral("Tovar summasi"), balanceSom(tr, money, s.productSum)},
        {QStringLiteral("Mahsulot umumiy qiymati"),
         both(tr, money, s.productTotalSomEquivalent, s.productTotalDollarEquivalent)},
        {QStringLiteral("Savdo summasi"), balanceSom(tr, money, s.periodTradeSum)},
        {QStringLiteral("Savdo foydasi"), balanceSom(tr, money, s.periodTradeProfit)},
        {QStringLiteral("Taʼminotchi qarzi"), balanceSom(tr, money, s.supplierDebtSum)},
        {QStringLiteral("Taʼminotchi qarzi jami"),
         both(tr, money, s.supplierDebtTotalSomEquivalent, s.supplierDebtTotalDollarEquivalent)},
        {QStringLiteral("Taʼminotchi haqi jami"),
         both(tr, money, s.supplierCreditTotalSomEquivalent, s.supplierCreditTotalDollarEquivalent)},
        {QStringLiteral("Mijoz qarzi"), balanceSom(tr, money, s.customerDebtSum)},
        {QStringLiteral("Mijoz qarzi dollar ekvivalenti"), balanceDollar(money, s.customerDebtTotalDollarEquivalent)},
        {QStringLiteral("Mijoz haqi dollar ekvivalenti"), balanceDollar(money, s.customerCreditTotalDollarEquivalent)},
        {QStringLiteral("Filiallararo mahsulot o‘tkazmasi"),
         balanceCount(tr, s.periodExchangeProductCount, QStringLiteral("balance_report.count_moves")) +
             QStringLiteral(" · ") + ShownUnits::quantity(tr, balanceNumber(s.periodExchangeProductQuantity)) +
             QStringLiteral(" · ") + balanceSom(tr, money, s.periodExchangeProductSum)},
        {QStringLiteral("Davr"), balanceDate(s.periodStart) + QStringLiteral(" — ") + balanceDate(s.periodEnd)},
    };
}

QString SnapshotDetailDialog::rowIcon(const QString& label) {
    return byKeyword(label,
                     {{u"biznes", QStringLiteral("business")},
                      {u"foydalanuvchi", QStringLiteral("person")},
                      {u"dollar", QStringLiteral("attach_money")},
                      {u"savdo", QStringLiteral("shopping_cart")},
                      {u"foyda", QStringLiteral("show_chart")},
                      {u"qarz", QStringLiteral("trending_down")},
                      {u"haq", QStringLiteral("trending_up")},
                      {u"filial", QStringLiteral("store")},
                      {u"davr", QStringLiteral("date_range")},
                      {u"mahsulot", QStringLiteral("inventory_2")},
                      {u"tovar", QStringLiteral("inventory_2")}},
                     QStringLiteral("insights"));
}

QColor SnapshotDetailDialog::rowColor(const QString& label) {
    return byKeyword(label,
                     {{u"qarz", MaterialColors::red},
                      {u"haq", MaterialColors::teal},
                      {u"dollar", MaterialColors::green},
                      {u"foyda", MaterialColors::indigo}},
                     balance_colors::accent);
}

void SnapshotDetailDialog::render() {
    setTitle(m_tr.text(QStringLiteral("Balans snapshoti")) + QStringLiteral(" · ") + balanceDate(m_snapshot.createdAt));
    // A language change draws the lines anew in a fresh column.
    delete m_body->layout();
    qDeleteAll(m_body->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    auto* column = insetColumn(m_body, QMargins(0, 0, 8, 0), 8);
    const QList<SnapshotDetailLine> lines = linesOf(m_tr, m_money, m_snapshot);
    for (int i = 0; i < lines.size(); ++i) {
        const QColor color = rowColor(lines[i].label);
        auto* row = new BalancePanel(QColor(0xF8, 0xFA, 0xFE), balanceTint(color, 0.35), m_body, 10);
        row->setObjectName(QStringLiteral("snapshotDetailRow_%1").arg(i));
        auto* line = insetRow(row, QMargins(10, 8, 12, 8), 10);
        line->addWidget(new IconBadge(rowIcon(lines[i].label), color, 30, row));
        QLabel* label = balanceLabel(row, QStringLiteral("snapshotDetailLabel"), 13, false, balance_colors::grey);
        label->setWordWrap(true);
        label->setText(m_tr.text(lines[i].label));
        line->addWidget(label, 1);
        QLabel* value = balanceLabel(row, QStringLiteral("snapshotDetailValue"), 13, true);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setText(lines[i].value);
        line->addWidget(value);
        column->addWidget(row);
    }
    if (m_snapshot.firstSnapshot) {
        column->addSpacing(4);
        auto* banner = new BalancePanel(balance_colors::paleBlue, balanceTint(balance_colors::accent, 0.3), m_body, 10);
        banner->setObjectName(QStringLiteral("snapshotDetailFirstBanner"));
        auto* line = insetRow(banner, 12, 10);
        QLabel* symbol = iconGlyph(banner, QStringLiteral("info"), balance_colors::accent, 20);
        line->addWidget(symbol);
        QLabel* text = balanceLabel(banner, QStringLiteral("snapshotDetailFirstText"), 13, false);
        text->setWordWrap(true);
        text->setText(m_tr.text(QStringLiteral("Bu boshlang‘ich balans snapshotidir.")));
        line->addWidget(text, 1);
        column->addWidget(banner);
    }
    column->addStretch();
}

}  // namespace kavsar::balance_report
