#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "features/reports/planning/widgets/plan_cards.h"
#include "features/reports/planning/widgets/plan_fact_sections.h"
#include "features/reports/planning/widgets/timeline_screen.h"
#include "kit/style/shown_units.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QLineF>
#include <QTest>
#include <QVBoxLayout>

#include <limits>

using namespace kavsar;
using namespace kavsar::reports;
using namespace kavsar::testing;

namespace {

const QColor kGradeRed = QColor::fromRgba(0xFFDC2626);
const QColor kGradeOrange = QColor::fromRgba(0xFFF97316);
const QColor kGradeBlue = QColor::fromRgba(0xFF2563EB);
const QColor kGradeGreen = QColor::fromRgba(0xFF16A34A);

QList<double> barRatios(const QWidget& card, const QString& box) {
    QList<double> ratios;
    for (const PlanBar* bar : card.findChild<QWidget*>(box)->findChildren<PlanBar*>())
        ratios << bar->ratio();
    return ratios;
}

}  // namespace

class TestPlanCards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_formats = std::make_unique<NumberFormatStore>(PersistentStorage(ApiClient::preferences()));
    }
    void cleanup() {
        m_formats.reset();
        m_fixture.reset();
    }

    void comparisonBarsShareTheScaleOfThePlan_data() {
        QTest::addColumn<double>("plannedSum");
        QTest::addColumn<double>("actualSum");
        QTest::addColumn<double>("planBar");
        QTest::addColumn<double>("factBar");
        const double plan = SalesComparisonCard::kPlanBar;
        QTest::newRow("no plan") << 0.0 << 5000.0 << 0.0 << 0.0;
        QTest::newRow("beyond the plan") << 1000.0 << 2500.0 << plan << 1.0;
        QTest::newRow("a tenth over fills the track") << 1000.0 << 1111.2 << plan << 1.0;
        QTest::newRow("the plan exactly") << 1000.0 << 1000.0 << plan << plan;
        QTest::newRow("just below the plan is shorter") << 1000.0 << 990.0 << plan << 0.99 * plan;
        QTest::newRow("a part") << 1000.0 << 250.0 << plan << 0.25 * plan;
        QTest::newRow("a loss") << 1000.0 << -50.0 << plan << 0.0;
        QTest::newRow("a plan not finite") << std::numeric_limits<double>::infinity() << 50.0 << 0.0 << 0.0;
    }
    void comparisonBarsShareTheScaleOfThePlan() {
        QFETCH(double, plannedSum);
        QFETCH(double, actualSum);
        QFETCH(double, planBar);
        QFETCH(double, factBar);
        SalesComparisonCard card(QStringLiteral("Savdo summasi"), plannedSum, actualSum, 100, 50, *m_formats,
                                 *m_fixture->tr);
        auto only = [&card](const QString& box) {
            const QList<double> ratios = barRatios(card, box);
            return ratios.size() == 1 ? ratios.first() : -1.0;
        };
        QVERIFY(qFuzzyCompare(1 + only(QStringLiteral("planBox")), 1 + planBar));
        QVERIFY(qFuzzyCompare(1 + only(QStringLiteral("factBox")), 1 + factBar));
        QVERIFY(qFuzzyCompare(1 + only(QStringLiteral("planAverageBox")), 1 + SalesComparisonCard::kPlanBar));
        QVERIFY(qFuzzyCompare(1 + only(QStringLiteral("factAverageBox")), 1 + 0.5 * SalesComparisonCard::kPlanBar));
        QCOMPARE(comparisonBars(std::numeric_limits<double>::infinity(), 1).fact, 0.0);
    }

    // The plan's figures keep to the card's left edge and the fact's to its right, caption and
    // amount alike, whatever their lengths.
    void planFiguresLeftFactFiguresRight() {
        SalesComparisonCard card(QStringLiteral("Savdo summasi"), 1000, 5, 100, 50, *m_formats, *m_fixture->tr);
        card.resize(700, 320);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        for (const QString& box : {QStringLiteral("planBox"), QStringLiteral("planAverageBox")}) {
            const QWidget* figure = card.findChild<QWidget*>(box);
            for (const QLabel* text : figure->findChildren<QLabel*>())
                QVERIFY2(text->geometry().left() == 0 && text->geometry().right() < figure->width() - 1,
                         qPrintable(box + u' ' + text->text()));
        }
        for (const QString& box : {QStringLiteral("factBox"), QStringLiteral("factAverageBox")}) {
            const QWidget* figure = card.findChild<QWidget*>(box);
            for (const QLabel* text : figure->findChildren<QLabel*>())
                QVERIFY2(text->geometry().right() == figure->width() - 1 && text->geometry().left() > 0,
                         qPrintable(box + u' ' + text->text()));
        }
    }

    void comparisonPartsAppearOneAfterAnother() {
        SalesComparisonCard card(QStringLiteral("Savdo summasi"), 1000, 500, 100, 50, *m_formats, *m_fixture->tr);
        QCOMPARE(card.opacityOf(0), 0.0);
        card.show();
        QTRY_VERIFY(card.opacityOf(0) > 0);
        QCOMPARE(card.opacityOf(3), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(card.opacityOf(3), 1.0, 3000);
    }

    void theGaugeAxisFollowsThePlannedCount_data() {
        QTest::addColumn<int>("planned");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("interval");
        QTest::newRow("20") << 20 << 21.0 << 2;
        QTest::newRow("7") << 7 << 7.35 << 1;
        QTest::newRow("101") << 101 << 106.05 << 11;
        QTest::newRow("0") << 0 << 0.0 << 0;
    }
    void theGaugeAxisFollowsThePlannedCount() {
        QFETCH(int, planned);
        QFETCH(double, maximum);
        QFETCH(int, interval);
        const GaugeAxis axis = gaugeAxis(planned);
        QVERIFY(qFuzzyCompare(axis.maximum + 1, maximum + 1));
        QCOMPARE(axis.interval, interval);
    }

    // A figure touching its tick reads as a negative number ("-650"): each stays inside the
    // tick's inner end at every angle and size the gauge uses.
    void gaugeFiguresKeepClearOfTheirTicks_data() {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QSizeF>("text");
        for (const double degrees : {200.0, 180.0, 135.0, 90.0, 45.0, 0.0, -20.0})
            for (const QSizeF text : {QSizeF(8, 14), QSizeF(34, 14), QSizeF(60, 16)})
                QTest::addRow("%g° %gx%g", degrees, text.width(), text.height()) << degrees << text;
    }
    void gaugeFiguresKeepClearOfTheirTicks() {
        QFETCH(double, degrees);
        QFETCH(QSizeF, text);
        const QPointF centre(200, 200);
        const double radius = 150;
        const QRectF label = gaugeTickLabelRect(centre, radius, degrees, text);
        QCOMPARE(label.size(), text);
        const double radians = qDegreesToRadians(degrees);
        const QPointF direction(std::cos(radians), -std::sin(radians));
        for (double along = radius - 24; along <= radius - 18; along += 1)
            QVERIFY(!label.adjusted(-3, -3, 3, 3).contains(centre + along * direction));
        // Still next to its own tick, not drifting to the middle.
        QVERIFY(QLineF(centre, label.center()).length() >= radius - 28 - std::max(text.width(), text.height()));
    }

    void theGaugeNeedleMovesToTheActualCount() {
        SalesGaugeChartCard card(20, 13, *m_fixture->tr);
        card.resize(360, 300);
        card.show();
        QTRY_COMPARE_WITH_TIMEOUT(card.needleValue(), 13.0, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(card.gaugeOpacity(), 1.0, 3000);
    }

    // Hidden before its fade begins (another tab chosen at once), the gauge is drawn whole when
    // it is shown again, not left blank.
    void aGaugeHiddenAtOnceIsWholeWhenShownAgain() {
        SalesGaugeChartCard card(20, 13, *m_fixture->tr);
        card.resize(360, 300);
        card.show();
        card.hide();
        QTest::qWait(400);
        card.show();
        QTRY_COMPARE_WITH_TIMEOUT(card.gaugeOpacity(), 1.0, 3000);
    }

    void expenseCardsAreGradedByTheirShareOfThePlan_data() {
        QTest::addColumn<double>("plan");
        QTest::addColumn<double>("fact");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("chip");  // empty: none
        QTest::newRow("no plan, spent") << 0.0 << 150000.0 << "200%" << kGradeRed << "+100% ortiq";
        QTest::newRow("no plan, nothing") << 0.0 << 0.0 << "0%" << kGradeRed << "";
        QTest::newRow("30 of 100") << 100.0 << 30.0 << "30%" << QColor::fromRgba(0xFFE64A19) << "";
        QTest::newRow("20 of 100") << 100.0 << 20.0 << "20%" << QColor::fromRgba(0xFFFFAB40) << "";
        QTest::newRow("60 of 100") << 100.0 << 60.0 << "60%" << kGradeBlue << "";
        QTest::newRow("76 of 100") << 100.0 << 76.0 << "76%" << kGradeGreen << "";
        QTest::newRow("the plan exactly") << 100.0 << 100.0 << "100%" << kGradeGreen << "";
        QTest::newRow("over by a quarter") << 100.0 << 125.0 << "125%" << kGradeRed << "+25% ortiq";
    }
    void expenseCardsAreGradedByTheirShareOfThePlan() {
        QFETCH(double, plan);
        QFETCH(double, fact);
        QFETCH(QString, percent);
        QFETCH(QColor, color);
        QFETCH(QString, chip);
        ExpenseCategoryDetailCard card(QStringLiteral("Ijara"), plan, fact, *m_formats, *m_fixture->tr);
        QCOMPARE(expenseStatusColor(card.ratio()), color);
        QCOMPARE(QString::number(qRound(card.ratio() * 100)) + QLatin1Char('%'), percent);
        auto* shownChip = card.findChild<QLabel*>(QStringLiteral("expenseOverrunChip"));
        QCOMPARE(shownChip ? shownChip->text() : QString(), chip);
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("expenseWarning")) != nullptr, !chip.isEmpty());
        const QString som = u' ' + ShownUnits::som(*m_fixture->tr);
        QVERIFY(card.findChild<QLabel*>(QStringLiteral("expensePlan"))->text().endsWith(som));
        QVERIFY(card.findChild<QLabel*>(QStringLiteral("expenseFact"))->text().endsWith(som));
    }

    void timelineGradesEachResultByQuarters_data() {
        QTest::addColumn<double>("actual");
        QTest::addColumn<double>("planned");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("icon");
        QTest::newRow("no plan") << 900.0 << 0.0 << kGradeRed << "sentiment_very_dissatisfied";
        QTest::newRow("just under a quarter") << 24.9 << 100.0 << kGradeRed << "sentiment_very_dissatisfied";
        QTest::newRow("a quarter") << 25.0 << 100.0 << kGradeOrange << "sentiment_dissatisfied";
        QTest::newRow("a half") << 50.0 << 100.0 << kGradeBlue << "sentiment_satisfied";
        QTest::newRow("three quarters") << 75.0 << 100.0 << kGradeGreen << "sentiment_very_satisfied";
        QTest::newRow("beyond") << 300.0 << 100.0 << kGradeGreen << "sentiment_very_satisfied";
    }
    void timelineGradesEachResultByQuarters() {
        QFETCH(double, actual);
        QFETCH(double, planned);
        QFETCH(QColor, color);
        QFETCH(QString, icon);
        QCOMPARE(getStatusColor(actual, planned), color);
        QCOMPARE(getStatusIcon(actual, planned), icon);
    }

    void timelineTellsEachStepAndWritesTheFirstOut() {
        TimelineScreen timeline(0, 120000, 40, 10, 30000, std::nan(""), *m_formats, *m_fixture->tr);
        QCOMPARE(timeline.sentence(1), QStringLiteral("Sizning rejangiz 40 ta savdo edi, siz 10 ta savdo qildingiz."));
        QCOMPARE(timeline.stepColor(0), kGradeRed);
        QCOMPARE(timeline.stepColor(1), kGradeOrange);
        // An average check that is not a number counts as none, in the text and the grade.
        QVERIFY(timeline.sentence(2).endsWith(QStringLiteral("chekingiz 0.00 so'm.")));
        QCOMPARE(timeline.stepColor(2), kGradeRed);
        QVERIFY(!timeline.stepVisible(0));
        timeline.resize(600, 400);
        timeline.show();
        QTRY_VERIFY(timeline.stepVisible(0));
        QVERIFY(timeline.shownSentence(0).size() < timeline.sentence(0).size());
        QTRY_VERIFY_WITH_TIMEOUT(timeline.stepVisible(2), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(timeline.shownSentence(0), timeline.sentence(0), 8000);
    }

    void thePlanPageSectionsComeFromItsRecord_data() {
        QTest::addColumn<QByteArray>("record");
        // What the gauge's place holds: the gauge, the line that there is nothing to compare, or
        // the line that no number of sales was planned.
        QTest::addColumn<QString>("countSlot");
        QTest::addColumn<int>("expenseCards");
        QTest::newRow("figures and two categories")
            << QByteArray(
                   "{\"planningSalesSum\":1000000,\"salesSumFakt\":600000,\"planningSalesCount\":20,"
                   "\"salesCountFakt\":12,\"planningAverageCheck\":50000,\"expenseCategoryDetails\":"
                   "[{\"title\":\"Ijara\",\"plannedSum\":100,\"faktSum\":120},{\"plannedSum\":5},7]}")
            << QStringLiteral("gauge") << 2;
        QTest::newRow("no counts at all")
            << QByteArray("{\"planningSalesCount\":0,\"salesCountFakt\":null}") << QStringLiteral("none") << 0;
        QTest::newRow("both counts missing") << QByteArray("{}") << QStringLiteral("none") << 0;
        QTest::newRow("a missing plan counts as one on the gauge")
            << QByteArray("{\"salesCountFakt\":5}") << QStringLiteral("gauge") << 0;
        QTest::newRow("sales without a planned number")
            << QByteArray("{\"planningSalesCount\":0,\"salesCountFakt\":3}") << QStringLiteral("noPlan") << 0;
    }
    void thePlanPageSectionsComeFromItsRecord() {
        QFETCH(QByteArray, record);
        QFETCH(QString, countSlot);
        QFETCH(int, expenseCards);
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        const boost::json::value parsed = toolkit::json::parse(record.toStdString());
        addPlanFactSections(*layout, parsed.as_object(), *m_formats, *m_fixture->tr, &page);
        QVERIFY(page.findChild<SalesComparisonCard*>());
        QCOMPARE(page.findChild<SalesGaugeChartCard*>() != nullptr, countSlot == QStringLiteral("gauge"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("planFactNoCounts")) != nullptr,
                 countSlot == QStringLiteral("none"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("planFactNoCountPlan")) != nullptr,
                 countSlot == QStringLiteral("noPlan"));
        QCOMPARE(page.findChildren<ExpenseCategoryDetailCard*>().size(), expenseCards);
        auto* timeline = page.findChild<TimelineScreen*>();
        QVERIFY(timeline);
        QCOMPARE(timeline->height(), 400);
        if (expenseCards == 2) {
            // The actual average check is the sum over the count: 600 000 / 12 = 50 000, the plan.
            QCOMPARE(timeline->stepColor(2), kGradeGreen);
            QCOMPARE(page.findChild<SalesGaugeChartCard*>()->plannedCount(), 20);
        }
        if (record == QByteArray("{\"salesCountFakt\":5}"))
            QCOMPARE(page.findChild<SalesGaugeChartCard*>()->plannedCount(), 1);
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
};

KAVSAR_TEST_MAIN(TestPlanCards)
#include "test_plan_cards.moc"
