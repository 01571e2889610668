#include "toolkit/charts/chart_legend.h"
#include "toolkit/charts/gauges.h"
#include "toolkit/charts/line_chart.h"
#include "toolkit/charts/ring_chart.h"
#include "support/main/test_main.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>

using namespace toolkit::charts;

namespace {

const QColor kChartRed(0xE5, 0x39, 0x35);
const QColor kChartBlue(0x1E, 0x88, 0xE5);

// A chart of `count` positions, the first series rising and falling, the second flat at 40.
LineChart* twoSeriesChart(int count, QWidget* parent = nullptr) {
    auto* chart = new LineChart(parent);
    ChartSeries rising{QStringLiteral("a"), kChartRed, {}};
    ChartSeries flat{QStringLiteral("b"), kChartBlue, {}};
    for (int i = 0; i < count; ++i) {
        rising.values.append(50 + 40 * ((i % 7) - 3));
        flat.values.append(40);
    }
    chart->setSeries({rising, flat});
    chart->setValueRange(0, 240);
    return chart;
}

QImage paintedWhole(const LineChart& chart) {
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.paintExposed(painter, chart.rect());
    return image;
}

QImage paintedPart(const LineChart& chart, const QRect& exposed) {
    QImage image(exposed.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-exposed.topLeft());
    chart.paintExposed(painter, exposed);
    return image;
}

bool near(QColor found, QColor wanted, int tolerance) {
    return std::abs(found.red() - wanted.red()) <= tolerance && std::abs(found.green() - wanted.green()) <= tolerance &&
           std::abs(found.blue() - wanted.blue()) <= tolerance;
}

}  // namespace

class TestChartWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsLinesDotsAndAreas();
    void partMatchesWholePicture();
    void asksTextsOnlyForExposedPositions();
    void widthFollowsPositions();
    void allZeroChartStillHasAnAxis();
    void tooltipsStandAbovePoints();
    void legendWraps();
    void ringSweepsFollowValues_data();
    void ringSweepsFollowValues();
    void ringSectionsArePartedByTheirSeparator_data();
    void ringSectionsArePartedByTheirSeparator();
    void gaugesLimitTheirFill_data();
    void gaugesLimitTheirFill();
    void gaugeGrowsWhenShown();
};

void TestChartWidgets::drawsLinesDotsAndAreas() {
    std::unique_ptr<LineChart> chart(twoSeriesChart(5));
    chart->resize(400, 300);
    const QImage image = paintedWhole(*chart);
    // The flat series' dot at position 2 is in its colour, its centre not covered by the ring.
    const QPoint dot = chart->pointAt(1, 2).toPoint();
    QVERIFY(near(image.pixelColor(dot), kChartBlue, 40));
    // Under the flat line the area is tinted, above it (clear of the other series) it is not.
    const QPointF below = chart->pointAt(1, 2) + QPointF(15, 20);
    QVERIFY(image.pixelColor(below.toPoint()) != QColor(Qt::white));
    QVERIFY(image.pixelColor(below.toPoint()).blue() > image.pixelColor(below.toPoint()).red());
    const PlotMapping plot = chart->plotMapping();
    const QPointF high = plot.map(2.5, 230);
    QCOMPARE(image.pixelColor(high.toPoint()), QColor(Qt::white));
}

// A paint of part of the chart onto an image only as large as that part gives the same
// pixels as the whole picture there: nothing depends on drawing the rest.
void TestChartWidgets::partMatchesWholePicture() {
    std::unique_ptr<LineChart> chart(twoSeriesChart(12));
    chart->setPositionLabels([](int position) { return QStringLiteral("%1.03").arg(position + 1, 2, 10, QChar(u'0')); });
    chart->setTooltips([](int position) {
        return QList<TooltipLine>{{QStringLiteral("a: %1").arg(position), kChartRed}};
    });
    chart->resize(720, 300);
    const QImage whole = paintedWhole(*chart);
    for (const QRect& part : {QRect(230, 0, 200, 300), QRect(0, 0, 100, 300), QRect(650, 120, 70, 180)}) {
        const QImage piece = paintedPart(*chart, part);
        QCOMPARE(piece, whole.copy(part));
    }
}

void TestChartWidgets::asksTextsOnlyForExposedPositions() {
    std::unique_ptr<LineChart> chart(twoSeriesChart(300));
    QSet<int> labelled;
    QSet<int> tipped;
    chart->setPositionLabels([&labelled](int position) {
        labelled.insert(position);
        return QString::number(position);
    });
    chart->setTooltips([&tipped](int position) {
        tipped.insert(position);
        return QList<TooltipLine>{{QString::number(position), kChartRed}};
    });
    chart->resize(chart->sizeHint());
    QCOMPARE(chart->width(), 18000);
    const QRect view(9000, 0, 1280, 300);
    paintedPart(*chart, view);
    const LinearMap x = chart->plotMapping().xMap();
    const int firstSeen = int(std::ceil(x.unmap(view.left())));
    const int lastSeen = int(std::floor(x.unmap(view.right())));
    for (int position = firstSeen; position <= lastSeen; ++position) {
        QVERIFY(labelled.contains(position));
        QVERIFY(tipped.contains(position));
    }
    for (const int position : labelled)
        QVERIFY2(position >= firstSeen - 1 && position <= lastSeen + 1, qPrintable(QString::number(position)));
    for (const int position : tipped)
        QVERIFY2(position >= firstSeen - 5 && position <= lastSeen + 5, qPrintable(QString::number(position)));
}

void TestChartWidgets::widthFollowsPositions() {
    std::unique_ptr<LineChart> chart(twoSeriesChart(20));
    chart->setPositionWidth(60);
    QCOMPARE(chart->sizeHint(), QSize(1200, 300));
    chart->setSeries({{QStringLiteral("one"), kChartRed, {5}}});
    QCOMPARE(chart->sizeHint().width(), 60);
    // One position stands in the middle of the plot, however wide the chart is made.
    chart->resize(800, 300);
    const PlotMapping plot = chart->plotMapping();
    QCOMPARE(chart->pointAt(0, 0).x(), plot.area.center().x());
}

void TestChartWidgets::allZeroChartStillHasAnAxis() {
    LineChart chart;
    chart.setSeries({{QStringLiteral("zero"), kChartRed, {0, 0, 0}}});
    chart.setValueRange(0, 0);
    QVERIFY(chart.valueScale().max > chart.valueScale().min);
    QVERIFY(chart.valueScale().step > 0);
    QVERIFY(chart.valueScale().ticks().size() >= 2);
    chart.resize(300, 300);
    // The zero line lies on the plot's bottom, not in the middle of a scale of no extent.
    QCOMPARE(chart.pointAt(0, 1).y(), chart.plotMapping().area.bottom());
    const QImage image = paintedWhole(chart);
    QVERIFY(near(image.pixelColor(chart.pointAt(0, 1).toPoint()), kChartRed, 40));
}

void TestChartWidgets::tooltipsStandAbovePoints() {
    LineChart chart;
    chart.setSeries({{QStringLiteral("a"), kChartRed, {115, 10}}});
    chart.setValueRange(0, 120);
    chart.setTooltips([](int) { return QList<TooltipLine>{{QStringLiteral("XXXXXXXX"), Qt::black}}; });
    chart.resize(400, 300);
    const QImage image = paintedWhole(chart);
    // Text in black stands above the low point and, where there is no room above the high
    // point, under it; never across the dot.
    auto darkIn = [&image](QRect area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.valid(x, y) && image.pixelColor(x, y).lightness() < 60)
                    return true;
        return false;
    };
    const QPoint low = chart.pointAt(0, 1).toPoint();
    QVERIFY(darkIn(QRect(low.x() - 30, low.y() - 40, 60, 30)));
    QVERIFY(!darkIn(QRect(low.x() - 4, low.y() - 4, 8, 8)));
    const QPoint high = chart.pointAt(0, 0).toPoint();
    QVERIFY(high.y() < 40);
    QVERIFY(darkIn(QRect(high.x() - 30, high.y() + 8, 60, 30)));
}

void TestChartWidgets::legendWraps() {
    ChartLegend legend;
    legend.setEntries({{kChartRed, QStringLiteral("Xomashyo = 1 000,00")},
                       {kChartBlue, QStringLiteral("Xarajat = 20,00")},
                       {Qt::green, QStringLiteral("Jami = 1 020,00")}});
    const QList<QRect> wide = legend.entryRects(2000);
    QCOMPARE(wide.size(), 3);
    QCOMPARE(wide[1].left(), wide[0].right() + 1 + 16);
    QCOMPARE(wide[2].top(), wide[0].top());
    const int narrow = wide[0].width() + 10;
    const QList<QRect> wrapped = legend.entryRects(narrow);
    QCOMPARE(wrapped[1].left(), 0);
    QCOMPARE(wrapped[1].top(), wrapped[0].bottom() + 1 + 8);
    QVERIFY(legend.heightForWidth(narrow) > legend.heightForWidth(2000));
    legend.setEntries({});
    QCOMPARE(legend.heightForWidth(300), 0);
}

void TestChartWidgets::ringSweepsFollowValues_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<double>>("sweeps");
    QTest::newRow("halves and fifths") << QList<double>{50, 30, 20} << QList<double>{180, 108, 72};
    QTest::newRow("all zero") << QList<double>{0, 0} << QList<double>{0, 0};
    QTest::newRow("negative takes no room") << QList<double>{-10, 10} << QList<double>{0, 360};
    QTest::newRow("none") << QList<double>{} << QList<double>{};
}

void TestChartWidgets::ringSweepsFollowValues() {
    QFETCH(QList<double>, values);
    QFETCH(QList<double>, sweeps);
    QList<RingSection> sections;
    for (const double value : values)
        sections.append({value, kChartRed, 100, {}});
    const QList<RingSweep> found = ringSweeps(sections);
    QCOMPARE(found.size(), sweeps.size());
    double start = 0;
    for (qsizetype i = 0; i < found.size(); ++i) {
        QCOMPARE(found[i].start, start);
        QCOMPARE(found[i].sweep, sweeps[i]);
        start += sweeps[i];
    }
}

void TestChartWidgets::ringSectionsArePartedByTheirSeparator_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("set");
    QTest::newRow("unchanged") << 2.0 << false;
    QTest::newRow("three") << 3.0 << true;
    QTest::newRow("none") << 0.0 << true;
    QTest::newRow("negative is none") << 0.0 << true;
}

void TestChartWidgets::ringSectionsArePartedByTheirSeparator() {
    QFETCH(double, width);
    QFETCH(bool, set);
    RingChart chart;
    chart.resize(240, 240);
    chart.setHoleRadius(40);
    // Two pure red halves meet at twelve o'clock: across that border the white share of each
    // pixel is its green, and the shares add up to the width of the white between them.
    chart.setSections({{1, QColor(255, 0, 0), 100, {}}, {1, QColor(255, 0, 0), 100, {}}});
    if (set)
        chart.setSeparatorWidth(QTest::currentDataTag() == QByteArray("negative is none") ? -4 : width);
    QCOMPARE(chart.separatorWidth(), width);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    chart.render(&image);
    const int y = 120 - 70;
    double white = 0;
    for (int x = 120 - 15; x <= 120 + 15; ++x)
        white += image.pixelColor(x, y).greenF();
    QVERIFY2(std::abs(white - width) < 0.35, qPrintable(QString::number(white)));
}

void TestChartWidgets::gaugesLimitTheirFill_data() {
    QTest::addColumn<double>("part");
    QTest::addColumn<double>("whole");
    QTest::addColumn<double>("fraction");
    QTest::newRow("quarter") << 2.0 << 8.0 << 0.25;
    QTest::newRow("over") << 120.0 << 100.0 << 1.0;
    QTest::newRow("negative") << -5.0 << 100.0 << 0.0;
    QTest::newRow("no whole") << 0.0 << 0.0 << 0.0;
    QTest::newRow("nan part") << std::numeric_limits<double>::quiet_NaN() << 10.0 << 0.0;
}

void TestChartWidgets::gaugesLimitTheirFill() {
    QFETCH(double, part);
    QFETCH(double, whole);
    QFETCH(double, fraction);
    QCOMPARE(fillFraction(part, whole), fraction);
    FillBar bar;
    bar.setFraction(whole > 0 ? part / whole : part);
    QCOMPARE(bar.fraction(), std::isnan(part) ? 0.0 : fraction);
}

void TestChartWidgets::gaugeGrowsWhenShown() {
    CircularGauge gauge;
    gauge.setFraction(1.2);
    QCOMPARE(gauge.fraction(), 1.0);
    QCOMPARE(gauge.shownFraction(), 0.0);
    gauge.show();
    QTRY_COMPARE(gauge.shownFraction(), 1.0);
    gauge.setFraction(0.5);
    QCOMPARE(gauge.shownFraction(), 0.5);
}

KAVSAR_TEST_MAIN(TestChartWidgets)
#include "test_chart_widgets.moc"
