#include "features/assistant/answers/custom_ai_response_model.h"
#include "features/assistant/answers/custom_ai_response_service.h"
#include "features/assistant/answers/custom_answer_matching.h"
#include "features/assistant/questions/customer_question_service.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::assistant;
using namespace kavsar::testing;

namespace {

CustomAIResponseModel answerOf(const QString& question, const QString& answer, std::optional<QString> type = {},
                               std::optional<QString> keywords = {}) {
    CustomAIResponseModel model;
    model.question = question;
    model.answer = answer;
    model.actionType = std::move(type);
    if (model.actionType)
        model.actionTarget = QStringLiteral("/c");
    model.keywords = std::move(keywords);
    return model;
}

}  // namespace

class TestCustomAnswers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void normalForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normal");
        QTest::newRow("apostrophes") << QStringLiteral("Qo‘shish va qo'shish?") << QStringLiteral("qo shish va qo shish");
        QTest::newRow("tags kept") << QStringLiteral("  #Ali  @Non!! ") << QStringLiteral("#ali @non");
        QTest::newRow("signs only") << QStringLiteral("?") << QString();
        QTest::newRow("cyrillic") << QStringLiteral("Привет, МИР") << QStringLiteral("привет мир");
    }
    void normalForms() {
        QFETCH(QString, text);
        QFETCH(QString, normal);
        QCOMPARE(normalForm(text), normal);
    }

    void scores_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<double>("score");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("below") << QStringLiteral("mahsulot qo'shish") << QStringLiteral("Mahsulot qanday qo'shiladi?")
                               << QString() << 0.7 * 0.4 + 0.3 * 4.0 / 7.0 << false;
        QTest::newRow("keywords lift") << QStringLiteral("mahsulot qo'shish")
                                       << QStringLiteral("Mahsulot qanday qo'shiladi?")
                                       << QStringLiteral("mahsulot, qo'shish") << 0.7 * 0.4 + 0.3 * 4.0 / 7.0 + 0.6
                                       << true;
        QTest::newRow("contained") << QStringLiteral("qarz") << QStringLiteral("Mijozning qarzi qancha?") << QString()
                                   << 0.6 << true;
        QTest::newRow("short penalty") << QStringLiteral("ok") << QStringLiteral("Bookkeeping?") << QString() << 0.4
                                       << false;
        QTest::newRow("four letters") << QStringLiteral("book") << QStringLiteral("Bookkeeping?") << QString() << 0.6
                                      << true;
        QTest::newRow("identical") << QStringLiteral("Salom") << QStringLiteral("salom") << QString() << 2.6 << true;
    }
    void scores() {
        QFETCH(QString, query);
        QFETCH(QString, question);
        QFETCH(QString, keywords);
        QFETCH(double, score);
        QFETCH(bool, accepted);
        const CustomAnswerIndex index(
            {answerOf(question, QStringLiteral("javob"), {}, keywords.isEmpty() ? std::nullopt : std::optional(keywords))});
        QVERIFY(qAbs(index.scoreOf(0, query) - score) < 1e-9);
        QCOMPARE(index.findByScore(query).has_value(), accepted);
    }

    void firstStage() {
        const CustomAnswerIndex index({answerOf(QStringLiteral("Hisobot"), QStringLiteral("plain")),
                                       answerOf(QStringLiteral("Mijozlar"), QStringLiteral("a"), QStringLiteral(" Navigate ")),
                                       answerOf(QStringLiteral("Qarzlar"), QStringLiteral("b"), QStringLiteral("navigate"),
                                                QStringLiteral("Qarz, to'lov")),
                                       answerOf(QStringLiteral("Hisobot"), QStringLiteral("c"), QStringLiteral("dialog")),
                                       answerOf(QStringLiteral("Boshqa"), QStringLiteral("d"), QStringLiteral("dialog"),
                                                QStringLiteral("Nasiya"))});
        QCOMPARE(index.findWithAction(QStringLiteral("hisobot"))->answer, QStringLiteral("c"));
        QCOMPARE(index.findWithAction(QStringLiteral("barcha mijozlar ro'yxati"))->answer, QStringLiteral("a"));
        QCOMPARE(index.findWithAction(QStringLiteral("?"))->answer, QStringLiteral("a"));
        QVERIFY(!index.findWithAction(QStringLiteral("to'lov")).has_value());
        // The first stage compares keywords as one text with the normal form: a comma never fits.
        QVERIFY(!index.findWithAction(QStringLiteral("qarz, to'lov")).has_value());
        QCOMPARE(index.findWithAction(QStringLiteral("NASIYA savdolar"))->answer, QStringLiteral("d"));
        QVERIFY(!CustomAnswerIndex{}.findWithAction(QStringLiteral("x")).has_value());
    }

    void blankAnswerNeverScored() {
        const CustomAnswerIndex index({answerOf(QStringLiteral("Salom"), QStringLiteral("  ")),
                                       answerOf(QStringLiteral("Salom"), QStringLiteral("birinchi")),
                                       answerOf(QStringLiteral("Salom"), QStringLiteral("ikkinchi"))});
        QCOMPARE(index.findByScore(QStringLiteral("salom"))->answer, QStringLiteral("birinchi"));
    }

    void renderNames() {
        QCOMPARE(renderBackendAnswer(QStringLiteral("$fullName, $businessName"), QStringLiteral("Ali"), QString()),
                 QStringLiteral("Ali, $businessName"));
    }

    void modelReading_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("id");
        QTest::newRow("numeric id") << QByteArray("[{\"id\":7,\"question\":\"q\",\"answer\":\"a\"}]") << false
                                    << QStringLiteral("7");
        QTest::newRow("no id") << QByteArray("[{\"question\":\"q\",\"answer\":\"a\"}]") << false << QString();
        QTest::newRow("question missing") << QByteArray("[{\"answer\":\"a\"}]") << true << QString();
        QTest::newRow("answer not text") << QByteArray("[{\"question\":\"q\",\"answer\":3}]") << true << QString();
        QTest::newRow("not a list") << QByteArray("{\"question\":\"q\"}") << true << QString();
    }
    void modelReading() {
        QFETCH(QByteArray, json);
        QFETCH(bool, fails);
        QFETCH(QString, id);
        const boost::json::value value = toolkit::json::parse(json);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(std::exception, customResponsesFromJson(value));
            return;
        }
        QCOMPARE(customResponsesFromJson(value).first().id, id);
    }

    void saveBodySendsNulls() {
        const CustomAIResponseDraft draft{QStringLiteral(" Savol "), QStringLiteral(" Javob "), QStringLiteral(" "),
                                          QString(), QStringLiteral(" a, b ")};
        QCOMPARE(QString::fromUtf8(toolkit::json::toBytes(CustomAIResponseService::saveBody(draft, QStringLiteral("b1")))),
                 QStringLiteral("{\"question\":\"Savol\",\"answer\":\"Javob\",\"businessId\":\"b1\",\"actionType\":null,"
                                "\"actionTarget\":null,\"keywords\":\"a, b\"}"));
    }

    // A refusal's body is no template.
    void findAnswerOnlyFromOk_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("usable");
        QTest::newRow("ok") << 200 << true;
        QTest::newRow("refused") << 404 << false;
        QTest::newRow("bad request") << 400 << false;
    }
    void findAnswerOnlyFromOk() {
        QFETCH(int, status);
        QFETCH(bool, usable);
        ClientFixture fixture;
        fixture.signIn();
        fixture.server.on("GET", QStringLiteral("/api/custom-ai-response/find-answer"),
                          FakeResponse::text(status, QByteArray("$customerName qarzi: $debt")));
        CustomAIResponseService service(*fixture.client);
        const std::optional<QString> found =
            runTask(service.findAnswer(QStringLiteral("b 1"), QStringLiteral("#Ali qarzi"), QStringLiteral("uz")));
        QCOMPARE(found.has_value(), usable);
        const RecordedRequest request = fixture.server.lastRequest();
        QCOMPARE(request.header("Accept-Language"), QByteArray("uz"));
        QVERIFY(request.requestLine.contains("businessId=b%201"));
    }

    // Only a 200 carries the list: an error answer with a list-looking body, or a proxy's page,
    // fails instead of replacing the answers.
    void fetchTakesOnlyAnAcceptedList_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<int>("count");  // -1: the call fails
        const QByteArray list(R"([{"id":1,"question":"Narx","answer":"100"}])");
        QTest::newRow("ok") << FakeResponse::json(200, list) << 1;
        QTest::newRow("no body") << FakeResponse::empty(200) << 0;
        QTest::newRow("forbidden with a list") << FakeResponse::json(403, list) << -1;
        QTest::newRow("a proxy's page") << FakeResponse::text(200, "<html>502 Bad Gateway</html>", "text/html") << -1;
    }
    void fetchTakesOnlyAnAcceptedList() {
        QFETCH(FakeResponse, answer);
        QFETCH(int, count);
        ClientFixture fixture;
        fixture.signIn();
        fixture.server.on("GET", QStringLiteral("/api/custom-ai-response"), answer);
        CustomAIResponseService service(*fixture.client);
        try {
            const CustomAIResponses list = runTask(service.fetchCustomResponses(QStringLiteral("uz")));
            QCOMPARE(int(list.size()), count);
        } catch (const std::exception& error) {
            QVERIFY2(count < 0, error.what());
        }
    }

    void tagsAndMoney_data() {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("tag");
        QTest::newRow("latin") << QStringLiteral("#Ali qarzi") << QStringLiteral("Ali");
        QTest::newRow("stops at turned comma") << QStringLiteral("#Go‘zal") << QStringLiteral("Go");
        QTest::newRow("digit first, later tag") << QStringLiteral("#1 va #Vali") << QStringLiteral("Vali");
        QTest::newRow("cyrillic") << QStringLiteral("#Олим") << QStringLiteral("Олим");
        QTest::newRow("none") << QStringLiteral("# 12") << QString();
    }
    void tagsAndMoney() {
        QFETCH(QString, prompt);
        QFETCH(QString, tag);
        QCOMPARE(customerTag(prompt).value_or(QString()), tag);
        QCOMPARE(formatAnswerMoney(7654321.6), QStringLiteral("7,654,322"));
        QCOMPARE(formatAnswerMoney(-4500), QStringLiteral("-4,500"));
        QCOMPARE(formatAnswerMoney(999), QStringLiteral("999"));
    }
};

KAVSAR_TEST_MAIN(TestCustomAnswers)
#include "test_custom_answers.moc"
