#include "core/api_client/attachment_id.h"

#include "core/api_client/server_call.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;

namespace {

ServerAnswer answerOf(const char* body) {
    HttpResponse response;
    response.status = 200;
    response.data = boost::json::parse(body);
    return ServerAnswer(std::move(response));
}

}  // namespace

class TestAttachmentId : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theIdOfTheStoredFile_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<QString>>("id");
        const auto none = std::optional<QString>();
        const auto text = [](const char* id) { return std::optional<QString>(QString::fromUtf8(id)); };
        QTest::newRow("text") << QByteArray(R"({"object":{"id":"att-7","size":3}})") << text("att-7");
        QTest::newRow("empty text is still an id") << QByteArray(R"({"object":{"id":""}})") << text("");
        QTest::newRow("whole number") << QByteArray(R"({"object":{"id":42}})") << text("42");
        QTest::newRow("fraction in its JSON form") << QByteArray(R"({"object":{"id":4.5}})") << text("4.5");
        QTest::newRow("boolean in its JSON form") << QByteArray(R"({"object":{"id":true}})") << text("true");
        QTest::newRow("null id") << QByteArray(R"({"object":{"id":null}})") << none;
        QTest::newRow("no id") << QByteArray(R"({"object":{"fileOriginalName":"a.png"}})") << none;
        QTest::newRow("object a list") << QByteArray(R"({"object":[{"id":"att-7"}]})") << none;
        QTest::newRow("no object") << QByteArray(R"({"id":"att-7"})") << none;
        QTest::newRow("null object") << QByteArray(R"({"object":null})") << none;
        QTest::newRow("body not an object") << QByteArray(R"("att-7")") << none;
    }
    void theIdOfTheStoredFile() {
        QFETCH(QByteArray, body);
        QTEST(attachmentIdOf(answerOf(body.constData())), "id");
    }

    void aNumberTooLargeToWriteIsATypeError() {
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, attachmentIdOf(answerOf(R"({"object":{"id":1e400}})")));
    }
};

KAVSAR_TEST_MAIN(TestAttachmentId)
#include "test_attachment_id.moc"
