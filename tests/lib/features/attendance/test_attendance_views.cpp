// The attendance views and pages offscreen against the fake server on 127.0.0.1: the switch
// at 600 pixels between the strip and the grid, the day colours and the details a tap opens,
// the month's paging and its latest choice, the ranking's latest answer, the check-in codes'
// pictures and sharing, and the lateness rule dialog.

#include "attendance_fixture.h"

#include "features/attendance/calendar/attendance_calendar.h"
#include "features/attendance/calendar/attendance_detail_dialog.h"
#include "features/attendance/card/user_attendance_card.h"
#include "features/attendance/lateness/hr_lateness_settings_page.h"
#include "features/attendance/month/attendance_page.h"
#include "features/attendance/qr/qr_screen.h"
#include "features/attendance/ranking/attendance_ranking_page.h"
#include "features/attendance/widgets/day_views.h"
#include "kit/images/qr/qr_code.h"
#include "support/main/test_main.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavsar;
using namespace kavsar::attendance;
using namespace kavsar::testing;

Q_DECLARE_METATYPE(QList<kavsar::attendance::WorkTimeResponse>)

namespace {

qint64 viewsMoment(const QDate& day, int hour, int minute = 0) {
    return QDateTime(day, QTime(hour, minute)).toMSecsSinceEpoch();
}

WorkTimeResponse closedDay(const QDate& day, qint64 minutes, qint64 late = 0) {
    WorkTimeResponse record;
    record.date = viewsMoment(day, 0);
    record.arrivalTime = viewsMoment(day, 9);
    record.leaveTime = viewsMoment(day, 18);
    record.minute = minutes;
    record.lateMinutes = late;
    return record;
}

UserMonthAttendance monthOf(QList<WorkTimeResponse> records) {
    UserMonthAttendance month;
    month.firstName = QStringLiteral("Aziz");
    month.lastName = QStringLiteral("Karimov");
    month.workTimes = std::move(records);
    return month;
}

template <typename T>
T* shownDialog() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(top); found && found->isVisible())
            return found;
        for (T* child : top->findChildren<T*>()) {
            if (child->isVisible())
                return child;
        }
    }
    return nullptr;
}

void closeDialogs() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
            dialog->done(0);
        for (QDialog* child : top->findChildren<QDialog*>())
            child->done(0);
    }
}

QString pngDataUrlOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

}  // namespace

class TestAttendanceViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<AttendanceFixture>(); }
    void cleanup() {
        closeDialogs();
        m_fixture.reset();
    }

    void cardSwitchesAtSixHundredPixels_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("strip");
        QTest::newRow("600 shows the grid") << 600 << false;
        QTest::newRow("601 shows the strip") << 601 << true;
        QTest::newRow("narrow") << 320 << false;
    }

    void cardSwitchesAtSixHundredPixels() {
        QFETCH(int, width);
        QFETCH(bool, strip);
        auto* card =
            new UserAttendanceCard(monthOf({}), 2025, 6, *m_fixture->shell.tr, &m_fixture->window);
        card->setGeometry(0, 0, width, 500);
        card->show();
        QTRY_COMPARE(card->strip()->isVisible(), strip);
        QCOMPARE(card->grid()->isVisible(), !strip);
        QCOMPARE(card->showsStrip(), strip);
    }

    void gridPutsDayOneUnderItsWeekday() {
        // June 2025 begins on a Sunday: six empty cells, then day 1 under "Ya".
        auto* card =
            new UserAttendanceCard(monthOf({}), 2025, 6, *m_fixture->shell.tr, &m_fixture->window);
        card->setGeometry(0, 0, 420, 700);
        card->show();
        QTRY_VERIFY(card->grid()->isVisible());
        const QRect first = card->grid()->cellRect(0);
        const QRect second = card->grid()->cellRect(1);
        QVERIFY(first.left() > card->grid()->width() * 5 / 7);
        QVERIFY(second.left() < first.left());
        QVERIFY(second.top() > first.top());
        QCOMPARE(card->grid()->tiles().size(), qsizetype(30));
        // Cells are 1.1 times as wide as high.
        QVERIFY(std::abs(double(first.width()) / first.height() - 1.1) < 0.05);
    }

    void cardSummary_data() {
        QTest::addColumn<QList<WorkTimeResponse>>("records");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("late");
        const QDate day(2025, 6, 3);
        QTest::newRow("no records") << QList<WorkTimeResponse>{} << "Bu oy kelmagan"
                                    << "0 d."
                                    << "0 d.";
        QTest::newRow("records without minutes") << QList{closedDay(day, 0, 5)} << "Bu oy kelmagan"
                                                 << "0 d."
                                                 << "5 daqiqa";
        QTest::newRow("work and lateness") << QList{closedDay(day, 90, 12)} << "Ogohlantirishlar bor"
                                           << "1 soat 30 daqiqa"
                                           << "12 daqiqa";
        QTest::newRow("work without a warning") << QList{closedDay(day, 480)} << "Zo‘r natija"
                                                << "8 soat"
                                                << "0 d.";
        // 200 hours 32 minutes of a month once read "8 kun 8 soat 32 daqiqa".
        QList<WorkTimeResponse> month;
        for (int number = 1; number <= 25; ++number)
            month.append(closedDay(QDate(2025, 6, number), number == 25 ? 512 : 480));
        QTest::newRow("a month of work stays in hours") << month << "Zo‘r natija"
                                                        << "200 soat 32 daqiqa"
                                                        << "0 d.";
    }

    void cardSummary() {
        QFETCH(QList<WorkTimeResponse>, records);
        QFETCH(QString, badge);
        QFETCH(QString, work);
        QFETCH(QString, late);
        UserAttendanceCard card(monthOf(records), 2025, 6, *m_fixture->shell.tr);
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("attendanceCardBadge"))->text(), badge);
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("attendanceCardWork"))->text(), work);
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("attendanceCardLate"))->text(), late);
        // Every day without records is red, the future ones too.
        QCOMPARE(card.grid()->tiles().last().fill.rgba(), QRgb(0xD9F44336));
    }

    // A day without a record is red, those still to come as well.
    void daysWithoutRecordsAreAbsent() {
        const QDate worked(2025, 6, 3);
        auto* card = new UserAttendanceCard(monthOf({closedDay(worked, 480, 15)}), 2025, 6, *m_fixture->shell.tr,
                                            &m_fixture->window);
        const QList<DayTile> tiles = card->strip()->tiles();
        QCOMPARE(tiles.size(), qsizetype(30));
        QCOMPARE(tiles[1].fill.rgba(), QRgb(0xD9F44336));  // 2 June
        QVERIFY(tiles[2].fill.rgba() != QRgb(0xD9F44336));  // 3 June, worked
        QCOMPARE(tiles.last().fill.rgba(), QRgb(0xD9F44336));
        QCOMPARE(tiles.last().topText, QColor(Qt::white));
        QCOMPARE(card->grid()->tiles().last().fill.rgba(), QRgb(0xD9F44336));
    }

    void tapOpensOnlyDaysWithRecords() {
        const QDate worked(2025, 6, 3);
        auto* card = new UserAttendanceCard(monthOf({closedDay(worked, 480, 15)}), 2025, 6, *m_fixture->shell.tr,
                                            &m_fixture->window);
        card->setGeometry(0, 0, 420, 700);
        card->show();
        QTRY_VERIFY(card->grid()->isVisible());
        QTest::mouseClick(card->grid(), Qt::LeftButton, {}, card->grid()->cellRect(0).center());
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QVERIFY(!shownDialog<AttendanceDetailDialog>());
        QTest::mouseClick(card->grid(), Qt::LeftButton, {}, card->grid()->cellRect(worked.day() - 1).center());
        AttendanceDetailDialog* detail = nullptr;
        QTRY_VERIFY((detail = shownDialog<AttendanceDetailDialog>()));
        QCOMPARE(detail->record().lateMinutes, qint64(15));
        QCOMPARE(detail->findChild<QLabel*>(QStringLiteral("attendanceDetailLateValue"))->text(),
                 QStringLiteral("15 daqiqa"));
        QCOMPARE(detail->findChild<QLabel*>(QStringLiteral("attendanceDetailArrival"))->text(),
                 QStringLiteral("09:00"));
    }

    void detailStatus_data() {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<qint64>("late");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("status");
        QTest::newRow("a perfect day") << qint64(480) << qint64(0) << false << "Mukammal kun";
        QTest::newRow("a late day") << qint64(480) << qint64(3) << false << "Ogohlantirish bilan";
        QTest::newRow("no minutes, with lateness") << qint64(0) << qint64(3) << false << "Kelmagan";
        QTest::newRow("still at work, late") << qint64(0) << qint64(3) << true << "Ogohlantirish bilan";
    }

    void detailStatus() {
        QFETCH(qint64, minutes);
        QFETCH(qint64, late);
        QFETCH(bool, open);
        QFETCH(QString, status);
        WorkTimeResponse record = closedDay(QDate(2025, 6, 3), minutes, late);
        record.active = open;
        AttendanceDetailDialog dialog(QDate(2025, 6, 3), record, *m_fixture->shell.tr);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("attendanceDetailStatus"))->text(), status);
    }

    void calendarLoadsAndColoursTheMonth() {
        const QDate late(2024, 2, 5);
        const QDate plain(2024, 2, 6);
        const boost::json::array records{
            {{"date", viewsMoment(late, 0)},
             {"arrivalTime", viewsMoment(late, 9, 20)},
             {"lateMinutes", 20},
             {"totalHours", 8}},
            {{"date", viewsMoment(plain, 0)}, {"arrivalTime", viewsMoment(plain, 8, 50)}, {"totalHours", "7.5"}}};
        m_fixture->server().route(
            "GET", Match::Prefix, QStringLiteral("/api/workTime/oneuser/"),
            FakeResponse::json(200, attendanceEnvelope(boost::json::object{{"attendance", records}})));
        auto* calendar = new AttendanceCalendar(
            *m_fixture->shell.client, *m_fixture->shell.tr, QStringLiteral("emp-1"), [] { return QDate(2024, 2, 14); },
            &m_fixture->window);
        calendar->setGeometry(0, 0, 900, 300);
        calendar->show();
        QTRY_VERIFY(calendar->loaded());
        QCOMPARE(m_fixture->server().lastRequest().target, QByteArray("/api/workTime/oneuser/emp-1?year=2024&month=2"));
        QCOMPARE(m_fixture->server().lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
        QVERIFY(calendar->showsStrip());
        const QList<DayTile>& tiles = calendar->strip()->tiles();
        QCOMPARE(tiles.size(), qsizetype(29));
        QCOMPARE(tiles[late.day() - 1].fill.rgba(), QRgb(0xE6FBC02D));
        QCOMPARE(tiles[plain.day() - 1].fill.rgba(), QRgb(0xCC4CAF50));
        QCOMPARE(tiles[9].fill.rgba(), QRgb(0xCCF44336));  // 10 February, missed
        // The days still to come are absent like the days gone.
        QCOMPARE(tiles[13].fill.rgba(), QRgb(0xCCF44336));  // today, nobody came
        QCOMPARE(tiles[20].fill.rgba(), QRgb(0xCCF44336));
        QCOMPARE(calendar->states().value(QDate(2024, 2, 21)), DayState::absent);
        QCOMPARE(tiles[0].top, QStringLiteral("Pa"));  // 1 February 2024 was a Thursday
        // A tap on a day without records moves the selection and opens nothing.
        QTest::mouseClick(calendar->strip(), Qt::LeftButton, {}, calendar->strip()->tileRect(20).center());
        QCOMPARE(calendar->selectedDay(), QDate(2024, 2, 21));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QVERIFY(!shownDialog<CalendarDayDialog>());
        QTest::mouseClick(calendar->strip(), Qt::LeftButton, {}, calendar->strip()->tileRect(late.day() - 1).center());
        CalendarDayDialog* day = nullptr;
        QTRY_VERIFY((day = shownDialog<CalendarDayDialog>()));
        QCOMPARE(day->findChild<QLabel*>(QStringLiteral("calendarDayLateValue"))->text(), QStringLiteral("20d"));
        QCOMPARE(day->findChild<QLabel*>(QStringLiteral("calendarDayArrivalValue"))->text(), QStringLiteral("09:20"));
        // Exactly 600 pixels shows the month calendar.
        calendar->setGeometry(0, 0, 600, 400);
        QTRY_VERIFY(calendar->calendar()->isVisible());
        QVERIFY(!calendar->showsStrip());
    }

    void calendarFailureShowsNoStates() {
        m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/workTime/oneuser/"),
                                  FakeResponse::json(403, QByteArray("{}")));
        AttendanceCalendar calendar(*m_fixture->shell.client, *m_fixture->shell.tr, QStringLiteral("emp-1"),
                                    [] { return QDate(2024, 2, 14); });
        QVERIFY(m_fixture->server().waitForRequests(1));
        QTest::qWait(100);
        QVERIFY(!calendar.loaded());
        QVERIFY(calendar.states().isEmpty());
    }

    void monthPageLoadsFullPagesOnly_data() {
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<int>("requests");
        QTest::newRow("ten rows ask for the next page") << 10 << 2;
        QTest::newRow("nine rows end the paging") << 9 << 1;
    }

    void monthPageLoadsFullPagesOnly() {
        QFETCH(int, firstPage);
        QFETCH(int, requests);
        m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/branch/get-by-business/"),
                                  FakeResponse::json(200, QByteArray("[]")));
        int asked = 0;
        m_fixture->server().on("GET", QStringLiteral("/api/workTime/attendance/month/users"),
                               [&asked, firstPage](const RecordedRequest&) {
                                   ++asked;
                                   return FakeResponse::json(200, monthPage(asked == 1 ? firstPage : 0, 100));
                               });
        auto* page = new AttendancePage(
            QStringLiteral("biz-1"), *m_fixture->shell.client, *m_fixture->shell.tr, [] { return QDate(2026, 3, 9); },
            &m_fixture->window);
        page->setGeometry(0, 0, 900, 4000);
        page->show();
        QTRY_VERIFY(!page->isLoading() && !page->rows().isEmpty());
        // The tall window is never filled, so the list asks on while full pages come.
        QTRY_COMPARE(asked, requests);
        QTest::qWait(100);
        QCOMPARE(asked, requests);
        QCOMPARE(page->rows().size(), qsizetype(firstPage));
        QVERIFY(!page->hasMore());
    }

    void monthPageShowsTheLatestChoice() {
        m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/branch/get-by-business/"),
                                  FakeResponse::json(200, QByteArray("[{\"id\":\"br-2\",\"name\":\"Chilonzor\"}]")));
        m_fixture->server().on(
            "GET", QStringLiteral("/api/workTime/attendance/month/users"), [](const RecordedRequest& request) {
                if (request.queryValue(QStringLiteral("branchId")).isEmpty())
                    return FakeResponse::json(200, monthPage(3, 0)).withDelay(std::chrono::milliseconds(400));
                return FakeResponse::json(200, monthPage(2, 50));
            });
        auto* page = new AttendancePage(
            QStringLiteral("biz-1"), *m_fixture->shell.client, *m_fixture->shell.tr, [] { return QDate(2026, 12, 9); },
            &m_fixture->window);
        page->show();
        QVERIFY(m_fixture->server().waitForRequests(2));
        page->onBranchChanged(QStringLiteral("br-2"));
        QTRY_VERIFY(!page->isLoading() && !page->rows().isEmpty());
        QTest::qWait(600);
        QCOMPARE(page->rows().size(), qsizetype(2));
        QCOMPARE(page->rows().first().firstName, QStringLiteral("Hodim50"));
        QCOMPARE(page->findChildren<UserAttendanceCard*>().size(), qsizetype(2));
        // The right arrow in December shows January of the next year.
        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("attendanceNextMonth")), Qt::LeftButton);
        QCOMPARE(page->year(), 2027);
        QCOMPARE(page->month(), 1);
        QTRY_COMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("year")), QStringLiteral("2027"));
        QCOMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("0"));
    }

    void monthSearchWaitsForTheLastKeystroke() {
        m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/"), FakeResponse::json(200, monthPage(0)));
        auto* page = new AttendancePage(
            QStringLiteral("biz-1"), *m_fixture->shell.client, *m_fixture->shell.tr, [] { return QDate(2026, 3, 9); },
            &m_fixture->window);
        page->show();
        QVERIFY(m_fixture->server().waitForRequests(2));
        QTRY_VERIFY(!page->isLoading());
        m_fixture->server().clearRequests();
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("attendanceSearch")), QStringLiteral("ali"));
        QTest::qWait(200);
        QCOMPARE(m_fixture->server().requestCount(), 0);
        QTRY_COMPARE(m_fixture->server().requestCount(), 1);
        QCOMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("search")), QStringLiteral("ali"));
    }

    void rankingShowsTheLatestAnswerAndSwitchesTabsWithoutAsking() {
        const QByteArray older = toolkit::json::toBytes(
            boost::json::object{{"mostLate", boost::json::array{{{"firstName", "Eski"}, {"lastName", "Javob"}}}}});
        const QByteArray newer = toolkit::json::toBytes(boost::json::object{
            {"mostLate", boost::json::array{{{"firstName", "Yangi"}, {"lastName", "Javob"}, {"onTimePercent", 120}}}},
            {"mostOnTime", boost::json::array{}}});
        m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/branch/get-all"),
                                  FakeResponse::json(200, attendanceEnvelope(boost::json::array{})));
        m_fixture->server().on("GET", QStringLiteral("/api/workTime/attendance/ranking"),
                               [older, newer](const RecordedRequest& request) {
                                   if (request.queryValue(QStringLiteral("month")) == u"1")
                                       return FakeResponse::json(200, older).withDelay(std::chrono::milliseconds(400));
                                   return FakeResponse::json(200, newer);
                               });
        auto* page = new AttendanceRankingPage(
            QStringLiteral("biz-1"), *m_fixture->shell.client, *m_fixture->shell.tr, [] { return QDate(2026, 1, 15); },
            &m_fixture->window);
        page->show();
        QVERIFY(m_fixture->server().waitForRequests(2));
        page->changeMonth(-1);
        QCOMPARE(page->year(), 2025);
        QCOMPARE(page->month(), 12);
        QTRY_VERIFY(!page->isLoading() && page->ranking());
        QTest::qWait(600);
        QCOMPARE(page->ranking()->mostLate.first().firstName, QStringLiteral("Yangi"));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("rankingCardPercent"))->text(), QStringLiteral("120.0%"));
        const qsizetype asked = m_fixture->server().requestCount();
        page->selectTab(RankingTab::mostOnTime);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("rankingMessage"))->text(),
                 QStringLiteral("Bu oy uchun reyting ma’lumotlari topilmadi"));
        QCOMPARE(m_fixture->server().requestCount(), asked);
    }

    // A failed month or ranking is told with the page's phrase and the server's words or its
    // status; the body, a proxy's page, a stack trace or the real answer sent with a refusal, is
    // never shown, and none of its rows either.
    void failedLoadsShowNoBody_data() {
        QTest::addColumn<bool>("ranking");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("reason");
        const QByteArray json = "application/json";
        const QByteArray html = "<html><body><h1>502 Bad Gateway</h1><p>nginx</p></body></html>";
        const QByteArray trace =
            R"({"status":500,"error":"Internal Server Error",)"
            R"j("trace":"java.lang.NullPointerException\n\tat uz.WorkTime.rank(WorkTime.java:7)"})j";
        const QByteArray ranking = toolkit::json::toBytes(
            boost::json::object{{"mostLate", boost::json::array{{{"firstName", "Hodim9"}, {"lastName", "Karimov"}}}}});
        for (const bool isRanking : {false, true}) {
            const QByteArray page = isRanking ? "ranking" : "month";
            const QByteArray real = isRanking ? ranking : monthPage(2, 8);
            QTest::newRow(page + ": 403 with the real answer's body") << isRanking << 403 << real << json << "403";
            QTest::newRow(page + ": 500 with the real answer's body") << isRanking << 500 << real << json << "500";
            QTest::newRow(page + ": a proxy's page with 200")
                << isRanking << 200 << html << QByteArray("text/html") << "No connection to the server";
            QTest::newRow(page + ": a stack trace") << isRanking << 500 << trace << json << "500";
        }
    }
    void failedLoadsShowNoBody() {
        QFETCH(bool, ranking);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, reason);
        // The language is stored with the preferences the next tests read.
        const auto restore = qScopeGuard([this] { m_fixture->shell.tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_fixture->shell.tr->setLanguage(QStringLiteral("en")));
        m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/branch/"),
                                  FakeResponse::json(200, attendanceEnvelope(boost::json::array{})));
        const QString route = ranking ? QStringLiteral("/api/workTime/attendance/ranking")
                                      : QStringLiteral("/api/workTime/attendance/month/users");
        m_fixture->server().on("GET", route, FakeResponse::text(status, body, contentType));
        const auto today = [] { return QDate(2026, 3, 9); };
        QWidget* page = nullptr;
        if (ranking)
            page = new AttendanceRankingPage(QStringLiteral("biz-1"), *m_fixture->shell.client, *m_fixture->shell.tr,
                                             today, &m_fixture->window);
        else
            page = new AttendancePage(QStringLiteral("biz-1"), *m_fixture->shell.client, *m_fixture->shell.tr, today,
                                      &m_fixture->window);
        page->show();
        const QString phrase =
            ranking ? QStringLiteral("Ranking failed to load: ") : QStringLiteral("Attendance failed to load: ");
        const auto texts = [this] {
            QStringList shown;
            for (const QLabel* label : m_fixture->window.findChildren<QLabel*>())
                shown.append(label->text());
            return shown;
        };
        QTRY_VERIFY(texts().contains(phrase + reason));
        for (const QString& text : texts()) {
            for (const char* piece : {"html", "nginx", "java", "trace", "Hodim", "{"})
                QVERIFY2(!text.contains(QLatin1String(piece)), qPrintable(text));
        }
        if (auto* month = qobject_cast<AttendancePage*>(page))
            QVERIFY(month->rows().isEmpty());
        if (auto* ranked = qobject_cast<AttendanceRankingPage*>(page))
            QVERIFY(!ranked->ranking());
    }

    void codePictures_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("server");  // the server's picture, not the QR of the text
        const QImage square(40, 40, QImage::Format_RGB32);
        QTest::newRow("a data URL of a picture") << pngDataUrlOf(square) << true;
        QTest::newRow("bare base64 of a picture") << pngDataUrlOf(square).section(u',', 1) << true;
        QTest::newRow("base64 that is not a picture") << QStringLiteral("YWJjZA==") << false;
        QTest::newRow("text with a bar") << QStringLiteral("br-1|check-in") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void codePictures() {
        QFETCH(QString, code);
        QFETCH(bool, server);
        const QString text = QStringLiteral("br-1|check-in");
        const QImage picture = codePicture(code, text, 150);
        QVERIFY(!picture.isNull());
        QCOMPARE(picture == qrImage(text.toUtf8(), 150, 0), !server);
    }

    void qrScreenSharesTheCodeOfTheText() {
        m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/branches/"),
                                  FakeResponse::json(200, QByteArray("{\"checkOutQrCode\":\"OUT\"}")));
        QStringList shared;
        auto* screen = new QRScreen(
            *m_fixture->shell.client, *m_fixture->shell.tr,
            [&shared](QWidget*, QString path, QString text) -> QCoro::Task<void> {
                shared << path << text;
                co_return;
            },
            &m_fixture->window);
        screen->show();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->codes().size(), qsizetype(2));
        QCOMPARE(screen->codes().first().qrCheckInText, QStringLiteral("br-1|check-in"));
        runTask(screen->shareQRCodeAsImage(QStringLiteral("Kelish QR"), screen->codes()[0].qrCheckInText));
        runTask(screen->shareQRCodeAsImage(QStringLiteral("Kelish QR"), screen->codes()[1].qrCheckInText));
        QCOMPARE(shared.size(), qsizetype(4));
        QCOMPARE(shared[0], shared[2]);
        QCOMPARE(QFileInfo(shared[0]).fileName(), QStringLiteral("Kelish QR.png"));
        QCOMPARE(shared[1], QStringLiteral("Kelish QR uchun QR kod"));
        QImage written(shared[0]);
        QCOMPARE(written.size(), QSize(300, 300));
        // A caption is a file name, never a path.
        QCOMPARE(pictureFileName(QStringLiteral("../a/b")), QStringLiteral("_a_b.png"));
        QFile::remove(shared[0]);
        // A text too long for a QR code ends the sharing with its notice.
        runTask(screen->shareQRCodeAsImage(QStringLiteral("Katta"), QString(5000, u'x')));
        QCOMPARE(shared.size(), qsizetype(4));
    }

    void qrScreenWithoutBranches() {
        runTask(m_fixture->shell.userStorage->setBranches({}));
        QRScreen screen(*m_fixture->shell.client, *m_fixture->shell.tr);
        QTRY_VERIFY(!screen.isLoading());
        QVERIFY(screen.codes().isEmpty());
        QCOMPARE(m_fixture->server().requestCount(), 0);
    }

    void latenessRuleDialog_data() {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QByteArray>("sent");  // empty: nothing sent
        QTest::newRow("nothing chosen is refused") << false << "10"
                                                   << "1" << QByteArray();
        QTest::newRow("no minutes is refused") << true << ""
                                               << "1" << QByteArray();
        QTest::newRow("a decimal comma counts") << true << "15"
                                                << "2,5" << QByteArray("\"minute\":15,\"score\":2.5");
        QTest::newRow("words read as 0") << true << "abc"
                                         << "ko'p" << QByteArray("\"minute\":0,\"score\":0.0");
    }

    void latenessRuleDialog() {
        QFETCH(bool, choose);
        QFETCH(QString, minutes);
        QFETCH(QString, score);
        QFETCH(QByteArray, sent);
        FakeHttpServer& server = m_fixture->server();
        server.on("POST", QStringLiteral("/api/lateness-setting"), FakeResponse::json(400, QByteArray("{}")));
        LatenessService service(*m_fixture->shell.client);
        AddLatenessRuleDialog dialog(
            service, QStringLiteral("biz-1"), {{QStringLiteral("br-1"), QStringLiteral("Markaziy")}},
            {{QStringLiteral("role-1"), QStringLiteral("Sotuvchi")}}, *m_fixture->shell.tr, &m_fixture->window);
        dialog.show();
        if (choose) {
            dialog.findChild<QComboBox*>(QStringLiteral("latenessBranch"))->setCurrentIndex(1);
            dialog.findChild<QComboBox*>(QStringLiteral("latenessRole"))->setCurrentIndex(1);
        }
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("latenessMinute")), minutes);
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("latenessScore")), score);
        QPushButton* save = dialog.findChild<QPushButton*>(QStringLiteral("latenessSave"));
        QTest::mouseClick(save, Qt::LeftButton);
        if (sent.isEmpty()) {
            QTest::qWait(100);
            QCOMPARE(server.requestCount(), 0);
            return;
        }
        QVERIFY(server.waitForRequests(1));
        QVERIFY(server.lastRequest().body.contains(sent));
        // The chosen entries, after the empty one that stands for none.
        QVERIFY(server.lastRequest().body.contains("\"br-1\""));
        QVERIFY(server.lastRequest().body.contains("\"role-1\""));
        // Refused: the dialog stays open with its input and its button usable again.
        QTRY_VERIFY(save->isEnabled());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("latenessMinute"))->text(), minutes);
    }

    void latenessRuleDeleted_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("gone");
        QTest::newRow("deleted: the reload shows no rules") << 200 << true;
        QTest::newRow("refused: the rule stays") << 404 << false;
    }

    void latenessRuleDeleted() {
        QFETCH(int, status);
        QFETCH(bool, gone);
        FakeHttpServer& server = m_fixture->server();
        bool deleted = false;
        server.on("GET", QStringLiteral("/api/lateness-setting/by-business/biz-1"), [&deleted](const RecordedRequest&) {
            return FakeResponse::json(200, deleted ? QByteArray("[]") : QByteArray("[{\"id\":\"r/1\",\"minute\":10}]"));
        });
        server.on("GET", QStringLiteral("/api/role/get-by-business/biz-1"),
                  FakeResponse::json(200, attendanceEnvelope(boost::json::array{})));
        server.on("DELETE", QStringLiteral("/api/lateness-setting/r%2F1"), [&deleted, status](const RecordedRequest&) {
            deleted = status == 200;
            return FakeResponse::json(status, QByteArray("{}"));
        });
        auto* page = new HrLatenessSettingsPage(*m_fixture->shell.client, QStringLiteral("biz-1"), *m_fixture->shell.tr,
                                                &m_fixture->window);
        page->show();
        QTRY_VERIFY(!page->isLoading() && page->rules().size() == 1);
        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("latenessRuleDelete")), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->requestsTo(QStringLiteral("/api/lateness-setting/r")).size(), qsizetype(1));
        if (gone) {
            QTRY_VERIFY(page->rules().isEmpty() && !page->isLoading());
            QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("latenessEmpty"))->isVisible());
            QCOMPARE(page->findChild<QLabel*>(QStringLiteral("latenessEmpty"))->text(),
                     QStringLiteral("Ma'lumot yo'q"));
            return;
        }
        QTest::qWait(200);
        QCOMPARE(page->rules().size(), qsizetype(1));
        QTRY_VERIFY(page->findChild<QToolButton*>(QStringLiteral("latenessRuleDelete"))->isEnabled());
    }

    void latenessPageShowsRulesAsReceived() {
        FakeHttpServer& server = m_fixture->server();
        server.on("GET", QStringLiteral("/api/lateness-setting/by-business/biz-1"),
                  FakeResponse::json(200, QByteArray("[{\"id\":\"r1\",\"minute\":10,\"score\":1.5,"
                                                     "\"branch\":{\"name\":\"Markaziy\"}},"
                                                     "{\"id\":\"r2\",\"name\":\"Kech\",\"minute\":5,\"score\":2,"
                                                     "\"role\":{\"name\":\"Sotuvchi\"}}]")));
        server.on("GET", QStringLiteral("/api/role/get-by-business/biz-1"),
                  FakeResponse::json(200, attendanceEnvelope(boost::json::array{{{"id", 3}, {"name", "Sotuvchi"}}})));
        HrLatenessSettingsPage page(*m_fixture->shell.client, QStringLiteral("biz-1"), *m_fixture->shell.tr);
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(page.roles().first().value, QStringLiteral("3"));
        QCOMPARE(page.branches().size(), qsizetype(2));
        QStringList names, places, scores;
        for (QLabel* label : page.findChildren<QLabel*>(QStringLiteral("latenessRuleName")))
            names << label->text();
        for (QLabel* label : page.findChildren<QLabel*>(QStringLiteral("latenessRulePlace")))
            places << label->text();
        for (QLabel* label : page.findChildren<QLabel*>(QStringLiteral("latenessRuleScore")))
            scores << label->text();
        QCOMPARE(names, (QStringList{QStringLiteral("Nomsiz"), QStringLiteral("Kech")}));
        QCOMPARE(places, (QStringList{QStringLiteral("Markaziy | "), QStringLiteral(" | Sotuvchi")}));
        QCOMPARE(scores, (QStringList{QStringLiteral("10 min -> 1.5 ball"), QStringLiteral("5 min -> 2 ball")}));
    }

private:
    std::unique_ptr<AttendanceFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestAttendanceViews)
#include "test_attendance_views.moc"
