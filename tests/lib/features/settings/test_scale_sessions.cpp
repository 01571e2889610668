// The scale records and repository against the fake server, and the session manager
// against the fake server and the fake scale: its queue of one identify at a time, its
// refresh cycle (with a short interval) and what it keeps per scale.

#include "../../core/repositories/b/repository_fixture.h"
#include "support/main/test_main.h"

#include "features/settings/scales/scale_session_manager.h"
#include "support/scale/fake_scale.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(kavsar::settings::ScaleProductRecord)

using namespace kavsar;
using namespace kavsar::settings;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

FakeResponse scaleAnswer(const char* json) {
    return FakeResponse::json(200, QByteArray(json));
}

boost::json::object scaleJson(const QString& id, quint16 port, const char* name = "Tarozi") {
    boost::json::object scale{{"name", name},   {"ipAddress", "127.0.0.1"}, {"port", port},
                              {"prefix", "29"}, {"branchId", "br-1"},       {"businessId", "b-1"}};
    if (!id.isEmpty())
        scale["id"] = boost::json::string(id.toStdString());
    return scale;
}

FakeResponse scaleList(const boost::json::array& scales) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}, {"object", scales}}));
}

template <typename T>
QString failureText(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (...) {
        return describe(std::current_exception());
    }
    return QStringLiteral("ok");
}

}  // namespace

class TestScaleSessions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_fixture.startServer());
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(true));
    }
    void init() {
        m_fixture.server().clearRoutes();
        m_fixture.server().clearRequests();
        runTask(m_fixture.storage().setBusinessId(QStringLiteral("b-1")));
        m_scale = std::make_unique<FakeScale>();
        QVERIFY(m_scale->isListening());
    }

    // --- repository ---------------------------------------------------------------------

    void scaleListAnswers_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("status");
        QTest::newRow("empty list") << QByteArray(R"({"success":true,"object":[]})") << "0 scales" << 200;
        // A refusal is no list, whatever its body carries.
        const QByteArray listed =
            R"({"success":true,"object":[{"name":"A","ipAddress":"10.0.0.5","branchId":"br","businessId":"b"}]})";
        QTest::newRow("a 403 with a list")
            << listed << QString::fromUtf8("PlainException(Exception: Server so‘rovi bajarilmadi)") << 403;
        QTest::newRow("a 404 with its message") << QByteArray(R"({"success":false,"message":"Topilmadi"})")
                                                << "PlainException(Exception: Topilmadi)" << 404;
        QTest::newRow("a 201 with a list") << listed << "1 scales: -|A|10.0.0.5|1111|29|admin|br|0" << 201;
        QTest::newRow("success as text") << QByteArray(
                                                R"({"success":"true","message":"Ruxsat berilmagan","object":[]})")
                                         << "PlainException(Exception: Ruxsat berilmagan)" << 200;
        QTest::newRow("no message") << QByteArray(R"({"success":false})")
                                    << QString::fromUtf8("PlainException(Exception: Server so‘rovi bajarilmadi)")
                                    << 200;
        QTest::newRow("not an object") << QByteArray(R"([1,2])")
                                       << QString::fromUtf8("PlainException(Exception: Server so‘rovi bajarilmadi)")
                                       << 200;
        QTest::newRow("object instead of list")
            << QByteArray(R"({"success":true,"object":{}})")
            << QString::fromUtf8("PlainException(Exception: Server javobida ro‘yxat topilmadi)") << 200;
        QTest::newRow("defaults") << QByteArray(R"({"success":true,"object":[{"name":"A","ipAddress":"10.0.0.5",)"
                                                R"("branchId":"br","businessId":"b"},5]})")
                                  << "1 scales: -|A|10.0.0.5|1111|29|admin|br|0" << 200;
        QTest::newRow("numeric prefix and count")
            << QByteArray(R"({"success":true,"object":[{"id":"s1","name":"A","ipAddress":"1.2.3.4","port":2222,)"
                          R"("prefix":21,"branchId":"br","businessId":"b","productCount":7.9}]})")
            << "1 scales: s1|A|1.2.3.4|2222|21|admin|br|7" << 200;
        QTest::newRow("missing name fails the list")
            << QByteArray(R"({"success":true,"object":[{"ipAddress":"1.2.3.4","branchId":"br","businessId":"b"}]})")
            << "JsonTypeError(name)" << 200;
        QTest::newRow("fractional port fails")
            << QByteArray(R"({"success":true,"object":[{"name":"A","ipAddress":"1.2.3.4","port":1.5,)"
                          R"("branchId":"br","businessId":"b"}]})")
            << "JsonTypeError(port)" << 200;
    }
    void scaleListAnswers() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        m_fixture.server().on("GET", QStringLiteral("/api/scales"), FakeResponse::json(status, body));
        ScaleRepository repository(*m_client);
        const QString result = outcome([&] {
            const QList<ScaleModel> scales = runTask(repository.getScales(QStringLiteral("b-1")));
            QString text = QStringLiteral("%1 scales").arg(scales.size());
            for (const ScaleModel& s : scales)
                text += QStringLiteral(": %1|%2|%3|%4|%5|%6|%7|%8")
                            .arg(s.id.value_or(QStringLiteral("-")), s.name, s.ipAddress)
                            .arg(s.port)
                            .arg(s.prefix, s.ftpUsername, s.branchId)
                            .arg(s.productCount);
            return text;
        });
        QTEST(result, "outcome");
    }

    void scaleQueriesAndBodies() {
        m_fixture.server().route("*", Match::Prefix, QStringLiteral("/api/scales"),
                                 scaleAnswer(R"({"success":true,"object":[]})"));
        ScaleRepository repository(*m_client);
        runTask(repository.getScales(QStringLiteral("b-1"), QString()));
        runTask(repository.getScales(QStringLiteral("b-1"), QStringLiteral("br 2")));
        const QList<RecordedRequest> requests = m_fixture.server().requests();
        QCOMPARE(requests.at(0).target, QByteArray("/api/scales?businessId=b-1"));
        QCOMPARE(requests.at(1).target, QByteArray("/api/scales?businessId=b-1&branchId=br%202"));

        m_fixture.server().route("*", Match::Prefix, QStringLiteral("/api/scales"),
                                 scaleAnswer(R"({"success":true,"object":{"id":"s9","name":"Yangi","ipAddress":)"
                                             R"("192.168.0.202","branchId":"br","businessId":"b-1"}})"));
        const ScaleModel created =
            runTask(repository.createScale(QStringLiteral("br"), QStringLiteral("b-1"), QStringLiteral("192.168.0.202"),
                                           QStringLiteral("Yangi"), 1111, QStringLiteral("0029")));
        QCOMPARE(created.id, std::optional<QString>(QStringLiteral("s9")));
        RecordedRequest sent = m_fixture.server().lastRequest();
        QCOMPARE(sent.requestLine, QByteArray("POST /api/scales HTTP/1.1"));
        QCOMPARE(sent.body, QByteArray(R"({"businessId":"b-1","branchId":"br","name":"Yangi",)"
                                       R"("ipAddress":"192.168.0.202","port":1111,"prefix":"0029"})"));
        runTask(repository.updateScale(QStringLiteral("br"), QStringLiteral("b-1"), QStringLiteral("s9"),
                                       QStringLiteral("192.168.0.203"), QStringLiteral("Eski"), 1200,
                                       QStringLiteral("29")));
        QCOMPARE(m_fixture.server().lastRequest().requestLine, QByteArray("PUT /api/scales/s9 HTTP/1.1"));

        m_fixture.server().route("*", Match::Prefix, QStringLiteral("/api/scales"),
                                 scaleAnswer(R"({"success":true,"object":{"id":"r1","plu":3}})"));
        ScaleProductSave save{QStringLiteral("b-1"), 123,  std::nullopt, 3,
                              QStringLiteral("p1"),  10.0, QString(),    QStringLiteral("s9")};
        runTask(repository.saveProduct(save));
        sent = m_fixture.server().lastRequest();
        QCOMPARE(sent.requestLine, QByteArray("POST /api/scales/s9/products?businessId=b-1 HTTP/1.1"));
        QCOMPARE(sent.body, QByteArray(R"({"productId":"p1","plu":3,"itemCode":123,"sentPrice":10.0})"));
        save.recordId = QStringLiteral("r1");
        save.productTypePriceId = QStringLiteral("v1");
        save.sentPrice = 10.5;
        runTask(repository.saveProduct(save));
        sent = m_fixture.server().lastRequest();
        QCOMPARE(sent.requestLine, QByteArray("PUT /api/scales/s9/products/r1?businessId=b-1 HTTP/1.1"));
        QCOMPARE(sent.body,
                 QByteArray(R"({"productId":"p1","productTypePriceId":"v1","plu":3,"itemCode":123,"sentPrice":10.5})"));

        m_fixture.server().route("*", Match::Prefix, QStringLiteral("/api/scales"),
                                 scaleAnswer(R"({"success":true,"object":null})"));
        QCOMPARE(failureText(repository.saveProduct(save)),
                 QString::fromUtf8("PlainException(Exception: Server javobida ma’lumot topilmadi)"));
        m_fixture.server().route("*", Match::Prefix, QStringLiteral("/api/scales"), scaleAnswer(R"({"success":true})"));
        runTask(repository.deleteScale(QStringLiteral("b-1"), QStringLiteral("s9")));
        QCOMPARE(m_fixture.server().lastRequest().requestLine,
                 QByteArray("DELETE /api/scales/s9?businessId=b-1 HTTP/1.1"));
    }

    void productRecordFields() {
        const ScaleProductRecord plain = ScaleProductRecord::fromJson(toolkit::json::parse(QByteArray(
            R"({"id":7,"plu":3.9,"sentPrice":12345.5,"lastSentAt":"2026-03-01T08:30:00Z","priceChanged":"true"})")));
        QCOMPARE(plain.id, QStringLiteral("7"));
        QCOMPARE(plain.productName, QStringLiteral("Nomsiz mahsulot"));
        QCOMPARE(plain.scalePort, 1111);
        QCOMPARE(plain.plu, 3);
        QCOMPARE(plain.sentPrice, 12345.5);
        QCOMPARE(plain.lastSentAt, std::optional<QDateTime>(QDateTime(QDate(2026, 3, 1), QTime(8, 30), Qt::UTC)));
        QVERIFY(!plain.priceChanged);
        QVERIFY(!plain.productTypePriceId);
        const ScaleProductRecord odd = ScaleProductRecord::fromJson(
            toolkit::json::parse(QByteArray(R"({"lastSentAt":"kecha","priceChanged":true})")));
        QVERIFY(!odd.lastSentAt);
        QVERIFY(odd.priceChanged);
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError,
                                 ScaleProductRecord::fromJson(toolkit::json::parse(QByteArray(R"({"plu":"3"})"))));
    }

    // Every text of a product record takes a number or a flag in its text form, the counts cut a
    // fraction off, and a null keeps the field's default; text where a number belongs fails.
    void productRecordOddValues_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<ScaleProductRecord>("expected");
        const auto changed = [](auto change) {
            ScaleProductRecord record;
            change(record);
            return record;
        };
        QTest::newRow("numbers and flags as texts")
            << QByteArray(R"({"id":12,"scaleId":3.5,"scaleName":true,"scaleIpAddress":false,"scalePrefix":29,)"
                          R"("productId":-4,"productName":0,"barcode":2900001})")
            << changed([](ScaleProductRecord& r) {
                   r.id = QStringLiteral("12");
                   r.scaleId = QStringLiteral("3.5");
                   r.scaleName = QStringLiteral("true");
                   r.scaleIpAddress = QStringLiteral("false");
                   r.scalePrefix = QStringLiteral("29");
                   r.productId = QStringLiteral("-4");
                   r.productName = QStringLiteral("0");
                   r.barcode = QStringLiteral("2900001");
               });
        QTest::newRow("nulls keep the defaults")
            << QByteArray(R"({"id":null,"scalePort":null,"productTypePriceId":null,"productName":null,)"
                          R"("plu":null,"itemCode":null,"sentPrice":null,"currentPrice":null})")
            << ScaleProductRecord{};
        QTest::newRow("a price variant as a number")
            << QByteArray(R"({"productTypePriceId":77})")
            << changed([](ScaleProductRecord& r) { r.productTypePriceId = QStringLiteral("77"); });
        QTest::newRow("fractions in the counts")
            << QByteArray(R"({"scalePort":5001.9,"plu":-2.5,"itemCode":7.99})") << changed([](ScaleProductRecord& r) {
                   r.scalePort = 5001;
                   r.plu = -2;
                   r.itemCode = 7;
               });
        QTest::newRow("whole prices") << QByteArray(R"({"sentPrice":1200,"currentPrice":-3})")
                                      << changed([](ScaleProductRecord& r) {
                                             r.sentPrice = 1200.0;
                                             r.currentPrice = -3.0;
                                         });
    }
    void productRecordOddValues() {
        QFETCH(QByteArray, json);
        QFETCH(ScaleProductRecord, expected);
        QCOMPARE(ScaleProductRecord::fromJson(toolkit::json::parse(json)), expected);
    }

    void productRecordRefusesTextForNumbers_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("port as text") << QByteArray(R"({"scalePort":"5001"})");
        QTest::newRow("item code as a flag") << QByteArray(R"({"itemCode":true})");
        QTest::newRow("price as text") << QByteArray(R"({"sentPrice":"12.5"})");
        QTest::newRow("current price as a list") << QByteArray(R"({"currentPrice":[1]})");
    }
    void productRecordRefusesTextForNumbers() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError,
                                 ScaleProductRecord::fromJson(toolkit::json::parse(json)));
    }

    // Each record is written whole, key for key in the server's order, and reads back as it was.
    void recordsWriteEveryField() {
        ScaleModel scale;
        scale.id = QStringLiteral("s1");
        scale.name = QStringLiteral("Kassa");
        scale.ipAddress = QStringLiteral("127.0.0.1");
        scale.port = 5001;
        scale.ftpPassword = QStringLiteral("p");
        scale.branchId = QStringLiteral("br-1");
        scale.businessId = QStringLiteral("b-1");
        scale.branchName = QStringLiteral("Markaz");
        scale.productCount = 4;
        QCOMPARE(QString::fromUtf8(toolkit::json::toBytes(scale.toJson())),
                 QStringLiteral(R"({"id":"s1","name":"Kassa","ipAddress":"127.0.0.1","port":5001,"prefix":"29",)"
                                R"("ftpUsername":"admin","ftpPassword":"p","branchId":"br-1","businessId":"b-1",)"
                                R"("branchName":"Markaz","productCount":4})"));
        QCOMPARE(ScaleModel::fromJson(scale.toJson()), scale);
        ScaleProductRecord record = ScaleProductRecord{}.withScale(scale);
        record.id = QStringLiteral("r1");
        record.scaleId = QStringLiteral("s1");
        record.productId = QStringLiteral("p1");
        record.barcode = QStringLiteral("2900001");
        record.plu = 3;
        record.itemCode = 1;
        record.sentPrice = 1200.5;
        record.currentPrice = 1300;
        record.lastSentAt = QDateTime(QDate(2026, 3, 1), QTime(8, 30), Qt::UTC);
        record.priceChanged = true;
        QCOMPARE(QString::fromUtf8(toolkit::json::toBytes(record.toJson())),
                 QStringLiteral(R"({"id":"r1","scaleId":"s1","scaleName":"Kassa","scaleIpAddress":"127.0.0.1",)"
                                R"("scalePort":5001,"scalePrefix":"29","productId":"p1","productTypePriceId":null,)"
                                R"("productName":"Nomsiz mahsulot","barcode":"2900001","plu":3,"itemCode":1,)"
                                R"("sentPrice":1200.5,"currentPrice":1300.0,"lastSentAt":"2026-03-01T08:30:00.000Z",)"
                                R"("priceChanged":true})"));
        QCOMPARE(ScaleProductRecord::fromJson(record.toJson()), record);
    }

    void byProductFallsBackToEveryScalesList() {
        m_fixture.server().on("GET", QStringLiteral("/api/scales/products/by-product/p1"),
                              FakeResponse::json(404, QByteArray(R"({"status":404})")));
        m_fixture.server().on(
            "GET", QStringLiteral("/api/scales"),
            scaleAnswer(R"({"success":true,"object":[{"id":"s1","name":"Kassa","ipAddress":"10.0.0.1","port":1200,)"
                        R"("prefix":"21","branchId":"br","businessId":"b-1"},{"name":"Idsiz","ipAddress":"10.0.0.2",)"
                        R"("branchId":"br","businessId":"b-1"},{"id":"s2","name":"Ombor","ipAddress":"10.0.0.3",)"
                        R"("branchId":"br","businessId":"b-1"}]})"));
        m_fixture.server().on("GET", QStringLiteral("/api/scales/s1/products"),
                              scaleAnswer(R"({"success":true,"object":[{"id":"r1","productId":"p1","scaleName":"old"},)"
                                          R"({"id":"r2","productId":"p2"}]})"));
        m_fixture.server().on("GET", QStringLiteral("/api/scales/s2/products"),
                              scaleAnswer(R"({"success":true,"object":[{"id":"r3","productId":"p1"}]})"));
        ScaleRepository repository(*m_client);
        const QList<ScaleProductRecord> records =
            runTask(repository.getProductsByProduct(QStringLiteral("b-1"), QStringLiteral("p1")));
        QCOMPARE(records.size(), qsizetype(2));
        QCOMPARE(records[0].id, QStringLiteral("r1"));
        QCOMPARE(records[0].scaleName, QStringLiteral("Kassa"));
        QCOMPARE(records[0].scaleIpAddress, QStringLiteral("10.0.0.1"));
        QCOMPARE(records[0].scalePort, 1200);
        QCOMPARE(records[0].scalePrefix, QStringLiteral("21"));
        QCOMPARE(records[1].id, QStringLiteral("r3"));
        QCOMPARE(records[1].scaleName, QStringLiteral("Ombor"));
    }

    void theFtpPasswordStaysOutOfTheLog() {
        m_fixture.server().on(
            "GET", QStringLiteral("/api/scales"),
            scaleAnswer(R"({"success":true,"object":[{"id":"s1","name":"A","ipAddress":"1.2.3.4","ftpPassword":)"
                        R"("sir-9931","branchId":"br","businessId":"b"}]})"));
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
        QLoggingCategory::setFilterRules(QStringLiteral("kavsar.*=true"));
        ScaleRepository repository(*m_client);
        const QList<ScaleModel> scales = runTask(repository.getScales(QStringLiteral("b-1")));
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(scales.first().ftpPassword, QStringLiteral("sir-9931"));
        QVERIFY(!logged.isEmpty());
        QVERIFY(!logged.join(u'\n').contains(QStringLiteral("sir-9931")));
    }

    // --- session manager ----------------------------------------------------------------

    void statusForUnknownScales() {
        ScaleSessionManager manager(*m_client, ScaleConnectionService(QStringLiteral("1234")), {});
        QCOMPARE(manager.statusFor(std::nullopt), ScaleSessionEntry{});
        QCOMPARE(manager.statusFor(QString()), ScaleSessionEntry{});
        QCOMPARE(manager.statusFor(QStringLiteral("never")), ScaleSessionEntry{});
    }

    void oneIdentifyInFlight() {
        m_scale->setMode(FakeScale::Mode::Silent);
        ScaleSessionManager manager(*m_client, ScaleConnectionService(QStringLiteral("1234")), {});
        QList<int> inFlightAtArrival;
        QList<int> checkingAtArrival;
        connect(m_scale.get(), &FakeScale::requestReceived, this, [&] {
            inFlightAtArrival << manager.identifiesInFlight();
            int checking = 0;
            for (const char* key : {"a", "b", "c"})
                checking += manager.statusFor(QString::fromLatin1(key)).status == ScaleSessionStatus::checking;
            checkingAtArrival << checking;
        });
        auto first = manager.connectEndpoint(m_scale->address(), m_scale->port(), QStringLiteral("a"),
                                             QStringLiteral("A"), 150ms);
        auto second = manager.connectEndpoint(m_scale->address(), m_scale->port(), QStringLiteral("b"),
                                              QStringLiteral("B"), 150ms);
        auto third = manager.connectEndpoint(m_scale->address(), m_scale->port(), QStringLiteral("c"),
                                             QStringLiteral("C"), 150ms);
        QCOMPARE(manager.identifiesInFlight(), 1);
        QCOMPARE(manager.identifiesWaiting(), 2);
        // The waiting scales keep the status they had until their own identify begins.
        QCOMPARE(manager.statusFor(QStringLiteral("b")).status, ScaleSessionStatus::unknown);
        runTask(std::move(third));
        QCOMPARE(inFlightAtArrival, (QList<int>{1, 1, 1}));
        QCOMPARE(checkingAtArrival, (QList<int>{1, 1, 1}));
        for (const char* key : {"a", "b", "c"}) {
            const ScaleSessionEntry entry = manager.statusFor(QString::fromLatin1(key));
            QCOMPARE(entry.status, ScaleSessionStatus::disconnected);
            QVERIFY(entry.checkedAt);
        }
        QCOMPARE(manager.identifiesInFlight(), 0);
        QCOMPARE(manager.identifiesWaiting(), 0);
    }

    void anIdentifyStoresTwoEntries() {
        ScaleSessionSettings settings;
        const QDateTime fixed(QDate(2026, 12, 15), QTime(9, 0));
        settings.now = [fixed] { return fixed; };
        ScaleSessionManager manager(*m_client, ScaleConnectionService(QStringLiteral("1234")), settings);
        QSignalSpy changes(&manager, &ScaleSessionManager::changed);
        QList<ScaleSessionEntry> seen;
        connect(&manager, &ScaleSessionManager::changed, this,
                [&] { seen << manager.statusFor(QStringLiteral("s1")); });
        ScaleModel scale =
            ScaleModel::fromJson(boost::json::value(scaleJson(QStringLiteral("s1"), m_scale->port(), "Kassa")));
        const ScaleConnectionResult result = runTask(manager.connectScale(scale));
        QVERIFY(result.success);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(seen[0],
                 (ScaleSessionEntry{ScaleSessionStatus::checking, {}, QStringLiteral("Kassa tekshirilmoqda"), {}}));
        QCOMPARE(seen[1], (ScaleSessionEntry{ScaleSessionStatus::connected, QStringLiteral("DEMO-SCALE"),
                                             QStringLiteral("Tarozi ulandi"), fixed}));
    }

    void refreshCycleChecksAndPrunes() {
        boost::json::array listed{scaleJson(QStringLiteral("s1"), m_scale->port()),
                                  scaleJson(QStringLiteral("s2"), m_scale->port()),
                                  scaleJson(QString(), m_scale->port())};
        m_fixture.server().on("GET", QStringLiteral("/api/scales"),
                              [&listed](const RecordedRequest&) { return scaleList(listed); });
        ScaleSessionSettings settings;
        settings.refreshInterval = 100ms;
        ScaleSessionManager manager(*m_client, ScaleConnectionService(QStringLiteral("1234")), settings);
        runTask(manager.start());
        QVERIFY(manager.hasTimer());
        QCOMPARE(m_scale->commands(), (QList<quint8>{0xFC, 0xFC, 0xFC}));
        const QString addressKey = m_scale->address() + QLatin1Char(':') + QString::number(m_scale->port());
        QCOMPARE(manager.savedScales().keys().size(), qsizetype(2));
        QCOMPARE(manager.statusFor(addressKey).status, ScaleSessionStatus::connected);

        // s2 is deleted on the server, s3 is new: the next ticks drop s2 and the address
        // entry and check s3.
        listed = {scaleJson(QStringLiteral("s1"), m_scale->port()), scaleJson(QStringLiteral("s3"), m_scale->port())};
        QTRY_COMPARE_WITH_TIMEOUT(manager.statusFor(QStringLiteral("s3")).status, ScaleSessionStatus::connected, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(manager.statusFor(QStringLiteral("s2")).status, ScaleSessionStatus::unknown, 5000);
        QVERIFY(!manager.savedScales().contains(QStringLiteral("s2")));
        QCOMPARE(manager.statusFor(addressKey).status, ScaleSessionStatus::unknown);
        const qsizetype reads = m_fixture.server().requests().size();
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.server().requests().size() >= reads + 2, 5000);

        QSignalSpy changes(&manager, &ScaleSessionManager::changed);
        manager.stop();
        QCOMPARE(changes.count(), 1);
        QVERIFY(!manager.hasTimer());
        QVERIFY(manager.savedScales().isEmpty());
        QCOMPARE(manager.statusFor(QStringLiteral("s1")).status, ScaleSessionStatus::unknown);
        // Stopped: no more ticks.
        QTest::qWait(300);
        const qsizetype afterStop = m_fixture.server().requests().size();
        QTest::qWait(300);
        QCOMPARE(m_fixture.server().requests().size(), afterStop);
    }

    void twoStartsLeaveOneTimer() {
        m_fixture.server().on("GET", QStringLiteral("/api/scales"), scaleAnswer(R"({"success":true,"object":[]})"));
        ScaleSessionSettings settings;
        settings.refreshInterval = 100ms;
        ScaleSessionManager manager(*m_client, ScaleConnectionService(QStringLiteral("1234")), settings);
        auto first = manager.start();
        auto second = manager.start();
        runTask(std::move(first));
        runTask(std::move(second));
        QVERIFY(manager.hasTimer());
        manager.stop();
        // A start that ends after a stop makes none either.
        auto late = manager.start();
        manager.stop();
        runTask(std::move(late));
        QVERIFY(!manager.hasTimer());
    }

    void noBusinessNoRequest() {
        runTask(m_fixture.storage().setBusinessId(QString()));
        ScaleSessionManager manager(*m_client, ScaleConnectionService(QStringLiteral("1234")), {});
        runTask(manager.refreshSavedScales());
        QVERIFY(m_fixture.server().requests().isEmpty());
    }

    void aFailedRefreshKeepsTheEntries() {
        ScaleSessionManager manager(*m_client, ScaleConnectionService(QStringLiteral("1234")), {});
        runTask(
            manager.connectEndpoint(m_scale->address(), m_scale->port(), QStringLiteral("s1"), QStringLiteral("A")));
        m_fixture.server().on("GET", QStringLiteral("/api/scales"), FakeResponse::json(500, QByteArray("{}")));
        runTask(manager.refreshSavedScales());
        QCOMPARE(manager.statusFor(QStringLiteral("s1")).status, ScaleSessionStatus::connected);
    }

private:
    RepositoryFixture m_fixture;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<FakeScale> m_scale;
};

KAVSAR_TEST_GUILESS_MAIN(TestScaleSessions)
#include "test_scale_sessions.moc"
