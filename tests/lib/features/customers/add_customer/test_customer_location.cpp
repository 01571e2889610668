// The customer form's location: the field's reports, the place search against the fake
// server, and the picker's choice offscreen.

#include "../customer_fixture.h"
#include "support/main/test_main.h"

#include "features/customers/add_customer/widgets/location_text_field.h"
#include "kit/map/location_picker.h"
#include "kit/map/map_view.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>

#include <stdexcept>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar;
using namespace kavsar::testing;

namespace {

QCoro::Task<std::optional<GeoPoint>> answerWith(std::optional<GeoPoint> point) {
    co_return point;
}

QDialog* shownPicker() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("selectLocationDialog") && top->isVisible())
            return qobject_cast<QDialog*>(top);
    }
    return nullptr;
}

}  // namespace

class TestCustomerLocation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() { m_fixture.reset(); }
    void cleanup() { m_fixture.cleanup(); }

    void fieldReportsThePointThenAnAddress() {
        QList<GeoPoint> points;
        QStringList addresses;
        std::optional<GeoPoint> picked = GeoPoint{41.3, 69.2};
        int lookups = 0;
        LocationTextField field(
            {QStringLiteral("Xaritadan tanlash"), QStringLiteral("Manzilni tanlang"),
             QStringLiteral("Tanlangan manzil")},
            [&picked](QWidget*) { return answerWith(picked); }, [&points](GeoPoint point) { points.append(point); },
            [&addresses](const QString& address) { addresses.append(address); },
            [&lookups](GeoPoint) -> QCoro::Task<QString> {
                if (++lookups > 1)
                    throw std::runtime_error("no answer");
                co_return QStringLiteral("Chilonzor, Toshkent");
            },
            m_fixture.window());
        runTask(field.pick());
        QCOMPARE(points, (QList<GeoPoint>{{41.3, 69.2}}));
        QCOMPARE(addresses, QStringList{"Chilonzor, Toshkent"});
        QVERIFY(!field.findChild<QLabel*>(QStringLiteral("selectedLocation"))->isHidden());
        QCOMPARE(field.findChild<QLabel*>(QStringLiteral("selectedLocation"))->text(),
                 QStringLiteral("Tanlangan manzil: Chilonzor, Toshkent"));
        QCOMPARE(field.textBox()->placeholderText(), QStringLiteral("Manzilni tanlang"));
        // A later lookup that fails reports the address found before.
        picked = GeoPoint{40.1, 65.4};
        runTask(field.pick());
        QCOMPARE(points.size(), qsizetype(2));
        QCOMPARE(addresses, (QStringList{"Chilonzor, Toshkent", "Chilonzor, Toshkent"}));
        // A cancelled picker reports nothing.
        picked.reset();
        runTask(field.pick());
        QCOMPARE(points.size(), qsizetype(2));
        QCOMPARE(addresses.size(), qsizetype(2));
    }

    void withoutGeocoderTheAddressIsUnknown() {
        QStringList addresses;
        LocationTextField field(
            {QStringLiteral("Xaritadan tanlash"), QStringLiteral("Manzilni tanlang"),
             QStringLiteral("Tanlangan manzil")},
            [](QWidget*) {
                return answerWith(GeoPoint{41.3, 69.2});
            },
            {}, [&addresses](const QString& address) { addresses.append(address); }, {}, m_fixture.window());
        runTask(field.pick());
        QCOMPARE(addresses, QStringList{"Unknown location"});
        QVERIFY(field.findChild<QLabel*>(QStringLiteral("selectedLocation"))->isHidden());
    }

    void placeSearch_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<QString>("error");
        QTest::newRow("found") << QByteArray("[{\"lat\":\"41.3111\",\"lon\":\"69.2797\"}]") << 41.3111 << QString();
        QTest::newRow("numbers") << QByteArray("[{\"lat\":39.65,\"lon\":66.96}]") << 39.65 << QString();
        QTest::newRow("no match") << QByteArray("[]") << 0.0 << QStringLiteral("Exception: Manzil topilmadi");
        QTest::newRow("not a list") << QByteArray("{\"error\":1}") << 0.0 << QStringLiteral("Noto'g'ri javob");
        QTest::newRow("latitude unreadable")
            << QByteArray("[{\"lat\":\"shimol\",\"lon\":\"1\"}]") << 0.0 << QStringLiteral("Noto'g'ri lat: shimol");
        QTest::newRow("latitude nan") << QByteArray("[{\"lat\":\"nan\",\"lon\":\"69.2797\"}]") << 0.0
                                      << QStringLiteral("Noto'g'ri lat: nan");
        QTest::newRow("longitude infinite")
            << QByteArray("[{\"lat\":\"41.3\",\"lon\":\"-inf\"}]") << 0.0 << QStringLiteral("Noto'g'ri lon: -inf");
        QTest::newRow("latitude beyond a double")
            << QByteArray("[{\"lat\":\"1e309\",\"lon\":\"1\"}]") << 0.0 << QStringLiteral("Noto'g'ri lat: 1e309");
        QTest::newRow("latitude missing")
            << QByteArray("[{\"lon\":\"1\"}]") << 0.0 << QStringLiteral("Noto'g'ri lat: 0");
    }
    void placeSearch() {
        QFETCH(QByteArray, body);
        QFETCH(double, latitude);
        QFETCH(QString, error);
        m_fixture.server().on("GET", QStringLiteral("/search"), FakeResponse::json(200, body));
        QNetworkAccessManager network;
        try {
            const GeoPoint found = runTask(searchPlace(network, m_fixture.server().url(), QStringLiteral("Chorsu")));
            QVERIFY(error.isEmpty());
            QCOMPARE(found.latitude, latitude);
        } catch (const std::exception& failure) {
            QCOMPARE(QString::fromUtf8(failure.what()), error);
        }
        const RecordedRequest asked = m_fixture.server().lastRequest();
        QCOMPARE(asked.queryValue(QStringLiteral("q")), QStringLiteral("Chorsu"));
        QCOMPARE(asked.queryValue(QStringLiteral("format")), QStringLiteral("jsonv2"));
        QCOMPARE(asked.queryValue(QStringLiteral("limit")), QStringLiteral("1"));
        QCOMPARE(asked.queryValue(QStringLiteral("accept-language")), QStringLiteral("uz"));
        QCOMPARE(asked.header("User-Agent"), QByteArray("VelqoraERP/1.0 (location search)"));
    }

    void pickerChoosesTheSearchedThenTheTappedPlace() {
        m_fixture.server().on("GET", QStringLiteral("/search"),
                              FakeResponse::json(200, QByteArray("[{\"lat\":\"41.3111\",\"lon\":\"69.2797\"}]")));
        QCoro::Task<std::optional<GeoPoint>> choosing =
            selectLocation(m_fixture.services().tr, m_fixture.window(), QUrl(QStringLiteral("http://127.0.0.1:9/")),
                           std::nullopt, m_fixture.server().url());
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shownPicker()));
        auto* map = dialog->findChild<MapView*>(QStringLiteral("mapView"));
        QCOMPARE(map->center(), (GeoPoint{41.2995, 69.2401}));
        auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("placeSearchText"));
        // Blanks only: nothing is asked.
        text->setText(QStringLiteral("   "));
        dialog->findChild<QPushButton*>(QStringLiteral("placeSearchButton"))->click();
        QCOMPARE(m_fixture.server().requestCount(), 0);
        text->setText(QStringLiteral(" Chorsu "));
        QTest::keyClick(text, Qt::Key_Return);
        QTRY_COMPARE(map->center(), (GeoPoint{41.3111, 69.2797}));
        QCOMPARE(map->zoom(), 16);
        QCOMPARE(map->marker(), std::optional<GeoPoint>(GeoPoint{41.3111, 69.2797}));
        QTRY_VERIFY(dialog->findChild<QWidget*>(QStringLiteral("placeSearchVeil"))->isHidden());
        // Return searches once: it presses no button of the dialog as well.
        QCOMPARE(m_fixture.server().requestCount(), 1);
        QVERIFY(dialog->isVisible());
        // A tap moves the pin, not the map.
        QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(40, map->height() - 40));
        const GeoPoint tapped = *map->marker();
        QCOMPARE(map->center(), (GeoPoint{41.3111, 69.2797}));
        QVERIFY(!(tapped == GeoPoint{41.3111, 69.2797}));
        dialog->findChild<QPushButton*>(QStringLiteral("selectLocationChoose"))->click();
        QCOMPARE(runTask(std::move(choosing)), std::optional<GeoPoint>(tapped));
    }

    void pickerWithoutAChoiceGivesTheCentreAndCancelGivesNothing() {
        QCoro::Task<std::optional<GeoPoint>> choosing =
            selectLocation(m_fixture.services().tr, m_fixture.window(), QUrl(QStringLiteral("http://127.0.0.1:9/")));
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shownPicker()));
        QVERIFY(!dialog->findChild<QLineEdit*>(QStringLiteral("placeSearchText")));
        dialog->findChild<QPushButton*>(QStringLiteral("selectLocationChoose"))->click();
        QCOMPARE(runTask(std::move(choosing)), std::optional<GeoPoint>(GeoPoint{41.2995, 69.2401}));

        QCoro::Task<std::optional<GeoPoint>> cancelling =
            selectLocation(m_fixture.services().tr, m_fixture.window(), QUrl(QStringLiteral("http://127.0.0.1:9/")));
        QTRY_VERIFY((dialog = shownPicker()));
        dialog->findChild<QPushButton*>(QStringLiteral("selectLocationCancel"))->click();
        QCOMPARE(runTask(std::move(cancelling)), std::optional<GeoPoint>());
    }

    void pickerSpeaksTheChosenLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");  // title, search hint, search tip, cancel, choose
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notFound");
        const QStringList uz{"Lokatsiyani tanlang", "Hudud yoki manzilni izlash", "Izlash", "Bekor qilish", "Tanlash"};
        const QStringList ru{"Выберите местоположение", "Поиск района или адреса", "Искать", "Отмена", "Выбрать"};
        const QStringList en{"Choose a location", "Search for an area or address", "Search", "Cancel", "Choose"};
        QTest::newRow("uz") << QStringLiteral("uz") << uz << QByteArray("[]")
                            << QStringLiteral("Manzil topilmadi: Exception: Manzil topilmadi");
        QTest::newRow("ru") << QStringLiteral("ru") << ru << QByteArray("[]")
                            << QStringLiteral("Адрес не найден: ничего не найдено");
        QTest::newRow("en") << QStringLiteral("en") << en << QByteArray("[]")
                            << QStringLiteral("Place not found: nothing matched");
        // The unreadable coordinate is told as it came, after the program's own words.
        QTest::newRow("uz, latitude unreadable") << QStringLiteral("uz") << uz
                                                 << QByteArray("[{\"lat\":\"shimol\",\"lon\":\"1\"}]")
                                                 << QStringLiteral("Manzil topilmadi: Noto'g'ri lat: shimol");
        QTest::newRow("ru, latitude unreadable") << QStringLiteral("ru") << ru
                                                 << QByteArray("[{\"lat\":\"shimol\",\"lon\":\"1\"}]")
                                                 << QStringLiteral("Адрес не найден: Неверная широта: shimol");
        QTest::newRow("en, longitude unreadable") << QStringLiteral("en") << en
                                                  << QByteArray("[{\"lat\":\"41.3\",\"lon\":\"-inf\"}]")
                                                  << QStringLiteral("Place not found: Invalid longitude: -inf");
    }
    void pickerSpeaksTheChosenLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        QFETCH(QByteArray, answer);
        QFETCH(QString, notFound);
        m_fixture.server().on("GET", QStringLiteral("/search"), FakeResponse::json(200, answer));
        QCoro::Task<std::optional<GeoPoint>> choosing =
            selectLocation(m_fixture.services().tr, m_fixture.window(), QUrl(QStringLiteral("http://127.0.0.1:9/")),
                           std::nullopt, m_fixture.server().url());
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shownPicker()));
        // Chosen while the dialog is open: every text follows at once.
        QVERIFY(m_fixture.setLanguage(language));
        auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("placeSearchText"));
        const QStringList shown{dialog->findChild<QLabel*>(QStringLiteral("appDialogTitle"))->text(),
                                text->placeholderText(),
                                dialog->findChild<QPushButton*>(QStringLiteral("placeSearchButton"))->toolTip(),
                                dialog->findChild<QPushButton*>(QStringLiteral("selectLocationCancel"))->text(),
                                dialog->findChild<QPushButton*>(QStringLiteral("selectLocationChoose"))->text()};
        QCOMPARE(shown, texts);
        text->setText(QStringLiteral("Chorsu"));
        QTest::keyClick(text, Qt::Key_Return);
        // The notice stands in the dialog, which is a window of its own.
        QLabel* notice = nullptr;
        QTRY_VERIFY((notice = dialog->findChild<QLabel*>(QStringLiteral("appNotice"))));
        QCOMPARE(notice->text(), notFound);
        dialog->findChild<QPushButton*>(QStringLiteral("selectLocationCancel"))->click();
        QCOMPARE(runTask(std::move(choosing)), std::optional<GeoPoint>());
    }

private:
    CustomerFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestCustomerLocation)
#include "test_customer_location.moc"
