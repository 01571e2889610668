#include "core/formats/number_format.h"
#include "features/reports/production/models/production_figures.h"
#include "support/main/test_main.h"

#include <QTest>

#include <limits>

using namespace kavsar;
using namespace kavsar::reports;

namespace {

ProductionDetailDto figuresRun(double totalPrice, double quantity, const QString& createdAt = {}) {
    ProductionDetailDto run;
    run.totalPrice = totalPrice;
    run.quantity = quantity;
    run.contentPrice = totalPrice * 0.8;
    run.cost = totalPrice * 0.2;
    run.totalQuantity = quantity + 1;
    run.invalid = 1;
    run.createdAt = createdAt;
    return run;
}

}  // namespace

class TestProductionFigures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An amount in the chosen number format, its cents rounded on its decimal digits.
    void money_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << NumberFormatOption::spaceDot2 << 1234567.5 << "1 234 567.50";
        QTest::newRow("small, decimal comma") << NumberFormatOption::dotComma2 << 12.0 << "12,00";
        QTest::newRow("zero") << NumberFormatOption::commaDot2 << 0.0 << "0.00";
        QTest::newRow("cent rounds up") << NumberFormatOption::spaceDot2 << 1.005 << "1.01";
        QTest::newRow("negative, grouped by dots") << NumberFormatOption::dotComma2 << -2500.0 << "-2.500,00";
        QTest::newRow("three digits, grouped by commas") << NumberFormatOption::commaDot2 << 999.999 << "1,000.00";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << 1234567.5 << "1 234 568";
    }
    void money() {
        QFETCH(NumberFormatOption, option);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatCurrency(AppNumberFormatter(configOf(option)), value), text);
    }

    // The money axes' short form takes the decimal mark of the chosen format.
    void axisMoney_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands") << NumberFormatOption::spaceDot2 << 1500.0 << "1.5K";
        QTest::newRow("thousands, decimal comma") << NumberFormatOption::dotComma2 << 1500.0 << "1,5K";
        QTest::newRow("millions") << NumberFormatOption::commaDot2 << 2000000.0 << "2.0M";
        QTest::newRow("millions, decimal comma") << NumberFormatOption::dotComma2 << 2450000.0 << "2,5M";
        QTest::newRow("negative") << NumberFormatOption::dotComma2 << -2500.0 << "-2,5K";
        QTest::newRow("no decimals: whole thousands") << NumberFormatOption::space0 << 1500.0 << "2K";
        QTest::newRow("below a thousand") << NumberFormatOption::dotComma2 << 950.4 << "950";
        QTest::newRow("zero") << NumberFormatOption::dotComma2 << 0.0 << "0";
    }
    void axisMoney() {
        QFETCH(NumberFormatOption, option);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(compactMoney(value, configOf(option)), text);
    }

    void quantities() {
        QCOMPARE(quantityText(12), QStringLiteral("12.0"));
        QCOMPARE(quantityText(12.5), QStringLiteral("12.5"));
        QCOMPARE(quantityText(0), QStringLiteral("0.0"));
    }

    void fieldsOfRuns_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("unitChart");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("value");
        QTest::newRow("unit price") << "unitPrice" << true << 4.0 << 25.0;
        QTest::newRow("unit price without valid pieces") << "unitPrice" << true << 0.0 << 0.0;
        QTest::newRow("unit price outside its chart") << "unitPrice" << false << 4.0 << 0.0;
        QTest::newRow("total price") << "totalPrice" << false << 4.0 << 100.0;
        QTest::newRow("content price") << "contentPrice" << true << 4.0 << 80.0;
        QTest::newRow("total quantity") << "totalQuantity" << false << 4.0 << 5.0;
        QTest::newRow("invalid") << "invalid" << false << 4.0 << 1.0;
        QTest::newRow("unknown field") << "profit" << false << 4.0 << 0.0;
    }
    void fieldsOfRuns() {
        QFETCH(QString, field);
        QFETCH(bool, unitChart);
        QFETCH(double, quantity);
        QFETCH(double, value);
        QCOMPARE(extractField(figuresRun(100, quantity), field, unitChart), value);
    }

    void scaleTops() {
        const RunChartSpec& prices = runChartSpecs()[0];
        // The largest value of every series of the chart sets the top: 100 * 1.2.
        QCOMPARE(chartTop({figuresRun(50, 1), figuresRun(100, 2), figuresRun(30, 1)}, prices), 120.0);
        QCOMPARE(chartTop({}, prices), 0.0);
        const RunChartSpec& unit = runChartSpecs()[2];
        QVERIFY(unit.isUnitPriceChart);
        // 7 a piece: 8.4 rounded up.
        QCOMPARE(chartTop({figuresRun(70, 10)}, unit), 9.0);
    }

    void unitPriceChangesFromRunBefore_data() {
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<QStringList>("suffixes");
        QTest::newRow("falls") << QList<double>{100, 90} << QList<double>{1, 1} << QStringList{" (+0.0%)", " (-10.0%)"};
        QTest::newRow("rises") << QList<double>{100, 125} << QList<double>{1, 1}
                               << QStringList{" (+0.0%)", " (+25.0%)"};
        // A run without valid pieces has unit price 0, and the run after it no change.
        QTest::newRow("after a run of no pieces") << QList<double>{100, 50, 80} << QList<double>{1, 0, 1}
                                                  << QStringList{" (+0.0%)", " (-100.0%)", " (+0.0%)"};
        QTest::newRow("one run") << QList<double>{40} << QList<double>{2} << QStringList{" (+0.0%)"};
    }
    void unitPriceChangesFromRunBefore() {
        QFETCH(QList<double>, prices);
        QFETCH(QList<double>, quantities);
        QFETCH(QStringList, suffixes);
        QList<ProductionDetailDto> runs;
        for (qsizetype i = 0; i < prices.size(); ++i)
            runs.append(figuresRun(prices[i], quantities[i]));
        const QList<double> changes = unitPriceChanges(runs);
        QStringList found;
        for (const double change : changes)
            found.append(changeSuffix(change));
        QCOMPARE(found, suffixes);
    }

    void dayLabels_data() {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("label");
        QTest::newRow("reader's form") << "2026-03-05 10:00:00"
                                       << "05.03";
        QTest::newRow("ISO form") << "2026-12-31T23:59:00"
                                  << "31.12";
        QTest::newRow("unreadable") << "kecha"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void dayLabels() {
        QFETCH(QString, createdAt);
        QFETCH(QString, label);
        QCOMPARE(runDayLabel(createdAt), label);
    }

    void shareColours_data() {
        QTest::addColumn<double>("percentage");
        QTest::addColumn<QColor>("color");
        const QColor red = QColor::fromRgba(0xFFF44336);
        const QColor orange = QColor::fromRgba(0xFFFF9800);
        const QColor blue = QColor::fromRgba(0xFF2196F3);
        const QColor green = QColor::fromRgba(0xFF4CAF50);
        QTest::newRow("4.99") << 4.99 << red;
        QTest::newRow("5") << 5.0 << orange;
        QTest::newRow("14.9") << 14.9 << orange;
        QTest::newRow("15") << 15.0 << blue;
        QTest::newRow("29.99") << 29.99 << blue;
        QTest::newRow("30") << 30.0 << green;
        QTest::newRow("120") << 120.0 << green;
        QTest::newRow("negative") << -1.0 << red;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << green;
    }
    void shareColours() {
        QFETCH(double, percentage);
        QFETCH(QColor, color);
        QCOMPARE(materialShareColor(percentage), color);
    }

    void costShares() {
        QList<CostUsageDto> costs{
            {QStringLiteral("a"), 50, 0}, {QStringLiteral("b"), 30, 0}, {QStringLiteral("c"), 20, 0}};
        QList<CostSlice> slices = costSlices(costs);
        QCOMPARE(costTotal(costs), 100.0);
        QCOMPARE(slices[0].share, 50.0);
        QCOMPARE(slices[1].share, 30.0);
        QCOMPARE(slices[2].share, 20.0);
        QCOMPARE(slices[0].radius, 100.0);
        QCOMPARE(slices[1].radius, 95.0);
        QCOMPARE(slices[2].radius, 90.0);
        QCOMPARE(slices[0].color, QColor::fromRgba(0xFF2196F3));
        QCOMPARE(slices[1].color, QColor::fromRgba(0xFFF44336));
        QCOMPARE(slices[2].color, QColor::fromRgba(0xFF4CAF50));
        // The tenth item takes the first colour and the first radius again.
        for (int i = 3; i < 10; ++i)
            costs.append({QString::number(i), 1, 0});
        slices = costSlices(costs);
        QCOMPARE(slices[9].color, slices[0].color);
        QCOMPARE(slices[9].radius, 100.0);
        // Items of no amount: every share reads 0, nothing is divided by 0.
        slices = costSlices({{QStringLiteral("a"), 0, 50}, {QStringLiteral("b"), 0, 50}});
        QCOMPARE(slices[0].share, 0.0);
        QCOMPARE(slices[1].share, 0.0);
        QVERIFY(costSlices({}).isEmpty());
        QCOMPARE(costTotal({}), 0.0);
    }

    void arguments() {
        QCOMPARE(withArgument(QStringLiteral("Jami: %1"), QStringLiteral("12.0")), QStringLiteral("Jami: 12.0"));
        QCOMPARE(withArgument(QStringLiteral("Jami"), QStringLiteral("12.0")), QStringLiteral("Jami"));
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestProductionFigures)
#include "test_production_figures.moc"
