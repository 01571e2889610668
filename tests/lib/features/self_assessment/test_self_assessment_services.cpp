#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/api_client/exceptions/backend_failure.h"
#include "features/self_assessment/common/assessment_http.h"
#include "features/self_assessment/common/question_chat.h"
#include "features/self_assessment/diagnostic/business_diagnostic_page.h"
#include "features/self_assessment/diagnostic/business_diagnostic_service.h"
#include "features/self_assessment/mission/mission_values_service.h"
#include "features/self_assessment/vision/business_vision_service.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::self_assessment;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

FakeResponse assessmentAnswer(int status, const char* json) {
    return FakeResponse::json(status, QByteArray(json));
}

// The text a page shows for what the task threw, or empty when it did not throw.
template <typename Task>
QString assessmentFailureOf(Task task) {
    try {
        runTask(std::move(task));
    } catch (const std::exception& error) {
        return failureText(error);
    }
    return {};
}

boost::json::value assessmentJson(const char* text) {
    return toolkit::json::parse(std::string_view(text));
}

const char* const kStoredVision =
    "{\"id\":\"v-1\",\"businessId\":\"biz-1\",\"language\":\"uz\",\"businessModel\":\"Do'kon\","
    "\"customersVision\":null,\"numbers\":{\"revenue\":1200000.5,\"branches\":3}}";

}  // namespace

// The mission, vision and diagnostic clients against the fake server: their paths, bodies,
// bearer token, what counts as accepted, and the records they read.
class TestSelfAssessmentServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_fixture = std::make_unique<testing::ClientFixture>();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
    }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-sa"));
    }

    // --- records ---------------------------------------------------------------------

    void missionRecordReadsAnyValueAsTextAndWritesAllKeys() {
        const MissionValuesModel model = MissionValuesModel::fromJson(
            assessmentJson("{\"id\":42,\"missionText\":\"Xizmat\",\"missionVideoUrl\":null,\"valuesText\":\"Halollik\","
                           "\"businessId\":7}"));
        QCOMPARE(model.id, std::optional<QString>(QStringLiteral("42")));
        QCOMPARE(model.missionVideoUrl, std::nullopt);
        QCOMPARE(model.valuesVideoUrl, std::nullopt);
        QCOMPARE(model.businessId, QStringLiteral("7"));
        QCOMPARE(QByteArray::fromStdString(toolkit::json::toText(boost::json::value(model.toJson()))),
                 QByteArray("{\"id\":\"42\",\"missionText\":\"Xizmat\",\"missionVideoUrl\":null,\"valuesText\":"
                            "\"Halollik\",\"valuesVideoUrl\":null,\"businessId\":\"7\"}"));
    }

    void visionRecordNeedsItsIdentity_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("whole") << QString::fromLatin1(kStoredVision) << true;
        QTest::newRow("no language") << QStringLiteral("{\"id\":\"v\",\"businessId\":\"b\"}") << false;
        QTest::newRow("numeric id") << QStringLiteral("{\"id\":1,\"businessId\":\"b\",\"language\":\"uz\"}") << false;
        QTest::newRow("numbers not an object")
            << QStringLiteral("{\"id\":\"v\",\"businessId\":\"b\",\"language\":\"uz\",\"numbers\":[1]}") << false;
    }
    void visionRecordNeedsItsIdentity() {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        bool read = true;
        try {
            BusinessVisionResult::fromJson(toolkit::json::parse(json.toUtf8()));
        } catch (const toolkit::json::JsonTypeError&) {
            read = false;
        }
        QCOMPARE(read, reads);
    }

    void visionWritesBackItsNumbersAsRead() {
        BusinessVisionResult vision = BusinessVisionResult::fromJson(assessmentJson(kStoredVision));
        QCOMPARE(vision.customersVision, QString());
        const std::string written = toolkit::json::toText(boost::json::value(vision.toJson()));
        QVERIFY2(QByteArray::fromStdString(written).contains("\"numbers\":{\"revenue\":1200000.5,\"branches\":3}"),
                 written.c_str());
        const BusinessVisionResult empty = BusinessVisionResult::fromJson(
            assessmentJson("{\"id\":\"v\",\"businessId\":\"b\",\"language\":\"ru\",\"numbers\":null}"));
        QVERIFY(empty.numbers.empty());
        QVERIFY(QByteArray::fromStdString(toolkit::json::toText(boost::json::value(empty.toJson())))
                    .endsWith("\"numbers\":{}}"));
    }

    void diagnosticRecordsAreLenient() {
        const DiagnosticSection area = DiagnosticSection::fromJson(assessmentJson("{\"code\":\"HR\"}"));
        QCOMPARE(area.code, QStringLiteral("HR"));
        QVERIFY(area.title.isEmpty() && area.questions.isEmpty());
        const DiagnosticSection numbered =
            DiagnosticSection::fromJson(assessmentJson("{\"code\":\"HR\",\"questions\":[{\"id\":17,\"text\":\"?\"}]}"));
        QCOMPARE(numbered.questions.first().id, QStringLiteral("17"));
        const BusinessDiagnosticResult result = BusinessDiagnosticResult::fromJson(assessmentJson(
            "{\"id\":\"d-1\",\"improvements\":{\"sales_growth\":{\"improvementPercent\":35},"
            "\"cash\":{\"name\":\"Pul\",\"improvementPercent\":12.5,\"explanation\":\"E\"}}}"));
        QCOMPARE(result.section, std::nullopt);
        QCOMPARE(result.improvements.size(), 2);
        QCOMPARE(result.improvements[0].first, QStringLiteral("sales_growth"));
        QCOMPARE(result.improvements[0].second,
                 (DiagnosticImprovementItem{QStringLiteral("sales_growth"), 35, QString()}));
        QCOMPARE(result.improvements[1].second.improvementPercent, 12.5);
    }

    void diagnosticResultRefusesBadImprovements_data() {
        QTest::addColumn<QString>("improvements");
        QTest::newRow("not an object") << QStringLiteral("[]");
        QTest::newRow("entry not an object") << QStringLiteral("{\"a\":5}");
        QTest::newRow("percent as text") << QStringLiteral("{\"a\":{\"improvementPercent\":\"35\"}}");
    }
    void diagnosticResultRefusesBadImprovements() {
        QFETCH(QString, improvements);
        const QByteArray json = "{\"section\":\"HR\",\"improvements\":" + improvements.toUtf8() + "}";
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError,
                                 BusinessDiagnosticResult::fromJson(toolkit::json::parse(json)));
    }

    void improvementLook_data() {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("colour");
        QTest::newRow("85.4 green") << 85.4 << QStringLiteral("85 %") << 0.854 << QStringLiteral("#2e7d32");
        QTest::newRow("70 green") << 70.0 << QStringLiteral("70 %") << 0.7 << QStringLiteral("#2e7d32");
        QTest::newRow("40 orange") << 40.0 << QStringLiteral("40 %") << 0.4 << QStringLiteral("#f57c00");
        QTest::newRow("39.6 red before rounding") << 39.6 << QStringLiteral("40 %") << 0.396
                                                  << QStringLiteral("#ff1744");
        QTest::newRow("130 held at 100") << 130.0 << QStringLiteral("100 %") << 1.0 << QStringLiteral("#2e7d32");
        QTest::newRow("negative held at 0") << -5.0 << QStringLiteral("0 %") << 0.0 << QStringLiteral("#ff1744");
    }
    void improvementLook() {
        QFETCH(double, percent);
        QFETCH(QString, pill);
        QFETCH(double, share);
        QFETCH(QString, colour);
        const ImprovementShown shown = improvementShown(percent);
        QCOMPARE(shown.pill, pill);
        QVERIFY(qAbs(shown.share - share) < 1e-9);
        QCOMPARE(shown.colour.name(), colour);
    }

    void messageIdsNeverRepeat() {
        MessageIds ids;
        QCOMPARE(ids.next(true), QStringLiteral("bot-0"));
        QCOMPARE(ids.next(false), QStringLiteral("user-1"));
        QCOMPARE(ids.next(true), QStringLiteral("bot-2"));
    }

    // --- mission and values ----------------------------------------------------------

    void missionFetch_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("found");
        QTest::newRow("accepted") << assessmentAnswer(200, "{\"success\":true,\"object\":{\"id\":\"m-1\"}}") << true;
        QTest::newRow("null object") << assessmentAnswer(200, "{\"success\":true,\"object\":null}") << false;
        QTest::newRow("success false") << assessmentAnswer(200, "{\"success\":false,\"object\":{\"id\":\"m\"}}")
                                       << false;
        QTest::newRow("not found") << assessmentAnswer(404, "{\"success\":true,\"object\":{\"id\":\"m\"}}") << false;
    }
    void missionFetch() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, found);
        m_fixture->server.on("GET", QStringLiteral("/api/business-mission-values/by-business/biz-1"), answer);
        MissionValuesService service(*m_fixture->client);
        const std::optional<MissionValuesModel> record = runTask(service.fetchForCurrentBusiness());
        QCOMPARE(record.has_value(), found);
        QCOMPARE(m_fixture->server.requests().first().header("Authorization"), QByteArray("Bearer tok-sa"));
    }

    // A read that was refused or that is no answer loaded nothing: taken for "none stored", the
    // empty form it opens would save over the stored record.
    void missionFetchFailsOnAServerError_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("server error") << assessmentAnswer(500, "{}");
        QTest::newRow("refused with the record")
            << assessmentAnswer(403, "{\"success\":true,\"object\":{\"id\":\"m-1\"}}");
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html");
    }
    void missionFetchFailsOnAServerError() {
        QFETCH(FakeResponse, answer);
        m_fixture->server.on("GET", QStringLiteral("/api/business-mission-values/by-business/biz-1"), answer);
        MissionValuesService service(*m_fixture->client);
        QVERIFY(!assessmentFailureOf(service.fetchForCurrentBusiness()).isEmpty());
    }

    void missionSave_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("saved") << assessmentAnswer(200, "{\"success\":true,\"object\":{\"id\":\"m-9\"}}") << QString();
        QTest::newRow("refused with message")
            << assessmentAnswer(400, "{\"success\":false,\"message\":\"Ruxsat yo'q\"}")
            << QStringLiteral("Ruxsat yo'q");
        QTest::newRow("success false without message") << assessmentAnswer(200, "{\"success\":false}")
                                                       << QStringLiteral("Failed to save mission & values");
        QTest::newRow("accepted without a record") << assessmentAnswer(200, "{\"success\":true,\"object\":[]}")
                                                   << QStringLiteral("Failed to save mission & values");
    }
    void missionSave() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, failure);
        m_fixture->server.on("POST", QStringLiteral("/api/business-mission-values"), answer);
        MissionValuesService service(*m_fixture->client);
        MissionValuesModel model;
        model.missionText = QStringLiteral("M");
        model.valuesText = QStringLiteral("V");
        model.businessId = QStringLiteral("biz-1");
        QCOMPARE(assessmentFailureOf(service.save(model)), failure);
        QCOMPARE(m_fixture->server.requests().first().body,
                 QByteArray("{\"id\":null,\"missionText\":\"M\",\"missionVideoUrl\":null,\"valuesText\":\"V\","
                            "\"valuesVideoUrl\":null,\"businessId\":\"biz-1\"}"));
    }

    // --- vision ------------------------------------------------------------------------

    void visionQuestionsAreABareList_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<int>("sections");
        QTest::addColumn<bool>("fails");
        QTest::newRow("two sections")
            << assessmentAnswer(200, "[{\"code\":\"A\",\"title\":\"T\",\"questions\":[{\"id\":\"q\",\"text\":\"?\"}]},"
                                     "{\"code\":\"B\",\"title\":\"U\",\"questions\":[]}]")
            << 2 << false;
        QTest::newRow("enveloped") << assessmentAnswer(200, "{\"success\":true,\"object\":[]}") << 0 << true;
        QTest::newRow("question without text")
            << assessmentAnswer(200, "[{\"code\":\"A\",\"title\":\"T\",\"questions\":[{\"id\":\"q\"}]}]") << 0 << true;
        // A refusal lists no questions, even with the real list in its body.
        QTest::newRow("refused with the list")
            << assessmentAnswer(403, "[{\"code\":\"A\",\"title\":\"T\",\"questions\":[]}]") << 0 << true;
    }
    void visionQuestionsAreABareList() {
        QFETCH(FakeResponse, answer);
        QFETCH(int, sections);
        QFETCH(bool, fails);
        m_fixture->server.on("GET", QStringLiteral("/api/business-vision/questions"), answer);
        BusinessVisionService service(*m_fixture->client);
        QList<VisionSection> read;
        bool failed = false;
        try {
            read = runTask(service.fetchQuestions(QStringLiteral("ru")));
        } catch (const std::exception&) {
            failed = true;
        }
        QCOMPARE(failed, fails);
        QCOMPARE(read.size(), sections);
        QCOMPARE(m_fixture->server.requests().first().queryValue(QStringLiteral("lang")), QStringLiteral("ru"));
    }

    void visionExistingIsNoneWhenNotAccepted_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("found");
        QTest::newRow("stored") << FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":") + kStoredVision +
                                                                "}")
                                << true;
        QTest::newRow("success false") << assessmentAnswer(200, "{\"success\":false}") << false;
        QTest::newRow("not found") << assessmentAnswer(404, "{\"message\":\"no\"}") << false;
    }
    void visionExistingIsNoneWhenNotAccepted() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, found);
        m_fixture->server.on("GET", QStringLiteral("/api/business-vision/by-business/biz-1"), answer);
        BusinessVisionService service(*m_fixture->client);
        QCOMPARE(runTask(service.fetchExistingVision(QStringLiteral("biz-1"))).has_value(), found);
    }

    void visionRunAndUpdateRefusals_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("run with message") << "run" << assessmentAnswer(400, "{\"success\":false,\"message\":\"Kam\"}")
                                          << QStringLiteral("Exception: Kam");
        QTest::newRow("run without message")
            << "run" << assessmentAnswer(400, "{\"success\":false}") << QStringLiteral("Exception: Vision generation failed");
        QTest::newRow("update without message")
            << "update" << assessmentAnswer(200, "{\"success\":false}") << QStringLiteral("Exception: Vision update failed");
        QTest::newRow("update with message") << "update" << assessmentAnswer(409, "{\"message\":\"Band\"}")
                                             << QStringLiteral("Exception: Band");
    }
    void visionRunAndUpdateRefusals() {
        QFETCH(QString, operation);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, failure);
        m_fixture->server.on("POST", QStringLiteral("/api/business-vision/run"), answer);
        m_fixture->server.on("PUT", QStringLiteral("/api/business-vision/v-1"), answer);
        BusinessVisionService service(*m_fixture->client);
        if (operation == u"run") {
            QCOMPARE(assessmentFailureOf(service.runVision({}, QStringLiteral("biz-1"), QStringLiteral("uz"))), failure);
        } else {
            const BusinessVisionResult vision = BusinessVisionResult::fromJson(assessmentJson(kStoredVision));
            QCOMPARE(assessmentFailureOf(service.updateVision(vision)), failure);
        }
    }

    void visionRunSendsTheAnswersInOrder() {
        m_fixture->server.on("POST", QStringLiteral("/api/business-vision/run"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":") + kStoredVision + "}"));
        BusinessVisionService service(*m_fixture->client);
        const QList<VisionAnswer> answers{{QStringLiteral("A"), QStringLiteral("q1"), QStringLiteral("bir")},
                                          {QStringLiteral("B"), QStringLiteral("q2"), QStringLiteral("ikki")}};
        const BusinessVisionResult vision =
            runTask(service.runVision(answers, QStringLiteral("biz-1"), QStringLiteral("en")));
        QCOMPARE(vision.id, QStringLiteral("v-1"));
        QCOMPARE(m_fixture->server.requests().first().body,
                 QByteArray("{\"businessId\":\"biz-1\",\"language\":\"en\",\"answers\":["
                            "{\"sectionCode\":\"A\",\"questionId\":\"q1\",\"answer\":\"bir\"},"
                            "{\"sectionCode\":\"B\",\"questionId\":\"q2\",\"answer\":\"ikki\"}]}"));
    }

    void visionRequestStillGoesOutWithoutAToken() {
        m_fixture->signOut();
        m_fixture->server.on("GET", QStringLiteral("/api/business-vision/by-business/biz-1"),
                             assessmentAnswer(200, "{\"success\":false}"));
        BusinessVisionService service(*m_fixture->client);
        QCOMPARE(runTask(service.fetchExistingVision(QStringLiteral("biz-1"))), std::nullopt);
        QCOMPARE(m_fixture->server.requestCount(), 1);
        QVERIFY(!m_fixture->server.requests().first().hasHeader("Authorization"));
    }

    // --- diagnostic ----------------------------------------------------------------------

    void diagnosticQuestions_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("bare list") << assessmentAnswer(200, "[{\"code\":\"HR\"},{\"code\":\"SALES\"}]") << QString();
        QTest::newRow("enveloped") << assessmentAnswer(200, "{\"success\":true,\"object\":[]}")
                                   << QStringLiteral("Failed to load diagnostic questions");
        QTest::newRow("refused") << assessmentAnswer(403, "[]")
                                 << QStringLiteral("Failed to load diagnostic questions");
    }
    void diagnosticQuestions() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, failure);
        m_fixture->server.on("GET", QStringLiteral("/api/business-diagnostic/questions"), answer);
        BusinessDiagnosticService service(*m_fixture->client);
        QCOMPARE(assessmentFailureOf(service.fetchQuestions(QStringLiteral("uz"))), failure);
    }

    void diagnosticStoredResultsNeverFail_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<int>("count");
        QTest::newRow("two") << assessmentAnswer(200, "{\"success\":true,\"object\":[{\"section\":\"HR\"},{\"id\":1}]}")
                             << 2;
        QTest::newRow("server error") << assessmentAnswer(500, "{}") << 0;
        QTest::newRow("success false") << assessmentAnswer(200, "{\"success\":false,\"object\":[{}]}") << 0;
        QTest::newRow("unreadable") << assessmentAnswer(200, "{\"success\":true,\"object\":[{\"improvements\":1}]}")
                                    << 0;
        QTest::newRow("dropped") << FakeResponse::drop() << 0;
    }
    void diagnosticStoredResultsNeverFail() {
        QFETCH(FakeResponse, answer);
        QFETCH(int, count);
        m_fixture->server.on("GET", QStringLiteral("/api/business-diagnostic/all-by-business/biz-1"), answer);
        BusinessDiagnosticService service(*m_fixture->client);
        QCOMPARE(runTask(service.fetchAllDiagnostics(QStringLiteral("biz-1"))).size(), count);
    }

    void diagnosticRun_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("accepted") << assessmentAnswer(200, "{\"success\":true,\"object\":{\"section\":\"HR\"}}")
                                  << QString();
        QTest::newRow("with message") << assessmentAnswer(400, "{\"success\":false,\"message\":\"Javob kam\"}")
                                      << QStringLiteral("Javob kam");
        QTest::newRow("without message") << assessmentAnswer(400, "{\"success\":false}")
                                         << QStringLiteral("Failed to run diagnostic");
    }
    void diagnosticRun() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, failure);
        m_fixture->server.on("POST", QStringLiteral("/api/business-diagnostic/run"), answer);
        BusinessDiagnosticService service(*m_fixture->client);
        const QList<DiagnosticAnswer> answers{{QStringLiteral("HR"), QStringLiteral("7"), QStringLiteral("Ha")}};
        QCOMPARE(assessmentFailureOf(service.runDiagnostic(answers, QStringLiteral("biz-1"), QStringLiteral("ru"),
                                                           QStringLiteral("HR"))),
                 failure);
        QCOMPARE(m_fixture->server.requests().first().body,
                 QByteArray("{\"businessId\":\"biz-1\",\"section\":\"HR\",\"language\":\"ru\",\"answers\":["
                            "{\"sectionCode\":\"HR\",\"questionId\":\"7\",\"answer\":\"Ha\"}]}"));
    }

    void dataInAPathStaysInItsSegment() {
        m_fixture->server.route("GET", testing::Match::Prefix, QStringLiteral("/api/business-diagnostic/"),
                                assessmentAnswer(200, "{\"success\":true,\"object\":[]}"));
        BusinessDiagnosticService service(*m_fixture->client);
        runTask(service.fetchAllDiagnostics(QStringLiteral("a/b?c")));
        QCOMPARE(m_fixture->server.requests().first().rawPath,
                 QByteArray("/api/business-diagnostic/all-by-business/a%2Fb%3Fc"));
    }

private:
    std::unique_ptr<testing::ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestSelfAssessmentServices)
#include "test_self_assessment_services.moc"
