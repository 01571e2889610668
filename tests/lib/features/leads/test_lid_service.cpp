#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/leads/models/lid_records.h"
#include "features/leads/service/lid_service.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QTest>

using namespace kavsar;
using namespace kavsar::leads;
using namespace kavsar::testing;

namespace {

boost::json::value lidJson(const char* text) {
    return toolkit::json::parse(std::string_view(text));
}

const char* const kLidPageAnswer =
    "{\"success\":true,\"object\":{\"getLessProduct\":[{\"id\":5,\"userName\":\"Ali\"},7,{\"id\":\"l-2\"}],"
    "\"totalItems\":\"41\",\"totalPages\":3.0}}";

template <typename Run>
QString lidFailureOf(Run run) {
    try {
        runTask(run());
    } catch (const std::exception& error) {
        return lidFailureText(error);
    }
    return {};
}

}  // namespace

class TestLidService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn();
    }
    void cleanup() { m_fixture.reset(); }

    void leadReadsFallBackWithoutFailing_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("timestamp");
        QTest::addColumn<QString>("callbackAt");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("probability");
        QTest::newRow("createdAt stands in for a null timestamp")
            << QByteArray("{\"timestamp\":null,\"createdAt\":0}") << "1970-01-01T00:00:00" << "" << "<none>" << -1;
        QTest::newRow("date-time text with a space")
            << QByteArray("{\"timestamp\":\"2024-03-05 14:30\"}") << "2024-03-05T14:30:00" << "" << "<none>" << -1;
        QTest::newRow("an offset is turned into local time")
            << QByteArray("{\"timestamp\":\"2024-03-05T14:30:00+05:00\"}") << "2024-03-05T09:30:00" << "" << "<none>"
            << -1;
        QTest::newRow("text that is no date") << QByteArray("{\"timestamp\":\"abc\"}") << "" << "" << "<none>" << -1;
        QTest::newRow("decimal epoch milliseconds are truncated")
            << QByteArray("{\"timestamp\":1500.9}") << "1970-01-01T00:00:01" << "" << "<none>" << -1;
        QTest::newRow("call-back and note from the values")
            << QByteArray("{\"values\":{\"callbackAt\":\"2025-01-02T08:00:00\",\"description\":\"qo‘ng‘iroq\"}}") << ""
            << "2025-01-02T08:00:00" << "qo‘ng‘iroq" << -1;
        QTest::newRow("probability as text") << QByteArray("{\"purchaseProbability\":\"80\"}") << "" << "" << "<none>"
                                             << 80;
        QTest::newRow("probability as a number") << QByteArray("{\"purchaseProbability\":80}") << "" << "" << "<none>"
                                                 << 80;
        QTest::newRow("decimal probability is none") << QByteArray("{\"purchaseProbability\":80.5}") << "" << ""
                                                     << "<none>" << -1;
        QTest::newRow("word probability is none") << QByteArray("{\"purchaseProbability\":\"high\"}") << "" << ""
                                                  << "<none>" << -1;
        QTest::newRow("values of the wrong kind") << QByteArray("{\"values\":[1,2],\"callRecordings\":\"x\"}") << ""
                                                  << "" << "<none>" << -1;
    }
    void leadReadsFallBackWithoutFailing() {
        QFETCH(QByteArray, json);
        QFETCH(QString, timestamp);
        QFETCH(QString, callbackAt);
        QFETCH(QString, description);
        QFETCH(int, probability);
        const LidItem lid = LidItem::fromJson(toolkit::json::parse(json));
        QCOMPARE(lid.timestamp ? lid.timestamp->toString(Qt::ISODate) : QString(), timestamp);
        QCOMPARE(lid.callbackAt ? lid.callbackAt->toString(Qt::ISODate) : QString(), callbackAt);
        QCOMPARE(lid.description.value_or(QStringLiteral("<none>")), description);
        QCOMPARE(lid.purchaseProbability.value_or(-1), probability);
    }

    void leadValuesKeepOrderAndDropRecordingsWithoutId() {
        const LidItem lid = LidItem::fromJson(lidJson(
            "{\"id\":12,\"values\":{\"Telefon\":998901234567,\"Ism\":null,\"a\":true},"
            "\"callRecordings\":[{\"id\":\"r1\",\"fileOriginalName\":\"a.m4a\",\"size\":2048.0},{\"name\":\"x\"},5]}"));
        QCOMPARE(lid.id, QStringLiteral("12"));
        const LidValues expected{{QStringLiteral("Telefon"), QStringLiteral("998901234567")},
                                 {QStringLiteral("Ism"), QString()},
                                 {QStringLiteral("a"), QStringLiteral("true")}};
        QCOMPARE(lid.values, expected);
        QCOMPARE(lid.callRecordings.size(), 1);
        QCOMPARE(lid.callRecordings[0].name.value_or(QString()), QStringLiteral("a.m4a"));
        QCOMPARE(lid.callRecordings[0].size, qint64(0));
    }

    void statusFlagsAndNumbersAreLenient_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("sort");
        QTest::addColumn<bool>("increase");
        QTest::addColumn<QString>("businessId");
        QTest::newRow("defaults") << QByteArray("{}") << 1 << true << "<none>";
        QTest::newRow("sort as text, increase null") << QByteArray("{\"sort\":\"3\",\"increase\":null}") << 3 << true
                                                     << "<none>";
        QTest::newRow("decimal sort is truncated, 0 is no flag")
            << QByteArray("{\"sort\":2.9,\"increase\":0}") << 2 << true << "<none>";
        QTest::newRow("yes is no flag") << QByteArray("{\"increase\":\"yes\"}") << 1 << true << "<none>";
        QTest::newRow("FALSE in capitals") << QByteArray("{\"increase\":\"FALSE\"}") << 1 << false << "<none>";
        QTest::newRow("business from the nested object")
            << QByteArray("{\"business\":{\"id\":9}}") << 1 << true << "9";
    }
    void statusFlagsAndNumbersAreLenient() {
        QFETCH(QByteArray, json);
        QFETCH(int, sort);
        QFETCH(bool, increase);
        QFETCH(QString, businessId);
        const LidStatus status = LidStatus::fromJson(toolkit::json::parse(json));
        QCOMPARE(status.sort, sort);
        QCOMPARE(status.increase, increase);
        QCOMPARE(status.businessId.value_or(QStringLiteral("<none>")), businessId);
    }

    void onlyRealBooleansCountForReasonsAndFields() {
        QVERIFY(LidRejectionReason::fromJson(lidJson("{\"active\":\"false\"}")).active);
        QVERIFY(!LidRejectionReason::fromJson(lidJson("{\"active\":false}")).active);
        QVERIFY(!LidField::fromJson(lidJson("{\"tanlangan\":\"true\"}")).tanlangan);
        QVERIFY(LidField::fromJson(lidJson("{\"tanlangan\":true}")).tanlangan);
        const LidField field = LidField::fromJson(lidJson("{\"label\":\"Shahar\",\"type\":\"SELECT\","
                                                          "\"options\":\"Toshkent, Samarqand;,,\\nToshkent\"}"));
        QCOMPARE(field.name, QStringLiteral("Shahar"));
        QCOMPARE(field.valueType, QStringLiteral("SELECT"));
        QCOMPARE(field.options, (QList<QString>{QStringLiteral("Toshkent"), QStringLiteral("Samarqand"),
                                                QStringLiteral("Toshkent")}));
        QCOMPARE(LidField::fromJson(lidJson("{\"options\":[\" a \",null,\"\",3]}")).options,
                 (QList<QString>{QStringLiteral("a"), QStringLiteral("3")}));
    }

    void responsibleUserLabels_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::newRow("trimmed first name alone") << QByteArray("{\"firstName\":\"  Ali \"}") << "Ali";
        QTest::newRow("both names") << QByteArray("{\"firstName\":\"Ali\",\"lastName\":\"Valiyev\"}") << "Ali Valiyev";
        QTest::newRow("user name") << QByteArray("{\"firstName\":\" \",\"username\":\" ali01 \"}") << "ali01";
        QTest::newRow("phone number last") << QByteArray("{\"phoneNumber\":998901112233}") << "998901112233";
    }
    void responsibleUserLabels() {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QCOMPARE(LidResponsibleUser::fromJson(toolkit::json::parse(json)).name, name);
    }

    void copiesAndMergesKeepTheRightFields() {
        LidItem board;
        board.id = QStringLiteral("1");
        board.userName = QStringLiteral("Board");
        board.description = QStringLiteral("old note");
        board.callbackAt = QDateTime(QDate(2025, 1, 1), QTime(9, 0));
        board.values = {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}};
        LidItem details;
        details.userName = QStringLiteral("Details");
        details.description = QString();
        details.values = {{QStringLiteral("b"), QStringLiteral("20")}, {QStringLiteral("c"), QStringLiteral("3")}};
        const LidItem merged = board.mergeDetails(details);
        QCOMPARE(merged.userName.value_or(QString()), QStringLiteral("Board"));
        QCOMPARE(merged.description, std::optional<QString>(QString()));
        QCOMPARE(merged.callbackAt, board.callbackAt);
        const LidValues mergedValues{{QStringLiteral("a"), QStringLiteral("1")},
                                     {QStringLiteral("b"), QStringLiteral("20")},
                                     {QStringLiteral("c"), QStringLiteral("3")}};
        QCOMPARE(merged.values, mergedValues);

        LidItemChanges changes;
        changes.responsibleUserId = QStringLiteral("u1");
        changes.clearResponsible = true;
        changes.userName = QStringLiteral("New");
        const LidItem copy = board.copyWith(changes);
        QVERIFY(!copy.responsibleUserId);
        QVERIFY(!copy.responsibleUserName);
        QCOMPARE(copy.userName.value_or(QString()), QStringLiteral("New"));
        QCOMPARE(copy.description, board.description);
        QCOMPARE(copy.id, board.id);
    }

    void writersSendTheirKeysInOrder() {
        LidStatus status = LidStatus::fromJson(lidJson("{\"id\":\"s\",\"name\":\"Yangi\",\"sort\":2,\"hidden\":true}"));
        QCOMPARE(QString::fromUtf8(toolkit::json::toBytes(status.toPostJson(QStringLiteral("b1")))),
                 QStringLiteral("{\"name\":\"Yangi\",\"color\":null,\"businessId\":\"b1\",\"sort\":2,\"increase\":true,"
                                "\"saleStatus\":false,\"callbackRequired\":false}"));
        const LidSource source = LidSource::fromJson(lidJson("{\"title\":\"Instagram\",\"businessId\":\"own\"}"));
        QCOMPARE(QString::fromUtf8(toolkit::json::toBytes(source.toPostJson(QStringLiteral("b1")))),
                 QStringLiteral("{\"name\":\"Instagram\",\"businessId\":\"own\"}"));
        MetaLeadSyncResult sync = MetaLeadSyncResult::fromJson(nullptr, QStringLiteral("%2 tayyor"));
        sync.saved = 4;
        QCOMPARE(sync.summary(), QStringLiteral("%2 tayyor. Saqlandi: 4, mavjud: 0, xato: 0, Meta lead: 0, forma: 0"));
        const MetaLidFilterOption unnamed = MetaLidFilterOption::fromJson(lidJson("{\"id\":\"f1\",\"name\":\"  \"}"));
        QCOMPARE(unnamed.name, QStringLiteral("f1"));
    }

    void pagesAreAskedWithTrimmedFiltersAndSizeTwenty() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/lid/get-by-businessId/"),
                                FakeResponse::json(200, QByteArray(kLidPageAnswer)));
        LidService service(*m_fixture->client);
        LidListFilter filter;
        filter.sourceId = QStringLiteral("  src 1 ");
        filter.search = QStringLiteral("   ");
        filter.endDate = QDateTime(QDate(2025, 2, 3), QTime(23, 59, 59));
        const LidPage page = runTask(service.fetchLids(QStringLiteral("b1"), 2, QStringLiteral("  "), filter));
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.rawPath, QByteArray("/api/lid/get-by-businessId/b1"));
        const QList<std::pair<QString, QString>> query{{QStringLiteral("page"), QStringLiteral("2")},
                                                       {QStringLiteral("size"), QStringLiteral("20")},
                                                       {QStringLiteral("sourceId"), QStringLiteral("src 1")},
                                                       {QStringLiteral("endDate"), QStringLiteral("2025-02-03")}};
        QCOMPARE(sent.queryItems, query);
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(page.items.size(), 2);
        QCOMPARE(page.items[0].id, QStringLiteral("5"));
        QCOMPARE(page.currentPage, 2);
        QCOMPARE(page.totalItems, 41);
        QCOMPARE(page.totalPages, 3);
    }

    void refusalsCarryTheServersMessage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("success as text is no success")
            << 200 << QByteArray("{\"success\":\"true\",\"object\":{}}") << "So‘rov bajarilmadi";
        QTest::newRow("message of a refusal")
            << 400 << QByteArray("{\"success\":false,\"message\":\"Taqiqlangan\"}") << "Taqiqlangan";
        QTest::newRow("a body that is no object") << 200 << QByteArray("[1]") << "So‘rov bajarilmadi";
        QTest::newRow("accepted") << 200 << QByteArray("{\"success\":true}") << "";
    }
    void refusalsCarryTheServersMessage() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, failure);
        m_fixture->server.on("PUT", QStringLiteral("/api/lid/edit-description/l1"), FakeResponse::json(status, answer));
        LidService service(*m_fixture->client);
        QCOMPARE(lidFailureOf([&] { return service.editDescription(QStringLiteral("l1"), QStringLiteral(" a b ")); }),
                 failure);
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("description")), QStringLiteral(" a b "));
    }

    void serverAndConnectionFailuresAreToldInWords_data() {
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<QString>("failure");
        QTest::newRow("server message")
            << FakeResponse::json(500, QByteArray("{\"message\":\"Baza band\"}")) << "Baza band";
        QTest::newRow("no message") << FakeResponse::json(503, QByteArray("{}")) << "503";
        QTest::newRow("an HTML page") << FakeResponse::text(502, "<html>Bad gateway</html>", "text/html")
                                      << "server o‘z vaqtida javob bermadi, qayta urinib ko‘ring";
        QTest::newRow("connection dropped") << FakeResponse::drop() << "Server bilan aloqa yo‘q";
    }
    void serverAndConnectionFailuresAreToldInWords() {
        QFETCH(FakeResponse, response);
        QFETCH(QString, failure);
        m_fixture->server.on("PUT", QStringLiteral("/api/lid/edit-description/l1"), response);
        LidService service(*m_fixture->client);
        QCOMPARE(lidFailureOf([&] { return service.editDescription(QStringLiteral("l1"), QStringLiteral("a")); }),
                 failure);
    }

    void listsTreatNotFoundAsEmptyButUsersDoNot() {
        const QByteArray notFound("{\"success\":false,\"message\":\"Statuses NOT FOUND\"}");
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/lid-status/"), FakeResponse::json(404, notFound));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/user/"), FakeResponse::json(404, notFound));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/source/"),
                                FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Xato\"}")));
        LidService service(*m_fixture->client);
        QVERIFY(runTask(service.fetchStatuses(QStringLiteral("b1"))).isEmpty());
        QCOMPARE(lidFailureOf([&] { return service.fetchResponsibleUsers(QStringLiteral("b1")); }),
                 QStringLiteral("Statuses NOT FOUND"));
        QCOMPARE(lidFailureOf([&] { return service.fetchSources(QStringLiteral("b1")); }), QStringLiteral("Xato"));
    }

    void listsAreSortedAndDeduplicated() {
        m_fixture->server.route(
            "GET", Match::Prefix, QStringLiteral("/api/lid-status/"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"c\",\"sort\":3},{\"id\":\"a\","
                                               "\"sort\":\"1\"},{\"id\":\"\",\"sort\":0},{\"id\":\"b\",\"sort\":2}]}")));
        m_fixture->server.route(
            "GET", Match::Prefix, QStringLiteral("/api/user/"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":1,\"firstName\":\"bek\"},{\"id\":2,"
                                               "\"firstName\":\"Zafar\"},{\"id\":1,\"firstName\":\"again\"}]}")));
        LidService service(*m_fixture->client);
        const QList<LidStatus> statuses = runTask(service.fetchStatuses(QStringLiteral("b1")));
        QCOMPARE(statuses.size(), 3);
        QCOMPARE(statuses[0].id + statuses[1].id + statuses[2].id, QStringLiteral("abc"));
        const QList<LidResponsibleUser> users = runTask(service.fetchResponsibleUsers(QStringLiteral("b1")));
        QCOMPARE(users.size(), 2);
        QCOMPARE(users[0].name, QStringLiteral("Zafar"));
        QCOMPARE(users[1].name, QStringLiteral("bek"));
    }

    void detailsComeInThreeShapes_data() {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("phone");
        QTest::newRow("empty list") << QByteArray("[]") << false << "" << "";
        QTest::newRow("list of a flat object")
            << QByteArray("[{\"userName\":\"Ali\",\"Telefon\":null,\"callbackAt\":\"x\"}]") << true << "l 1" << "";
        QTest::newRow("object with values and no id")
            << QByteArray("{\"values\":{\"Telefon\":\"+998\"}}") << true << "l 1" << "+998";
        QTest::newRow("null") << QByteArray("null") << false << "" << "";
    }
    void detailsComeInThreeShapes() {
        QFETCH(QByteArray, object);
        QFETCH(bool, found);
        QFETCH(QString, id);
        QFETCH(QString, phone);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/lid/get-by-id/"),
                                FakeResponse::json(200, "{\"success\":true,\"object\":" + object + "}"));
        LidService service(*m_fixture->client);
        const std::optional<LidItem> lid = runTask(service.fetchById(QStringLiteral("l 1")));
        QCOMPARE(m_fixture->server.lastRequest().rawPath, QByteArray("/api/lid/get-by-id/l%201"));
        QCOMPARE(lid.has_value(), found);
        if (!lid)
            return;
        QCOMPARE(lid->id, id);
        QCOMPARE(lidValue(lid->values, QStringLiteral("Telefon")), std::optional<QString>(phone));
        QVERIFY(!lid->callbackAt);
    }

    void bulkDeleteSkipsBlankAndRepeatedIds() {
        m_fixture->server.on("DELETE", QStringLiteral("/api/lid/bulk"),
                             FakeResponse::json(200, QByteArray("{\"success\":true}")));
        LidService service(*m_fixture->client);
        runTask(service.deleteMany({QStringLiteral(" "), QString()}));
        QCOMPARE(m_fixture->server.requestCount(), 0);
        runTask(service.deleteMany({QStringLiteral("b"), QStringLiteral(" "), QStringLiteral(" a"), QStringLiteral("b")}));
        QCOMPARE(m_fixture->server.lastRequest().body, QByteArray("[\"b\",\" a\"]"));
    }

    void statusMovesAndCallbacksSendTheirTimes() {
        m_fixture->server.route("PUT", Match::Prefix, QStringLiteral("/api/lid/"),
                                FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":\"ok\"}")));
        LidService service(*m_fixture->client);
        runTask(service.editStatus(QStringLiteral("l1"), QStringLiteral("s2"), QStringLiteral("u1"), QStringLiteral("  "),
                                   QDateTime(QDate(2025, 5, 6), QTime(7, 8))));
        const QList<std::pair<QString, QString>> query{{QStringLiteral("statusId"), QStringLiteral("s2")},
                                                       {QStringLiteral("userId"), QStringLiteral("u1")},
                                                       {QStringLiteral("callbackAt"), QStringLiteral("2025-05-06 07:08")}};
        QCOMPARE(m_fixture->server.lastRequest().queryItems, query);
        const std::optional<LidItem> cleared = runTask(service.editCallbackAt(QStringLiteral("l1"), std::nullopt));
        QVERIFY(!cleared);
        QCOMPARE(m_fixture->server.lastRequest().rawQuery, QByteArray("callbackAt="));
    }

    void recordingPathsAndUploadNames_data() {
        QTest::addColumn<QString>("downloadUrl");
        QTest::addColumn<QString>("path");
        QTest::newRow("leading api is dropped") << "/api/files/r1.m4a" << "files/r1.m4a";
        QTest::newRow("blank address uses the id") << "   " << "attachment/download/r%2F1";
        QTest::newRow("relative address stays") << " media/x " << "media/x";
    }
    void recordingPathsAndUploadNames() {
        QFETCH(QString, downloadUrl);
        QFETCH(QString, path);
        LidCallRecording recording;
        recording.id = QStringLiteral("r/1");
        recording.downloadUrl = downloadUrl;
        QCOMPARE(LidService::recordingPath(recording), path);
    }

    void uploadNamesComeFromThePath() {
        QCOMPARE(LidService::uploadFileName(std::nullopt, QStringLiteral("C:\\calls\\a b.m4a")), QStringLiteral("a b.m4a"));
        QCOMPARE(LidService::uploadFileName(std::nullopt, QStringLiteral("/tmp/calls/")),
                 QStringLiteral("call_recording.m4a"));
        QCOMPARE(LidService::uploadFileName(QStringLiteral(" x.mp3 "), QStringLiteral("/tmp/a")), QStringLiteral("x.mp3"));
    }

    void downloadsRefuseOtherHostsRefusalsAndEmptyBodies() {
        m_fixture->server.on("GET", QStringLiteral("/api/files/r1"), FakeResponse::text(200, "", "audio/mp4"));
        m_fixture->server.on("GET", QStringLiteral("/api/files/r2"), FakeResponse::text(200, "RIFF", "audio/mp4"));
        m_fixture->server.on("GET", QStringLiteral("/api/files/r3"),
                             FakeResponse::json(404, QByteArray("{\"success\":false,\"message\":\"Fayl yo‘q\"}")));
        LidService service(*m_fixture->client);
        LidCallRecording recording;
        recording.downloadUrl = QStringLiteral("/api/files/r1");
        QCOMPARE(lidFailureOf([&] { return service.downloadCallRecording(recording); }),
                 QStringLiteral("Audio fayli bo‘sh yoki topilmadi"));
        // A refusal's body is no recording: the refusal is told by its status.
        recording.downloadUrl = QStringLiteral("/api/files/r3");
        QCOMPARE(lidFailureOf([&] { return service.downloadCallRecording(recording); }), QStringLiteral("404"));
        recording.downloadUrl = m_fixture->server.apiBase().toString() + QStringLiteral("files/r2");
        QCOMPARE(runTask(service.downloadCallRecording(recording)), QByteArray("RIFF"));
        m_fixture->server.clearRequests();
        recording.downloadUrl = QStringLiteral("http://127.0.0.2:9/files/r2");
        QCOMPARE(lidFailureOf([&] { return service.downloadCallRecording(recording); }),
                 QStringLiteral("Audio fayli bo‘sh yoki topilmadi"));
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    void uploadSendsTheFileAsOnePart() {
        const QString path = m_fixture->filePath(QStringLiteral("call one.m4a"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("AUDIO");
        file.close();
        m_fixture->server.on("POST", QStringLiteral("/api/lid/l1/call-recording"),
                             FakeResponse::json(200, QByteArray("{\"success\":true}")));
        LidService service(*m_fixture->client);
        runTask(service.uploadCallRecording(std::nullopt, path, QStringLiteral("l1")));
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QVERIFY(sent.header("Content-Type").startsWith("multipart/form-data"));
        QVERIFY(sent.body.contains("name=\"file\"; filename=\"call one.m4a\""));
        QVERIFY(sent.body.contains("AUDIO"));
        QVERIFY(!lidFailureOf([&] {
                     return service.uploadCallRecording(std::nullopt, path + QStringLiteral(".gone"), QStringLiteral("l1"));
                 }).isEmpty());
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestLidService)
#include "test_lid_service.moc"
