#include "support/demo/ui_testing.h"
#include "support/http/client_fixture.h"
#include "support/http/failed_loads.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "features/orders/cars/view/add_car_dialog.h"
#include "features/orders/cars/view/cars_screen.h"
#include "kit/style/app_icons.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::orders;
using namespace kavsar::testing;

namespace {

const char* const kCarsPath = "/api/car/get-by-business/biz-1";
// "driverId", never "driver"; the price is the same for every car.
const char* const kChangeBody =
    R"json({"driverId":"u-7","model":"Damas","color":"#1E88E5","carNumber":"01 A 123 BC","businessId":"biz-1","price":10000.0})json";

boost::json::value carsAnswer() {
    return boost::json::parse(R"json({"success": true, "object": [
        {"id": "car-1", "model": "Damas", "carNumber": "01 A 123 BC", "file": null, "driverId": "u-7",
         "driverFirstName": "Akmal", "driverLastName": "Karimov", "color": "#1E88E5"},
        {"id": "car-2", "model": null, "carNumber": null, "file": null, "driverId": "u-8",
         "driverFirstName": "Bobur", "driverLastName": "", "color": "#FFFFFF"},
        {"id": "car-3", "model": "Labo", "carNumber": "01 B 777 AA", "file": null, "driverId": null}
    ]})json");
}

boost::json::value usersAnswer() {
    return boost::json::parse(R"json({"success": true, "object": [
        {"id": "u-7", "firstName": "Akmal", "lastName": "Karimov"},
        {"id": "u-9", "lastName": "Sobirov"}
    ]})json");
}

}  // namespace

class TestCars : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", QString::fromLatin1(kCarsPath), FakeResponse::json(200, carsAnswer()));
        m_fixture->server.on("GET", QStringLiteral("/api/user/get-by-business/biz-1"),
                             FakeResponse::json(200, usersAnswer()));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 700);
        m_window->show();
    }
    void cleanup() {
        m_screen.reset();
        m_formats.reset();
        m_window.reset();
        m_fixture.reset();
    }

    void rowsShowModelPlateAndDriverLine() {
        CarsScreen& screen = openScreen();
        const QList<QFrame*> rows = screen.findChildren<QFrame*>(QStringLiteral("carRow"));
        QCOMPARE(rows.size(), 3);
        const auto line = [&](int row, const char* name) {
            return rows[row]->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        const Tr& tr = *m_fixture->tr;
        QCOMPARE(line(0, "carModel"), QStringLiteral("Damas"));
        QCOMPARE(line(0, "carDriver"),
                 tr.text(QStringLiteral("cars.driver_fullname")) + QStringLiteral(" Akmal Karimov"));
        QCOMPARE(line(1, "carModel"), QStringLiteral("Noma’lum model"));
        QCOMPARE(line(1, "carPlate"), tr.text(QStringLiteral("cars.plate_number")) + u' ');
        // An empty last name does not make a name: the id stands for the driver.
        QCOMPARE(line(1, "carDriver"), tr.text(QStringLiteral("cars.driver_id")) + QStringLiteral(" u-8"));
        QCOMPARE(line(2, "carDriver"), tr.text(QStringLiteral("cars.no_driver")));
    }

    void aListThatDoesNotLoadLeavesTheRowsShown_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("201") << 201 << QByteArray(R"json({"object": []})json");
        QTest::newRow("404") << 404 << QByteArray(R"json({"object": []})json");
        QTest::newRow("500") << 500 << QByteArray("{}");
        QTest::newRow("no object") << 200 << QByteArray(R"json({"success": true})json");
        QTest::newRow("object not a list") << 200 << QByteArray(R"json({"object": {"id": "car-1"}})json");
    }
    void aListThatDoesNotLoadLeavesTheRowsShown() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        CarsScreen& screen = openScreen();
        m_fixture->server.on("GET", QString::fromLatin1(kCarsPath), FakeResponse::json(status, body));
        screen.fetchCars();
        QTRY_COMPARE(sent("GET", kCarsPath).size(), 2);
        QTest::qWait(100);
        QCOMPARE(screen.rowCount(), 3);
    }

    // With no list read yet, one that cannot be read is no empty list of cars: the failure is
    // told in the user's words and its retry shows the cars.
    void aFirstListThatDoesNotLoadIsTold_data() { addFailedLoadRows(); }
    void aFirstListThatDoesNotLoadIsTold() {
        QFETCH(FakeResponse, failure);
        failRequestsTo(m_fixture->server, {QString::fromLatin1(kCarsPath)}, failure);
        m_formats = std::make_unique<NumberFormatStore>(PersistentStorage(ApiClient::preferences()));
        m_screen = std::make_unique<CarsScreen>(*m_fixture->client, *m_fixture->tr, *m_formats,
                                                m_fixture->server.url(QStringLiteral("/tiles/")), m_window.get());
        m_screen->show();
        QTRY_VERIFY(shownLoadFailure(m_screen.get()));
        const QString told = shownLoadFailure(m_screen.get())->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ")), qPrintable(told));
        QCOMPARE(m_screen->rowCount(), 0);

        failRequestsTo(m_fixture->server, {}, failure);
        QVERIFY(retryShownLoad(m_screen.get()));
        QTRY_COMPARE(m_screen->rowCount(), 3);
        QTRY_VERIFY(!shownLoadFailure(m_screen.get()));
        QTRY_VERIFY(m_screen->findChild<QFrame*>(QStringLiteral("carRow"))->isVisible());
    }

    void aReloadAfterSignOutAsksNothing() {
        CarsScreen& screen = openScreen();
        const qsizetype before = m_fixture->server.requests().size();
        m_fixture->setSession(QString(), QString(), {});
        screen.fetchCars();
        QTest::qWait(100);
        QCOMPARE(m_fixture->server.requests().size(), before);
        QCOMPARE(screen.rowCount(), 3);
    }

    void deleteOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("loads");
        QTest::newRow("200 deletes and reloads") << 200 << "cars.delete.success" << 2;
        QTest::newRow("201 is no deletion") << 201 << "Mashina o‘chirilmadi: Xatolik" << 1;
        QTest::newRow("404 is a refusal") << 404 << "Mashina o‘chirilmadi: Xatolik" << 1;
        QTest::newRow("500 means the car is in use") << 500 << "cars.delete.error_in_use" << 1;
    }
    void deleteOutcomes() {
        QFETCH(int, status);
        QFETCH(QString, notice);
        QFETCH(int, loads);
        CarsScreen& screen = openScreen();
        m_fixture->server.on("DELETE", QStringLiteral("/api/car/car-1"), FakeResponse::json(status, QByteArray("{}")));
        screen.findChildren<QFrame*>(QStringLiteral("carRow"))
            .first()
            ->findChild<QPushButton*>(QStringLiteral("carDelete"))
            ->click();
        confirm(true);
        QTRY_COMPARE(sent("DELETE", "/api/car/car-1").size(), 1);
        QTRY_COMPARE(noticeText(), notice.startsWith(QStringLiteral("cars.")) ? m_fixture->tr->text(notice) : notice);
        QCOMPARE(sent("GET", kCarsPath).size(), loads);
    }

    void choosingNoSendsNothing() {
        CarsScreen& screen = openScreen();
        screen.findChildren<QFrame*>(QStringLiteral("carRow"))
            .first()
            ->findChild<QPushButton*>(QStringLiteral("carDelete"))
            ->click();
        confirm(false);
        QTest::qWait(100);
        QCOMPARE(sent("DELETE", "/api/car/car-1").size(), 0);
    }

    void aNewCarGoesAsAFormWithItsPhoto() {
        m_fixture->server.on("POST", QStringLiteral("/api/car"), FakeResponse::json(200, QByteArray("{}")));
        CarsScreen& screen = openScreen();
        screen.findChild<QPushButton*>(QStringLiteral("carsAddButton"))->click();
        AddCarDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = testing::findShown<AddCarDialog>(QStringLiteral("addCarDialog"))));
        auto* drivers = dialog->findChild<QComboBox*>(QStringLiteral("carDriverCombo"));
        QTRY_COMPARE(drivers->count(), 2);
        QCOMPARE(drivers->itemText(1), QStringLiteral("Ismi yo'q Sobirov"));
        // Without a driver nothing is sent.
        dialog->findChild<QPushButton*>(QStringLiteral("carSave"))->click();
        QTest::qWait(100);
        QCOMPARE(sent("POST", "/api/car").size(), 0);

        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("carModelField")), QStringLiteral("Nexia"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("carNumberField")),
                         QStringLiteral("01 C 555 CC"));
        drivers->setCurrentIndex(0);
        Q_EMIT drivers->activated(0);
        QColor halfRed(255, 0, 0, 128);
        dialog->applyColor(halfRed);
        QCOMPARE(dialog->colorText(), QStringLiteral("#FF0000"));
        const QString photoPath = m_fixture->filePath(QStringLiteral("car.png"));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(photoPath));
        dialog->findChild<QToolButton*>(QStringLiteral("carPhotoButton"))->click();
        QFileDialog* files = nullptr;
        QTRY_VERIFY((files = dialog->findChild<QFileDialog*>(QStringLiteral("pickImageDialog"))));
        files->selectFile(photoPath);
        static_cast<QDialog*>(files)->accept();

        dialog->findChild<QPushButton*>(QStringLiteral("carSave"))->click();
        QTRY_COMPARE(sent("POST", "/api/car").size(), 1);
        const RecordedRequest request = sent("POST", "/api/car").first();
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));
        const QByteArray body = request.body;
        qsizetype at = 0;
        for (const QByteArray& part :
             {QByteArray("name=\"driver\"\r\n\r\nu-7"), QByteArray("name=\"model\"\r\n\r\nNexia"),
              QByteArray("name=\"color\"\r\n\r\n#FF0000"), QByteArray("name=\"carNumber\"\r\n\r\n01 C 555 CC"),
              QByteArray("name=\"businessId\"\r\n\r\nbiz-1"), QByteArray("name=\"price\"\r\n\r\n10000.0"),
              QByteArray("name=\"file\"; filename=\"car_image.jpg\"")}) {
            const qsizetype found = body.indexOf(part, at);
            QVERIFY2(found >= 0, part.constData());
            at = found;
        }
        QTRY_COMPARE(sent("GET", kCarsPath).size(), 2);
        QTRY_COMPARE(noticeText(), m_fixture->tr->text(QStringLiteral("cars.message.added")));
    }

    void aNewCarWithoutAPhotoHasNoFilePart() {
        m_fixture->server.on("POST", QStringLiteral("/api/car"), FakeResponse::json(201, QByteArray("{}")));
        CarsScreen& screen = openScreen();
        screen.findChild<QPushButton*>(QStringLiteral("carsAddButton"))->click();
        AddCarDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = testing::findShown<AddCarDialog>(QStringLiteral("addCarDialog"))));
        auto* drivers = dialog->findChild<QComboBox*>(QStringLiteral("carDriverCombo"));
        QTRY_COMPARE(drivers->count(), 2);
        drivers->setCurrentIndex(1);
        Q_EMIT drivers->activated(1);
        QCOMPARE(dialog->colorText(), QStringLiteral("#808080"));
        dialog->findChild<QPushButton*>(QStringLiteral("carSave"))->click();
        QTRY_COMPARE(sent("POST", "/api/car").size(), 1);
        const QByteArray body = sent("POST", "/api/car").first().body;
        QVERIFY(body.contains("name=\"driver\"\r\n\r\nu-9"));
        QVERIFY(!body.contains("name=\"file\""));
        // 201 is no success: the dialog stays open as typed, nothing reloads.
        QTest::qWait(100);
        QVERIFY(dialog->isVisible());
        QCOMPARE(sent("GET", kCarsPath).size(), 1);
    }

    void aChangeGoesAsJsonWithTheDriversId() {
        m_fixture->server.on("PUT", QStringLiteral("/api/car/car-1"), FakeResponse::json(200, QByteArray("{}")));
        CarsScreen& screen = openScreen();
        screen.findChildren<QFrame*>(QStringLiteral("carRow"))
            .first()
            ->findChild<QPushButton*>(QStringLiteral("carEdit"))
            ->click();
        AddCarDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = testing::findShown<AddCarDialog>(QStringLiteral("addCarDialog"))));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("carModelField"))->text(), QStringLiteral("Damas"));
        QCOMPARE(dialog->swatch(), QColor::fromRgba(0xFF1E88E5));
        QVERIFY(!dialog->findChild<QToolButton*>(QStringLiteral("carPhotoButton"))->isVisible());
        QTRY_COMPARE(dialog->findChild<QComboBox*>(QStringLiteral("carDriverCombo"))->currentText(),
                     QStringLiteral("Akmal Karimov"));
        dialog->findChild<QPushButton*>(QStringLiteral("carSave"))->click();
        QTRY_COMPARE(sent("PUT", "/api/car/car-1").size(), 1);
        const RecordedRequest request = sent("PUT", "/api/car/car-1").first();
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(toolkit::json::toBytes(request.json()), QByteArray(kChangeBody));
        QTRY_COMPARE(sent("GET", kCarsPath).size(), 2);
    }

    void unreadableColoursShowGrey_data() {
        QTest::addColumn<QString>("color");
        QTest::newRow("a word") << "blue";
        QTest::newRow("five digits") << "#12345";
    }
    void unreadableColoursShowGrey() {
        QFETCH(QString, color);
        boost::json::object car{{"id", "car-9"}, {"color", toolkit::json::toJsonString(color)}};
        AddCarDialog dialog(*m_fixture->client, *m_fixture->tr, {}, &car, m_window.get());
        QCOMPARE(dialog.swatch(), QColor::fromRgba(0xFF808080));
        QCOMPARE(dialog.colorText(), color);
    }

    void theIconsItDrawsExist_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("add") << QStringLiteral("add");
        QTest::newRow("edit") << QStringLiteral("edit");
        QTest::newRow("delete") << QStringLiteral("delete");
        QTest::newRow("add_a_photo") << QStringLiteral("add_a_photo");
        QTest::newRow("directions_car") << QStringLiteral("directions_car");
        QTest::newRow("image_not_supported") << QStringLiteral("image_not_supported");
    }
    void theIconsItDrawsExist() {
        QFETCH(QString, name);
        QVERIFY(AppIcons::exists(name));
    }

private:
    CarsScreen& openScreen() {
        m_formats = std::make_unique<NumberFormatStore>(PersistentStorage(ApiClient::preferences()));
        m_screen = std::make_unique<CarsScreen>(*m_fixture->client, *m_fixture->tr, *m_formats,
                                                m_fixture->server.url(QStringLiteral("/tiles/")), m_window.get());
        m_screen->resize(m_window->size());
        m_screen->show();
        [&] { QTRY_COMPARE(m_screen->rowCount(), 3); }();
        return *m_screen;
    }

    void confirm(bool yes) {
        QDialog* dialog = nullptr;
        [&] { QTRY_VERIFY((dialog = testing::findShown<QDialog>(QStringLiteral("confirmDialog")))); }();
        dialog
            ->findChild<QPushButton*>(yes ? QStringLiteral("confirmDialogAccept")
                                          : QStringLiteral("confirmDialogCancel"))
            ->click();
    }

    QString noticeText() const {
        auto* bar = m_window->findChild<QFrame*>(QStringLiteral("noticeBar"), Qt::FindDirectChildrenOnly);
        auto* text = bar ? bar->findChild<QLabel*>(QStringLiteral("noticeBarText")) : nullptr;
        return text ? text->text() : QString();
    }

    QList<RecordedRequest> sent(const QByteArray& method, const QString& path) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == method && request.path == path)
                found.append(request);
        }
        return found;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<CarsScreen> m_screen;
};

KAVSAR_TEST_MAIN(TestCars)
#include "test_cars.moc"
