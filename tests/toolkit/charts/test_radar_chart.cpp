#include "support/main/test_main.h"

#include "toolkit/charts/radar_chart.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <limits>

using namespace toolkit::charts;

namespace {

double radarDistance(const QPointF& a, const QPointF& b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

}  // namespace

class TestRadarChart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rim stands for the largest value of all sets; the first axis points up and the
    // others follow clockwise; what cannot be drawn stays at the centre.
    void valuesStandOnTheirSpokes() {
        RadarChart radar;
        radar.resize(390, 300);
        radar.setAxes({QStringLiteral("A\n1"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
        radar.setDataSets({{Qt::blue, {100, 50, -5, std::numeric_limits<double>::quiet_NaN()}}, {Qt::red, {200}}});
        QCOMPARE(radar.scaleMax(), 200.0);
        const QPointF centre = radar.centre();
        const double radius = radar.radius();
        QVERIFY(radius > 10);
        const QPointF top = radar.pointAt(1, 0);
        QVERIFY(qAbs(top.x() - centre.x()) < 1e-6);
        QVERIFY(qAbs(centre.y() - top.y() - radius) < 1e-6);
        QVERIFY(qAbs(radarDistance(radar.pointAt(0, 0), centre) - radius / 2) < 1e-6);
        const QPointF right = radar.pointAt(0, 1);
        QVERIFY(right.x() > centre.x() && qAbs(right.y() - centre.y()) < 1e-6);
        QVERIFY(qAbs(radarDistance(right, centre) - radius / 4) < 1e-6);
        QCOMPARE(radar.pointAt(0, 2), centre);
        QCOMPARE(radar.pointAt(0, 3), centre);
        QCOMPARE(radar.pointAt(1, 3), centre);
        QCOMPARE(radar.pointAt(5, 0), centre);
    }

    void nothingAboveZeroStillHasARim() {
        RadarChart radar;
        radar.resize(40, 30);
        radar.setAxes({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        radar.setDataSets({{Qt::blue, {0, 0, 0}}});
        QCOMPARE(radar.scaleMax(), 1.0);
        QVERIFY(radar.radius() >= 1.0);
        QCOMPARE(radar.heightForWidth(390), 300);
        QImage image(radar.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        radar.render(&image);
    }
};

KAVSAR_TEST_MAIN(TestRadarChart)
#include "test_radar_chart.moc"
