#include "support/main/test_main.h"

#include "features/delivery_regions/models/boundary_text.h"

#include <QTest>

#include <limits>
#include <stdexcept>

using namespace kavsar;
using namespace kavsar::delivery_regions;

using Points = QList<GeoPoint>;
Q_DECLARE_METATYPE(Points)

namespace {

bool samePoints(const Points& found, const Points& expected) {
    if (found.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (!qFuzzyCompare(found[i].latitude, expected[i].latitude) ||
            !qFuzzyCompare(found[i].longitude, expected[i].longitude))
            return false;
    }
    return true;
}

}  // namespace

class TestBoundaryText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesLongitudeFirstAndClosesTheRing_data() {
        QTest::addColumn<Points>("points");
        QTest::addColumn<QString>("text");
        QTest::newRow("three taps") << Points{{41.3, 69.2}, {41.31, 69.25}, {41.28, 69.27}}
                                    << "POLYGON ((69.2 41.3, 69.25 41.31, 69.27 41.28, 69.2 41.3))";
        QTest::newRow("a ring already closed writes its first point twice at the end")
            << Points{{41.3, 69.2}, {41.31, 69.25}, {41.28, 69.27}, {41.3, 69.2}}
            << "POLYGON ((69.2 41.3, 69.25 41.31, 69.27 41.28, 69.2 41.3, 69.2 41.3))";
        QTest::newRow("whole numbers with .0, negatives and many digits")
            << Points{{41, 69}, {-33.868820, 151.209296}, {0.1 + 0.2, -0.000001}}
            << "POLYGON ((69.0 41.0, 151.209296 -33.86882, -0.000001 0.30000000000000004, 69.0 41.0))";
    }
    void writesLongitudeFirstAndClosesTheRing() {
        QFETCH(Points, points);
        QFETCH(QString, text);
        QCOMPARE(boundaryText(points), text);
    }

    void refusesWhatIsNoArea_data() {
        QTest::addColumn<Points>("points");
        QTest::newRow("none") << Points{};
        QTest::newRow("two points") << Points{{41.3, 69.2}, {41.31, 69.25}};
        QTest::newRow("not a number") << Points{
            {41.3, 69.2}, {std::numeric_limits<double>::quiet_NaN(), 69.25}, {1, 2}};
        QTest::newRow("infinite") << Points{{41.3, std::numeric_limits<double>::infinity()}, {41.31, 69.25}, {1, 2}};
    }
    void refusesWhatIsNoArea() {
        QFETCH(Points, points);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, boundaryText(points));
    }

    void readsPointsBack_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<Points>("points");
        QTest::newRow("closing point kept") << "POLYGON ((69.2 41.3, 69.25 41.31, 69.27 41.28, 69.2 41.3))" << true
                                            << Points{{41.3, 69.2}, {41.31, 69.25}, {41.28, 69.27}, {41.3, 69.2}};
        QTest::newRow("a longitude past 180 wraps, a latitude past 90 is clamped")
            << "POLYGON ((190 95, -190 -91, 180 0))" << true << Points{{90, -170}, {-90, 170}, {0, -180}};
        QTest::newRow("no blank after POLYGON")
            << "POLYGON((69.2 41.3, 69.25 41.31, 69.27 41.28, 69.2 41.3))" << false << Points{};
        QTest::newRow("a word for a number") << "POLYGON ((69.2 north, 69.25 41.31))" << false << Points{};
        QTest::newRow("nan is no number") << "POLYGON ((nan 41.3, 69.25 41.31))" << false << Points{};
        QTest::newRow("a pair without its blank") << "POLYGON ((69.2,41.3))" << false << Points{};
        QTest::newRow("two blanks inside a pair") << "POLYGON ((69.2  41.3))" << false << Points{};
        QTest::newRow("a decimal comma") << "POLYGON ((69,2 41,3))" << false << Points{};
        QTest::newRow("empty") << "" << false << Points{};
    }
    void readsPointsBack() {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(Points, points);
        const std::optional<Points> read = parseBoundary(text);
        QCOMPARE(read.has_value(), readable);
        if (readable)
            QVERIFY(samePoints(*read, points));
    }

    void roundTripKeepsEveryDigit() {
        const Points points{{41.311081, 69.240562}, {41.2995, 69.2401}, {41.338, 69.334}, {41.27, 69.21}};
        const std::optional<Points> read = parseBoundary(boundaryText(points));
        QVERIFY(read);
        QCOMPARE(read->size(), points.size() + 1);
        for (qsizetype i = 0; i < points.size(); ++i)
            QCOMPARE(read->at(i), points.at(i));
        QCOMPARE(read->last(), points.first());
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestBoundaryText)
#include "test_boundary_text.moc"
