// The notification record: its reader, the type table, the derived product id, the copy,
// and the low-stock texts of the sheet rows.

#include "shell/notifications/app_notification.h"
#include "shell/notifications/widgets/notification_bottom_sheet.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include "lib/shell/notifications/notification_testing.h"
#include "lib/shell/shell_testing.h"

#include <QTest>

using namespace kavsar;
using kavsar::testing::readNotification;

Q_DECLARE_METATYPE(kavsar::NotificationType)

class TestAppNotification : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parsesTypes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<NotificationType>("type");
        const auto row = [](const char* text, NotificationType type) { QTest::newRow(text) << QString(text) << type; };
        row("WAITING", NotificationType::waiting);
        row("NEW_TASK", NotificationType::task);
        row("TASK", NotificationType::task);
        for (const char* text : {"TELEGRAM_INBOUND", "TELEGRAM", "TG_MESSAGE", "MESSENGER_MESSAGE", "CHAT_INCOMING"})
            row(text, NotificationType::telegram);
        for (const char* text : {"SUPPORT_MESSAGE", "SUPPORT_INBOUND", "SUPPORT", "ADMIN_REPLY", "USER_SUPPORT_MESSAGE",
                                 "CHAT", "CHAT_MESSAGE"})
            row(text, NotificationType::support);
        row("LESS_PRODUCT", NotificationType::lessProduct);
        row("task", NotificationType::unknown);
        row("Waiting", NotificationType::unknown);
        row("NEW_EXCHANGE_PRODUCT", NotificationType::unknown);
        row("CONFIRMED", NotificationType::unknown);
        row("", NotificationType::unknown);
    }
    void parsesTypes() {
        QFETCH(QString, text);
        QFETCH(NotificationType, type);
        QCOMPARE(AppNotification::parseNotificationType(text), type);
    }

    void readsRecords_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<NotificationType>("type");
        QTest::addColumn<bool>("isRead");
        QTest::addColumn<qint64>("timestamp");
        QTest::addColumn<std::optional<QString>>("taskId");
        QTest::addColumn<std::optional<QString>>("waitingId");
        QTest::addColumn<std::optional<QString>>("telegramObjectId");
        QTest::addColumn<std::optional<QString>>("relatedId");
        QTest::addColumn<std::optional<QString>>("extraInfo");
        const std::optional<QString> none;
        const auto some = [](const char* text) { return std::optional<QString>(QString::fromUtf8(text)); };

        QTest::newRow("empty object") << QByteArray("{}") << ""
                                      << "No title" << NotificationType::unknown << false << qint64(0) << none << none
                                      << none << none << none;
        QTest::newRow("all null") << QByteArray(R"({"id":null,"name":null,"message":null,"type":null,"read":null,
                                       "createdAt":null,"relatedId":null,"objectId":null,"object":null,"extraInfo":null})")
                                  << ""
                                  << "No title" << NotificationType::unknown << false << qint64(0) << none << none
                                  << none << none << none;
        QTest::newRow("task with a number id")
            << QByteArray(R"({"id":7,"name":"Yangi task","type":"TASK","relatedId":42,"read":true,
                           "createdAt":1700000000000})")
            << "7"
            << "Yangi task" << NotificationType::task << true << qint64(1700000000000) << some("42") << none << none
            << some("42") << none;
        QTest::newRow("NEW_TASK") << QByteArray(R"({"type":"NEW_TASK","relatedId":"t-1"})") << ""
                                  << "No title" << NotificationType::task << false << qint64(0) << some("t-1") << none
                                  << none << some("t-1") << none;
        QTest::newRow("lower-case task") << QByteArray(R"({"type":"task","relatedId":42})") << ""
                                         << "No title" << NotificationType::unknown << false << qint64(0) << none
                                         << none << none << some("42") << none;
        QTest::newRow("task id only from relatedId")
            << QByteArray(R"({"type":"TASK","objectId":5})") << ""
            << "No title" << NotificationType::task << false << qint64(0) << none << none << none << some("5") << none;
        QTest::newRow("waiting") << QByteArray(R"({"type":"WAITING","relatedId":"w 1","extraInfo":12})") << ""
                                 << "No title" << NotificationType::waiting << false << qint64(0) << none << some("w 1")
                                 << none << some("w 1") << some("12");
        QTest::newRow("telegram inbound from objectId")
            << QByteArray(R"({"type":"TELEGRAM_INBOUND","relatedId":null,"objectId":77})") << ""
            << "No title" << NotificationType::telegram << false << qint64(0) << none << none << some("77")
            << some("77") << none;
        QTest::newRow("TELEGRAM has no object id") << QByteArray(R"({"type":"TELEGRAM","relatedId":77})") << ""
                                                   << "No title" << NotificationType::telegram << false << qint64(0)
                                                   << none << none << none << some("77") << none;
        QTest::newRow("read as text") << QByteArray(R"({"read":"true"})") << ""
                                      << "No title" << NotificationType::unknown << false << qint64(0) << none << none
                                      << none << none << none;
        QTest::newRow("read as 1") << QByteArray(R"({"read":1})") << ""
                                   << "No title" << NotificationType::unknown << false << qint64(0) << none << none
                                   << none << none << none;
        QTest::newRow("createdAt as ISO text")
            << QByteArray(R"({"createdAt":"2024-05-01T10:00:00Z"})") << ""
            << "No title" << NotificationType::unknown << false << qint64(0) << none << none << none << none << none;
        QTest::newRow("createdAt as decimal")
            << QByteArray(R"({"createdAt":1700000000000.5})") << ""
            << "No title" << NotificationType::unknown << false << qint64(0) << none << none << none << none << none;
        QTest::newRow("empty name stays empty")
            << QByteArray(R"({"name":""})") << ""
            << "" << NotificationType::unknown << false << qint64(0) << none << none << none << none << none;
        QTest::newRow("number type") << QByteArray(R"({"type":5,"relatedId":1})") << ""
                                     << "No title" << NotificationType::unknown << false << qint64(0) << none << none
                                     << none << some("1") << none;
    }
    void readsRecords() {
        QFETCH(QByteArray, json);
        const AppNotification notification = readNotification(json.constData());
        QTEST(notification.id, "id");
        QTEST(notification.title, "title");
        QTEST(notification.type, "type");
        QTEST(notification.isRead, "isRead");
        QTEST(notification.timestamp.toMSecsSinceEpoch(), "timestamp");
        QVERIFY(notification.timestamp.isValid());
        QTEST(notification.taskId, "taskId");
        QTEST(notification.waitingId, "waitingId");
        QTEST(notification.telegramObjectId, "telegramObjectId");
        QTEST(notification.relatedId, "relatedId");
        QTEST(notification.extraInfo, "extraInfo");
    }

    void timestampIsLocalTime() {
        const AppNotification notification = readNotification(R"({"createdAt":1700000000000})");
        QCOMPARE(notification.timestamp.timeSpec(), Qt::LocalTime);
    }

    void readsObject_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("object");  // empty: none
        QTest::newRow("object") << QByteArray(R"({"object":{"objectId":9,"a":"b"}})")
                                << QByteArray(R"({"objectId":9,"a":"b"})");
        QTest::newRow("text of an object")
            << QByteArray("{\"object\":\"{\\\"objectId\\\":\\\"p1\\\"}\"}") << QByteArray(R"({"objectId":"p1"})");
        QTest::newRow("text that is not JSON") << QByteArray(R"({"object":"not json"})") << QByteArray();
        QTest::newRow("text of a list") << QByteArray(R"({"object":"[1,2]"})") << QByteArray();
        QTest::newRow("empty text") << QByteArray(R"({"object":""})") << QByteArray();
        QTest::newRow("a list") << QByteArray(R"({"object":[1]})") << QByteArray();
        QTest::newRow("a number") << QByteArray(R"({"object":3})") << QByteArray();
    }
    void readsObject() {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, object);
        const AppNotification notification = readNotification(json.constData());
        if (object.isEmpty()) {
            QVERIFY(!notification.object);
            return;
        }
        QVERIFY(notification.object);
        QCOMPARE(toolkit::json::toBytes(*notification.object), object);
    }

    void refusesWhatIsNoObject_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("list") << QByteArray("[]");
        QTest::newRow("text") << QByteArray(R"("x")");
        QTest::newRow("null") << QByteArray("null");
    }
    void refusesWhatIsNoObject() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, readNotification(json.constData()));
    }

    void derivesProductId_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<QString>>("productId");
        QTest::newRow("relatedId") << QByteArray(R"({"relatedId":"p1","object":{"objectId":"p2"}})")
                                   << std::optional<QString>("p1");
        QTest::newRow("empty relatedId falls back")
            << QByteArray(R"({"relatedId":"","object":{"objectId":12}})") << std::optional<QString>("12");
        QTest::newRow("objectId of the record") << QByteArray(R"({"objectId":"p3"})") << std::optional<QString>("p3");
        QTest::newRow("object without objectId") << QByteArray(R"({"object":{"x":1}})") << std::optional<QString>();
        QTest::newRow("empty objectId") << QByteArray(R"({"object":{"objectId":""}})") << std::optional<QString>();
        QTest::newRow("null objectId") << QByteArray(R"({"object":{"objectId":null}})") << std::optional<QString>();
        QTest::newRow("nothing") << QByteArray("{}") << std::optional<QString>();
    }
    void derivesProductId() {
        QFETCH(QByteArray, json);
        QTEST(readNotification(json.constData()).productId(), "productId");
    }

    void copiesWithChanges() {
        const AppNotification original = readNotification(R"({"id":"1","name":"A","type":"WAITING","relatedId":"w"})");
        const AppNotification copy = original.copyWith({.isRead = true});
        QVERIFY(copy.isRead);
        QVERIFY(!original.isRead);
        QCOMPARE(copy.id, original.id);
        QCOMPARE(copy.title, original.title);
        QCOMPARE(copy.type, original.type);
        QCOMPARE(copy.waitingId, original.waitingId);
        QCOMPARE(copy.timestamp, original.timestamp);
        QCOMPARE(original.copyWith({.title = QStringLiteral("B")}).title, QStringLiteral("B"));
        // A link is kept unless the change gives one; given, it replaces the old.
        QCOMPARE(copy.relatedId, std::optional<QString>(QStringLiteral("w")));
        QCOMPARE(original.copyWith({.relatedId = QStringLiteral("p-2")}).relatedId,
                 std::optional<QString>(QStringLiteral("p-2")));
        QCOMPARE(original.copyWith({.type = NotificationType::task}).type, NotificationType::task);
    }

    void lowStockTexts_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("remaining");
        QTest::newRow("name after the colon")
            << QByteArray(R"({"extraInfo":"Mahsulot: Olma","message":"Nok maxsulotdan 3 ta qoldi"})") << "Olma"
            << "3.0";
        QTest::newRow("nothing after the colon")
            << QByteArray(R"({"extraInfo":"Mahsulot:","message":"Nok maxsulotdan 3 ta qoldi"})") << "Nok"
            << "3.0";
        QTest::newRow("no extra info") << QByteArray(R"({"message":" Olma  maxsulotdan 2.5ta qoldi"})") << "Olma"
                                       << "2.5";
        QTest::newRow("word at the start")
            << QByteArray(R"({"name":"Sarlavha","message":"maxsulotdan 1 ta qoldi"})") << "Sarlavha"
            << "1.0";
        QTest::newRow("no number") << QByteArray(R"({"name":"T","message":"Olma maxsulotdan ta qoldi"})") << "Olma"
                                   << "0.0";
        QTest::newRow("negative") << QByteArray(R"({"name":"T","message":"-2 ta qoldi"})") << "T"
                                  << "-2.0";
        QTest::newRow("first match") << QByteArray(R"({"name":"T","message":"7 dona, 4 ta qoldi, 9 ta qoldi"})") << "T"
                                     << "4.0";
        QTest::newRow("too long to be a number")
            << QByteArray(R"({"name":"T","message":")" + QByteArray(400, '9') + R"( ta qoldi"})") << "T"
            << "0.0";
    }
    void lowStockTexts() {
        QFETCH(QByteArray, json);
        const AppNotification notification = readNotification(json.constData());
        QTEST(lowStockProductName(notification), "name");
        QTEST(formatRemaining(lowStockRemaining(notification)), "remaining");
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestAppNotification)
#include "test_app_notification.moc"
