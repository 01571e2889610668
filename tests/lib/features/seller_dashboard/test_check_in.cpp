#include "check_in_fakes.h"
#include "seller_session.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/seller_dashboard/widgets/attendance_dialogs.h"
#include "features/seller_dashboard/widgets/attendance_scan_dialog.h"
#include "features/seller_dashboard/widgets/persistent_check_in_toggle.h"
#include "kit/style/error_and_retry.h"
#include "toolkit/json/json.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace kavsar;
using namespace kavsar::seller_dashboard;
using kavsar::testing::FakeResponse;
using kavsar::testing::kSellerId;
using kavsar::testing::RecordedRequest;
using kavsar::testing::runTask;

namespace {

const QString kRecordPath = QStringLiteral("/api/workTime/check-in-out");
const QString kStatusPath = QStringLiteral("/api/workTime/today-status/") + kSellerId;

QList<RecordedRequest> requestsTo(const testing::FakeHttpServer& server, const QString& path) {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests()) {
        if (request.path == path)
            found << request;
    }
    return found;
}

}  // namespace

// The check-in procedure against the fake server, and the attendance card around it.
class TestCheckIn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ShellFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-seller"));
        m_fixture->setSession(QStringLiteral("biz-1"), kSellerId, {});
        m_fixture->server.on(
            "GET", QStringLiteral("/api/user/") + kSellerId,
            FakeResponse::json(200, QByteArray(R"({"object":{"arrivalTime":"9:00","leaveTime":"18:00"}})")));
        m_fakes = testing::CheckInFakes{};
        m_fakes.scanner->text = QStringLiteral("branch-1|Markaziy|41.3,69.2");
        m_context = std::make_unique<QWidget>();
    }

    void outcomes_data() {
        using P = PositionProvider::Permission;
        QTest::addColumn<QString>("qr");
        QTest::addColumn<int>("firstPermission");
        QTest::addColumn<int>("askedPermission");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("outOfRange");
        QTest::addColumn<bool>("posted");
        const QString qr = QStringLiteral("branch-1|Markaziy|41.3,69.2");
        const QByteArray yes = R"({"success":true,"message":"OK"})";
        const int granted = int(P::granted);
        const QTime onTime(8, 50);
        QTest::newRow("recorded") << qr << granted << granted << 41.3 << onTime << 200 << yes << true << "" << false
                                  << true;
        QTest::newRow("empty scan") << "" << granted << granted << 41.3 << onTime << 200 << yes << false
                                    << "❌ QR kod topilmadi" << false << false;
        QTest::newRow("two fields") << "branch-1|41.3,69.2" << granted << granted << 41.3 << onTime << 200 << yes
                                    << false << "❌ QR kod formati noto‘g‘ri" << false << false;
        QTest::newRow("nan in the code") << "branch-1|x|nan,69.2" << granted << granted << 41.3 << onTime << 200 << yes
                                         << false << "❌ QR kodda branch koordinatalari noto‘g‘ri" << false << false;
        QTest::newRow("asked and refused") << qr << int(P::denied) << int(P::denied) << 41.3 << onTime << 200 << yes
                                           << false << "❌ GPS ruxsat berilmagan" << false << false;
        QTest::newRow("asked, refused for ever")
            << qr << int(P::denied) << int(P::deniedForever) << 41.3 << onTime << 200 << yes << false
            << "❌ GPS butunlay bloklangan" << false << false;
        QTest::newRow("asked and granted")
            << qr << int(P::denied) << granted << 41.3 << onTime << 200 << yes << true << "" << false << true;
        QTest::newRow("blocked for ever") << qr << int(P::deniedForever) << granted << 41.3 << onTime << 200 << yes
                                          << false << "❌ GPS butunlay bloklangan" << false << false;
        QTest::newRow("device position nan")
            << qr << granted << granted << std::nan("") << onTime << 200 << yes << false
            << "❌ Xatolik yuz berdi: the device position is not valid" << false << false;
        QTest::newRow("device latitude out of range")
            << qr << granted << granted << 95.0 << onTime << 200 << yes << false
            << "❌ Xatolik yuz berdi: the device position is not valid" << false << false;
        QTest::newRow("a kilometre away")
            << qr << granted << granted << 41.309 << onTime << 200 << yes << false << "" << true << false;
        QTest::newRow("late with a reason")
            << qr << granted << granted << 41.3 << QTime(9, 40) << 200 << yes << true << "" << false << true;
        QTest::newRow("success false") << qr << granted << granted << 41.3 << onTime << 200
                                       << QByteArray(R"({"success":false,"message":"Bugun allaqachon kelgansiz"})")
                                       << false << "❌ Bugun allaqachon kelgansiz" << false << true;
        QTest::newRow("201 is no success")
            << qr << granted << granted << 41.3 << onTime << 201 << yes << false << "❌ Noma'lum xato" << false << true;
        QTest::newRow("refusal without message")
            << qr << granted << granted << 41.3 << onTime << 400 << QByteArray(R"({"success":false})") << false
            << "❌ Noma'lum xato" << false << true;
        QTest::newRow("answer not JSON") << qr << granted << granted << 41.3 << onTime << 200 << QByteArray("<html>")
                                         << false << "❌ Server javobi noto‘g‘ri formatda" << false << true;
        QTest::newRow("empty answer") << qr << granted << granted << 41.3 << onTime << 200 << QByteArray() << false
                                      << "❌ Server javobi noto‘g‘ri formatda" << false << true;
        QTest::newRow("an answer that is no object")
            << qr << granted << granted << 41.3 << onTime << 200 << QByteArray("[1]") << false
            << "❌ Server javobi noto‘g‘ri formatda" << false << true;
        QTest::newRow("a stack trace")
            << qr << granted << granted << 41.3 << onTime << 400
            << QByteArray(R"j({"status":400,"error":"Bad Request","trace":"java.lang.Error\n\tat x(X.java:1)"})j")
            << false << "❌ Noma'lum xato" << false << true;
    }
    void outcomes() {
        QFETCH(QString, qr);
        QFETCH(int, firstPermission);
        QFETCH(int, askedPermission);
        QFETCH(double, latitude);
        QFETCH(QTime, now);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, recorded);
        QFETCH(QString, notice);
        QFETCH(bool, outOfRange);
        QFETCH(bool, posted);
        m_fixture->server.on("POST", kRecordPath, FakeResponse::text(status, answer, "application/json"));
        m_fakes.scanner->text = qr;
        m_fakes.location->first = PositionProvider::Permission(firstPermission);
        m_fakes.location->afterAsking = PositionProvider::Permission(askedPermission);
        m_fakes.location->position = {latitude, 69.2};
        m_fakes.now = QDateTime(QDate(2026, 3, 9), now);

        const bool result =
            runTask(handleCheckInOrOut(m_context.get(), *m_fixture->client, true, m_fakes.environment()));
        QCOMPARE(result, recorded);
        QCOMPARE(m_fakes.prompts->notices, notice.isEmpty() ? QStringList() : QStringList{notice});
        QCOMPARE(m_fakes.prompts->outOfRange, outOfRange ? 1 : 0);
        QCOMPARE(m_fakes.prompts->successes, recorded ? QList<bool>{true} : QList<bool>{});
        QCOMPARE(requestsTo(m_fixture->server, kRecordPath).size(), posted ? 1 : 0);
    }

    void recordBody() {
        m_fixture->server.on("POST", kRecordPath, FakeResponse::json(200, QByteArray(R"({"success":true})")));
        m_fakes.scanner->text = QStringLiteral("  branch 1 |x| 41.3 ,69.2");
        QVERIFY(runTask(handleCheckInOrOut(m_context.get(), *m_fixture->client, true, m_fakes.environment())));
        const RecordedRequest sent = requestsTo(m_fixture->server, kRecordPath).first();
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-seller"));
        QCOMPARE(sent.body, QByteArray(R"({"userID":")" + kSellerId.toUtf8() +
                                       R"(","branchID":"branch 1","latitude":41.3,"longitude":69.2,)"
                                       R"("checkIn":true,"description":null})"));
        QVERIFY(m_fakes.prompts->asked.isEmpty());
    }

    void earlyLeaveSendsTheReason() {
        m_fixture->server.on("POST", kRecordPath, FakeResponse::json(200, QByteArray(R"({"success":true})")));
        m_fakes.now = QDateTime(QDate(2026, 3, 9), QTime(17, 30));
        m_fakes.prompts->reason = QStringLiteral("Shifokorga");
        QVERIFY(runTask(handleCheckInOrOut(m_context.get(), *m_fixture->client, false, m_fakes.environment())));
        QCOMPARE(m_fakes.prompts->asked.size(), 1);
        QCOMPARE(m_fakes.prompts->asked.first().lateArrival, false);
        QCOMPARE(m_fakes.prompts->asked.first().minutes, 30);
        const boost::json::value body = requestsTo(m_fixture->server, kRecordPath).first().json();
        QCOMPARE(body.at("checkIn").as_bool(), false);
        QCOMPARE(QString::fromUtf8(body.at("description").as_string().c_str()), QStringLiteral("Shifokorga"));
        QCOMPARE(m_fakes.prompts->successes, QList<bool>{false});
    }

    void cancelledReasonSendsNothing() {
        m_fixture->server.on("POST", kRecordPath, FakeResponse::json(200, QByteArray(R"({"success":true})")));
        m_fakes.now = QDateTime(QDate(2026, 3, 9), QTime(10, 0));
        m_fakes.prompts->reason.reset();
        QVERIFY(!runTask(handleCheckInOrOut(m_context.get(), *m_fixture->client, true, m_fakes.environment())));
        QCOMPARE(m_fakes.prompts->asked.first().minutes, 60);
        QCOMPARE(m_fakes.prompts->notices, QStringList{QStringLiteral("❌ Izoh kiritish majburiy!")});
        QVERIFY(requestsTo(m_fixture->server, kRecordPath).isEmpty());
    }

    void serverFailure() {
        m_fixture->server.on("POST", kRecordPath, FakeResponse::json(500, QByteArray(R"({"success":false})")));
        QVERIFY(!runTask(handleCheckInOrOut(m_context.get(), *m_fixture->client, true, m_fakes.environment())));
        QCOMPARE(m_fakes.prompts->notices.size(), 1);
        QVERIFY2(m_fakes.prompts->notices.first().startsWith(QStringLiteral("❌ Server bilan bog‘lanishda xato: ")),
                 qPrintable(m_fakes.prompts->notices.first()));
    }

    void userAnswerNotAnObject() {
        m_fixture->server.on("GET", QStringLiteral("/api/user/") + kSellerId,
                             FakeResponse::json(200, QByteArray(R"({"object":[1]})")));
        m_fixture->server.on("POST", kRecordPath, FakeResponse::json(200, QByteArray(R"({"success":true})")));
        QVERIFY(!runTask(handleCheckInOrOut(m_context.get(), *m_fixture->client, true, m_fakes.environment())));
        QCOMPARE(m_fakes.prompts->notices,
                 QStringList{QStringLiteral("❌ Xatolik yuz berdi: the user's object is not a JSON object")});
        QVERIFY(requestsTo(m_fixture->server, kRecordPath).isEmpty());
    }

    void noStoredUser() {
        m_fixture->setSession(QStringLiteral("biz-1"), QString(), {});
        QVERIFY(!runTask(handleCheckInOrOut(m_context.get(), *m_fixture->client, true, m_fakes.environment())));
        QCOMPARE(m_fakes.prompts->notices, QStringList{QStringLiteral("❌ Foydalanuvchi ID topilmadi")});
    }

    void thisBuildHasNoCamera() {
        CheckInEnvironment environment = m_fakes.environment();
        environment.devices = {};
        QVERIFY(!runTask(handleCheckInOrOut(m_context.get(), *m_fixture->client, true, environment)));
        QCOMPARE(m_fakes.prompts->notices, QStringList{QStringLiteral("❌ Xatolik yuz berdi: Kamera topilmadi")});
        QVERIFY(m_fixture->server.requests().isEmpty());
    }

    void reasonDialogRefusesBlanks() {
        const Tr& tr = *m_fixture->tr;
        AttendanceReasonDialog dialog(tr, AttendanceReason{true, 16, QDateTime(QDate(2026, 3, 9), QTime(9, 0))},
                                      QDateTime(QDate(2026, 3, 9), QTime(9, 16)), nullptr);
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        auto* confirm = dialog.findChild<QPushButton*>(QStringLiteral("attendanceReasonConfirm"));
        auto* field = dialog.findChild<QPlainTextEdit*>(QStringLiteral("attendanceReasonField"));
        QTest::keyClicks(field, QStringLiteral("   "));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.errorShown());
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("attendanceReasonError"))->text(),
                 tr.text(QStringLiteral("attendance_qr.reason_required")));
        QTest::keyClicks(field, QStringLiteral("Avtobus "));
        QVERIFY(!dialog.errorShown());
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.reason(), QStringLiteral("Avtobus"));
        const QString message = dialog.findChild<QLabel*>(QStringLiteral("attendanceDialogMessage"))->text();
        QVERIFY2(message.contains(QStringLiteral("16")), qPrintable(message));
    }

    // --- the attendance card ------------------------------------------------------------

    void cardShowsTodaysAttendance_data() {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("switchText");
        QTest::addColumn<bool>("workedShown");
        const qint64 arrival = QDateTime(QDate::currentDate(), QTime(8, 5)).toMSecsSinceEpoch();
        QTest::newRow("at work, milliseconds")
            << QByteArray(R"({"active":true,"arrivalTime":)" + QByteArray::number(arrival) + R"(,"leaveTime":null})")
            << "KELGAN"
            << "QR scan qiling — kelgan vaqt: 08:05" << true;
        QTest::newRow("left, ISO texts")
            << QByteArray(R"({"active":false,"arrivalTime":"2024-05-01T08:05:00","leaveTime":"2024-05-01T17:20:00"})")
            << "KETGAN"
            << "QR scan qiling — ketgan vaqt: 17:20" << false;
        QTest::newRow("time alone does not read")
            << QByteArray(R"({"active":false,"arrivalTime":null,"leaveTime":"08:05"})") << "KETGAN"
            << "QR scan qiling — ketgan vaqt: -" << false;
    }
    void cardShowsTodaysAttendance() {
        QFETCH(QByteArray, object);
        QFETCH(QString, badge);
        QFETCH(QString, switchText);
        QFETCH(bool, workedShown);
        m_fixture->server.on("GET", kStatusPath,
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":)") + object + "}"));
        PersistentCheckInToggle card(*m_fixture->client, *m_fixture->tr, m_fakes.environment());
        card.show();
        QTRY_COMPARE(requestsTo(m_fixture->server, kStatusPath).size(), qsizetype(1));
        QTRY_COMPARE(card.findChild<AttendanceSwitch*>()->text(), switchText);
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("checkInBadge"))->text(), badge);
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("workedTimeLabel"))->isVisible(), workedShown);
    }

    void workedTimeGrows() {
        const QDateTime arrival = QDateTime::currentDateTime().addSecs(-3723);
        m_fixture->server.on(
            "GET", kStatusPath,
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"active":true,"arrivalTime":)") +
                                        QByteArray::number(arrival.toMSecsSinceEpoch()) + "}}"));
        CheckInEnvironment environment = m_fakes.environment();
        environment.now = [] { return QDateTime::currentDateTime(); };
        PersistentCheckInToggle card(*m_fixture->client, *m_fixture->tr, environment);
        QTRY_VERIFY(card.active());
        QTRY_VERIFY_WITH_TIMEOUT(card.workedSeconds() >= 3723, 3000);
        QVERIFY(card.findChild<QLabel*>(QStringLiteral("workedTimeLabel"))
                    ->text()
                    .startsWith(QStringLiteral("Ishlagan vaqt: 01:02:0")));
    }

    // The card's texts in each language, and a language chosen while it is shown reaches it
    // at once, the server's times staying as read.
    void cardFollowsTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("atWork");
        QTest::addColumn<QString>("away");
        QTest::addColumn<QString>("switchAtWork");
        QTest::addColumn<QString>("switchAway");
        QTest::addColumn<QString>("worked");
        QTest::newRow("uz") << "uz"
                            << "Davomat / Ish vaqti"
                            << "KELGAN"
                            << "KETGAN"
                            << "QR scan qiling — kelgan vaqt: 08:05"
                            << "QR scan qiling — ketgan vaqt: 17:20"
                            << "Ishlagan vaqt: ";
        QTest::newRow("ru") << "ru"
                            << "Посещаемость / Рабочее время"
                            << "ПРИШЁЛ"
                            << "УШЁЛ"
                            << "Сканируйте QR — время прихода: 08:05"
                            << "Сканируйте QR — время ухода: 17:20"
                            << "Отработано: ";
        QTest::newRow("en") << "en"
                            << "Attendance / Working time"
                            << "ARRIVED"
                            << "LEFT"
                            << "Scan the QR code — arrived at: 08:05"
                            << "Scan the QR code — left at: 17:20"
                            << "Time worked: ";
    }
    void cardFollowsTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, atWork);
        QFETCH(QString, away);
        QFETCH(QString, switchAtWork);
        QFETCH(QString, switchAway);
        QFETCH(QString, worked);
        bool active = true;
        m_fixture->server.on("GET", kStatusPath, [&active](const RecordedRequest&) {
            return FakeResponse::json(
                200, QByteArray(R"({"success":true,"object":{"active":)") + (active ? "true" : "false") +
                         R"(,"arrivalTime":"2024-05-01T08:05:00","leaveTime":"2024-05-01T17:20:00"}})");
        });
        Tr& tr = *m_fixture->tr;
        const auto restore = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        PersistentCheckInToggle card(*m_fixture->client, tr, m_fakes.environment());
        card.show();
        QTRY_VERIFY(card.active());
        QVERIFY(tr.setLanguage(language));
        const auto shown = [&card](const char* name) { return card.findChild<QLabel*>(name)->text(); };
        QCOMPARE(shown("checkInTitle"), title);
        QCOMPARE(shown("checkInBadge"), atWork);
        QCOMPARE(card.findChild<AttendanceSwitch*>()->text(), switchAtWork);
        QVERIFY2(shown("workedTimeLabel").startsWith(worked), qPrintable(shown("workedTimeLabel")));
        active = false;
        runTask(card.loadCheckInStatus());
        QVERIFY(!card.active());
        QCOMPARE(shown("checkInBadge"), away);
        QCOMPARE(card.findChild<AttendanceSwitch*>()->text(), switchAway);
    }

    void durations_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00:00";
        QTest::newRow("1:02:03") << qint64(3723) << "01:02:03";
        QTest::newRow("100 hours") << qint64(360000) << "100:00:00";
        QTest::newRow("arrival ahead of the clock") << qint64(-23615) << "00:00:00";
    }
    void durations() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(PersistentCheckInToggle::formatDuration(seconds), text);
    }

    void userIdOfAnotherFormRequestsNothing() {
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("65f1c0ffee0123456789abcd"), {});
        PersistentCheckInToggle card(*m_fixture->client, *m_fixture->tr, m_fakes.environment());
        QTest::qWait(200);
        QVERIFY(m_fixture->server.requests().isEmpty());
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("checkInBadge"))->text(), QStringLiteral("KETGAN"));
    }

    void timeBeyondRangeKeepsTheCard() {
        m_fixture->server.on(
            "GET", kStatusPath,
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"active":true,"arrivalTime":1e300}})")));
        PersistentCheckInToggle card(*m_fixture->client, *m_fixture->tr, m_fakes.environment());
        QTRY_COMPARE(requestsTo(m_fixture->server, kStatusPath).size(), qsizetype(1));
        QTest::qWait(100);
        QVERIFY(!card.active());
    }

    // A status that could not be read is no "not at work": the card says the read failed, and
    // its retry reads again.
    void failedStatusReadIsTold_data() {
        QTest::addColumn<FakeResponse>("failed");
        QTest::newRow("refused") << FakeResponse::json(403, QByteArray(R"({"success":false,"message":"Taqiq"})"));
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html");
        QTest::newRow("server failure") << FakeResponse::json(500, QByteArray("{}"));
        QTest::newRow("success false") << FakeResponse::json(200, QByteArray(R"({"success":false})"));
        QTest::newRow("no object") << FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})"));
    }
    void failedStatusReadIsTold() {
        QFETCH(FakeResponse, failed);
        m_fixture->server.on("GET", kStatusPath, failed);
        PersistentCheckInToggle card(*m_fixture->client, *m_fixture->tr, m_fakes.environment());
        card.show();
        ErrorAndRetry* failure = nullptr;
        QTRY_VERIFY((failure = card.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"))) && failure->isVisible());
        QVERIFY(!card.findChild<AttendanceSwitch*>()->isVisible());
        m_fixture->server.on("GET", kStatusPath,
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"active":true}})")));
        failure->findChild<QAbstractButton*>(QStringLiteral("errorAndRetryButton"))->click();
        QTRY_VERIFY(card.active());
        QTRY_VERIFY(!card.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure")));
        QVERIFY(card.findChild<AttendanceSwitch*>()->isVisible());
    }

    void recordedCheckInReadsAgain() {
        int reads = 0;
        m_fixture->server.on("GET", kStatusPath, [&reads](const RecordedRequest&) {
            ++reads;
            const QByteArray active = reads > 1 ? "true" : "false";
            return FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"active":)") + active +
                                               R"(,"arrivalTime":"2026-03-09T08:50:00"}})");
        });
        m_fixture->server.on("POST", kRecordPath, FakeResponse::json(200, QByteArray(R"({"success":true})")));
        PersistentCheckInToggle card(*m_fixture->client, *m_fixture->tr, m_fakes.environment());
        QTRY_COMPARE(reads, 1);
        auto running = card.onToggleChanged(true);
        QVERIFY(card.busy());
        // A second move while the first runs does nothing.
        runTask(card.onToggleChanged(true));
        runTask(std::move(running));
        QVERIFY(!card.busy());
        QTRY_VERIFY(card.active());
        QCOMPARE(reads, 2);
        QCOMPARE(requestsTo(m_fixture->server, kRecordPath).size(), qsizetype(1));
    }

    // No camera on this build: the switch's scanner says so and takes the code typed or pasted.
    void theCodeIsTypedWhereThereIsNoCamera_data() {
        QTest::addColumn<QString>("typed");   // null: the dialog is cancelled
        QTest::addColumn<QString>("notice");  // empty: recorded
        QTest::newRow("the branch's code") << QStringLiteral(" branch-1|Markaziy|41.3,69.2 ") << QString();
        QTest::newRow("not a branch's code") << QStringLiteral("hello") << QStringLiteral("❌ QR kod formati noto‘g‘ri");
        QTest::newRow("cancelled") << QString() << QStringLiteral("❌ QR kod topilmadi");
    }
    void theCodeIsTypedWhereThereIsNoCamera() {
        QFETCH(QString, typed);
        QFETCH(QString, notice);
        m_fixture->server.on("GET", kStatusPath,
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"active":false}})")));
        m_fixture->server.on("POST", kRecordPath, FakeResponse::json(200, QByteArray(R"({"success":true})")));
        CheckInEnvironment environment = m_fakes.environment();
        environment.devices.scanner = nullptr;
        PersistentCheckInToggle card(*m_fixture->client, *m_fixture->tr, environment);
        card.show();
        QTRY_COMPARE(requestsTo(m_fixture->server, kStatusPath).size(), qsizetype(1));
        auto running = card.onToggleChanged(true);
        AttendanceScanDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = card.findChild<AttendanceScanDialog*>()) && dialog->isVisible());
        QTRY_VERIFY(dialog->findChild<QLabel*>(QStringLiteral("attendanceScanFailure"))->isVisible());
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("attendanceScanFailure"))->text(),
                 QStringLiteral("Kamera topilmadi"));
        auto* use = dialog->findChild<QPushButton*>(QStringLiteral("attendanceCodeUse"));
        QVERIFY(!use->isEnabled());
        if (typed.isNull()) {
            dialog->findChild<QPushButton*>(QStringLiteral("attendanceScanCancel"))->click();
        } else {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("attendanceCodeText")), typed);
            QVERIFY(use->isEnabled());
            use->click();
        }
        runTask(std::move(running));
        if (notice.isEmpty()) {
            QCOMPARE(m_fakes.prompts->notices, QStringList());
            QCOMPARE(requestsTo(m_fixture->server, kRecordPath).size(), qsizetype(1));
            QCOMPARE(m_fakes.prompts->successes, QList<bool>{true});
        } else {
            QCOMPARE(m_fakes.prompts->notices, QStringList{notice});
            QVERIFY(requestsTo(m_fixture->server, kRecordPath).isEmpty());
        }
    }

    void failedCheckInChangesNothing() {
        m_fixture->server.on("GET", kStatusPath,
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"active":false}})")));
        m_fakes.scanner->text.clear();
        PersistentCheckInToggle card(*m_fixture->client, *m_fixture->tr, m_fakes.environment());
        QTRY_COMPARE(requestsTo(m_fixture->server, kStatusPath).size(), qsizetype(1));
        runTask(card.onToggleChanged(true));
        QVERIFY(!card.busy());
        QVERIFY(!card.active());
        QVERIFY(!card.findChild<AttendanceSwitch*>()->value());
        QCOMPARE(requestsTo(m_fixture->server, kStatusPath).size(), qsizetype(1));
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
    testing::CheckInFakes m_fakes;
    std::unique_ptr<QWidget> m_context;
};

KAVSAR_TEST_MAIN(TestCheckIn)
#include "test_check_in.moc"
