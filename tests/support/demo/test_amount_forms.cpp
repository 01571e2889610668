// The walks' judge of amounts: what it takes for an amount in another format, and what it leaves.

#include "amount_forms.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;

class TestAmountForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void amountsInAnotherFormat_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        const int spaceDot = static_cast<int>(NumberFormatOption::spaceDot2);
        const int dotComma = static_cast<int>(NumberFormatOption::dotComma2);
        QTest::newRow("the chosen form") << spaceDot << "Jami: 1 250 000.50 so'm" << QStringList{};
        QTest::newRow("a fixed space") << spaceDot << QString::fromUtf8("1\u00a0250.00") << QStringList{};
        QTest::newRow("ungrouped is not judged") << spaceDot << "12650.00 UZS, 1500000.0" << QStringList{};
        QTest::newRow("comma groups") << spaceDot << "Jami: 1,250,000.50" << QStringList{"1,250,000.50"};
        QTest::newRow("a decimal comma") << spaceDot << "4 200,0 va $5,40" << QStringList{"4 200,0", "5,40"};
        QTest::newRow("dot groups") << spaceDot << "1.250.000,00" << QStringList{"1.250.000,00"};
        QTest::newRow("dates, times and lists") << spaceDot << "18.12.2026 12:30, 04:24:35.924, 1, 2, 3" << QStringList{};
        QTest::newRow("other chosen form") << dotComma << "1.250,50 va 1 250.50" << QStringList{"1 250.50"};
        QTest::newRow("words around digits") << spaceDot << "v2,5 A4,0" << QStringList{};
        QTest::newRow("telephone numbers") << dotComma << "+998 90 123 45 67, 90 444 55 66" << QStringList{};
        QTest::newRow("named values") << dotComma << "lat:41.311081,lng:69.240562" << QStringList{};
        QTest::newRow("shares and factors")
            << dotComma << QString::fromUtf8("12.5%, 43.59 %, 2.47× va 1 500%") << QStringList{};
        QTest::newRow("an amount beside a share") << dotComma << "12.5% = 1 250.00 so'm" << QStringList{"1 250.00"};
    }
    void amountsInAnotherFormat() {
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QCOMPARE(demo::walk::amountsInAnotherFormat(text, configOf(static_cast<NumberFormatOption>(option))), found);
    }

    void fixedFormsHoldOnlyOnTheirPage() {
        QVERIFY(demo::walk::isFixedAmountForm(QStringLiteral("/d"), QStringLiteral("481 512,5")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/d"), QStringLiteral("481,512.50")));
        // The sales list, the counter, the product list, the expenses, the suppliers, the purchase
        // and production lists, the recipes, the instalments, the customers report, the order
        // details and the balance report keep no form of their own any more.
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/content"), QStringLiteral("481 512,5")));
        // Nor do the production editor, the production report and the returns history.
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/returned-products-history"), QStringLiteral("98 766")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/fetchProductionPage/editProductionPage"),
                                               QStringLiteral("481 512,5")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/pr-report"), QStringLiteral("150 000,00")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/reports reportTile_production_report"),
                                               QStringLiteral("150 000,00")));
        // The new stock count's quantities keep their plain form in its dialog alone.
        QVERIFY(demo::walk::isFixedAmountForm(QStringLiteral("/revision reviziyaAdd"), QStringLiteral("0.0")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/revision"), QStringLiteral("0.0")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/fetchPurchasesPage"), QStringLiteral("481 512,5")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/fetchProductionPage"), QStringLiteral("481 512,5")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/nasiya-sales"), QStringLiteral("1,250,001")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/customer-report"), QStringLiteral("2,7")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/waitingDetail"), QStringLiteral("98 766")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/reports reportTile_total_report_balance"),
                                               QStringLiteral("1 000 183 500.00")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/outlays"), QStringLiteral("481 512,5")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/suppliers"), QStringLiteral("150 000,00")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/trades"), QStringLiteral("481 512,5")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/trade-window"), QStringLiteral("43 201,4")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/products"), QStringLiteral("481 512,5")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/settings"), QStringLiteral("481 512,5")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/warehouse-dashboard tab 0"), QStringLiteral("481 512,5")));
        QVERIFY(demo::walk::isFixedAmountForm(QStringLiteral("/warehouse-dashboard tab 5"), QStringLiteral("98 766")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/warehouse-dashboards tab 5"), QStringLiteral("98 766")));
        // A role home's tab keeps the form of the page it shows; the home's own figures do not.
        QVERIFY(demo::walk::isFixedAmountForm(QStringLiteral("/trader-dashboard tab 5"), QStringLiteral("98 766")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/trader-dashboard"), QStringLiteral("98 766")));
        QVERIFY(!demo::walk::isFixedAmountForm(QStringLiteral("/warehouse-dashboard"), QStringLiteral("98 766")));
        // The format card previews each format on its own four numbers, nothing else.
        const QString general = QStringLiteral("/settings settingsHubCard_1");
        QVERIFY(demo::walk::isFixedAmountForm(general, QStringLiteral("1.000.000,00")));
        QVERIFY(demo::walk::isFixedAmountForm(general, QStringLiteral("1,000,000.00")));
        QVERIFY(!demo::walk::isFixedAmountForm(general, QStringLiteral("1 000.000,00")));
        QVERIFY(!demo::walk::isFixedAmountForm(general, QStringLiteral("2 500.00")));
        // The dollar rate beside them is an amount in the chosen format.
        QVERIFY(!demo::walk::isFixedAmountForm(general, QStringLiteral("12650.00")));
    }
};

KAVSAR_TEST_MAIN(TestAmountForms)
#include "test_amount_forms.moc"
