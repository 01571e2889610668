// The customers map offscreen: where the markers stand, and a marker's details leading to the
// customer's page or nowhere.

#include "../customer_fixture.h"
#include "support/main/test_main.h"

#include "features/customers/map/customer_maps_page.h"
#include "kit/map/map_view.h"
#include "kit/widgets/app_dialog.h"

#include <QLabel>
#include <QPushButton>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::testing;

namespace {

CustomerTradeModel placed(const char* id, const char* name, double latitude, double longitude) {
    CustomerTradeModel customer;
    customer.id = QString::fromLatin1(id);
    customer.name = QString::fromUtf8(name);
    customer.phoneNumber = QStringLiteral("+998901234567");
    customer.latitude = latitude;
    customer.longitude = longitude;
    return customer;
}

kavsar::AppDialog* shownDetails() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<kavsar::AppDialog*>(top); box && box->isVisible())
            return box;
    }
    return nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(kavsar::GeoPoint)

class TestCustomerMaps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() { m_fixture.reset(); }
    void cleanup() { m_fixture.cleanup(); }

    void markerPoints_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("shownLatitude");
        QTest::addColumn<double>("shownLongitude");
        QTest::newRow("inside") << 41.3 << 69.2 << 41.3 << 69.2;
        QTest::newRow("no coordinates") << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("beyond the pole") << 95.0 << 10.0 << 90.0 << 10.0;
        QTest::newRow("past the date line east") << 10.0 << 190.0 << 10.0 << -170.0;
        QTest::newRow("past the date line west") << -10.0 << -190.0 << -10.0 << 170.0;
    }
    void markerPoints() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, shownLatitude);
        QFETCH(double, shownLongitude);
        const kavsar::GeoPoint point = CustomerMapsPage::markerPoint(placed("c", "C", latitude, longitude));
        QCOMPARE(point.latitude, shownLatitude);
        QCOMPARE(point.longitude, shownLongitude);
    }

    void everyCustomerHasAMarker() {
        CustomerMapsPage page({placed("c1", "Ali", 41.31, 69.28), placed("c2", "Vali", 0, 0),
                               placed("c3", "Sevara", 39.65, 66.96)},
                              QUrl(QStringLiteral("http://127.0.0.1:9/")), m_tr(), {}, m_fixture.window());
        const QList<kavsar::MapView::Pin>& pins = page.map().pins();
        QCOMPARE(pins.size(), qsizetype(3));
        QCOMPARE(pins.at(1).id, QStringLiteral("c2"));
        QCOMPARE(pins.at(1).point, (kavsar::GeoPoint{0, 0}));
    }

    void aMarkerLeadsToItsCustomer_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("view") << "customerMapView" << QStringList{"c1"};
        QTest::newRow("close") << "customerMapClose" << QStringList{};
    }
    void aMarkerLeadsToItsCustomer() {
        QFETCH(QString, button);
        QFETCH(QStringList, opened);
        QStringList seen;
        CustomerMapsPage page({placed("c1", "Ali", 41.2995, 69.2401)}, QUrl(QStringLiteral("http://127.0.0.1:9/")),
                              m_tr(), [&seen](const QString& id) { seen.append(id); }, m_fixture.window());
        page.resize(800, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fixture.window()));
        // The marker's foot is the customer's place; its picture stands above it.
        const QPoint onMarker = (page.map().positionOf({41.2995, 69.2401}) - QPointF(0, 20)).toPoint();
        QTest::mouseClick(&page.map(), Qt::LeftButton, {}, onMarker);
        kavsar::AppDialog* box = nullptr;
        QTRY_VERIFY((box = shownDetails()));
        QCOMPARE(box->objectName(), QStringLiteral("customerMapDetails"));
        QCOMPARE(box->title(), QStringLiteral("Ali"));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("customerMapPhone"))->text(),
                 QStringLiteral("Telefon: +998901234567"));
        QVERIFY(!page.map().marker());
        box->findChild<QPushButton*>(button)->click();
        QTRY_VERIFY(!shownDetails());
        QCOMPARE(seen, opened);
    }

private:
    Tr& m_tr() { return m_fixture.services().tr; }

    CustomerFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestCustomerMaps)
#include "test_customer_maps.moc"
