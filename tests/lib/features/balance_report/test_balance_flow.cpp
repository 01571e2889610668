#include "features/balance_report/detail/snapshot_detail_dialog.h"
#include "features/balance_report/flow/balance_flow.h"
#include "features/balance_report/flow/total_balance_flow_widget.h"
#include "features/balance_report/page/balance_widgets.h"
#include "kit/style/material_colors.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace kavsar;
using namespace kavsar::balance_report;

namespace {

// The default number format.
const AppNumberFormatter kFlowMoney;

BalanceRow payRow(const char* name, const char* currency, double amount) {
    BalanceRow row{{"balanceSumma", amount}};
    if (name)
        row["payMethodName"] = name;
    if (currency)
        row["currency"] = currency;
    return row;
}

QString labelText(const QWidget& root, const QString& name) {
    const auto* label = root.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("(no %1)").arg(name);
}

}  // namespace

class TestBalanceFlow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void grouping() {
        const BalanceRows rows{payRow("Naqd", "SOM", 100), payRow("  Naqd ", nullptr, 50.5), payRow(nullptr, "UZS", 7),
                               payRow("Karta", "usd", 10), payRow("Karta", "Dollar", 2.5),   payRow("  ", "EUR", 3)};
        const QList<PayMethodBalance> groups = groupBalances(rows);
        const QList<PayMethodBalance> expected{
            {QStringLiteral("Naqd"), 150.5, 0}, {kUnknownPayMethod, 10, 0}, {QStringLiteral("Karta"), 0, 12.5}};
        QCOMPARE(groups, expected);
        const BalanceTotals withRate = balanceTotals(groups, 12650);
        QCOMPARE(withRate.somTotal, 160.5);
        QCOMPARE(withRate.dollarTotal, 12.5);
        QCOMPARE(withRate.dollarInSom, 158125.0);
        QCOMPARE(withRate.totalInSom, 158285.5);
        // Without a rate the dollars count nothing in so‘m.
        const BalanceTotals noRate = balanceTotals(groups, 0);
        QCOMPARE(noRate.dollarInSom, 0.0);
        QCOMPARE(noRate.totalInSom, 160.5);
    }

    // The period's sales come net of customer returns: the return is shown beside them and not
    // taken off again; a loss is written with its minus as well as the red accent.
    void netFlow_data() {
        QTest::addColumn<double>("trade");
        QTest::addColumn<double>("returned");
        QTest::addColumn<double>("purchaseReturned");
        QTest::addColumn<double>("outlays");
        QTest::addColumn<double>("salaries");
        QTest::addColumn<double>("net");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("color");
        // 473 140 + 0 − 14 583 000 − 1 000 000 = −15 109 860; the 61 470 returned is inside the 473 140.
        QTest::newRow("a month's loss with a return") << 473140.0 << 61470.0 << 0.0 << 14583000.0 << 1000000.0
                                                      << -15109860.0 << QStringLiteral("-15 109 860.00 so‘m")
                                                      << QColor(MaterialColors::redAccent);
        // 0 − 14 238 000 − 1 000 000: no sales, still a loss, never a gain.
        QTest::newRow("no sales") << 0.0 << 0.0 << 0.0 << 14238000.0 << 1000000.0 << -15238000.0
                                  << QStringLiteral("-15 238 000.00 so‘m") << QColor(MaterialColors::redAccent);
        // 100 + 10 − 50 − 30 = 30, the 30 returned already out of the 100.
        QTest::newRow("a gain") << 100.0 << 30.0 << 10.0 << 50.0 << 30.0 << 30.0 << QStringLiteral("30.00 so‘m")
                                << QColor(MaterialColors::blue);
    }
    void netFlow() {
        QFETCH(double, trade);
        QFETCH(double, returned);
        QFETCH(double, purchaseReturned);
        QFETCH(double, outlays);
        QFETCH(double, salaries);
        QFETCH(double, net);
        QFETCH(QString, shown);
        QFETCH(QColor, color);
        TotalReportBalanceDto s;
        s.periodTradeSum = trade;
        s.periodReturnedProductSum = returned;
        s.periodPurchaseReturnedSum = purchaseReturned;
        s.periodOutlaySum = outlays;
        s.periodSalaryPaidSum = salaries;
        QCOMPARE(netCashFlow(s), net);
        const QList<FlowStep> steps = cashFlowSteps(s);
        QCOMPARE(steps.size(), 6);
        QCOMPARE(steps[1].sign, QStringLiteral("•"));
        QCOMPARE(steps.last().sign, QStringLiteral("="));
        QCOMPARE(steps.last().color, color);
        QVERIFY(steps.last().highlighted);
        testing::ShellFixture shell;
        FlowChain chain(*shell.tr, kFlowMoney, steps);
        chain.resize(1000, 400);
        chain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chain));
        const QList<QLabel*> amounts = chain.findChildren<QLabel*>(QStringLiteral("balanceFlowStepAmount"));
        QCOMPARE(amounts.size(), 6);
        QCOMPARE(amounts.last()->text(), shown);
    }

    void stockChain() {
        TotalReportBalanceDto current;
        current.productTotalSomEquivalent = 5000000;
        QCOMPARE(stockFlowSteps(current, std::nullopt).size(), 1);
        TotalReportBalanceDto previous;
        previous.productSum = 4000000;  // its whole equivalent is 0: the so‘m sum stands for it
        const QList<FlowStep> rose = stockFlowSteps(current, previous);
        QCOMPARE(rose.size(), 3);
        QCOMPARE(rose[0].amount, 4000000.0);
        QCOMPARE(rose[1].amount, 1000000.0);
        QCOMPARE(rose[1].sign, QStringLiteral("+"));
        QCOMPARE(rose[2].amount, 5000000.0);
        previous.productTotalSomEquivalent = 6000000;
        const QList<FlowStep> fell = stockFlowSteps(current, previous);
        QCOMPARE(fell[1].sign, QStringLiteral("-"));
        QCOMPARE(fell[1].icon, QStringLiteral("trending_down"));
    }

    void chainFollowsWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("899") << 899 << false;
        QTest::newRow("900") << 900 << true;
    }

    void chainFollowsWidth() {
        QFETCH(int, width);
        QFETCH(bool, horizontal);
        testing::ShellFixture shell;
        FlowChain chain(*shell.tr, kFlowMoney, cashFlowSteps(TotalReportBalanceDto{}));
        chain.resize(width, 400);
        chain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chain));
        QCOMPARE(chain.isHorizontal(), horizontal);
    }

    // In the row the cards keep their width: a long amount is set smaller so its number stays on
    // one line inside the card, a short one keeps its size.
    void rowAmountsStayInsideTheirCards_data() {
        QTest::addColumn<double>("outlays");
        QTest::addColumn<QString>("size");
        QTest::newRow("short amounts keep their size") << 5400.0 << "kept";
        QTest::newRow("a net flow in millions fits") << 14238000.0 << "any";
        QTest::newRow("a loss in the hundreds of billions is set smaller") << 987654321098.0 << "smaller";
    }
    void rowAmountsStayInsideTheirCards() {
        QFETCH(double, outlays);
        QFETCH(QString, size);
        testing::ShellFixture shell;
        TotalReportBalanceDto snapshot;
        snapshot.periodTradeSum = 4200;
        snapshot.periodOutlaySum = outlays;
        FlowChain chain(*shell.tr, kFlowMoney, cashFlowSteps(snapshot));
        chain.resize(1240, 400);
        chain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chain));
        QVERIFY(chain.isHorizontal());
        const QList<QLabel*> amounts = chain.findChildren<QLabel*>(QStringLiteral("balanceFlowStepAmount"));
        QCOMPARE(amounts.size(), 6);
        for (const QLabel* amount : amounts) {
            const QString number = amount->text().section(u' ', 0, -2);
            QVERIFY2(amount->fontMetrics().horizontalAdvance(number) <= amount->contentsRect().width(),
                     qPrintable(amount->text()));
        }
        // Six steps and their arrows fit a row of 1240 without scrolling.
        const QWidget* last = amounts.last()->parentWidget();
        QVERIFY(last->mapTo(&chain, QPoint(last->width(), 0)).x() <= chain.width());
        const QLabel* net = amounts.last();
        // Each case is a loss: its minus is written and fits with the number.
        QVERIFY(net->text().startsWith(u'-'));
        if (size == u"kept")
            QCOMPARE(net->font().pixelSize(), 16);
        else if (size == u"smaller")
            QVERIFY(net->font().pixelSize() < 16);
    }

    // The steps of a row keep 190 while they fit, narrow to fit, and scroll below 150.
    void rowStepsNarrowBeforeTheyScroll_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("stepWidth");
        QTest::newRow("room to spare") << 1600 << 6 << 190;
        QTest::newRow("exactly room") << 6 * 190 + 5 * 34 + 6 << 6 << 190;
        QTest::newRow("a little short") << 1240 << 6 << 177;
        QTest::newRow("too narrow scrolls") << 900 << 6 << 150;
        QTest::newRow("one step") << 900 << 1 << 190;
    }
    void rowStepsNarrowBeforeTheyScroll() {
        QFETCH(int, width);
        QFETCH(int, steps);
        QFETCH(int, stepWidth);
        QCOMPARE(FlowChain::stepWidthFor(width, steps), stepWidth);
    }

    void columnsByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("transfer");
        QTest::addColumn<int>("methods");
        QTest::newRow("wide") << 1000 << 3 << 3;
        QTest::newRow("999") << 999 << 3 << 2;
        QTest::newRow("899") << 899 << 2 << 2;
        QTest::newRow("649") << 649 << 2 << 1;
        QTest::newRow("559") << 559 << 1 << 1;
    }

    void columnsByWidth() {
        QFETCH(int, width);
        QFETCH(int, transfer);
        QFETCH(int, methods);
        QCOMPARE(columnsFrom(900, 3, 560, 2)(width), transfer);
        QCOMPARE(columnsFrom(1000, 3, 650, 2)(width), methods);
    }

    // No cash-desk rows: the hero shows nothing but so‘m and the section offers its reload.
    void emptyBalances() {
        testing::ShellFixture shell;
        int reloads = 0;
        TotalBalanceFlowWidget view(*shell.tr, kFlowMoney, TotalReportBalanceDto{}, std::nullopt, {}, [&reloads] { ++reloads; });
        QCOMPARE(labelText(view, QStringLiteral("balanceFlowHeroTotal")), QStringLiteral("0.00 so‘m"));
        QCOMPARE(labelText(view, QStringLiteral("balanceFlowHeroLine")), QStringLiteral("So‘m qoldiq: 0.00 so‘m"));
        auto* reload = view.findChild<QPushButton*>(QStringLiteral("balanceReloadButton"));
        QVERIFY(reload);
        reload->click();
        QCOMPARE(reloads, 1);
        QVERIFY(!view.findChild<QWidget*>(QStringLiteral("balanceTotals")));
    }

    // A dollar balance without a rate: the total is the so‘m alone, the dollars still shown.
    void dollarsWithoutRate() {
        testing::ShellFixture shell;
        const BalanceRows rows{payRow("Naqd", "SOM", 1000), payRow("Karta", "USD", 20)};
        TotalBalanceFlowWidget view(*shell.tr, kFlowMoney, TotalReportBalanceDto{}, std::nullopt, rows, {});
        QCOMPARE(labelText(view, QStringLiteral("balanceFlowHeroTotal")), QStringLiteral("1 000.00 so‘m"));
        QCOMPARE(labelText(view, QStringLiteral("balanceFlowHeroLine")),
                 QStringLiteral("So‘m: 1 000.00 so‘m  ·  Dollar: $ 20.00"));
        QCOMPARE(labelText(view, QStringLiteral("balanceTotalDollarCaption")),
                 QStringLiteral("Dollar kursi mavjud emas"));
        QVERIFY(view.findChild<QWidget*>(QStringLiteral("balancePayMethod_1")));
    }

    void detailLines() {
        TotalReportBalanceDto s;
        s.periodExchangeProductCount = 3;
        s.periodExchangeProductQuantity = 12.5;
        s.periodExchangeProductSum = 250000;
        s.periodEnd = QDateTime(QDate(2026, 3, 5), QTime(18, 0), Qt::UTC);
        testing::ShellFixture shell;
        const QList<SnapshotDetailLine> lines = SnapshotDetailDialog::linesOf(*shell.tr, kFlowMoney, s);
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines[0].value, QStringLiteral("—"));
        QCOMPARE(lines[1].value, QStringLiteral("—"));
        QCOMPARE(lines[2].value, QStringLiteral("0.00 so‘m"));
        QCOMPARE(lines[13].value, QStringLiteral("3 ta · 12.50 dona · 250 000.00 so‘m"));
        QCOMPARE(lines[14].value, QStringLiteral("— — 05.03.2026 18:00"));
        // The language is kept in the preferences every test shares.
        const auto backToUzbek = qScopeGuard([&shell] { shell.tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(shell.tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(SnapshotDetailDialog::linesOf(*shell.tr, kFlowMoney, s)[13].value,
                 QStringLiteral("3 перемещения · 12.50 шт. · 250 000.00 сум"));
        QVERIFY(shell.tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(SnapshotDetailDialog::linesOf(*shell.tr, kFlowMoney, s)[13].value,
                 QStringLiteral("3 shipments · 12.50 pcs · 250 000.00 UZS"));
    }

    void detailLooks_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("color");
        using namespace balance_colors;
        QTest::newRow("business") << "Biznes"
                                  << "business" << accent;
        QTest::newRow("user, not profit") << "Yaratgan foydalanuvchi"
                                          << "person" << MaterialColors::indigo;
        QTest::newRow("rate") << "Dollar kursi"
                              << "attach_money" << MaterialColors::green;
        QTest::newRow("goods") << "Tovar summasi"
                               << "inventory_2" << accent;
        QTest::newRow("profit") << "Savdo foydasi"
                                << "shopping_cart" << MaterialColors::indigo;
        QTest::newRow("debt") << "Taʼminotchi qarzi"
                              << "trending_down" << MaterialColors::red;
        QTest::newRow("credit") << "Taʼminotchi haqi jami"
                                << "trending_up" << MaterialColors::teal;
        QTest::newRow("dollar debt") << "Mijoz qarzi dollar ekvivalenti"
                                     << "attach_money" << MaterialColors::red;
        QTest::newRow("branch before product") << "Filiallararo mahsulot o‘tkazmasi"
                                               << "store" << accent;
        QTest::newRow("period") << "Davr"
                                << "date_range" << accent;
        QTest::newRow("other") << "Boshqa"
                               << "insights" << accent;
    }

    void detailLooks() {
        QFETCH(QString, label);
        QFETCH(QString, icon);
        QFETCH(QColor, color);
        QCOMPARE(SnapshotDetailDialog::rowIcon(label), icon);
        QCOMPARE(SnapshotDetailDialog::rowColor(label), color);
    }

    void firstSnapshotBanner() {
        testing::ShellFixture shell;
        TotalReportBalanceDto s;
        SnapshotDetailDialog plain(*shell.tr, kFlowMoney, s);
        QVERIFY(!plain.findChild<QWidget*>(QStringLiteral("snapshotDetailFirstBanner")));
        s.firstSnapshot = true;
        s.createdAt = QDateTime(QDate(2026, 3, 5), QTime(9, 30), Qt::UTC);
        SnapshotDetailDialog first(*shell.tr, kFlowMoney, s);
        QVERIFY(first.findChild<QWidget*>(QStringLiteral("snapshotDetailFirstBanner")));
        QCOMPARE(first.title(), QStringLiteral("Balans snapshoti · 05.03.2026 09:30"));
    }
};

KAVSAR_TEST_MAIN(TestBalanceFlow)
#include "test_balance_flow.moc"
