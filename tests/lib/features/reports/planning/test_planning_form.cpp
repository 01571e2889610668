#include "support/main/test_main.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "features/reports/planning/calculation/planning_form.h"

#include <QTest>

#include <cmath>
#include <memory>

using namespace kavsar;
using namespace kavsar::reports;

namespace {

// A form wired the way the wizard wires it, with the answers of one run.
struct PlanningRun {
    std::unique_ptr<PlanningControllers> form = std::make_unique<PlanningControllers>();
    PlanningModels record;
    QList<CategoryExpense> expenses;

    PlanningRun() {
        PlanningUtils::connectPlanningRules(*form, record, [](const std::function<void()>& change) { change(); });
    }
    void enterExpenses(const QList<qint64>& amounts) {
        double total = 0;
        for (const qint64 amount : amounts) {
            expenses.append({QStringLiteral("cat-%1").arg(expenses.size() + 1), amount});
            total += double(amount);
        }
        form->expenseSumController.setText(QString::number(total, 'f', 1));
        form->expenseCountController.setText(QString::number(expenses.size()));
    }
    void compute() {
        calculateMonthlyPlans(*form, record, expenses, [](const std::function<void()>& change) { change(); });
    }
    double sales(const QString& month) const { return monthValue(record.monthlySales, month).value_or(-1); }
    qint64 count(const QString& month) const { return monthValue(record.monthlySalesCount, month).value_or(-1); }
    double profit(const QString& month) const { return monthValue(record.monthlyProfit, month).value_or(-1); }
};

bool near(double a, double b) {
    return std::abs(a - b) < 0.01;
}

}  // namespace

class TestPlanningForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numbersAreReadByTheirRules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("cleaned");
        QTest::addColumn<double>("plain");
        QTest::newRow("grouped with a comma") << QStringLiteral("1 200,50") << 120050.0 << 0.0;
        QTest::newRow("no-break spaces") << QStringLiteral("12\u00A0500") << 12500.0 << 0.0;
        QTest::newRow("a decimal") << QStringLiteral("25.5") << 25.5 << 25.5;
        QTest::newRow("two points") << QStringLiteral("1.2.3") << 7.0 << 0.0;
        QTest::newRow("nothing") << QString() << 7.0 << 0.0;
        QTest::newRow("words") << QStringLiteral("nan") << 7.0 << 0.0;
    }
    void numbersAreReadByTheirRules() {
        QFETCH(QString, text);
        QFETCH(double, cleaned);
        QFETCH(double, plain);
        QCOMPARE(PlanningUtils::parseNumber(text, 7), cleaned);
        QCOMPARE(PlanningUtils::plainDecimal(text), plain);
    }

    void wholeNumbersRoundHalvesAwayFromZero() {
        QCOMPARE(PlanningUtils::whole(2.5), QStringLiteral("3"));
        QCOMPARE(PlanningUtils::whole(222585.846), QStringLiteral("222586"));
        QCOMPARE(PlanningUtils::whole(802000000), QStringLiteral("802000000"));
        QCOMPARE(PlanningUtils::whole(INFINITY), QStringLiteral("Infinity"));
    }

    void theYearlySalesFollowTheAnswers_data() {
        QTest::addColumn<QString>("dailyProfit");
        QTest::addColumn<QString>("margin");
        QTest::addColumn<QString>("expenses");
        QTest::addColumn<QString>("sales");
        QTest::newRow("the worked example")
            << QStringLiteral("500000") << QStringLiteral("25") << QStringLiteral("18000000.0")
            << QStringLiteral("802000000");
        QTest::newRow("no margin counts as 20 %") << QStringLiteral("1000") << QString() << QString()
                                                  << QStringLiteral("1825000");
        QTest::newRow("a margin of 0") << QStringLiteral("1000") << QStringLiteral("0") << QString() << QString();
        QTest::newRow("a margin above 100") << QStringLiteral("1000") << QStringLiteral("120") << QString() << QString();
        QTest::newRow("no daily profit") << QStringLiteral("0") << QStringLiteral("25") << QString() << QString();
    }
    void theYearlySalesFollowTheAnswers() {
        QFETCH(QString, dailyProfit);
        QFETCH(QString, margin);
        QFETCH(QString, expenses);
        QFETCH(QString, sales);
        PlanningRun run;
        run.form->profitMarginController.setText(margin);
        run.form->expenseSumController.setText(expenses);
        run.form->dailyProfitController.setText(dailyProfit);
        QCOMPARE(run.form->salesSumController.text(), sales);
    }

    // The average follows the sum and the count; a count is only worked out again from an
    // average typed or written on its own, never from the one it gave itself.
    void sumCountAndAverageSettleTogether_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("settledAverage");
        QTest::addColumn<QString>("settledCount");
        // 1000 / 3 = 333.3, written 333: the count stays 3 (not ceil(1000 / 333) = 4).
        QTest::newRow("a sum over a count") << "3"
                                            << "1000" << QString() << "333"
                                            << "3";
        // A year of 1632 sales: 163 200 700 / 1632 = 100 000.43, written 100 000; the count stays
        // 1632, the months' sum (ceil(163 200 700 / 100 000) would say 1633).
        QTest::newRow("a plan's totals") << "1632"
                                         << "163200700" << QString() << "100000"
                                         << "1632";
        // An average typed on its own sets the count: ceil(1000 / 300) = 4, and 1000 / 4 = 250.
        QTest::newRow("an average typed") << "3"
                                          << "1000"
                                          << "300"
                                          << "250"
                                          << "4";
    }
    void sumCountAndAverageSettleTogether() {
        QFETCH(QString, count);
        QFETCH(QString, sum);
        QFETCH(QString, average);
        QFETCH(QString, settledAverage);
        QFETCH(QString, settledCount);
        PlanningRun run;
        run.form->salesCountController.setText(count);
        run.form->salesSumController.setText(sum);
        if (!average.isEmpty())
            run.form->averageCheckController.setText(average);
        QCOMPARE(run.form->averageCheckController.text(), settledAverage);
        QCOMPARE(run.form->salesCountController.text(), settledCount);
    }

    void theMonthlyPlanOfTheWorkedExample() {
        PlanningRun run;
        run.form->profitMarginController.setText(QStringLiteral("25"));
        run.enterExpenses({12000000, 6000000});
        run.form->customerCountController.setText(QStringLiteral("300"));
        run.form->dailyProfitController.setText(QStringLiteral("500000"));
        run.record.lowSeasons = {QStringLiteral("Kuz")};
        run.compute();
        for (const QString& month : {QStringLiteral("Sentabr"), QStringLiteral("Oktabr"), QStringLiteral("Noyabr")}) {
            QVERIFY2(near(run.sales(month), 70576000), qPrintable(month));
            QCOMPARE(run.count(month), 317);
        }
        for (const QString& month : {QStringLiteral("Yanvar"), QStringLiteral("Iyun"), QStringLiteral("Dekabr")}) {
            QVERIFY2(near(run.sales(month), 97042000), qPrintable(month));
            QCOMPARE(run.count(month), 436);
            QVERIFY(near(run.profit(month), 97042000 * 0.25));
        }
        QCOMPARE(run.record.monthlySales.first().first, QStringLiteral("Yanvar"));
        QVERIFY(near(*run.record.averageCheck, 1085106000.0 / 4875));
        QCOMPARE(run.form->salesSumController.text(), QStringLiteral("1085106000"));
        // The yearly count is the months' counts, 3 × 317 + 9 × 436.
        QCOMPARE(run.form->salesCountController.text(), QStringLiteral("4875"));
        QCOMPARE(run.form->averageCheckController.text(), QStringLiteral("222586"));
        QCOMPARE(run.form->dailyProfitController.text(), QStringLiteral("500000"));
    }

    void theMonthlyPlanByItsFactors_data() {
        QTest::addColumn<QStringList>("lowSeasons");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("businessType");
        QTest::addColumn<QString>("salesType");
        QTest::addColumn<QList<qint64>>("expenses");
        QTest::addColumn<QString>("customers");
        QTest::addColumn<QString>("lowMonth");
        // One month's sales as a share of the yearly target over 12.
        QTest::addColumn<double>("lowShare");
        QTest::addColumn<double>("highShare");
        QTest::newRow("no low season chosen: autumn")
            << QStringList() << QStringLiteral("Tuman") << QStringLiteral("Do‘kon") << QStringLiteral("Chakana")
            << QList<qint64>{} << QStringLiteral("10") << QStringLiteral("Oktabr") << 0.8 << 1.1;
        QTest::newRow("winter, village, factory, wholesale")
            << QStringList{QStringLiteral("Qish"), QStringLiteral("Yoz")} << QStringLiteral("Qishloq")
            << QStringLiteral("Zavod") << QStringLiteral("Ulgurji") << QList<qint64>{} << QStringLiteral("10")
            << QStringLiteral("Yanvar") << 0.8 * 0.8 * 2.0 * 1.3 << 1.1 * 0.8 * 2.0 * 1.3;
        QTest::newRow("expenses of 0 change nothing")
            << QStringList{QStringLiteral("Baxor")} << QStringLiteral("Tuman") << QStringLiteral("Distribyutor")
            << QStringLiteral("Chakana") << QList<qint64>{0} << QStringLiteral("10") << QStringLiteral("Aprel")
            << 0.8 * 1.5 << 1.1 * 1.5;
        QTest::newRow("entered expenses add a tenth")
            << QStringList{QStringLiteral("Qish")} << QStringLiteral("Tuman") << QStringLiteral("Do‘kon")
            << QStringLiteral("Chakana") << QList<qint64>{5000} << QStringLiteral("10") << QStringLiteral("Fevral")
            << 0.8 * 1.1 << 1.1 * 1.1;
        QTest::newRow("labels it does not know count 1")
            << QStringList{QStringLiteral("Bahor")} << QStringLiteral("Orol") << QStringLiteral("Bozor")
            << QStringLiteral("Optom") << QList<qint64>{} << QStringLiteral("ko'p") << QStringLiteral("Noyabr") << 0.8
            << 1.1;
    }
    void theMonthlyPlanByItsFactors() {
        QFETCH(QStringList, lowSeasons);
        QFETCH(QString, location);
        QFETCH(QString, businessType);
        QFETCH(QString, salesType);
        QFETCH(QList<qint64>, expenses);
        QFETCH(QString, customers);
        QFETCH(QString, lowMonth);
        QFETCH(double, lowShare);
        QFETCH(double, highShare);
        PlanningRun run;
        run.record.lowSeasons = lowSeasons;
        run.record.location = location;
        run.record.businessType = businessType;
        run.record.salesType = salesType;
        if (!expenses.isEmpty())
            run.enterExpenses(expenses);
        run.form->customerCountController.setText(customers);
        run.form->profitMarginController.setText(QStringLiteral("20"));
        run.form->dailyProfitController.setText(QStringLiteral("1000"));
        const double yearly = PlanningUtils::plainDecimal(run.form->salesSumController.text());
        run.compute();
        QVERIFY(near(run.sales(lowMonth), yearly / 12 * lowShare));
        // August is a high month in every row (no row has summer first).
        QVERIFY(near(run.sales(QStringLiteral("Avgust")), yearly / 12 * highShare));
        QVERIFY(near(run.profit(lowMonth), run.sales(lowMonth) * 0.2));
    }

    void noCustomersLeavesTheTotalsUnwritten() {
        PlanningRun run;
        run.form->customerCountController.setText(QStringLiteral("0"));
        run.form->dailyProfitController.setText(QStringLiteral("1000"));
        run.compute();
        QCOMPARE(run.count(QStringLiteral("Mart")), 0);
        QVERIFY(std::isinf(*run.record.averageCheck));
    }

    void noYearlySalesStoresNothing() {
        PlanningRun run;
        run.form->profitMarginController.setText(QStringLiteral("0"));
        run.form->dailyProfitController.setText(QStringLiteral("1000"));
        QVERIFY_THROWS_EXCEPTION(PlainException, run.compute());
        QVERIFY(run.record.monthlySales.isEmpty());
        QVERIFY(!run.record.averageCheck);
    }

    void aDailyProfitWithLeadingZerosIsWrittenBack() {
        PlanningRun run;
        run.form->customerCountController.setText(QStringLiteral("100"));
        run.form->dailyProfitController.setText(QStringLiteral("0500"));
        run.compute();
        QCOMPARE(run.form->dailyProfitController.text(), QStringLiteral("500"));
        // Writing it back reruns the yearly target: 500 × 365 ÷ 0.2.
        QCOMPARE(run.form->salesSumController.text(), QStringLiteral("912500"));
    }

    void monthsAreNamedByTheNextTimeTheyCome_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("named");
        QTest::newRow("this month") << QDate(2025, 3, 10) << QStringLiteral("Mart") << QStringLiteral("2025-03");
        QTest::newRow("an earlier month") << QDate(2025, 3, 10) << QStringLiteral("Fevral")
                                          << QStringLiteral("2026-02");
        QTest::newRow("December itself") << QDate(2025, 12, 1) << QStringLiteral("Dekabr") << QStringLiteral("2025-12");
        QTest::newRow("after December") << QDate(2025, 12, 1) << QStringLiteral("Yanvar") << QStringLiteral("2026-01");
        QTest::newRow("not a month") << QDate(2025, 12, 1) << QStringLiteral("Dekabr ") << QString();
    }
    void monthsAreNamedByTheNextTimeTheyCome() {
        QFETCH(QDate, today);
        QFETCH(QString, month);
        QFETCH(QString, named);
        QCOMPARE(PlanningUtils::monthNameToYearMonth(month, today), named);
    }

    void theRequestOrderStartsAtThisMonth() {
        MonthlyValues<double> plan;
        for (const QString& month : PlanningUtils::monthNames())
            plan.append({month, 1});
        const MonthlyValues<double> ordered = PlanningUtils::reorderedMonthlyPlan(plan, QDate(2025, 3, 10));
        QCOMPARE(ordered.size(), 12);
        QCOMPARE(ordered.first().first, QStringLiteral("Mart"));
        QCOMPARE(ordered.last().first, QStringLiteral("Fevral"));
        QCOMPARE(PlanningUtils::reorderedMonthlyPlan({{QStringLiteral("Iyul"), 2}}, QDate(2025, 3, 10)).size(), 1);
    }

    void theDeadlineIsTheSpanFromNow() {
        PlanningModels record;
        const QDateTime now(QDate(2025, 3, 10), QTime(14, 5, 9));
        QCOMPARE(DateUtilsw::calculateDeadlineTime(record.durations, QStringLiteral("1 yillik"), now),
                 QStringLiteral("2026-03-10T14:05:09"));
        QCOMPARE(DateUtilsw::calculateDeadlineTime(record.durations, QStringLiteral("2 yillik"), now),
                 QStringLiteral("2025-04-09T14:05:09"));
    }

    void theFormIsValidOnlyWhenComplete() {
        PlanningRun run;
        PlanningControllers& form = *run.form;
        run.record.deadlineTime = QStringLiteral("2026-03-10T14:05:09");
        form.averagePriceController.setText(QStringLiteral("5000"));
        form.minPriceController.setText(QStringLiteral("100"));
        form.maxPriceController.setText(QStringLiteral("90000"));
        form.typeCountController.setText(QStringLiteral("42"));
        form.productCountController.setText(QStringLiteral("50"));
        run.enterExpenses({1000});
        form.customerCountController.setText(QStringLiteral("10"));
        form.dailyProfitController.setText(QStringLiteral("1000"));
        form.salesCountController.setText(QStringLiteral("10"));
        QVERIFY(run.record.isFormValid);
        form.staffCountController.setText(QStringLiteral("-1"));
        QVERIFY(!run.record.isFormValid);
    }
};

KAVSAR_TEST_MAIN(TestPlanningForm)
#include "test_planning_form.moc"
