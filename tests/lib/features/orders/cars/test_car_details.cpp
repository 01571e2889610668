#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "features/orders/cars/view/add_car_dialog.h"
#include "features/orders/cars/view/add_expense_dialog.h"
#include "features/orders/cars/view/car_details_screen.h"
#include "features/orders/cars/widgets/car_cover_widget.h"
#include "features/orders/cars/widgets/car_map_widget.h"
#include "features/orders/cars/widgets/car_stats_grid_widget.h"
#include "features/orders/cars/widgets/invoice_list_widget.h"
#include "kit/map/map_view.h"
#include "kit/style/app_icons.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::orders;
using namespace kavsar::testing;

namespace {

const QDateTime kCarDay(QDate(2026, 12, 17), QTime(10, 30));
const QString kDetailsPath = QStringLiteral("/api/car/details/car-1");

qint64 localMs(QDate day, QTime time) {
    return QDateTime(day, time).toMSecsSinceEpoch();
}

boost::json::value detailsAnswer() {
    boost::json::object car{
        {"id", "car-1"},     {"model", "Damas"},     {"carNumber", "01 A 123 BC"},
        {"driverId", "u-7"}, {"color", "#1E88E5"},   {"fileUrl", nullptr},
        {"allKm", 120.26},   {"allInvoice", 350000}, {"driverDetails", boost::json::object{{"lastName", "Karimov"}}}};
    boost::json::array invoices{
        boost::json::object{{"amount", 150000.0},
                            {"description", "Benzin"},
                            {"paymentType", "Naqd"},
                            {"createdAt", localMs(kCarDay.date(), QTime(23, 59))}},
        boost::json::object{{"amount", 20000}, {"createdAt", localMs(kCarDay.date().addDays(1), QTime(0, 0))}},
        boost::json::object{{"amount", 5}, {"createdAt", "1765963800000"}},
        boost::json::object{{"createdAt", localMs(kCarDay.date(), QTime(0, 0))}}};
    boost::json::array points{boost::json::object{{"latitude", 41.31}, {"longitude", 69.24}, {"createdAt", 30}},
                              boost::json::object{{"latitude", 41.32}, {"longitude", 69.25}, {"createdAt", 10}}};
    return boost::json::object{
        {"success", true},
        {"object",
         boost::json::object{{"carDetails", car},
                             {"invoices", invoices},
                             {"carKmList", points},
                             {"totalRoadCount", 14},
                             {"waitingStatusCounts", boost::json::object{{"Yetkazildi", 3}, {"Boshqa", 9}}}}}};
}

}  // namespace

class TestCarDetails : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", kDetailsPath, FakeResponse::json(200, detailsAnswer()));
        m_formats = std::make_unique<NumberFormatStore>(PersistentStorage(ApiClient::preferences()));
    }
    void cleanup() {
        m_screen.reset();
        m_formats.reset();
        m_fixture.reset();
    }

    void asksForTheDayWithTheToken() {
        CarDetailsScreen& screen = open();
        const QList<RecordedRequest> sent = requestsTo(kDetailsPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].rawQuery, QByteArray("specificDate=2026-12-17"));
        QVERIFY(sent[0].header("Authorization").startsWith("Bearer "));
        QCOMPARE(screen.selectedDay(), kCarDay.date());
    }

    void answersThatAreNotAcceptedKeepTheProgress_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << QByteArray(R"({"object": {}})");
        QTest::newRow("no object") << 200 << QByteArray(R"({"success": true})");
        QTest::newRow("a list") << 200 << QByteArray(R"([{"object": {}}])");
    }
    void answersThatAreNotAcceptedKeepTheProgress() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server.on("GET", kDetailsPath, FakeResponse::json(status, body));
        CarDetailsScreen& screen = open(false);
        QTRY_COMPARE(requestsTo(kDetailsPath).size(), 1);
        QTest::qWait(100);
        QVERIFY(screen.loading());
        QVERIFY(screen.findChild<QWidget*>(QStringLiteral("carDetailsBusy")));
    }

    void aNullObjectIsNoData_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        // The status is not what accepts the answer.
        QTest::newRow("404") << 404;
    }
    void aNullObjectIsNoData() {
        QFETCH(int, status);
        m_fixture->server.on("GET", kDetailsPath, FakeResponse::json(status, QByteArray(R"({"object": null})")));
        CarDetailsScreen& screen = open(false);
        QTRY_VERIFY(!screen.loading());
        auto* none = screen.findChild<QLabel*>(QStringLiteral("carDetailsEmpty"));
        QVERIFY(none);
        QCOMPARE(none->text(), QStringLiteral("Ma'lumot topilmadi!"));
    }

    void theFiguresAreTheServers() {
        CarDetailsScreen& screen = open();
        const auto tile = [&screen](const char* key) {
            auto* frame = screen.findChild<QFrame*>(QStringLiteral("carStat_") + QString::fromLatin1(key));
            return frame ? frame->findChild<QLabel*>(QStringLiteral("carStatValue"))->text() : QString();
        };
        QCOMPARE(tile("carStatKm"), QStringLiteral("120.3"));
        QCOMPARE(tile("carStatExpenses"), QStringLiteral("350000"));
        QCOMPARE(tile("carStatAllTrips"), QStringLiteral("14"));
        QCOMPARE(tile("carStatTodayTrips"), QStringLiteral("0"));
        QCOMPARE(tile("statusDelivered"), QStringLiteral("3"));
        for (const char* other :
             {"statusDelivering", "statusRejected", "statusUndelivered", "statusPartiallyDelivered"})
            QCOMPARE(tile(other), QStringLiteral("0"));
        const QList<QFrame*> frames = screen.findChildren<QFrame*>();
        QCOMPARE(std::count_if(frames.cbegin(), frames.cend(),
                               [](QFrame* frame) { return frame->objectName().startsWith(u"carStat_"); }),
                 9);
    }

    void figuresAreWrittenAsTheyCame_data() {
        QTest::addColumn<QByteArray>("value");  // empty: absent
        QTest::addColumn<QString>("shown");
        QTest::newRow("integer") << QByteArray("120") << QStringLiteral("120");
        QTest::newRow("whole decimal") << QByteArray("120.0") << QStringLiteral("120.0");
        QTest::newRow("rounded to one place") << QByteArray("120.26") << QStringLiteral("120.3");
        QTest::newRow("cut to one place") << QByteArray("12.345") << QStringLiteral("12.3");
        QTest::newRow("absent") << QByteArray() << QStringLiteral("0.0");
    }
    void figuresAreWrittenAsTheyCame() {
        QFETCH(QByteArray, value);
        QFETCH(QString, shown);
        const boost::json::value parsed = value.isEmpty() ? boost::json::value() : toolkit::json::parse(value);
        QCOMPARE(CarStatsGridWidget::formatDouble(value.isEmpty() ? nullptr : &parsed), shown);
    }

    // A title longer than the tiles' short ones runs only while its tile is too narrow for it.
    void aLongTitleRunsOnlyWhenItDoesNotFit_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("runs");
        QTest::newRow("fits") << 1200 << false;
        QTest::newRow("too narrow") << 240 << true;
    }
    void aLongTitleRunsOnlyWhenItDoesNotFit() {
        QFETCH(int, width);
        QFETCH(bool, runs);
        const QString key = QStringLiteral("statusPartiallyDelivered");
        QVERIFY(m_fixture->tr->text(key).size() > 16);
        CarStatsGridWidget grid({}, {}, *m_fixture->tr);
        grid.resize(width, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        auto* frame = grid.findChild<QFrame*>(QStringLiteral("carStat_") + key);
        QVERIFY(frame);
        QWidget* title = frame->findChild<QWidget*>(QStringLiteral("carStatTitle"));
        QVERIFY(title);
        QCOMPARE(title->accessibleName(), m_fixture->tr->text(key));
        const QImage before = title->grab().toImage();
        QTest::qWait(200);
        QCOMPARE(title->grab().toImage() != before, runs);
    }

    void expensesOfTheSelectedDayOnly() {
        CarDetailsScreen& screen = open();
        auto* list = screen.findChild<InvoiceListWidget*>();
        QVERIFY(list);
        // 23:59 of the day is listed, 00:00 of the next is not, a time as text never is.
        QCOMPARE(list->cardCount(), 2);
        const QList<QFrame*> cards = list->findChildren<QFrame*>(QStringLiteral("invoiceCard"));
        const auto line = [&cards](int card, const char* name) {
            return cards[card]->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(line(0, "invoiceAmount"), QStringLiteral("💰 Summa: 150000.0 so‘m"));
        QCOMPARE(line(0, "invoiceDescription"), QStringLiteral("📄 Tavsif: Benzin"));
        QCOMPARE(line(0, "invoicePayment"), QStringLiteral("💳 To‘lov usuli: Naqd"));
        QCOMPARE(line(0, "invoiceDate"), QStringLiteral("📅 Sana: 2026-12-17 23:59"));
        QCOMPARE(line(1, "invoiceAmount"), QStringLiteral("💰 Summa: Noma’lum so‘m"));
        QCOMPARE(line(1, "invoiceDescription"), QStringLiteral("📄 Tavsif: Yo‘q"));
        QCOMPARE(line(1, "invoicePayment"), QStringLiteral("💳 To‘lov usuli: Noma’lum"));
    }

    void aDayWithoutExpensesSaysSo() {
        InvoiceListWidget list({}, kCarDay.date(), *m_fixture->tr);
        auto* none = list.findChild<QLabel*>(QStringLiteral("invoiceListEmpty"));
        QVERIFY(none);
        QCOMPARE(none->text(), QStringLiteral("Bu kunga hech qanday xarajat yo'q"));
    }

    // The captions and the fallbacks of an expense are in the chosen language.
    void theExpensesReadInTheChosenLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("empty");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("💰 Сумма: Неизвестно")
                            << QStringLiteral("📄 Описание: Нет") << QStringLiteral("💳 Способ оплаты: Неизвестно")
                            << QStringLiteral("📅 Дата: ") << QStringLiteral("За этот день расходов нет");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("💰 Amount: Unknown")
                            << QStringLiteral("📄 Description: None") << QStringLiteral("💳 Payment method: Unknown")
                            << QStringLiteral("📅 Date: ") << QStringLiteral("No expenses on this day");
    }
    void theExpensesReadInTheChosenLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, amount);
        QFETCH(QString, description);
        QFETCH(QString, payment);
        QFETCH(QString, date);
        QFETCH(QString, empty);
        Tr& tr = *m_fixture->tr;
        QVERIFY(tr.setLanguage(language));
        const boost::json::object bare{{"createdAt", kCarDay.toMSecsSinceEpoch()}};
        InvoiceListWidget list({bare}, kCarDay.date(), tr);
        InvoiceListWidget none({}, kCarDay.date(), tr);
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        const auto line = [&list](const char* name) {
            return list.findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        QVERIFY(line("invoiceAmount").startsWith(amount + u' '));
        QCOMPARE(line("invoiceDescription"), description);
        QCOMPARE(line("invoicePayment"), payment);
        QVERIFY(line("invoiceDate").startsWith(date));
        QCOMPARE(none.findChild<QLabel*>(QStringLiteral("invoiceListEmpty"))->text(), empty);
    }

    void theCarsColour_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::newRow("#1E88E5") << QStringLiteral("#1E88E5") << QColor::fromRgba(0xFF1E88E5);
        QTest::newRow("every # dropped") << QStringLiteral("##1e88e5") << QColor::fromRgba(0xFF1E88E5);
        QTest::newRow("blue") << QStringLiteral("blue") << QColor::fromRgba(0xFF9E9E9E);
        QTest::newRow("#12345") << QStringLiteral("#12345") << QColor::fromRgba(0xFF9E9E9E);
        QTest::newRow("0x1234") << QStringLiteral("0x1234") << QColor::fromRgba(0xFF9E9E9E);
        QTest::newRow("+12345") << QStringLiteral("+12345") << QColor::fromRgba(0xFF9E9E9E);
    }
    void theCarsColour() {
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QCOMPARE(CarCoverWidget::hexToColor(text), color);
    }

    void theCoverNamesTheDriverAndTheCar() {
        CarDetailsScreen& screen = open();
        auto* cover = screen.findChild<CarCoverWidget*>();
        QVERIFY(cover);
        QCOMPARE(cover->findChild<QLabel*>(QStringLiteral("carDriverName"))->text(),
                 QStringLiteral("Noma’lum Karimov"));
        // No "userImage": the built-in user picture.
        const QPixmap driver = cover->findChild<QLabel*>(QStringLiteral("carDriverPhoto"))->pixmap();
        QVERIFY(!driver.isNull());
        QCOMPARE(driver.size(), QSize(56, 56));
        const QString number = cover->findChild<QLabel*>(QStringLiteral("carCoverNumber"))->text();
        QVERIFY(number.contains(u"01 A 123 BC"));
        QVERIFY(number.endsWith(QStringLiteral(" 🇺🇿")));
        QVERIFY(cover->findChild<QLabel*>(QStringLiteral("carCoverModel"))->text().contains(u"Damas"));
        QCOMPARE(cover->findChild<QLabel*>(QStringLiteral("carColorSwatch"))->property("color").value<QColor>(),
                 QColor::fromRgba(0xFF1E88E5));
        // No photo of the car: the front slot shows the cars page's placeholder at its full size.
        auto* front = cover->findChild<QLabel*>(QStringLiteral("carCoverPhoto"));
        QCOMPARE(front->size(), QSize(120, 120));
        QVERIFY(!front->pixmap().isNull());
        // No photo of the car: nothing is downloaded, the route markers are the plain asset.
        auto* map = screen.findChild<CarMapWidget*>();
        QVERIFY(map);
        QTRY_VERIFY(map->map());
        QCOMPARE(map->map()->pins().size(), 2);
        QCOMPARE(map->map()->pinImage().size(), QSize(48, 48));
        QVERIFY(map->map()->pins().first().badge.isEmpty());
        for (const RecordedRequest& request : m_fixture->server.requests())
            QVERIFY(!request.path.contains(u"attachment"));
    }

    void theCarsPictureMakesTheMarkers() {
        boost::json::value answer = detailsAnswer();
        answer.as_object()["object"].as_object()["carDetails"].as_object()["fileUrl"] = "photo-9";
        m_fixture->server.on("GET", kDetailsPath, FakeResponse::json(200, answer));
        // Red on the left, blue on the right.
        QImage photo(60, 60, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        QPainter(&photo).fillRect(0, 0, 30, 60, Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
        m_fixture->server.on("GET", QStringLiteral("/api/attachment/download/photo-9"),
                             FakeResponse::text(200, png, "image/png"));
        CarDetailsScreen& screen = open();
        auto* map = screen.findChild<CarMapWidget*>();
        QTRY_VERIFY(map->map());
        QCOMPARE(map->map()->pinImage().size(), QSize(50, 57));
        QCOMPARE(map->map()->pins().first().badge, QStringLiteral("2"));
        // The cover's photo goes with the token; the markers' picture is a plain request.
        const auto downloads = [this](bool withToken) {
            qsizetype count = 0;
            for (const RecordedRequest& request : m_fixture->server.requests())
                count += request.path == u"/api/attachment/download/photo-9" &&
                         request.hasHeader("Authorization") == withToken;
            return count;
        };
        QCOMPARE(downloads(false), 1);
        QTRY_COMPARE(downloads(true), 1);
        // The band shows the photo as high as itself, not cropped to its width and blown up:
        // its middle keeps both halves and the sides take the photo's mean colour.
        auto* cover = screen.findChild<CarCoverWidget*>();
        QVERIFY(cover->width() > 700);
        const auto band = [cover] {
            QImage frame(cover->size(), QImage::Format_ARGB32_Premultiplied);
            cover->render(&frame);
            return frame;
        };
        const int middle = cover->width() / 2;
        const int y = cover->height() / 2;
        QTRY_VERIFY(band().pixelColor(middle - 50, y).red() > band().pixelColor(middle - 50, y).blue());
        const QImage frame = band();
        QVERIFY(frame.pixelColor(middle + 50, y).blue() > frame.pixelColor(middle + 50, y).red());
        QCOMPARE(frame.pixelColor(middle - 170, y), frame.pixelColor(middle + 170, y));
        auto* front = cover->findChild<QLabel*>(QStringLiteral("carCoverPhoto"));
        QCOMPARE(front->size(), QSize(120, 120));
        QCOMPARE(front->pixmap().size(), QSize(120, 120));
    }

    void theDayPickerOffersTheDaysSince2022() {
        CarDetailsScreen& screen = open();
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("carDetailsDate")), Qt::LeftButton);
        QCalendarWidget* calendar = nullptr;
        QTRY_VERIFY((calendar = screen.window()->findChild<QCalendarWidget*>(QStringLiteral("carDayCalendar"))));
        QCOMPARE(calendar->minimumDate(), QDate(2022, 1, 1));
        QCOMPARE(calendar->maximumDate(), kCarDay.date());
        QCOMPARE(calendar->selectedDate(), kCarDay.date());
        calendar->setSelectedDate(QDate(2026, 12, 1));
        QTest::mouseClick(screen.window()->findChild<QPushButton*>(QStringLiteral("carDayOk")), Qt::LeftButton);
        QTRY_COMPARE(screen.selectedDay(), QDate(2026, 12, 1));
        QTRY_COMPARE(requestsTo(kDetailsPath).size(), 2);
        QCOMPARE(requestsTo(kDetailsPath).last().rawQuery, QByteArray("specificDate=2026-12-01"));
        QTRY_VERIFY(!screen.loading());
        QCOMPARE(screen.findChild<QPushButton*>(QStringLiteral("carDetailsDate"))->text(),
                 QStringLiteral("2026-12-01"));
    }

    // A day picked while the answer for the one before is on its way: the older answer,
    // arriving last, does not show the other day's figures.
    void theNewestDayWins() {
        m_fixture->server.on("GET", kDetailsPath, [](const RecordedRequest& request) {
            boost::json::value answer = detailsAnswer();
            const bool first = request.queryValue(QStringLiteral("specificDate")) == u"2026-12-17";
            answer.as_object()["object"].as_object()["totalRoadCount"] = first ? 1 : 2;
            FakeResponse response = FakeResponse::json(200, answer);
            if (first)
                response.withDelay(std::chrono::milliseconds(400));
            return response;
        });
        CarDetailsScreen& screen = open(false);
        QTRY_COMPARE(requestsTo(kDetailsPath).size(), 1);
        pickDayFrom(screen, QDate(2026, 12, 2));
        QTRY_VERIFY(!screen.loading());
        QTest::qWait(600);
        auto* trips = screen.findChild<QFrame*>(QStringLiteral("carStat_carStatAllTrips"));
        QVERIFY(trips);
        QCOMPARE(trips->findChild<QLabel*>(QStringLiteral("carStatValue"))->text(), QStringLiteral("2"));
    }

    void theCoverMenuOpensTheDialogs() {
        CarDetailsScreen& screen = open();
        triggerMenu(screen, "edit");
        AddCarDialog* edit = nullptr;
        QTRY_VERIFY((edit = screen.findChild<AddCarDialog*>()));
        QCOMPARE(edit->colorText(), QStringLiteral("#1E88E5"));
        edit->reject();
        triggerMenu(screen, "add_expense");
        QTRY_VERIFY(screen.findChild<AddExpenseDialog*>());
    }

    // A save in the car dialog asks again, and the page keeps its figures until the answer.
    void aSavedCarReloadsWithoutHidingTheDay() {
        CarDetailsScreen& screen = open();
        m_fixture->server.on("PUT", QStringLiteral("/api/car/car-1"),
                             FakeResponse::json(200, QByteArray(R"({"success": true})")));
        boost::json::value later = detailsAnswer();
        later.as_object()["object"].as_object()["totalRoadCount"] = 99;
        m_fixture->server.on("GET", kDetailsPath,
                             FakeResponse::json(200, later).withDelay(std::chrono::milliseconds(400)));
        triggerMenu(screen, "edit");
        AddCarDialog* edit = nullptr;
        QTRY_VERIFY((edit = screen.findChild<AddCarDialog*>()));
        edit->submitCar();
        QTRY_COMPARE(requestsTo(kDetailsPath).size(), 2);
        const auto trips = [&screen] {
            auto* tile = screen.findChild<QFrame*>(QStringLiteral("carStat_carStatAllTrips"));
            return tile ? tile->findChild<QLabel*>(QStringLiteral("carStatValue"))->text() : QString();
        };
        QVERIFY(!screen.loading());
        QCOMPARE(trips(), QStringLiteral("14"));
        QTRY_COMPARE(trips(), QStringLiteral("99"));
    }

    void editingWithoutTheCarOpensNothing() {
        m_fixture->server.on("GET", kDetailsPath, FakeResponse::json(200, QByteArray(R"({"object": {}})")));
        CarDetailsScreen& screen = open();
        triggerMenu(screen, "edit");
        QTest::qWait(50);
        QVERIFY(!screen.findChild<AddCarDialog*>());
    }

    // Another language redraws the page at once, without asking the server again.
    void theTextsFollowTheLanguage() {
        CarDetailsScreen& screen = open();
        Tr& tr = *m_fixture->tr;
        const auto shown = [&screen](const char* name) {
            auto* label = screen.findChild<QLabel*>(QString::fromLatin1(name));
            return label && label->isVisible() ? label->text() : QString();
        };
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QTRY_COMPARE(shown("carSection_statistics"), tr.text(QStringLiteral("cars.section.statistics")));
        QCOMPARE(shown("carDriverCaption"), tr.text(QStringLiteral("cars.label.driver")));
        QCOMPARE(shown("carCoverNumber"), tr.text(QStringLiteral("cars.label.number"))
                                                  .replace(QStringLiteral("{number}"), QStringLiteral("01 A 123 BC")) +
                                              QStringLiteral(" 🇺🇿"));
        QVERIFY(tr.text(QStringLiteral("cars.section.statistics")) != QStringLiteral("cars.section.statistics"));
        QCOMPARE(requestsTo(kDetailsPath).size(), 1);
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
    }

    void theIconsAndPicturesItNamesExist_data() {
        QTest::addColumn<QString>("name");
        for (const char* icon :
             {"speed", "payments", "route", "today", "check_circle", "local_shipping", "cancel", "report",
              "incomplete_circle", "calendar_month", "edit", "visibility", "arrow_back", "location_on", "directions_car"})
            QTest::newRow(icon) << QString::fromLatin1(icon);
        for (const char* picture : {CarMapWidget::kMarkerAsset, CarCoverWidget::kCarPicture, CarCoverWidget::kDriverPicture})
            QTest::newRow(picture) << QString::fromLatin1(picture);
    }
    void theIconsAndPicturesItNamesExist() {
        QFETCH(QString, name);
        if (name.startsWith(u':'))
            QVERIFY(!QPixmap(name).isNull());
        else
            QVERIFY(AppIcons::exists(name));
    }

private:
    CarDetailsScreen& open(bool loaded = true) {
        m_screen = std::make_unique<CarDetailsScreen>(*m_fixture->client, QStringLiteral("car-1"), *m_fixture->tr,
                                                      *m_formats, m_fixture->server.url(QStringLiteral("/tiles/")),
                                                      nullptr, [] { return kCarDay; });
        m_screen->resize(900, 1200);
        m_screen->show();
        if (loaded)
            [&] { QTRY_VERIFY(!m_screen->loading()); }();
        return *m_screen;
    }

    void pickDayFrom(CarDetailsScreen& screen, QDate day) {
        screen.selectDate();
        QCalendarWidget* calendar = nullptr;
        [&] { QTRY_VERIFY((calendar = screen.findChild<QCalendarWidget*>(QStringLiteral("carDayCalendar")))); }();
        calendar->setSelectedDate(day);
        screen.findChild<QPushButton*>(QStringLiteral("carDayOk"))->click();
    }

    void triggerMenu(CarDetailsScreen& screen, const char* value) {
        auto* action = screen.findChild<QAction*>(QStringLiteral("carCoverMenu_") + QString::fromLatin1(value));
        QVERIFY(action);
        action->trigger();
    }

    QList<RecordedRequest> requestsTo(const QString& path) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<CarDetailsScreen> m_screen;
};

KAVSAR_TEST_MAIN(TestCarDetails)
#include "test_car_details.moc"
