#include "support/main/test_main.h"
#include "toolkit/charts/axis_scale.h"
#include "toolkit/charts/bar_chart.h"
#include "toolkit/charts/chart_labels.h"
#include "toolkit/charts/chart_mapping.h"
#include "toolkit/charts/smooth_path.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace toolkit::charts;

namespace {

constexpr double kChartNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kChartInf = std::numeric_limits<double>::infinity();

// The y values a path passes through between its elements, sampled finely.
QList<QPointF> sampledPath(const QPainterPath& path) {
    QList<QPointF> samples;
    for (int i = 0; i <= 400; ++i)
        samples.append(path.pointAtPercent(i / 400.0));
    return samples;
}

}  // namespace

class TestChartArithmetic : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void niceSteps_data();
    void niceSteps();
    void scales_data();
    void scales();
    void scaleTops_data();
    void scaleTops();
    void labels_data();
    void labels();
    void mapping();
    void visibleRanges_data();
    void visibleRanges();
    void curveStaysBetweenItsPoints_data();
    void curveStaysBetweenItsPoints();
    void partOfCurveMatchesWhole();
    void barsStandOnTheZeroLine_data();
    void barsStandOnTheZeroLine();
};

// In a plot 100 high from y 0 to 100, bars 10 wide in slots of 20: the zero line lies where
// 0 falls between the lowest and highest value, a loss hangs below it.
void TestChartArithmetic::barsStandOnTheZeroLine_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<QRectF>>("expected");
    QTest::newRow("gains: zero at the bottom")
        << QList<double>{50, 100} << QList<QRectF>{QRectF(5, 50, 10, 50), QRectF(25, 0, 10, 100)};
    QTest::newRow("a loss hangs below zero")
        << QList<double>{300, -100} << QList<QRectF>{QRectF(5, 0, 10, 75), QRectF(25, 75, 10, 25)};
    QTest::newRow("all zero: lines on the bottom")
        << QList<double>{0, 0} << QList<QRectF>{QRectF(5, 100, 10, 0), QRectF(25, 100, 10, 0)};
    QTest::newRow("not a number stands as zero")
        << QList<double>{kChartNaN, 40} << QList<QRectF>{QRectF(5, 100, 10, 0), QRectF(25, 0, 10, 100)};
}

void TestChartArithmetic::barsStandOnTheZeroLine() {
    QFETCH(QList<double>, values);
    QFETCH(QList<QRectF>, expected);
    QList<Bar> bars;
    for (double value : values)
        bars.append({QString(), value, Qt::black});
    QCOMPARE(barRects(bars, QRectF(0, 0, 40, 100), 0.5), expected);
}

void TestChartArithmetic::niceSteps_data() {
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("target");
    QTest::addColumn<double>("step");
    QTest::newRow("ten by five") << 10.0 << 5 << 2.0;
    QTest::newRow("one by five") << 1.0 << 5 << 0.2;
    QTest::newRow("300 by five") << 300.0 << 5 << 100.0;
    QTest::newRow("23 by five") << 23.0 << 5 << 5.0;
    QTest::newRow("small") << 0.003 << 3 << 0.001;
    QTest::newRow("huge") << 7e300 << 5 << 2e300;
    QTest::newRow("no target") << 10.0 << 0 << 10.0;
    QTest::newRow("zero span") << 0.0 << 5 << 1.0;
    QTest::newRow("negative span") << -4.0 << 5 << 1.0;
    QTest::newRow("nan span") << kChartNaN << 5 << 1.0;
    QTest::newRow("infinite span") << kChartInf << 5 << 1.0;
}

void TestChartArithmetic::niceSteps() {
    QFETCH(double, span);
    QFETCH(int, target);
    QFETCH(double, step);
    QCOMPARE(niceStep(span, target), step);
}

void TestChartArithmetic::scales_data() {
    QTest::addColumn<bool>("nice");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QList<double>>("ticks");
    QTest::newRow("plain") << false << 0.0 << 300.0 << 0.0 << 300.0 << QList<double>{0, 100, 200, 300};
    QTest::newRow("top off the step") << false << 0.0 << 9.0 << 0.0 << 9.0 << QList<double>{0, 2, 4, 6, 8};
    // A chart whose figures are all 0 (a plan of 0) still has an axis to draw on.
    QTest::newRow("all zeros") << false << 0.0 << 0.0 << 0.0 << 1.0
                               << QList<double>{0, 0.2, 0.4, 0.6000000000000001, 0.8, 1};
    QTest::newRow("one positive value") << false << 5.0 << 5.0 << 0.0 << 5.0 << QList<double>{0, 1, 2, 3, 4, 5};
    QTest::newRow("one negative value") << false << -3.0 << -3.0 << -3.0 << 0.0 << QList<double>{-3, -2, -1, 0};
    QTest::newRow("wrong way round") << false << 10.0 << -10.0 << -10.0 << 10.0 << QList<double>{-10, -5, 0, 5, 10};
    QTest::newRow("nan end") << false << kChartNaN << 4.0 << 0.0 << 4.0 << QList<double>{0, 1, 2, 3, 4};
    QTest::newRow("infinite end") << false << 0.0 << kChartInf << 0.0 << 1.0
                                  << QList<double>{0, 0.2, 0.4, 0.6000000000000001, 0.8, 1};
    QTest::newRow("tenths add up") << false << 0.0 << 0.3 << 0.0 << 0.3
                                   << QList<double>{0, 0.1, 0.2, 0.30000000000000004};
    QTest::newRow("nice ends") << true << 3.0 << 47.0 << 0.0 << 50.0 << QList<double>{0, 10, 20, 30, 40, 50};
    QTest::newRow("nice across zero") << true << -7.0 << 12.0 << -10.0 << 15.0 << QList<double>{-10, -5, 0, 5, 10, 15};
    QTest::newRow("nice negatives") << true << -47.0 << -3.0 << -50.0 << 0.0
                                    << QList<double>{-50, -40, -30, -20, -10, 0};
    QTest::newRow("nice all zeros") << true << 0.0 << 0.0 << 0.0 << 1.0
                                    << QList<double>{0, 0.2, 0.4, 0.6000000000000001, 0.8, 1};
}

void TestChartArithmetic::scales() {
    QFETCH(bool, nice);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QList<double>, ticks);
    const AxisScale scale = nice ? niceScale(low, high) : fixedScale(low, high);
    QCOMPARE(scale.min, min);
    QCOMPARE(scale.max, max);
    QVERIFY(scale.step > 0);
    QVERIFY(scale.max > scale.min);
    QCOMPARE(scale.ticks(), ticks);
    for (const double tick : scale.ticks())
        QVERIFY(!std::signbit(tick) || tick < 0);
}

void TestChartArithmetic::scaleTops_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<double>("top");
    QTest::newRow("room above 250") << std::vector<double>{100, 250, 80} << 300.0;
    QTest::newRow("8.4 rounds up") << std::vector<double>{7} << 9.0;
    QTest::newRow("none") << std::vector<double>{} << 0.0;
    QTest::newRow("zeros") << std::vector<double>{0, 0, 0} << 0.0;
    QTest::newRow("non-finite skipped") << std::vector<double>{kChartNaN, 10, kChartInf} << 12.0;
    QTest::newRow("only nan") << std::vector<double>{kChartNaN} << 0.0;
    QTest::newRow("negatives") << std::vector<double>{-5, -10} << -6.0;
}

void TestChartArithmetic::scaleTops() {
    QFETCH(std::vector<double>, values);
    QFETCH(double, top);
    QCOMPARE(paddedTop(values, 1.2), top);
}

void TestChartArithmetic::labels_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousands") << "compact" << 1500.0 << 0 << "1.5K";
    QTest::newRow("millions") << "compact" << 2'000'000.0 << 0 << "2.0M";
    QTest::newRow("below a thousand") << "compact" << 950.0 << 0 << "950";
    QTest::newRow("rounded whole") << "compact" << 949.5 << 0 << "950";
    QTest::newRow("zero") << "compact" << 0.0 << 0 << "0";
    QTest::newRow("exactly a thousand") << "compact" << 1000.0 << 0 << "1.0K";
    QTest::newRow("negative thousands") << "compact" << -1500.0 << 0 << "-1.5K";
    QTest::newRow("small negative is not -0") << "compact" << -0.3 << 0 << "0";
    QTest::newRow("nan") << "compact" << kChartNaN << 0 << "";
    QTest::newRow("infinity") << "compact" << kChartInf << 0 << "∞";
    QTest::newRow("half away from zero") << "fixed" << 2.25 << 1 << "2.3";
    QTest::newRow("decimal half") << "fixed" << 1.005 << 2 << "1.01";
    QTest::newRow("negative half") << "fixed" << -2.25 << 1 << "-2.3";
    QTest::newRow("no -0.0") << "fixed" << -0.04 << 1 << "0.0";
    QTest::newRow("percent") << "fixed" << -10.0 << 1 << "-10.0";
    QTest::newRow("whole gets .0") << "shortest" << 12.0 << 0 << "12.0";
    QTest::newRow("half") << "shortest" << 12.5 << 0 << "12.5";
    QTest::newRow("tenth") << "shortest" << 0.1 << 0 << "0.1";
    QTest::newRow("zero written") << "shortest" << 0.0 << 0 << "0.0";
    QTest::newRow("large") << "shortest" << 1e21 << 0 << "1000000000000000000000.0";
}

void TestChartArithmetic::labels() {
    QFETCH(QString, kind);
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    if (kind == u"compact")
        QCOMPARE(compactNumber(value), text);
    else if (kind == u"fixed")
        QCOMPARE(fixedNumber(value, decimals), text);
    else
        QCOMPARE(shortestNumber(value), text);
}

void TestChartArithmetic::mapping() {
    const PlotMapping plot{QRectF(40, 10, 200, 100), 0, 4, 0, 50};
    QCOMPARE(plot.map(0, 0), QPointF(40, 110));
    QCOMPARE(plot.map(4, 50), QPointF(240, 10));
    QCOMPARE(plot.map(2, 25), QPointF(140, 60));
    QCOMPARE(plot.xMap().unmap(190), 3.0);
    QCOMPARE(plot.yMap().unmap(30), 40.0);
    // One position: drawn in the middle, and the middle reads back as it.
    const PlotMapping single{QRectF(0, 0, 100, 100), 0, 0, 0, 1};
    QCOMPARE(single.map(0, 1).x(), 50.0);
    QCOMPARE(single.xMap().unmap(50), 0.0);
}

void TestChartArithmetic::visibleRanges_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Eleven positions 100 pixels apart from x = 0.
    QTest::newRow("middle") << 11 << 250.0 << 450.0 << 1 << 2 << 5;
    QTest::newRow("on positions") << 11 << 300.0 << 400.0 << 0 << 3 << 4;
    QTest::newRow("start clamped") << 11 << -50.0 << 120.0 << 2 << 0 << 3;
    QTest::newRow("end clamped") << 11 << 880.0 << 1200.0 << 1 << 8 << 10;
    QTest::newRow("past the end") << 11 << 1300.0 << 1500.0 << 1 << 11 << 10;
    QTest::newRow("none") << 0 << 0.0 << 100.0 << 1 << 0 << -1;
    QTest::newRow("one in view") << 1 << 0.0 << 1000.0 << 1 << 0 << 0;
}

void TestChartArithmetic::visibleRanges() {
    QFETCH(int, count);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(int, margin);
    QFETCH(int, first);
    QFETCH(int, last);
    const PlotMapping plot{QRectF(0, 0, 1000, 100), 0, double(std::max(count - 1, 0)), 0, 1};
    const IndexRange range = visibleIndexes(plot, count, left, right, margin);
    QCOMPARE(range.first, first);
    QCOMPARE(range.last, last);
}

void TestChartArithmetic::curveStaysBetweenItsPoints_data() {
    QTest::addColumn<QList<QPointF>>("points");
    QTest::newRow("plateau") << QList<QPointF>{{0, 100}, {60, 20}, {120, 20}, {180, 100}};
    QTest::newRow("spike") << QList<QPointF>{{0, 100}, {60, 99}, {120, 0}, {180, 100}, {240, 100}};
    QTest::newRow("steady rise") << QList<QPointF>{{0, 100}, {60, 80}, {120, 30}, {180, 25}, {240, 0}};
    QTest::newRow("uneven spacing") << QList<QPointF>{{0, 50}, {10, 0}, {200, 40}, {210, 100}};
}

// The area under a line of non-negative values must not dip below its base line, which a
// curve that overshoots its points would do.
void TestChartArithmetic::curveStaysBetweenItsPoints() {
    QFETCH(QList<QPointF>, points);
    const QPainterPath path = smoothPath(points);
    QCOMPARE(path.elementCount(), 1 + 3 * (points.size() - 1));
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const QPointF start = path.elementAt(int(3 * i));
        QCOMPARE(start, points[i]);
        QPainterPath piece(points[i]);
        piece.cubicTo(path.elementAt(int(3 * i + 1)), path.elementAt(int(3 * i + 2)), path.elementAt(int(3 * i + 3)));
        const double low = std::min(points[i].y(), points[i + 1].y());
        const double high = std::max(points[i].y(), points[i + 1].y());
        for (const QPointF& sample : sampledPath(piece)) {
            QVERIFY2(sample.y() >= low - 1e-9 && sample.y() <= high + 1e-9,
                     qPrintable(QStringLiteral("piece %1 reaches %2").arg(i).arg(sample.y())));
        }
    }
}

void TestChartArithmetic::partOfCurveMatchesWhole() {
    QList<QPointF> points;
    for (int i = 0; i < 40; ++i)
        points.append(QPointF(i * 60.0, 150 + 100 * std::sin(i * 0.7)));
    const QPainterPath whole = smoothPath(points);
    const QPainterPath part = smoothPath(points, 10, 20);
    QCOMPARE(part.elementCount(), 1 + 3 * 10);
    for (int e = 0; e < part.elementCount(); ++e)
        QCOMPARE(QPointF(part.elementAt(e)), QPointF(whole.elementAt(30 + e)));
    // x that goes back is joined straight.
    const QList<QPointF> back{{0, 0}, {60, 10}, {30, 20}};
    QCOMPARE(smoothPath(back).elementAt(4).type, QPainterPath::LineToElement);
    QVERIFY(smoothPath(back, 3, 2).isEmpty());
}

KAVSAR_TEST_GUILESS_MAIN(TestChartArithmetic)
#include "test_chart_arithmetic.moc"
