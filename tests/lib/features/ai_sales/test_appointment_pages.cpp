#include "support/demo/ui_testing.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/ai_sales/appointments/view/appointment_booking_page.h"
#include "features/ai_sales/appointments/view/appointment_schedule_page.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::ai_sales;
using kavsar::testing::FakeResponse;
using kavsar::testing::RecordedRequest;

namespace {

const QDateTime kWednesday(QDate(2025, 3, 12), QTime(11, 0));

FakeResponse pageOk(const QByteArray& object) {
    return FakeResponse::json(200, "{\"success\":true,\"object\":" + object + "}");
}

QList<RecordedRequest> requestsOf(const testing::FakeHttpServer& server, const QByteArray& method,
                                  const QString& path) {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests()) {
        if (request.method == method && request.path.startsWith(path))
            found.append(request);
    }
    return found;
}

QString noticeOf(QWidget& page) {
    auto* text = page.window()->findChild<QLabel*>(QStringLiteral("aiSalesNoticeText"));
    return text ? text->text() : QString();
}

QString bodyText(const RecordedRequest& request, const char* key) {
    return toolkit::json::toQString(request.json().at(key).as_string());
}

}  // namespace

// The schedule and bookings pages against the fake server: one slot a request, a save
// refused part-way that is repeated without writing the accepted slots again, an edited slot
// that keeps its own employee and branch, the list's window by calendar days across a change
// of the clocks, and the bookings' filters, paging and one action at a time.
class TestAppointmentPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_fixture = std::make_unique<testing::ShellFixture>();
        m_fixture->signIn(QStringLiteral("tok-pages"));
    }

    void init() {
        testing::FakeHttpServer& server = m_fixture->server;
        server.clearRoutes();
        server.clearRequests();
        m_posts = 0;
        m_refuseFrom = 0;
        server.on("GET", QStringLiteral("/api/user/get-by-business/b1"),
                  pageOk("[{\"id\":\"e1\",\"firstName\":\"Ali\",\"lastName\":\"Valiyev\"},{\"id\":\"e2\","
                         "\"username\":\"vali\"}]"));
        server.on("GET", QStringLiteral("/api/branch/get-all-by-business-id/b1"),
                  pageOk("[{\"id\":\"br1\",\"name\":\"Markaz\"}]"));
        server.on("GET", QStringLiteral("/api/appointments/schedules"),
                  pageOk("[{\"id\":\"s9\",\"employee\":{\"id\":\"e9\",\"firstName\":\"Ketgan\"},\"branch\":{\"id\":"
                         "\"br9\",\"name\":\"Eski filial\"},\"workDate\":\"2025-03-14\",\"startTime\":\"09:00:00\","
                         "\"endTime\":\"09:40:00\",\"description\":\"Maslahat\"}]"));
        server.on("POST", QStringLiteral("/api/appointments/schedules"), [this](const RecordedRequest&) {
            ++m_posts;
            if (m_refuseFrom > 0 && m_posts >= m_refuseFrom)
                return FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Slot band\"}"));
            return pageOk("null");
        });
        server.route("PUT", testing::Match::Prefix, QStringLiteral("/api/appointments/"), pageOk("null"));
    }

    void createsOneRecordPerSlot() {
        AppointmentSchedulePage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"),
                                     [] { return kWednesday; });
        page.resize(1200, 800);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(page.previewSlots().size(), 9);
        QCOMPARE(page.previewDates(), (QList<QDate>{kWednesday.date()}));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("appointmentPreviewCount"))->text(), QStringLiteral("9 ta"));

        auto* save = page.findChild<QPushButton*>(QStringLiteral("appointmentSave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(noticeOf(page), QStringLiteral("Hodim tanlang"));
        testing::activateIndex(page.findChild<QComboBox*>(QStringLiteral("appointmentEmployee")), 0);
        testing::activateIndex(page.findChild<QComboBox*>(QStringLiteral("appointmentBranch")), 1);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(noticeOf(page), QStringLiteral("9 ta qabul sloti 1 kunga saqlandi"));
        // The list is read again; no answer may reach the next test.
        QTRY_VERIFY(!page.isLoading());
        const QList<RecordedRequest> posts =
            requestsOf(m_fixture->server, "POST", QStringLiteral("/api/appointments/schedules"));
        QCOMPARE(posts.size(), 9);
        QCOMPARE(bodyText(posts[0], "employeeId"), QStringLiteral("e1"));
        QCOMPARE(bodyText(posts[0], "branchId"), QStringLiteral("br1"));
        QCOMPARE(bodyText(posts[0], "workDate"), QStringLiteral("2025-03-12"));
        QCOMPARE(bodyText(posts[8], "startTime"), QStringLiteral("17:00:00"));
        QTRY_VERIFY(!page.isLoading() && !page.isSaving());
        QVERIFY2(!page.selectedEmployee(), "a successful save clears the employee");
        QCOMPARE(page.selectedBranch()->id, QStringLiteral("br1"));
    }

    void stopsBeforeSendingWhatCannotBeSaved() {
        AppointmentSchedulePage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"),
                                     [] { return kWednesday; });
        page.show();
        QTRY_VERIFY(!page.isLoading());
        testing::activateIndex(page.findChild<QComboBox*>(QStringLiteral("appointmentEmployee")), 0);
        auto* save = page.findChild<QPushButton*>(QStringLiteral("appointmentSave"));
        page.applyPreset(QTime(9, 0), QTime(9, 0));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("appointmentPreviewDates"))->text(),
                 QStringLiteral("Vaqt oralig‘i noto‘g‘ri yoki juda qisqa"));
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(noticeOf(page), QStringLiteral("Tugash vaqti boshlanishdan keyin bo‘lishi kerak"));
        page.applyPreset(QTime(9, 0), QTime(18, 0));
        page.setStartDate(QDate(2025, 3, 15));  // a Saturday, left out by default
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(noticeOf(page), QStringLiteral("Yaratiladigan qabul slotlari yo‘q"));
        QCOMPARE(m_posts, 0);
    }

    // The tenth slot is refused: the nine before it are stored, and saving again writes only
    // the nine that are missing, not all eighteen once more.
    void repeatedSaveWritesOnlyTheRest() {
        AppointmentSchedulePage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"),
                                     [] { return kWednesday; });
        page.show();
        QTRY_VERIFY(!page.isLoading());
        testing::activateIndex(page.findChild<QComboBox*>(QStringLiteral("appointmentEmployee")), 0);
        testing::activateIndex(page.findChild<QComboBox*>(QStringLiteral("appointmentDays")), 1);
        QCOMPARE(page.previewDates().size(), 2);
        m_refuseFrom = 10;
        auto* save = page.findChild<QPushButton*>(QStringLiteral("appointmentSave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(noticeOf(page), QStringLiteral("Slot band"));
        QTRY_VERIFY(!page.isSaving());
        QCOMPARE(m_posts, 10);
        QVERIFY2(page.selectedEmployee(), "the form keeps its values");
        m_refuseFrom = 0;
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(noticeOf(page), QStringLiteral("18 ta qabul sloti 2 kunga saqlandi"));
        // The list is read again; no answer may reach the next test.
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(m_posts, 19);
        QSet<QString> slots;
        const QList<RecordedRequest> posts =
            requestsOf(m_fixture->server, "POST", QStringLiteral("/api/appointments/schedules"));
        for (qsizetype index = 0; index < posts.size(); ++index) {
            if (index == 9)
                continue;  // the refused one
            slots.insert(bodyText(posts[index], "workDate") + bodyText(posts[index], "startTime"));
        }
        QCOMPARE(slots.size(), 18);
    }

    // The slot's employee and branch are in neither list: editing it must not move it to the
    // employee chosen before, nor drop its branch.
    void editedSlotKeepsItsOwnEmployeeAndBranch() {
        AppointmentSchedulePage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"),
                                     [] { return kWednesday; });
        page.show();
        QTRY_VERIFY(!page.isLoading());
        testing::activateIndex(page.findChild<QComboBox*>(QStringLiteral("appointmentEmployee")), 0);
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("appointmentScheduleEdit")), Qt::LeftButton);
        QCOMPARE(page.selectedEmployee()->id, QStringLiteral("e9"));
        QCOMPARE(page.interval(), 40);
        auto* interval = page.findChild<QComboBox*>(QStringLiteral("appointmentInterval"));
        QVERIFY(!interval->isEnabled());
        QCOMPARE(interval->placeholderText(), QStringLiteral("40 daqiqa"));
        auto* save = page.findChild<QPushButton*>(QStringLiteral("appointmentSave"));
        QCOMPARE(save->text(), QStringLiteral("Slotni yangilash"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(noticeOf(page), QStringLiteral("Qabul sloti yangilandi"));
        // The list is read again; no answer may reach the next test.
        QTRY_VERIFY(!page.isLoading());
        const QList<RecordedRequest> puts =
            requestsOf(m_fixture->server, "PUT", QStringLiteral("/api/appointments/schedules/s9"));
        QCOMPARE(puts.size(), 1);
        QCOMPARE(bodyText(puts[0], "employeeId"), QStringLiteral("e9"));
        QCOMPARE(bodyText(puts[0], "branchId"), QStringLiteral("br9"));
        QCOMPARE(bodyText(puts[0], "workDate"), QStringLiteral("2025-03-14"));
        QVERIFY(puts[0].json().at("active").as_bool());
    }

    // Removing a slot asks first, naming it; only "O‘chirish" sends it back switched off.
    void removedSlotIsAskedThenSwitchedOff() {
        AppointmentSchedulePage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"),
                                     [] { return kWednesday; });
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("appointmentScheduleDelete")), Qt::LeftButton);
        QDialog* confirm = nullptr;
        QTRY_VERIFY((confirm = testing::findShown<QDialog>()));
        auto* accept = confirm->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"));
        QCOMPARE(accept->text(), QStringLiteral("O‘chirish"));
        QCOMPARE(requestsOf(m_fixture->server, "PUT", QStringLiteral("/api/appointments/")).size(), 0);
        QTest::mouseClick(accept, Qt::LeftButton);
        QTRY_COMPARE(noticeOf(page), QStringLiteral("Grafik o‘chirildi"));
        QTRY_VERIFY(!page.isLoading());
        const QList<RecordedRequest> puts =
            requestsOf(m_fixture->server, "PUT", QStringLiteral("/api/appointments/schedules/s9"));
        QCOMPARE(puts.size(), 1);
        QVERIFY(!puts[0].json().at("active").as_bool());
    }

    // Berlin moves its clocks forward on 29 March 2026: at half past midnight on the 30th,
    // 24 hours back is the 28th, but yesterday is the 29th.
    void listWindowCountsCalendarDaysAcrossAClockChange() {
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
        const QDateTime now(QDate(2026, 3, 30), QTime(0, 30));
        {
            AppointmentSchedulePage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"),
                                         [now] { return now; });
            QTRY_VERIFY(!page.isLoading());
        }
        qputenv("TZ", zone);
        tzset();
        const QList<RecordedRequest> reads =
            requestsOf(m_fixture->server, "GET", QStringLiteral("/api/appointments/schedules"));
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads[0].queryValue(QStringLiteral("fromDate")), QStringLiteral("2026-03-29"));
        QCOMPARE(reads[0].queryValue(QStringLiteral("toDate")), QStringLiteral("2026-04-29"));
    }

    // Counts take the noun's form their number wants in the page's language.
    void countsTakeTheirLanguagesForm_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("employees");
        QTest::addColumn<QString>("schedules");
        QTest::addColumn<QString>("firstDays");
        QTest::addColumn<QString>("lastDays");
        QTest::newRow("uz") << "uz"
                            << "1 ta hodimda grafik bor"
                            << "1 ta grafik"
                            << "1 kun"
                            << "30 kun";
        QTest::newRow("ru") << "ru"
                            << "1 сотрудник с графиком"
                            << "1 график"
                            << "1 день"
                            << "30 дней";
        QTest::newRow("en") << "en"
                            << "1 employee has a schedule"
                            << "1 schedule"
                            << "1 day"
                            << "30 days";
    }
    void countsTakeTheirLanguagesForm() {
        QFETCH(QString, language);
        QFETCH(QString, employees);
        QFETCH(QString, schedules);
        QFETCH(QString, firstDays);
        QFETCH(QString, lastDays);
        QVERIFY(m_fixture->tr->setLanguage(language));
        AppointmentSchedulePage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("b1"),
                                     [] { return kWednesday; });
        page.show();
        QTRY_VERIFY(!page.isLoading());
        const QString subtitle = page.findChild<QLabel*>(QStringLiteral("appointmentListSubtitle"))->text();
        const QString count = page.findChild<QLabel*>(QStringLiteral("appointmentListCount"))->text();
        auto* days = page.findChild<QComboBox*>(QStringLiteral("appointmentDays"));
        const QString first = days->itemText(0);
        const QString last = days->itemText(days->count() - 1);
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
        QCOMPARE(subtitle, employees);
        QCOMPARE(count, schedules);
        QCOMPARE(first, firstDays);
        QCOMPARE(last, lastDays);
    }

    void bookingsFiltersAndPages() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/appointments/bookings/page"), [](const RecordedRequest& request) {
                const QString page = request.queryValue(QStringLiteral("page"));
                return pageOk(
                    "{\"content\":[{\"id\":\"k1\",\"status\":\"BOOKED\"},{\"id\":\"k2\",\"status\":\"ACCEPTED\"},"
                    "{\"id\":\"k3\",\"status\":\"COMPLETED\"}],\"number\":" +
                    page.toUtf8() + ",\"size\":0,\"totalElements\":23,\"totalPages\":3}");
            });
        AppointmentBookingPage page(
            *m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), [] { return kWednesday; },
            std::chrono::milliseconds(10));
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(page.size(), 10);
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("appointmentBookingPages"))->text(),
                 QStringLiteral("1/3 sahifa"));
        QVERIFY(page.findChild<QPushButton*>(QStringLiteral("appointmentBookingAction_accept")));
        QCOMPARE(page.findChildren<QPushButton*>(QStringLiteral("appointmentBookingAction_finish")).size(), 2);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("appointmentBookingNext")), Qt::LeftButton);
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(page.page(), 1);
        testing::activateIndex(page.findChild<QComboBox*>(QStringLiteral("appointmentBookingStatus")), 1);
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(page.page(), 0);
        page.setDateFilter(std::nullopt);
        QTRY_VERIFY(!page.isLoading());
        const QList<RecordedRequest> reads =
            requestsOf(m_fixture->server, "GET", QStringLiteral("/api/appointments/bookings/page"));
        QCOMPARE(reads[0].rawQuery, QByteArray("businessId=b1&date=2025-03-12&page=0&size=10"));
        QCOMPARE(reads[1].queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QCOMPARE(reads[2].rawQuery, QByteArray("businessId=b1&date=2025-03-12&status=BOOKED&page=0&size=10"));
        QCOMPARE(reads[3].rawQuery, QByteArray("businessId=b1&status=BOOKED&page=0&size=10"));
    }

    void oneActionAtATimeAndRefusalsShown() {
        m_fixture->server.on("GET", QStringLiteral("/api/appointments/bookings/page"),
                             pageOk("[{\"id\":\"k1\"},{\"id\":\"k2\"}]"));
        m_fixture->server.on("PUT", QStringLiteral("/api/appointments/bookings/k2/reject"),
                             FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Kech qoldingiz\"}")));
        AppointmentBookingPage page(
            *m_fixture->client, *m_fixture->tr, QStringLiteral("b1"), [] { return kWednesday; },
            std::chrono::milliseconds(200));
        page.show();
        QTRY_VERIFY(!page.isLoading());
        const QList<QPushButton*> accepts =
            page.findChildren<QPushButton*>(QStringLiteral("appointmentBookingAction_accept"));
        QCOMPARE(accepts.size(), 2);
        const AppointmentBooking first = page.bookings()[0];
        page.changeStatus(first, QStringLiteral("finish"));
        page.changeStatus(page.bookings()[1], QStringLiteral("cancel"));
        QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), 5000);
        QList<RecordedRequest> puts =
            requestsOf(m_fixture->server, "PUT", QStringLiteral("/api/appointments/bookings/"));
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts[0].path, QStringLiteral("/api/appointments/bookings/k1/finish"));
        QCOMPARE(puts[0].body, QByteArray("{\"actualEndAt\":\"2025-03-12T11:00:00\"}"));

        page.changeStatus(page.bookings()[1], QStringLiteral("reject"));
        const auto shown = [&page] {
            QStringList texts;
            for (QLabel* label : page.window()->findChildren<QLabel*>(QStringLiteral("appointmentBookingNoticeText")))
                texts.append(label->text());
            return texts;
        };
        QTRY_VERIFY(shown().contains(QStringLiteral("Amal bajarilmadi: Kech qoldingiz")));
        QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), 5000);
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
    int m_posts = 0;
    int m_refuseFrom = 0;
};

KAVSAR_TEST_MAIN(TestAppointmentPages)
#include "test_appointment_pages.moc"
