// A live frame's body read as a JSON object: only an object is delivered, and whatever else
// arrives is dropped with a line in the log.

#include "core/network/stomp/frame_json_object.h"
#include "support/main/test_main.h"
#include "toolkit/stomp/stomp_frame.h"

#include <QTest>

using namespace kavsar;

namespace {

const QByteArray kCountBody = QByteArrayLiteral("{\"count\":3,\"title\":\"Yangi\"}");

}  // namespace

class TestFrameJsonObject : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsOnlyObjects_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("delivered");
        QTest::addColumn<bool>("logged");
        QTest::newRow("object") << kCountBody << true << false;
        QTest::newRow("empty body") << QByteArray() << false << false;
        QTest::newRow("array") << QByteArrayLiteral("[1,2]") << false << true;
        QTest::newRow("bare text") << QByteArrayLiteral("\"ok\"") << false << true;
        QTest::newRow("not JSON") << QByteArrayLiteral("<html>") << false << true;
        QTest::newRow("cut short") << QByteArrayLiteral("{\"count\":") << false << true;
    }
    void readsOnlyObjects() {
        QFETCH(QByteArray, body);
        QFETCH(bool, delivered);
        QFETCH(bool, logged);
        toolkit::stomp::StompFrame frame;
        frame.command = QStringLiteral("MESSAGE");
        frame.body = body;
        if (logged)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌ notifications frame ")));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        const std::optional<boost::json::object> object = frameJsonObject(frame, "notifications");
        QCOMPARE(object.has_value(), delivered);
        if (delivered) {
            QCOMPARE(object->at("count").as_int64(), 3);
            QCOMPARE(object->at("title").as_string(), "Yangi");
        }
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestFrameJsonObject)
#include "test_frame_json_object.moc"
