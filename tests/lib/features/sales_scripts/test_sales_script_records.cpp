#include "support/main/test_main.h"

#include "features/sales_scripts/models/sales_script_models.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QTest>

using namespace kavsar::sales_scripts;

namespace {

boost::json::value recordsJson(const char* text) {
    return toolkit::json::parse(std::string_view(text));
}

QByteArray recordsText(const boost::json::object& object) {
    return toolkit::json::toBytes(object);
}

}  // namespace

// The readers take whatever the server sends without failing; the writers emit the keys in
// their order, leaving out what is absent.
class TestSalesScriptRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void activeFlag_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("active");
        QTest::newRow("missing") << QByteArray("{}") << true;
        QTest::newRow("null") << QByteArray("{\"active\":null}") << true;
        QTest::newRow("false") << QByteArray("{\"active\":false}") << false;
        QTest::newRow("text FALSE") << QByteArray("{\"active\":\"FALSE\"}") << false;
        QTest::newRow("text True") << QByteArray("{\"active\":\"True\"}") << true;
        QTest::newRow("number 0") << QByteArray("{\"active\":0}") << true;
        QTest::newRow("text yes") << QByteArray("{\"active\":\"yes\"}") << true;
    }
    void activeFlag() {
        QFETCH(QByteArray, json);
        QFETCH(bool, active);
        QCOMPARE(SalesScriptDto::fromJson(recordsJson(json.constData())).active, active);
    }

    void sortOrder_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("sortOrder");
        QTest::newRow("integer") << QByteArray("3") << qint64(3);
        QTest::newRow("text 7") << QByteArray("\"7\"") << qint64(7);
        QTest::newRow("number 7.9") << QByteArray("7.9") << qint64(7);
        QTest::newRow("number -7.9") << QByteArray("-7.9") << qint64(-7);
        QTest::newRow("text 7.9") << QByteArray("\"7.9\"") << qint64(0);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
        QTest::newRow("huge decimal") << QByteArray("1e300") << qint64(0);
        QTest::newRow("boolean") << QByteArray("true") << qint64(0);
    }
    void sortOrder() {
        QFETCH(QByteArray, value);
        QFETCH(qint64, sortOrder);
        const QByteArray json = "{\"sortOrder\":" + value + ",\"positionX\":" + value + "}";
        const SalesScriptStepDto step = SalesScriptStepDto::fromJson(recordsJson(json.constData()));
        QCOMPARE(step.sortOrder, sortOrder);
        QCOMPARE(step.positionX, sortOrder);
        QCOMPARE(SalesScriptReplyDto::fromJson(recordsJson(json.constData())).sortOrder, sortOrder);
    }

    void stepsAndRepliesAreSortedAndOnlyObjectsKept() {
        const SalesScriptDto script = SalesScriptDto::fromJson(recordsJson(
            "{\"id\":12,\"name\":\"A\",\"steps\":[5,{\"id\":\"s2\",\"sortOrder\":2},\"x\",{\"id\":\"s1\",\"sortOrder\":"
            "\"1\",\"replies\":[{\"id\":\"r3\",\"sortOrder\":3},7,{\"id\":\"r1\",\"sortOrder\":1}]}]}"));
        QCOMPARE(script.id, std::optional<QString>(QStringLiteral("12")));
        QCOMPARE(script.steps.size(), 2);
        QCOMPARE(script.steps[0].id, std::optional<QString>(QStringLiteral("s1")));
        QCOMPARE(script.steps[1].id, std::optional<QString>(QStringLiteral("s2")));
        QCOMPARE(script.steps[0].replies.size(), 2);
        QCOMPARE(script.steps[0].replies[0].id, std::optional<QString>(QStringLiteral("r1")));
        QCOMPARE(SalesScriptDto::fromJson(recordsJson("{\"steps\":\"many\"}")).steps.size(), 0);
        QCOMPARE(SalesScriptStepDto::fromJson(recordsJson("{\"replies\":{\"id\":1}}")).replies.size(), 0);
    }

    void replyNextStepAndDeadEnd_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("nextStepId");  // "<none>" for none
        QTest::addColumn<bool>("deadEnd");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("empty next step")
            << QByteArray("{\"nextStepId\":\"\",\"deadEnd\":\"yes\"}") << QString() << false
            << QByteArray("{\"customerIntent\":\"\",\"customerExample\":\"\",\"sellerAnswer\":\"\",\"sortOrder\":0,"
                          "\"deadEnd\":false}");
        QTest::newRow("numeric next step")
            << QByteArray("{\"id\":4,\"stepId\":\"s\",\"nextStepId\":9,\"deadEnd\":\"TRUE\"}") << QStringLiteral("9")
            << true
            << QByteArray("{\"id\":\"4\",\"stepId\":\"s\",\"customerIntent\":\"\",\"customerExample\":\"\","
                          "\"sellerAnswer\":\"\",\"nextStepId\":\"9\",\"sortOrder\":0,\"deadEnd\":true}");
        QTest::newRow("no next step")
            << QByteArray("{\"nextStepId\":null}") << QStringLiteral("<none>") << false
            << QByteArray("{\"customerIntent\":\"\",\"customerExample\":\"\",\"sellerAnswer\":\"\",\"sortOrder\":0,"
                          "\"deadEnd\":false}");
    }
    void replyNextStepAndDeadEnd() {
        QFETCH(QByteArray, json);
        QFETCH(QString, nextStepId);
        QFETCH(bool, deadEnd);
        QFETCH(QByteArray, written);
        const SalesScriptReplyDto reply = SalesScriptReplyDto::fromJson(recordsJson(json.constData()));
        if (nextStepId == QLatin1String("<none>"))
            QVERIFY(!reply.nextStepId);
        else
            QCOMPARE(reply.nextStepId, std::optional<QString>(nextStepId));
        QCOMPARE(reply.deadEnd, deadEnd);
        QCOMPARE(recordsText(reply.toJson()), written);
    }

    void writers() {
        SalesScriptDto script;
        script.name = QStringLiteral("Konsultatsiya");
        QCOMPARE(recordsText(script.toJson(false)),
                 QByteArray("{\"name\":\"Konsultatsiya\",\"productPrompt\":\"\",\"aiInstruction\":\"\",\"active\":true}"));
        QCOMPARE(recordsText(script.toJson(true)),
                 QByteArray("{\"name\":\"Konsultatsiya\",\"productPrompt\":\"\",\"aiInstruction\":\"\",\"active\":true,"
                            "\"steps\":[]}"));
        SalesScriptStepDto step;
        step.title = QStringLiteral("Salom");
        step.positionX = 450;
        QCOMPARE(recordsText(step.toJson()),
                 QByteArray("{\"title\":\"Salom\",\"goal\":\"\",\"sellerText\":\"\",\"expectedCustomerReply\":\"\","
                            "\"aiCheckCriteria\":\"\",\"transitionRule\":\"\",\"sortOrder\":0,\"positionX\":450,"
                            "\"positionY\":0,\"replies\":[]}"));
        SalesScriptAiGenerateRequest generate;
        generate.name = QStringLiteral("N");
        generate.replaceExisting = true;
        QCOMPARE(recordsText(generate.toJson()),
                 QByteArray("{\"name\":\"N\",\"productPrompt\":\"\",\"aiInstruction\":\"\",\"replaceExisting\":true}"));
        generate.businessId = QStringLiteral("b1");
        generate.replaceExisting.reset();
        QCOMPARE(recordsText(generate.toJson()),
                 QByteArray("{\"businessId\":\"b1\",\"name\":\"N\",\"productPrompt\":\"\",\"aiInstruction\":\"\"}"));
        SalesScriptAiAssistRequest assist{QStringLiteral("s1"), QStringLiteral("Qimmat"), {QStringLiteral("a")}, true};
        QCOMPARE(recordsText(assist.toJson()),
                 QByteArray("{\"currentStepId\":\"s1\",\"customerMessage\":\"Qimmat\",\"conversation\":[\"a\"],"
                            "\"saveAsReply\":true}"));
    }

    void assistResponseSavedReply_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("saved");
        QTest::newRow("object") << QByteArray("{\"suggestedSellerText\":\"S\",\"savedReply\":{\"id\":\"r\"}}") << true;
        QTest::newRow("null") << QByteArray("{\"suggestedSellerText\":\"S\",\"savedReply\":null}") << false;
        QTest::newRow("text") << QByteArray("{\"suggestedSellerText\":\"S\",\"savedReply\":\"r\"}") << false;
    }
    void assistResponseSavedReply() {
        QFETCH(QByteArray, json);
        QFETCH(bool, saved);
        const SalesScriptAiAssistResponse response =
            SalesScriptAiAssistResponse::fromJson(recordsJson(json.constData()));
        QCOMPARE(response.suggestedSellerText, QStringLiteral("S"));
        QCOMPARE(response.savedReply.has_value(), saved);
    }
};

KAVSAR_TEST_MAIN(TestSalesScriptRecords)
#include "test_sales_script_records.moc"
