// The referral summary and the withdrawal operations against the fake server.

#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "support/log_recorder.h"
#include "support/main/test_main.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/repositories/lost_answer.h"
#include "features/referral/service/referral_http.h"
#include "features/referral/service/referral_summary.h"
#include "features/referral/service/withdraw_api.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <QDateTime>

#include <algorithm>
#include <functional>

using namespace kavsar;
using namespace kavsar::referral;
using namespace kavsar::testing;

namespace {

const char* const kSummary =
    "{\"success\":true,\"object\":{"
    "\"referrerId\":77,\"referrerName\":\"Baraka "
    "savdo\",\"promoCode\":\"BARAKA7\",\"referredCount\":2,\"totalEarned\":1250000,"
    "\"referredList\":["
    "{\"referredBusinessId\":\"b-1\",\"referredBusinessName\":\"Nur market\",\"phone\":\"+998 90 123-45-67, 71 200 00 "
    "00\","
    "\"tariffName\":\"Standart\",\"tariffPrice\":\"150000\",\"startDay\":\"2024-05-01\",\"endDay\":1717200000000},"
    "{\"referredBusinessName\":\"Oila do'koni\",\"tariffPrice\":\"\"}]}}";

// The failure text of `run`, or "none" when it succeeded.
QString failureOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& error) {
        return errorText(error);
    }
    return QStringLiteral("none");
}

boost::json::value parsed(const char* text) {
    return toolkit::json::parse(std::string_view(text));
}

// How the server treats one pay-out request: it stores it and the answer is lost on the way
// back (dropped or cut), or the connection drops before it stored anything.
enum class LostRequest { DropAfterStoring, CutAfterStoring, DropBeforeStoring };

// The business's pay-out requests as the server holds them.
struct WithdrawalBook {
    boost::json::array stored;
    QList<LostRequest> lost;  // per request sent, while any are left; then answered
    bool readsDropped = false;

    void route(FakeHttpServer& server) {
        server.on("POST", QStringLiteral("/api/referral/withdraw"), [this](const RecordedRequest& request) {
            const std::optional<LostRequest> how = lost.isEmpty() ? std::nullopt : std::optional(lost.takeFirst());
            if (how == LostRequest::DropBeforeStoring)
                return FakeResponse::drop();
            boost::json::object row = request.json().as_object();
            row["id"] = "w-" + std::to_string(stored.size() + 1);
            row["processed"] = false;
            row["createdAt"] = QDateTime::currentMSecsSinceEpoch();
            stored.push_back(std::move(row));
            const FakeResponse answer = FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})"));
            if (how == LostRequest::DropAfterStoring)
                return FakeResponse::drop();
            if (how == LostRequest::CutAfterStoring)
                return FakeResponse::cutHalfWay(answer);
            return answer;
        });
        server.on("GET", QStringLiteral("/api/referral/withdraw/2/my/biz-1"), [this](const RecordedRequest&) {
            if (readsDropped)
                return FakeResponse::drop();
            return FakeResponse::json(200, boost::json::value{{"success", true}, {"object", stored}});
        });
    }
};

}  // namespace

Q_DECLARE_METATYPE(QList<LostRequest>)

class TestReferralService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn(QStringLiteral("secret-token-42"));
        businessIs(QByteArray("\"biz-1\""));
    }
    void cleanup() { m_fixture.reset(); }

    void theSummaryIsReadWithTheBearerAndNeverLogsIt() {
        server().on("GET", QStringLiteral("/api/referral/summary/biz-1"),
                    FakeResponse::json(200, QByteArray(kSummary)));
        LogRecorder log;
        const ReferralSummary summary = runTask(ReferralSummary::fetchReferralSummary(client()));
        QCOMPARE(summary.referrerId, QStringLiteral("77"));
        QCOMPARE(summary.promoCode, QStringLiteral("BARAKA7"));
        QCOMPARE(summary.referredCount, 2);
        QCOMPARE(summary.totalEarned, 1250000.0);
        QCOMPARE(summary.referredList.size(), 2);
        const ReferralSummaryItem& first = summary.referredList[0];
        QCOMPARE(first.tariffPrice, std::optional<double>(150000));
        QCOMPARE(first.startDay, std::optional<QDateTime>(QDateTime(QDate(2024, 5, 1), QTime(0, 0))));
        QCOMPARE(first.endDay->toUTC(), QDateTime::fromMSecsSinceEpoch(1717200000000, Qt::UTC));
        const ReferralSummaryItem& second = summary.referredList[1];
        QCOMPARE(second.phone, QStringLiteral("-"));
        QCOMPARE(second.tariffName, std::nullopt);
        QCOMPARE(second.tariffPrice, std::nullopt);

        const RecordedRequest request = server().lastRequest();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer secret-token-42"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QVERIFY(log.all().contains(QStringLiteral("Bearer ***")));
        QVERIFY(log.all().contains(QStringLiteral("[REF] status=200")));
        QVERIFY(!log.all().contains(QStringLiteral("secret-token-42")));
    }

    void summaryRefusals_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("expected");
        const QByteArray json = "application/json";
        QTest::newRow("null object is an empty summary")
            << 200 << QByteArray("{\"success\":true,\"object\":null}") << json << "none";
        QTest::newRow("success as text, with a message")
            << 200 << QByteArray("{\"success\":\"true\",\"message\":\"Ruxsat yo'q\"}") << json
            << "Exception: Ruxsat yo'q";
        QTest::newRow("success false without a message")
            << 200 << QByteArray("{\"success\":false}") << json << "Exception: Server xatosi";
        QTest::newRow("404 names the status and the server's message")
            << 404 << QByteArray("{\"message\":\"topilmadi\"}") << json << "Exception: Xato: 404 - topilmadi";
        QTest::newRow("a refusal carrying a whole record shows none of it")
            << 403 << QByteArray(R"({"object":{"username":"ali","password":"p4ss"}})") << json
            << "Exception: Xato: 403";
        QTest::newRow("a proxy's page is not shown") << 502 << QByteArray("<html><body>502 Bad Gateway</body></html>")
                                                     << QByteArray("text/html") << "Exception: Xato: 502";
        QTest::newRow("a proxy's page with 200 is no summary")
            << 200 << QByteArray("<html><body>502 Bad Gateway</body></html>") << QByteArray("text/html")
            << "Server bilan aloqa yo‘q";
        QTest::newRow("a count that is a decimal")
            << 200 << QByteArray("{\"success\":true,\"object\":{\"referredCount\":3.0}}") << json << "type";
        QTest::newRow("an element that is no object")
            << 200 << QByteArray("{\"success\":true,\"object\":{\"referredList\":[1]}}") << json << "type";
    }
    void summaryRefusals() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, expected);
        server().on("GET", QStringLiteral("/api/referral/summary/biz-1"),
                    FakeResponse::text(status, body, contentType));
        QString failure;
        bool typeError = false;
        try {
            const ReferralSummary summary = runTask(ReferralSummary::fetchReferralSummary(client()));
            QCOMPARE(summary, ReferralSummary());
            failure = QStringLiteral("none");
        } catch (const toolkit::json::JsonTypeError&) {
            typeError = true;
        } catch (const std::exception& error) {
            failure = errorText(error);
        }
        if (expected == u"type")
            QVERIFY(typeError);
        else
            QCOMPARE(failure, expected);
    }

    void numbersAndDatesAreReadTolerantly_data() {
        QTest::addColumn<QByteArray>("total");
        QTest::addColumn<double>("expected");
        QTest::newRow("decimal text") << QByteArray("\"1500.5\"") << 1500.5;
        QTest::newRow("text with a blank") << QByteArray("\"1 500\"") << 0.0;
        QTest::newRow("number") << QByteArray("2000") << 2000.0;
        QTest::newRow("boolean") << QByteArray("true") << 0.0;
    }
    void numbersAndDatesAreReadTolerantly() {
        QFETCH(QByteArray, total);
        QFETCH(double, expected);
        const ReferralSummary summary =
            ReferralSummary::fromApiObject(toolkit::json::parse(QByteArray("{\"totalEarned\":") + total + "}"));
        QCOMPARE(summary.totalEarned, expected);
    }

    void anyDateReading_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("epochMs");  // -1: none
        QTest::newRow("short numeric text is seconds") << QByteArray("\"86400\"") << qint64(86400000);
        QTest::newRow("a number is milliseconds") << QByteArray("86400") << qint64(86400);
        QTest::newRow("a decimal is cut toward zero") << QByteArray("86400.9") << qint64(86400);
        QTest::newRow("long numeric text is milliseconds") << QByteArray("\"86400000000\"") << qint64(86400000000);
        QTest::newRow("zone named") << QByteArray("\"2024-05-01T10:00:00+05:00\"") << qint64(1714539600000);
        QTest::newRow("a blank for the T") << QByteArray("\"2024-05-01 10:00:00+05:00\"") << qint64(1714539600000);
        QTest::newRow("blanks") << QByteArray("\"   \"") << qint64(-1);
        QTest::newRow("abc") << QByteArray("\"abc\"") << qint64(-1);
        QTest::newRow("boolean") << QByteArray("true") << qint64(-1);
        QTest::newRow("null") << QByteArray("null") << qint64(-1);
    }
    void anyDateReading() {
        QFETCH(QByteArray, value);
        QFETCH(qint64, epochMs);
        const std::optional<QDateTime> date = ReferralSummaryItem::_parseAnyDate(toolkit::json::parse(value));
        if (epochMs < 0) {
            QVERIFY(!date);
            return;
        }
        QVERIFY(date);
        QCOMPARE(date->timeSpec(), Qt::LocalTime);
        QCOMPARE(date->toMSecsSinceEpoch(), epochMs);
    }

    // A request's dates: a number is milliseconds, a text an ISO date-time (a blank for the "T",
    // blanks around it ignored) in local time; anything else none.
    void requestDateReading_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("epochMs");  // -1: none
        QTest::newRow("milliseconds") << QByteArray("86400000") << qint64(86400000);
        QTest::newRow("zone named") << QByteArray("\"2024-05-01T10:00:00+05:00\"") << qint64(1714539600000);
        QTest::newRow("a blank for the T") << QByteArray("\" 2024-05-01 10:00:00Z \"") << qint64(1714557600000);
        QTest::newRow("not a date") << QByteArray("\"ertaga\"") << qint64(-1);
        QTest::newRow("null") << QByteArray("null") << qint64(-1);
    }
    void requestDateReading() {
        QFETCH(QByteArray, value);
        QFETCH(qint64, epochMs);
        const std::optional<QDateTime> date = WithdrawalDto::_parseDt(toolkit::json::parse(value));
        if (epochMs < 0) {
            QVERIFY(!date);
            return;
        }
        QVERIFY(date);
        QCOMPARE(date->timeSpec(), Qt::LocalTime);
        QCOMPARE(date->toMSecsSinceEpoch(), epochMs);
    }

    void anEpochBeyondTheDateRangeFails() {
        QVERIFY_THROWS_EXCEPTION(std::range_error, ReferralSummaryItem::_parseAnyDate(parsed("9000000000000000")));
    }

    // The withdrawal and the approval go out with exactly these bodies and headers.
    void theWithdrawalAndTheApprovalBodies() {
        server().on("POST", QStringLiteral("/api/referral/withdraw"), ok());
        runTask(
            createWithdrawRequest(client(), QStringLiteral("Ali Valiyev"), QStringLiteral("8600123412341234"), 600000));
        const RecordedRequest withdrawal = server().lastRequest();
        QCOMPARE(withdrawal.body, QByteArray("{\"businessId\":\"biz-1\",\"fullName\":\"Ali "
                                             "Valiyev\",\"cardNumber\":\"8600123412341234\",\"amount\":600000}"));
        QCOMPARE(withdrawal.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(withdrawal.header("Authorization"), QByteArray("Bearer secret-token-42"));

        server().on("POST", QStringLiteral("/api/referral/withdraw/2/process/w%2F7"), ok());
        runTask(processWithdrawal(client(), QStringLiteral("w/7")));
        const RecordedRequest approval = server().lastRequest();
        // The id stays one segment.
        QCOMPARE(approval.rawPath, QByteArray("/api/referral/withdraw/2/process/w%2F7"));
        QVERIFY(approval.body.isEmpty());
        QCOMPARE(approval.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(approval.header("Authorization"), QByteArray("Bearer secret-token-42"));
    }

    // A pay-out request whose answer is lost is asked for once, however often it is sent: the
    // business's own requests tell whether the server took it; while they cannot be read
    // nothing is sent again. An earlier request alike, already taken, is not mistaken for it.
    void aLostWithdrawalIsAskedForOnce_data() {
        QTest::addColumn<bool>("takenBefore");  // the same request was sent and answered a moment ago
        QTest::addColumn<QList<LostRequest>>("lost");
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the list unreadable
        QTest::addColumn<int>("presses");            // until the request is done
        QTest::addColumn<int>("sent");
        QTest::newRow("stored, then dropped")
            << false << QList<LostRequest>{LostRequest::DropAfterStoring} << 0 << 1 << 1;
        QTest::newRow("stored, then cut") << false << QList<LostRequest>{LostRequest::CutAfterStoring} << 0 << 1 << 1;
        QTest::newRow("dropped before storing")
            << false << QList<LostRequest>{LostRequest::DropBeforeStoring} << 0 << 2 << 2;
        QTest::newRow("stored, dropped, the list unreadable")
            << false << QList<LostRequest>{LostRequest::DropAfterStoring} << 2 << 3 << 1;
        QTest::newRow("dropped before storing after one alike was taken")
            << true << QList<LostRequest>{LostRequest::DropBeforeStoring} << 0 << 2 << 2;
    }
    void aLostWithdrawalIsAskedForOnce() {
        QFETCH(bool, takenBefore);
        QFETCH(QList<LostRequest>, lost);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, sent);
        WithdrawalBook book;
        book.route(server());
        WithdrawSender sender(client().writesInDoubt());
        const auto press = [&] {
            return runTask(
                sender.send(client(), QStringLiteral("Ali Valiyev"), QStringLiteral("8600123412341234"), 600000));
        };
        if (takenBefore)
            QCOMPARE(press().outcome, WriteOutcome::Done);
        const std::size_t before = book.stored.size();
        book.lost = lost;
        server().clearRequests();
        for (int attempt = 1; attempt <= presses; ++attempt) {
            book.readsDropped = attempt <= unreadablePresses;
            const WriteResult result = press();
            const WriteOutcome expected = attempt == presses  ? WriteOutcome::Done
                                          : book.readsDropped ? WriteOutcome::Unknown
                                                              : WriteOutcome::Failed;
            QCOMPARE(result.outcome, expected);
        }
        QCOMPARE(book.stored.size(), before + 1);
        const QList<RecordedRequest> requests = server().requests();
        QCOMPARE(std::count_if(requests.begin(), requests.end(),
                               [](const RecordedRequest& request) { return request.method == "POST"; }),
                 sent);
    }

    void theOperatorsListIsFilteredByQuery_data() {
        QTest::addColumn<int>("flag");  // -1: none
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("all") << -1 << QByteArray("/api/referral/withdraw/2/requests");
        QTest::newRow("waiting") << 0 << QByteArray("/api/referral/withdraw/2/requests?processed=false");
        QTest::newRow("confirmed") << 1 << QByteArray("/api/referral/withdraw/2/requests?processed=true");
    }
    void theOperatorsListIsFilteredByQuery() {
        QFETCH(int, flag);
        QFETCH(QByteArray, target);
        server().on(
            "GET", QStringLiteral("/api/referral/withdraw/2/requests"),
            FakeResponse::json(
                200,
                QByteArray(
                    "{\"success\":true,\"object\":["
                    "{\"id\":5,\"amount\":\"750000\",\"processed\":\"true\",\"createdAt\":86400000,\"processedAt\":"
                    "\"no date\"},"
                    "{\"id\":\"6\",\"processed\":true,\"createdAt\":\"2024-05-01T10:00:00Z\",\"amount\":\"abc\"}]}")));
        const QList<WithdrawalDto> list =
            runTask(fetchWithdrawals(client(), flag < 0 ? std::nullopt : std::optional<bool>(flag == 1)));
        QCOMPARE(server().lastRequest().target, target);
        QCOMPARE(server().lastRequest().header("Accept"), QByteArray("application/json"));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].id, QStringLiteral("5"));
        QCOMPARE(list[0].amount, 750000.0);
        QCOMPARE(list[0].processed, false);
        QCOMPARE(list[0].createdAt->toMSecsSinceEpoch(), qint64(86400000));
        QCOMPARE(list[0].createdAt->timeSpec(), Qt::LocalTime);
        QCOMPARE(list[0].processedAt, std::nullopt);
        QCOMPARE(list[1].amount, 0.0);
        QCOMPARE(list[1].processed, true);
        QCOMPARE(list[1].createdAt->toUTC(), QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));
    }

    void withdrawalRefusals() {
        server().on("GET", QStringLiteral("/api/referral/withdraw/summary/biz-1"),
                    FakeResponse::json(200, QByteArray("{\"success\":false}")));
        QCOMPARE(failureOf([&] { runTask(fetchWithdrawalSummary(client())); }), QStringLiteral("Exception"));
        server().on("POST", QStringLiteral("/api/referral/withdraw"),
                    FakeResponse::json(200, QByteArray("{\"success\":false}")));
        QCOMPARE(failureOf([&] {
                     runTask(createWithdrawRequest(client(), QStringLiteral("A"), QStringLiteral("1"), 500000));
                 }),
                 QStringLiteral("Exception: Server xatosi"));
        // A fault of the server is told by its status: what it wrote, unless it is its "message",
        // stays in the log.
        server().on("POST", QStringLiteral("/api/referral/withdraw/2/process/9"), FakeResponse::text(500, "tushmadi"));
        QCOMPARE(failureOf([&] { runTask(processWithdrawal(client(), QStringLiteral("9"))); }),
                 QStringLiteral("Exception: Process failed: 500"));
        server().on("GET", QStringLiteral("/api/referral/withdraw/2/requests"), FakeResponse::text(403, "no"));
        QCOMPARE(failureOf([&] { runTask(fetchWithdrawals(client())); }),
                 QStringLiteral("Exception: GET failed: 403 no"));
        server().on("GET", QStringLiteral("/api/referral/withdraw/2/my/biz-1"), FakeResponse::text(400, "bad"));
        QCOMPARE(failureOf([&] { runTask(fetchMyWithdrawals(client())); }),
                 QStringLiteral("Exception: Xato: 400 - bad"));

        server().on(
            "GET", QStringLiteral("/api/referral/withdraw/summary/biz-1"),
            FakeResponse::json(
                200,
                QByteArray(
                    "{\"success\":true,\"object\":{\"balance\":null,\"withdrawable\":800000,\"promoCode\":\"X\"}}")));
        QCOMPARE(runTask(fetchWithdrawalSummary(client())), (WithdrawalSummary{0, 0, 800000}));
        server().on("GET", QStringLiteral("/api/referral/withdraw/summary/biz-1"),
                    FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"balance\":\"5\"}}")));
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, runTask(fetchWithdrawalSummary(client())));
    }

    // Without a business id nothing reaches the referral paths: the profile is asked, and the
    // operation fails with "Business ID topilmadi".
    void aMissingBusinessIdSendsNothing_data() {
        QTest::addColumn<QByteArray>("id");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("empty") << QByteArray("\"\"");
    }
    void aMissingBusinessIdSendsNothing() {
        QFETCH(QByteArray, id);
        businessIs(id);
        const QString expected = QStringLiteral("Exception: Business ID topilmadi");
        QCOMPARE(failureOf([&] { runTask(ReferralSummary::fetchReferralSummary(client())); }), expected);
        QCOMPARE(failureOf([&] { runTask(fetchWithdrawalSummary(client())); }), expected);
        QCOMPARE(failureOf([&] {
                     runTask(createWithdrawRequest(client(), QStringLiteral("Ali"), QStringLiteral("8600"), 600000));
                 }),
                 expected);
        QCOMPARE(failureOf([&] { runTask(fetchMyWithdrawals(client())); }), expected);
        for (const RecordedRequest& request : server().requests())
            QCOMPARE(request.path, QStringLiteral("/api/user/userMe"));
        QCOMPARE(server().requestCount(), 4);
    }

    void signedOutSendsNothing() {
        m_fixture->signOut();
        QCOMPARE(failureOf([&] { runTask(processWithdrawal(client(), QStringLiteral("9"))); }),
                 QStringLiteral("Exception: Token topilmadi"));
        QCOMPARE(server().requestCount(), 0);
    }

private:
    FakeHttpServer& server() { return m_fixture->server; }
    ApiClient& client() { return *m_fixture->client; }
    void businessIs(const QByteArray& id) {
        server().on("GET", QStringLiteral("/api/user/userMe"),
                    FakeResponse::json(200, QByteArray("{\"id\":\"u-1\",\"business\":{\"id\":") + id + "}}"));
    }
    static FakeResponse ok() { return FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":null}")); }

    std::unique_ptr<ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestReferralService)
#include "test_referral_service.moc"
