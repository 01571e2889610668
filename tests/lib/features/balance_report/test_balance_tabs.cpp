#include "core/translation/tr.h"
#include "features/balance_report/models/total_report_balance_dto.h"
#include "features/balance_report/tabs/balance_tab_values.h"
#include "features/balance_report/tabs/balance_tabs.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace kavsar;
using namespace kavsar::balance_report;

namespace {

// The default number format.
const AppNumberFormatter kTabsMoney;

// A snapshot of the given keys, written as JSON text.
TotalReportBalanceDto tabSnapshot(const char* json) {
    return TotalReportBalanceDto::fromJson(toolkit::json::parse(QByteArray(json)));
}

const char* const kTabFirstSnapshot =
    "{\"businessName\": \"Do‘kon\", \"firstSnapshot\": true, \"createdAt\": null,"
    " \"supplierBranchesJson\": \"[]\", \"customerBranchesJson\": [], \"employeeBranchesJson\": \"\","
    " \"inventoryBranchesJson\": null, \"periodBranchesJson\": \"oops\", \"outlayPaymentMethodsJson\": 5}";

const char* const kTabUnreadableBreakdowns =
    "{\"firstSnapshot\": \"false\","
    " \"supplierBranchesJson\": \"[{\\\"branchId\\\": 7, \\\"branchName\\\": \\\"Markaz\\\","
    " \\\"supplierDebtSum\\\": 1500000, \\\"supplierDebtDollar\\\": \\\"250\\\", \\\"note\\\": \\\"abc\\\"},"
    " {\\\"supplierCount\\\": \\\"12\\\", \\\"supplierDebtSum\\\": \\\"abc\\\", \\\"blank\\\": \\\"  \\\","
    " \\\"gone\\\": null, \\\"flag\\\": true, \\\"nested\\\": {\\\"a\\\": 1}}]\","
    " \"employeeBranchesJson\": [{\"branchName\": \"Markaz\", \"employeeCount\": 3, \"monthlySalarySum\": 9000000}],"
    " \"inventoryBranchesJson\": [{\"productQuantity\": \"30.5\", \"productSum\": \"x\"}],"
    " \"outlayPaymentMethodsJson\": [{\"paymentMethodName\": \"Naqd\", \"count\": 3.7, \"sum\": 100},"
    " {\"dollar\": \"true\", \"sum\": 120.5, \"count\": 14}]}";

QStringList tabTexts(QWidget* root, const QString& name) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>(name))
        texts.append(label->text());
    return texts;
}

}  // namespace

class TestBalanceTabs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_shell = std::make_unique<testing::ShellFixture>();
        m_host = std::make_unique<QWidget>();
    }
    void cleanup() {
        m_host.reset();
        m_shell.reset();
    }

    void keysAreNamedForPeople_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("full phrase") << "supplierDebtSum" << QStringLiteral("Taʼminotchi qarzdorligi");
        QTest::newRow("single word only") << "supplierDebtDollar" << QStringLiteral("Taʼminotchi Debt Dollar");
        QTest::newRow("plain english") << "tradeSum" << QStringLiteral("Trade Sum");
        QTest::newRow("underscore") << "branch_code" << QStringLiteral("Filial code");
        QTest::newRow("first letter") << "count" << QStringLiteral("Count");
        QTest::newRow("payment method") << "paymentMethodName" << QStringLiteral("To‘lov usuli");
        QTest::newRow("dollar rate") << "dollarRate" << QStringLiteral("Dollar kursi");
    }
    void keysAreNamedForPeople() {
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QCOMPARE(prettyKey(key), shown);
    }

    void breakdownValuesTakeTheFormTheirKeyNames_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("shown");
        QTest::newRow("som") << "supplierDebtSum" << QByteArray("-1500") << QStringLiteral("-1 500.00 so‘m");
        QTest::newRow("dollar text") << "supplierDebtDollar" << QByteArray("\"-2\"") << QStringLiteral("$ -2.00");
        QTest::newRow("dollar before rate") << "dollarRate" << QByteArray("12600") << QStringLiteral("$ 12 600.00");
        QTest::newRow("count rounds") << "discount" << QByteArray("2047.6") << QStringLiteral("2 048");
        QTest::newRow("quantity") << "productQuantity" << QByteArray("30.5") << QStringLiteral("30.50 dona");
        QTest::newRow("plain number") << "share" << QByteArray("12.345") << QStringLiteral("12.35");
        QTest::newRow("text kept") << "note" << QByteArray("\"abc\"") << QStringLiteral("abc");
        QTest::newRow("blank") << "note" << QByteArray("\"   \"") << QStringLiteral("—");
        QTest::newRow("null") << "note" << QByteArray("null") << QStringLiteral("—");
        QTest::newRow("flag") << "active" << QByteArray("true") << QStringLiteral("true");
        QTest::newRow("nested object") << "tradeSum" << QByteArray("{\"a\": 1}") << QStringLiteral("0.00 so‘m");
    }
    void breakdownValuesTakeTheFormTheirKeyNames() {
        QFETCH(QString, key);
        QFETCH(QByteArray, json);
        QFETCH(QString, shown);
        const boost::json::value value = toolkit::json::parse(json);
        QCOMPARE(formatBreakdownValue(*m_shell->tr, kTabsMoney, key, &value), shown);
        QCOMPARE(formatBreakdownValue(*m_shell->tr, kTabsMoney, key, nullptr), QStringLiteral("—"));
    }

    void keysChooseColourIconAndVisibility() {
        QCOMPARE(breakdownColour(QStringLiteral("supplierDebtDollar")), QColor::fromRgba(0xFFF44336));
        QCOMPARE(breakdownIcon(QStringLiteral("supplierDebtDollar")), QStringLiteral("attach_money"));
        QCOMPARE(breakdownColour(QStringLiteral("note")), kBalanceAccent);
        QCOMPARE(breakdownIcon(QStringLiteral("note")), QStringLiteral("insights"));
        QVERIFY(isHiddenBreakdownKey(QStringLiteral("toBranchId")));
        QVERIFY(isHiddenBreakdownKey(QStringLiteral("BUSINESSID")));
        QVERIFY(!isHiddenBreakdownKey(QStringLiteral("branchCode")));
        QCOMPARE(branchPaletteColour(18), branchPaletteColour(0));
        QVERIFY(branchPaletteColour(17) != branchPaletteColour(0));
    }

    void gridsFollowTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("metrics");
        QTest::addColumn<int>("comparison");
        QTest::addColumn<int>("pairs");
        QTest::newRow("1050") << 1050 << 4 << 3 << 2;
        QTest::newRow("1049") << 1049 << 3 << 2 << 2;
        QTest::newRow("720") << 720 << 3 << 2 << 2;
        QTest::newRow("719") << 719 << 3 << 2 << 1;
        QTest::newRow("699") << 699 << 2 << 2 << 1;
        QTest::newRow("679") << 679 << 2 << 1 << 1;
    }
    void gridsFollowTheWidth() {
        QFETCH(int, width);
        QFETCH(int, metrics);
        QFETCH(int, comparison);
        QFETCH(int, pairs);
        QCOMPARE(metricGridColumns(width), metrics);
        QCOMPARE(comparisonGridColumns(width), comparison);
        QCOMPARE(twoColumnCount(width), pairs);
    }

    void comparisonsReadAsRiseFallOrNoChange_data() {
        QTest::addColumn<double>("previous");
        QTest::addColumn<double>("current");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QColor rise = QColor::fromRgba(0xFF388E3C);
        const QColor fall = QColor::fromRgba(0xFFD32F2F);
        QTest::newRow("rise") << 1000000.0 << 1250000.0 << int(FigureForm::Som)
                              << QStringLiteral("+250 000.00 so‘m  (+25.0%)") << rise;
        QTest::newRow("from a negative") << -200000.0 << -100000.0 << int(FigureForm::Som)
                                         << QStringLiteral("+100 000.00 so‘m  (+50.0%)") << rise;
        QTest::newRow("fall") << 10.0 << 7.5 << int(FigureForm::Quantity) << QStringLiteral("-2.50 dona  (-25.0%)")
                              << fall;
        QTest::newRow("new") << 0.0 << 5.0 << int(FigureForm::Integer) << QStringLiteral("+5  (yangi)") << rise;
        QTest::newRow("count falls") << 4.0 << 3.0 << int(FigureForm::Integer) << QStringLiteral("-1  (-25.0%)")
                                     << fall;
        QTest::newRow("within a millionth")
            << 3.0 << 3.0000004 << int(FigureForm::Som) << QString() << QColor::fromRgba(0xFF607D8B);
        QTest::newRow("both zero") << 0.0 << 0.0 << int(FigureForm::Som) << QString() << QColor::fromRgba(0xFF607D8B);
    }
    void comparisonsReadAsRiseFallOrNoChange() {
        QFETCH(double, previous);
        QFETCH(double, current);
        QFETCH(int, form);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        const ComparisonChange change =
            comparisonChange(*m_shell->tr, kTabsMoney, {QStringLiteral("x"), previous, current, FigureForm(form), {}, {}});
        QCOMPARE(change.text, text);
        QCOMPARE(change.colour, colour);
    }

    void theStockValueFallsBackToTheSomSum() {
        const TotalReportBalanceDto previous =
            tabSnapshot("{\"productTotalSomEquivalent\": 0, \"productSum\": 4000000}");
        const TotalReportBalanceDto current = tabSnapshot("{\"productTotalSomEquivalent\": 5000000}");
        const QList<ComparisonData> figures = comparisonData(previous, current);
        QCOMPARE(figures.size(), 44);
        QCOMPARE(figures[0].previous, 4000000.0);
        QCOMPARE(comparisonChange(*m_shell->tr, kTabsMoney, figures[0]).text, QStringLiteral("+1 000 000.00 so‘m  (+25.0%)"));
    }

    void theOverviewOfAFirstSnapshotWithEmptyBreakdowns() {
        const TotalReportBalanceDto snapshot = tabSnapshot(kTabFirstSnapshot);
        QWidget* tab = buildOverview(snapshot, *m_shell->tr, kTabsMoney, m_host.get());
        const QStringList banners = tabTexts(tab, QStringLiteral("balanceInfoBannerText"));
        QCOMPARE(banners.size(), 1);
        QVERIFY(banners[0].startsWith(QStringLiteral("Bu boshlang‘ich balans.")));
        QCOMPARE(tabTexts(tab, QStringLiteral("balanceInfoValue")),
                 (QStringList{QStringLiteral("Do‘kon"), QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("—"),
                              QStringLiteral("—"), QStringLiteral("Ha")}));
        QCOMPARE(tab->findChildren<QWidget*>(QStringLiteral("balanceMetricCard")).size(), 23 + 12 + 11);
        // The inventory says it found nothing, and each of the five sections keeps its title.
        QCOMPARE(tabTexts(tab, QStringLiteral("balanceInlineEmptyText")),
                 (QStringList{QStringLiteral("Filial inventari topilmadi")} +
                  QStringList(5, QStringLiteral("Backend bo‘sh ro‘yxat qaytardi"))));
        QCOMPARE(tab->findChildren<QWidget*>(QStringLiteral("balanceBreakdownSection")).size(), 5);
    }

    void branchesAndDebtOfEmptyListsShowOnlyTheirHeads() {
        const TotalReportBalanceDto snapshot = tabSnapshot(kTabFirstSnapshot);
        QWidget* branches = buildBranches(snapshot, *m_shell->tr, kTabsMoney, m_host.get());
        QCOMPARE(tabTexts(branches, QStringLiteral("balanceSectionTitle")),
                 (QStringList{QStringLiteral("Filiallar bo‘yicha inventar"),
                              QStringLiteral("Filiallar bo‘yicha qo‘shimcha ko‘rsatkichlar")}));
        QVERIFY(branches->findChildren<QWidget*>(QStringLiteral("balanceBranchMetricCard")).isEmpty());
        QWidget* debt = buildDebt(snapshot, *m_shell->tr, kTabsMoney, m_host.get());
        QCOMPARE(tabTexts(debt, QStringLiteral("balanceSectionTitle")),
                 QStringList{QStringLiteral("Qarzdorlik jamlanmasi")});
        QCOMPARE(debt->findChildren<QWidget*>(QStringLiteral("balanceMetricCard")).size(), 12);
        QVERIFY(debt->findChildren<QWidget*>(QStringLiteral("balanceBranchMetricCard")).isEmpty());
    }

    // A branch's sales and outlay figures, which no full-phrase entry names, read in the language chosen.
    void aBranchsSalesAndOutlayAreNamedInTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("uz") << "uz"
                            << QStringList{QStringLiteral("Savdo summasi"), QStringLiteral("Savdo foydasi"),
                                           QStringLiteral("Chiqim summasi")};
        QTest::newRow("ru") << "ru"
                            << QStringList{QStringLiteral("Сумма продаж"), QStringLiteral("Прибыль от продаж"),
                                           QStringLiteral("Сумма расходов")};
        QTest::newRow("en") << "en"
                            << QStringList{QStringLiteral("Sales sum"), QStringLiteral("Sales profit"),
                                           QStringLiteral("Outlay sum")};
    }
    void aBranchsSalesAndOutlayAreNamedInTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, labels);
        const auto backToUzbek = qScopeGuard([this] { m_shell->tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_shell->tr->setLanguage(language));
        const TotalReportBalanceDto snapshot = tabSnapshot(
            "{\"periodBranchesJson\": \"[{\\\"branchName\\\": \\\"Markaz\\\", \\\"tradeSum\\\": 10,"
            " \\\"tradeProfit\\\": 2, \\\"outlaySum\\\": 1}]\"}");
        QWidget* tab = buildOverview(snapshot, *m_shell->tr, kTabsMoney, m_host.get());
        const QList<QWidget*> blocks = tab->findChildren<QWidget*>(QStringLiteral("balanceBreakdownBlock"));
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(tabTexts(blocks[0], QStringLiteral("balanceBreakdownLabel")), labels);
    }

    void unreadableBreakdownValuesShowSafely() {
        const TotalReportBalanceDto snapshot = tabSnapshot(kTabUnreadableBreakdowns);
        QWidget* tab = buildOverview(snapshot, *m_shell->tr, kTabsMoney, m_host.get());
        QVERIFY(tabTexts(tab, QStringLiteral("balanceInfoBannerText")).isEmpty());
        QCOMPARE(tabTexts(tab, QStringLiteral("balanceInfoValue")).last(), QStringLiteral("Yo‘q"));
        const QList<QWidget*> blocks = tab->findChildren<QWidget*>(QStringLiteral("balanceBreakdownBlock"));
        QVERIFY(blocks.size() >= 2);
        QCOMPARE(tabTexts(blocks[0], QStringLiteral("balanceBreakdownTitle")), QStringList{QStringLiteral("Markaz")});
        QCOMPARE(tabTexts(blocks[0], QStringLiteral("balanceBreakdownCount")), QStringList{QStringLiteral("3 ta")});
        QCOMPARE(tabTexts(blocks[0], QStringLiteral("balanceBreakdownLabel")),
                 (QStringList{QStringLiteral("Taʼminotchi qarzdorligi"), QStringLiteral("Taʼminotchi Debt Dollar"),
                              QStringLiteral("Note")}));
        QCOMPARE(tabTexts(blocks[0], QStringLiteral("balanceBreakdownValue")),
                 (QStringList{QStringLiteral("1 500 000.00 so‘m"), QStringLiteral("$ 250.00"), QStringLiteral("abc")}));
        QCOMPARE(tabTexts(blocks[1], QStringLiteral("balanceBreakdownTitle")),
                 QStringList{QStringLiteral("Maʼlumot #2")});
        QCOMPARE(tabTexts(blocks[1], QStringLiteral("balanceBreakdownValue")),
                 (QStringList{QStringLiteral("12"), QStringLiteral("abc"), QStringLiteral("—"), QStringLiteral("—"),
                              QStringLiteral("true"), QStringLiteral("0.00")}));
        QCOMPARE(tabTexts(tab, QStringLiteral("balanceInventoryName")), QStringList{QStringLiteral("—")});
        QCOMPARE(tabTexts(tab, QStringLiteral("balanceCompactValue")).mid(0, 2),
                 (QStringList{QStringLiteral("30.50 dona"), QStringLiteral("0.00 so‘m")}));

        QWidget* branches = buildBranches(snapshot, *m_shell->tr, kTabsMoney, m_host.get());
        const QList<QWidget*> cards = branches->findChildren<QWidget*>(QStringLiteral("balanceBranchMetricCard"));
        QCOMPARE(cards.size(), 3);
        QCOMPARE(tabTexts(cards[1], QStringLiteral("balanceBranchMetricName")),
                 QStringList{QStringLiteral("Nomaʼlum filial")});
        QCOMPARE(tabTexts(cards[1], QStringLiteral("balanceBranchMetricCount")),
                 QStringList{QStringLiteral("4 ta ko‘rsatkich")});
        QCOMPARE(tabTexts(cards[1], QStringLiteral("balanceCompactValue")).mid(0, 2),
                 (QStringList{QStringLiteral("12"), QStringLiteral("0.00 so‘m")}));
        QWidget* debt = buildDebt(snapshot, *m_shell->tr, kTabsMoney, m_host.get());
        const QList<QWidget*> debtCards = debt->findChildren<QWidget*>(QStringLiteral("balanceBranchMetricCard"));
        QCOMPARE(tabTexts(debtCards.last(), QStringLiteral("balanceBranchMetricCount")),
                 QStringList{QStringLiteral("1 ta ko‘rsatkich")});
    }

    void theInventoryAndBreakdownsColourManyBranchesInTurn() {
        boost::json::array rows;
        for (int i = 0; i < 19; ++i)
            rows.push_back(boost::json::object{{"branchName", "F" + std::to_string(i)}, {"productSum", i}});
        boost::json::object json{{"inventoryBranchesJson", rows}, {"periodBranchesJson", rows}};
        const TotalReportBalanceDto snapshot = TotalReportBalanceDto::fromJson(json);
        QWidget* tab = buildOverview(snapshot, *m_shell->tr, kTabsMoney, m_host.get());
        const QList<QWidget*> badges = tab->findChildren<QWidget*>(QStringLiteral("balanceInventoryBadge"));
        QCOMPARE(badges.size(), 19);
        QCOMPARE(badges[18]->property("colour").value<QColor>(), QColor::fromRgba(0xFFF44336));
        QCOMPARE(badges[1]->property("colour").value<QColor>(), QColor::fromRgba(0xFFE91E63));
        const QList<QWidget*> blocks = tab->findChildren<QWidget*>(QStringLiteral("balanceBreakdownBadge"));
        QCOMPARE(blocks.size(), 19);
        QCOMPARE(blocks[18]->property("colour").value<QColor>(), QColor::fromRgba(0xFFF44336));
        QCOMPARE(tabTexts(tab, QStringLiteral("balanceInventoryName")).last(), QStringLiteral("F18"));
    }

    void thePeriodTabComparesWithThePreviousSnapshot() {
        QWidget* alone = buildPeriod(tabSnapshot(kTabFirstSnapshot), nullptr, *m_shell->tr, kTabsMoney, m_host.get());
        const QStringList banners = tabTexts(alone, QStringLiteral("balanceInfoBannerText"));
        QCOMPARE(banners.size(), 2);
        QVERIFY(banners[1].startsWith(QStringLiteral("Taqqoslash uchun kamida ikkita")));
        QVERIFY(alone->findChildren<QWidget*>(QStringLiteral("balanceComparisonTile")).isEmpty());
        QVERIFY(alone->findChildren<QWidget*>(QStringLiteral("balancePaymentMethodTile")).isEmpty());
        QCOMPARE(alone->findChildren<QWidget*>(QStringLiteral("balanceMetricCard")).size(), 11);

        const TotalReportBalanceDto previous = tabSnapshot("{\"supplierDebtSum\": 100, \"periodOutlaySum\": 50}");
        const TotalReportBalanceDto later = tabSnapshot(
            "{\"supplierDebtSum\": 150, \"periodOutlaySum\": 25, \"outlayPaymentMethodsJson\":"
            " [{\"paymentMethodName\": \"Naqd\", \"count\": 3.7, \"sum\": 100},"
            " {\"dollar\": \"true\", \"sum\": 120.5, \"count\": 14}]}");
        QWidget* tab = buildPeriod(later, &previous, *m_shell->tr, kTabsMoney, m_host.get());
        const QList<QWidget*> tiles = tab->findChildren<QWidget*>(QStringLiteral("balanceComparisonTile"));
        QCOMPARE(tiles.size(), 44);
        // A debt that grows is green, expenses that fall are red, an absent figure unchanged.
        QCOMPARE(tiles[5]->property("colour").value<QColor>(), QColor::fromRgba(0xFF388E3C));
        QCOMPARE(tiles[5]->property("iconName"), QStringLiteral("trending_up"));
        QCOMPARE(tiles[19]->property("colour").value<QColor>(), QColor::fromRgba(0xFFD32F2F));
        QCOMPARE(tabTexts(tiles[2], QStringLiteral("balanceComparisonChange")),
                 QStringList{QStringLiteral("O‘zgarish yo‘q")});
        QCOMPARE(tabTexts(tab, QStringLiteral("balanceComparisonPeriods")),
                 QStringList{QStringLiteral("— — —  →  — — —")});
        QCOMPARE(tabTexts(tab, QStringLiteral("balancePaymentMethodName")),
                 (QStringList{QStringLiteral("Naqd"), QStringLiteral("Nomaʼlum to‘lov")}));
        QCOMPARE(tabTexts(tab, QStringLiteral("balancePaymentMethodCount")),
                 (QStringList{QStringLiteral("4 ta operatsiya"), QStringLiteral("14 ta operatsiya")}));
        QCOMPARE(tabTexts(tab, QStringLiteral("balancePaymentMethodSum")),
                 (QStringList{QStringLiteral("100.00 so‘m"), QStringLiteral("$ 120.50")}));
    }

    // A count on the period cards says what it counts in the forms the language wants after it.
    void periodCountsNameWhatTheyCount_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("outlays");
        QTest::addColumn<int>("sales");
        QTest::addColumn<QString>("outlayValue");
        QTest::addColumn<QString>("salesValue");
        QTest::newRow("uz") << "uz" << 3 << 1 << "3 ta · 350 000.00 so‘m · $ 0.00"
                            << "1 ta · 0.00 dona · 0.00 so‘m · $ 0.00";
        QTest::newRow("ru one, few") << "ru" << 1 << 2 << "1 расход · 350 000.00 сум · $ 0.00"
                                     << "2 продажи · 0.00 шт. · 0.00 сум · $ 0.00";
        QTest::newRow("ru many, eleven") << "ru" << 0 << 11 << "0 расходов · 350 000.00 сум · $ 0.00"
                                         << "11 продаж · 0.00 шт. · 0.00 сум · $ 0.00";
        QTest::newRow("en one, many, grouped") << "en" << 1 << 1200 << "1 expense · 350 000.00 UZS · $ 0.00"
                                               << "1 200 sales · 0.00 pcs · 0.00 UZS · $ 0.00";
    }
    void periodCountsNameWhatTheyCount() {
        QFETCH(QString, language);
        QFETCH(int, outlays);
        QFETCH(int, sales);
        QFETCH(QString, outlayValue);
        QFETCH(QString, salesValue);
        const auto backToUzbek = qScopeGuard([this] { m_shell->tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_shell->tr->setLanguage(language));
        TotalReportBalanceDto snapshot;
        snapshot.periodOutlayCount = outlays;
        snapshot.periodOutlaySum = 350000;
        snapshot.periodTradeCount = sales;
        const QList<MetricData> metrics = periodMetricData(*m_shell->tr, kTabsMoney, snapshot);
        QCOMPARE(metrics[0].value, outlayValue);
        QCOMPARE(metrics[1].value, salesValue);
    }

    // A card's value wraps only between its figures: no figure breaks inside its digits or
    // away from its unit.
    void metricValuesWrapOnlyBetweenFigures() {
        TotalReportBalanceDto snapshot;
        snapshot.periodTradeCount = 1200;
        snapshot.periodTradeSum = 10214200;
        snapshot.periodTradeDollarSum = 1500;
        QWidget* tab = buildPeriod(snapshot, nullptr, *m_shell->tr, kTabsMoney, m_host.get());
        const QStringList values = tabTexts(tab, QStringLiteral("balanceMetricValue"));
        QVERIFY(values.contains(QStringLiteral("1\u00A0200\u00A0ta\u00A0· 0.00\u00A0dona\u00A0· "
                                               "10\u00A0214\u00A0200.00\u00A0so‘m\u00A0· $\u00A01\u00A0500.00")));
        for (const QString& value : values) {
            for (const QString& figure : value.split(QStringLiteral("\u00A0· ")))
                QVERIFY2(!figure.contains(u' '), qPrintable(value));
        }
        // A title too long for its card in some language goes on a second line, not past the edge.
        for (const QLabel* title : tab->findChildren<QLabel*>(QStringLiteral("balanceMetricTitle")))
            QVERIFY2(title->wordWrap(), qPrintable(title->text()));
    }

    void theEmptyStateStartsTheAction() {
        int started = 0;
        QWidget* state = buildEmptyReportState(
            *m_shell->tr, QStringLiteral("Hisobot maʼlumotlari"), QStringLiteral("Hozirgi holat"),
            [&started] { ++started; }, m_host.get());
        auto* start = state->findChild<QPushButton*>(QStringLiteral("balanceEmptyReportStart"));
        QCOMPARE(start->text(), QStringLiteral("Hisoblashni boshlash"));
        start->click();
        QCOMPARE(started, 1);
    }

    void textsFollowTheLanguage() {
        QWidget* tab = buildDebt(tabSnapshot(kTabFirstSnapshot), *m_shell->tr, kTabsMoney, m_host.get());
        m_shell->tr->setLanguage(QStringLiteral("en"));
        QCOMPARE(tabTexts(tab, QStringLiteral("balanceSectionTitle")), QStringList{QStringLiteral("Debt totals")});
        m_shell->tr->setLanguage(QStringLiteral("uz"));
        QCOMPARE(tabTexts(tab, QStringLiteral("balanceSectionTitle")),
                 QStringList{QStringLiteral("Qarzdorlik jamlanmasi")});
    }

private:
    std::unique_ptr<testing::ShellFixture> m_shell;
    std::unique_ptr<QWidget> m_host;
};

KAVSAR_TEST_MAIN(TestBalanceTabs)
#include "test_balance_tabs.moc"
