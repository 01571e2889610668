#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/chat/models/chat_records.h"
#include "features/chat/room/message_list.h"
#include "features/chat/service/chat_controller.h"
#include "features/chat/widgets/audio_player_widget.h"
#include "features/chat/widgets/message_card.h"
#include "features/chat/widgets/message_text.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace kavsar::chat;

namespace {

boost::json::value recordsJson(const char* text) {
    return toolkit::json::parse(QByteArray(text));
}

ChatMessage recordsMessage(const QString& id, const QString& text, const QString& sender,
                           std::optional<qint64> createdMs) {
    ChatMessage message;
    message.id = id;
    message.chatRoomId = QStringLiteral("room");
    message.senderId = sender;
    message.message = text;
    if (createdMs)
        message.createdAt = QDateTime::fromMSecsSinceEpoch(*createdMs);
    return message;
}

const qint64 kRecordsBase = 1'700'000'000'000;

// "id text sender seconds-after-base" for each message.
QList<ChatMessage> recordsMessages(const QStringList& rows) {
    QList<ChatMessage> messages;
    for (const QString& row : rows) {
        const QStringList fields = row.split(u' ');
        messages << recordsMessage(fields[0], fields[1], fields[2], kRecordsBase + fields[3].toLongLong() * 1000);
    }
    return messages;
}

QStringList recordsIds(const QList<ChatMessage>& messages) {
    QStringList ids;
    for (const ChatMessage& message : messages)
        ids << message.id;
    return ids;
}

}  // namespace

class TestChatRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsMessageFromNestedAndFlatKeys() {
        const char* kText =
            "{\"id\":12,\"chatRoom\":{\"id\":7},\"chatRoomId\":\"other\",\"senderId\":\"u1\",\"message\":\"salom\"}";
        const ChatMessage message = ChatMessage::fromJson(recordsJson(kText));
        QCOMPARE(message.id, QStringLiteral("12"));
        QCOMPARE(message.chatRoomId, QStringLiteral("7"));
        QCOMPARE(message.senderId, QStringLiteral("u1"));
        QCOMPARE(message.messageType, QStringLiteral("TEXT"));
        QVERIFY(message.seenByUserIds.isEmpty());
        QVERIFY(!message.createdAt);
        QVERIFY(!message.isPending);
        QVERIFY(!message.hasError);
    }

    void readsCreatedAt_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("number") << QByteArray("{\"createdAt\":1700000000123}") << qint64(1700000000123);
        QTest::newRow("digits as text") << QByteArray("{\"createdAt\":\"1700000000123\"}") << qint64(1700000000123);
        QTest::newRow("calendar text is the epoch") << QByteArray("{\"createdAt\":\"2024-01-02T10:00:00\"}")
                                                    << qint64(0);
    }
    void readsCreatedAt() {
        QFETCH(QByteArray, text);
        QFETCH(qint64, expected);
        const ChatMessage message = ChatMessage::fromJson(toolkit::json::parse(text));
        QVERIFY(message.createdAt);
        QCOMPARE(message.createdAt->toMSecsSinceEpoch(), expected);
    }

    void refusesBadRecords_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("kind");  // 0 message, 1 room, 2 summary
        QTest::newRow("fileUrl not text") << QByteArray("{\"fileUrl\":5}") << 0;
        QTest::newRow("seen ids not a list") << QByteArray("{\"seenByUserIds\":\"a\"}") << 0;
        // A null would otherwise stand in the list as a reader called "null".
        QTest::newRow("seen id null") << QByteArray("{\"seenByUserIds\":[\"a\",null]}") << 0;
        QTest::newRow("date too far") << QByteArray("{\"createdAt\":99999999999999999}") << 0;
        QTest::newRow("room without id") << QByteArray("{\"name\":\"x\"}") << 1;
        QTest::newRow("room id a number") << QByteArray("{\"id\":3}") << 1;
        QTest::newRow("count as text") << QByteArray("{\"id\":\"r\",\"unreadCount\":\"3\"}") << 2;
        QTest::newRow("group not a flag") << QByteArray("{\"id\":\"r\",\"group\":\"yes\"}") << 2;
    }
    void refusesBadRecords() {
        QFETCH(QByteArray, text);
        QFETCH(int, kind);
        const boost::json::value value = toolkit::json::parse(text);
        bool threw = false;
        try {
            if (kind == 0)
                ChatMessage::fromJson(value);
            else if (kind == 1)
                ChatRoom::fromJson(value);
            else
                ChatRoomSummary::fromJson(value);
        } catch (const std::exception&) {
            threw = true;
        }
        QVERIFY(threw);
    }

    void takesSenderDetailsFromSenderObject() {
        const ChatMessage message = ChatMessage::fromJson(
            recordsJson("{\"sender\":{\"id\":\"u9\",\"username\":\"ali\",\"photo\":{\"id\":\"p1\"}}}"));
        QCOMPARE(message.senderId, QStringLiteral("u9"));
        QCOMPARE(message.senderUsername, std::optional<QString>(QStringLiteral("ali")));
        QCOMPARE(message.senderPhotoId, std::optional<QString>(QStringLiteral("p1")));
    }

    void writesBodiesInOrder() {
        const MessageDto dto{QStringLiteral("r1"), QStringLiteral("u1"), QStringLiteral("hi"), kTextMessage, {}};
        QCOMPARE(toolkit::json::toBytes(dto.toJson()),
                 QByteArray("{\"chatRoomId\":\"r1\",\"senderId\":\"u1\",\"message\":\"hi\",\"messageType\":\"TEXT\","
                            "\"fileUrl\":null}"));
        const ChatRoom room = ChatRoom::fromJson(recordsJson("{\"id\":\"r1\",\"isGroup\":true}"));
        QCOMPARE(room.business, QString());
        QCOMPARE(toolkit::json::toBytes(room.toJson()),
                 QByteArray("{\"id\":\"r1\",\"business\":{\"id\":\"\"},\"branch\":null,\"isGroup\":true,\"name\":null}"));
        const UserModel user = UserModel::fromJson(recordsJson("{\"id\":\"u\",\"salary\":1500}"));
        const boost::json::object written = user.toJson();
        QCOMPARE(written.size(), std::size_t(25));
        QCOMPARE(toolkit::json::toBytes(written.at("salary")), QByteArray("1500.0"));
        QVERIFY(written.at("lastName").is_null());
    }

    // A person reads back as it was written, every key in its place; the branches stay as sent,
    // but only as a list of objects.
    void userReadsAndWritesEveryKey_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("written");  // empty when the read fails
        QTest::addColumn<QString>("failingKey");
        const QByteArray full(
            "{\"id\":\"u1\",\"firstName\":\"Ali\",\"lastName\":\"Valiyev\",\"email\":\"a@b.uz\","
            "\"username\":\"ali\",\"phoneNumber\":\"+998\",\"sex\":true,\"birthday\":946684800000,"
            "\"roleId\":\"r1\",\"roleName\":\"Kassir\",\"businessId\":\"b1\",\"branchId\":\"f1\","
            "\"branches\":[{\"id\":\"f1\",\"name\":\"Chilonzor\"}],\"photoId\":\"p1\",\"active\":true,"
            "\"address\":\"Toshkent\",\"description\":\"d\",\"probation\":3,\"workingTime\":\"9-18\","
            "\"salary\":1500.5,\"bonusesId\":\"bo\",\"arrivalTime\":\"09:00\",\"leaveTime\":\"18:00\","
            "\"enabled\":true,\"chatId\":\"c1\"}");
        QTest::newRow("every key") << full << full << QString();
        QTest::newRow("missing keys as their defaults")
            << QByteArray("{\"id\":\"u\",\"salary\":1500}")
            << QByteArray(
                   "{\"id\":\"u\",\"firstName\":\"\",\"lastName\":null,\"email\":null,\"username\":null,"
                   "\"phoneNumber\":null,\"sex\":false,\"birthday\":null,\"roleId\":null,\"roleName\":null,"
                   "\"businessId\":\"\",\"branchId\":null,\"branches\":null,\"photoId\":null,\"active\":false,"
                   "\"address\":null,\"description\":null,\"probation\":null,\"workingTime\":null,"
                   "\"salary\":1500.0,\"bonusesId\":null,\"arrivalTime\":null,\"leaveTime\":null,"
                   "\"enabled\":false,\"chatId\":null}")
            << QString();
        QTest::newRow("branches not a list")
            << QByteArray("{\"branches\":{\"id\":\"f1\"}}") << QByteArray() << QStringLiteral("branches");
        QTest::newRow("a branch not an object")
            << QByteArray("{\"branches\":[{\"id\":\"f1\"},\"f2\"]}") << QByteArray() << QStringLiteral("branches[1]");
        QTest::newRow("a late key of the wrong kind")
            << QByteArray("{\"chatId\":7}") << QByteArray() << QStringLiteral("chatId");
    }
    void userReadsAndWritesEveryKey() {
        QFETCH(const QByteArray, answer);
        QFETCH(const QByteArray, written);
        QFETCH(const QString, failingKey);
        if (!failingKey.isEmpty()) {
            try {
                UserModel::fromJson(recordsJson(answer.constData()));
                QFAIL("the read did not fail");
            } catch (const toolkit::json::JsonTypeError& error) {
                QCOMPARE(QString::fromStdString(error.key()), failingKey);
            }
            return;
        }
        QCOMPARE(toolkit::json::toBytes(UserModel::fromJson(recordsJson(answer.constData())).toJson()), written);
    }

    void sortsUndatedAsNow() {
        QList<ChatMessage> messages{recordsMessage("B", "b", "u", kRecordsBase + 3'600'000),
                                    recordsMessage("A", "a", "u", std::nullopt),
                                    recordsMessage("C", "c", "u", kRecordsBase)};
        sortInChatOrder(messages, QDateTime::fromMSecsSinceEpoch(kRecordsBase + 7'200'000));
        QCOMPARE(messages[0].id, QStringLiteral("C"));
        QCOMPARE(messages[1].id, QStringLiteral("B"));
        QCOMPARE(messages[2].id, QStringLiteral("A"));
    }

    void mergesLiveIntoPrivateRoom_data() {
        QTest::addColumn<qint64>("laterBy");
        QTest::addColumn<int>("listed");
        QTest::newRow("300 ms later is the same message") << qint64(300) << 1;
        QTest::newRow("600 ms later is a second message") << qint64(600) << 2;
        QTest::newRow("300 ms earlier is the same message") << qint64(-300) << 1;
    }
    void mergesLiveIntoPrivateRoom() {
        QFETCH(qint64, laterBy);
        QFETCH(int, listed);
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(kRecordsBase + 10'000);
        QList<ChatMessage> messages{recordsMessage("temp-1", "salom", "me", kRecordsBase)};
        QVERIFY(mergeLiveIntoPrivateRoom(messages, recordsMessage("s1", "salom", "me", kRecordsBase + 50), now));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].id, QStringLiteral("s1"));
        mergeLiveIntoPrivateRoom(messages, recordsMessage("s2", "salom", "me", kRecordsBase + 50 + laterBy), now);
        QCOMPARE(messages.size(), listed);
    }

    void mergesLiveIntoGroupRoomById() {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(kRecordsBase + 10'000);
        QList<ChatMessage> messages{recordsMessage("s1", "a", "u", kRecordsBase + 2000)};
        QVERIFY(!mergeLiveIntoGroupRoom(messages, recordsMessage("s1", "other", "u", kRecordsBase), now));
        QVERIFY(mergeLiveIntoGroupRoom(messages, recordsMessage("s0", "a", "u", kRecordsBase), now));
        QCOMPARE(messages[0].id, QStringLiteral("s0"));  // older, so first
    }

    // What a room reads again after its connection came back joins what it holds.
    void mergesWhatWasMissed_data() {
        QTest::addColumn<bool>("privateRoom");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("joined");
        const QStringList held{QStringLiteral("a salom u2 0"), QStringLiteral("c yana u2 20")};
        const QStringList stored{QStringLiteral("a salom u2 0"), QStringLiteral("b qalay u3 10"),
                                 QStringLiteral("c yana u2 20"), QStringLiteral("d xayr me 30")};
        for (const bool privateRoom : {false, true}) {
            const char* room = privateRoom ? "private" : "group";
            QTest::addRow("%s: the missing ones, each in its place", room)
                << privateRoom << held << stored << QStringList{"a", "b", "c", "d"} << QStringList{"b", "d"};
            QTest::addRow("%s: read out of order", room)
                << privateRoom << QStringList{QStringLiteral("a salom u2 0")}
                << QStringList{QStringLiteral("c yana u2 20"), QStringLiteral("b qalay u3 10")}
                << QStringList{"a", "b", "c"} << QStringList{"c", "b"};
            QTest::addRow("%s: nothing new", room) << privateRoom << held << held << QStringList{"a", "c"}
                                                   << QStringList{};
        }
        // An own message confirmed under the local clock, stored a little later by the server's.
        QTest::newRow("private: a confirmed own message, dated otherwise")
            << true << QStringList{QStringLiteral("a salom u2 0"), QStringLiteral("m1 men me 30")}
            << QStringList{QStringLiteral("a salom u2 0"), QStringLiteral("m1 men me 32")} << QStringList{"a", "m1"}
            << QStringList{};
        // The send's answer is still on its way: the stored copy takes the pending one's place.
        QTest::newRow("private: a pending copy gives way")
            << true << QStringList{QStringLiteral("a salom u2 0"), QStringLiteral("temp-1 men me 30")}
            << QStringList{QStringLiteral("a salom u2 0"), QStringLiteral("s9 men me 29")} << QStringList{"a", "s9"}
            << QStringList{"s9"};
    }
    void mergesWhatWasMissed() {
        QFETCH(bool, privateRoom);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, read);
        QList<ChatMessage> messages = recordsMessages(listed);
        const QList<ChatMessage> joined =
            mergeMissed(messages, recordsMessages(read), privateRoom, QDateTime::fromMSecsSinceEpoch(kRecordsBase));
        QTEST(recordsIds(messages), "ids");
        QTEST(recordsIds(joined), "joined");
    }

    void seenNoticeTouchesEveryMessageOnce() {
        QList<ChatMessage> messages{recordsMessage("1", "a", "me", kRecordsBase),
                                    recordsMessage("2", "b", "them", kRecordsBase + 1)};
        messages[1].seenByUserIds = {QStringLiteral("x")};
        QVERIFY(markSeenBy(messages, QStringLiteral("x")));
        QCOMPARE(messages[0].seenByUserIds, QStringList{QStringLiteral("x")});
        QCOMPARE(messages[1].seenByUserIds, QStringList{QStringLiteral("x")});
        QVERIFY(!markSeenBy(messages, QStringLiteral("x")));
    }

    void temporaryIdsNeverRepeat() {
        const QString first = ChatController::nextTemporaryId(kRecordsBase);
        const QString second = ChatController::nextTemporaryId(kRecordsBase);
        const QString earlierClock = ChatController::nextTemporaryId(kRecordsBase - 5);
        QVERIFY(first.startsWith(QStringLiteral("temp-")));
        QVERIFY(first != second);
        QVERIFY(second != earlierClock && first != earlierClock);
    }

    void bubbleTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<QString>("shown");
        QTest::newRow("watch link and a word") << "https://www.youtube.com/watch?v=abcDEF12345 zo'r" << "abcDEF12345"
                                               << "zo'r";
        QTest::newRow("short link with query") << "youtu.be/abcDEF12345?si=xyz salom" << "abcDEF12345" << "salom";
        QTest::newRow("second parameter stays") << "youtube.com/watch?v=abcDEF12345&t=10" << "abcDEF12345" << "&t=10";
        QTest::newRow("no link") << "oddiy matn" << "" << "oddiy matn";
    }
    void bubbleTexts() {
        QFETCH(QString, text);
        QFETCH(QString, videoId);
        QFETCH(QString, shown);
        QCOMPARE(MessageCard::_extractYouTubeId(text).value_or(QString()), videoId);
        QCOMPARE(MessageCard::_removeYouTubeLink(text), shown);
    }

    void bubbleMarksAndAddresses() {
        ChatMessage message = recordsMessage("1", "a", "me", std::nullopt);
        QCOMPARE(MessageCard::_getFormattedTime(message.createdAt), QStringLiteral("--:--"));
        QCOMPARE(MessageCard::_getFormattedTime(QDateTime(QDate(2024, 1, 1), QTime(7, 3))), QStringLiteral("07:03"));
        message.isPending = true;
        QCOMPARE(MessageCard::markOf(message, true, QStringLiteral("p")), MessageCard::Mark::sent);
        QCOMPARE(MessageCard::toneOf(message, true), QStringLiteral("pending"));
        message.isPending = false;
        message.seenByUserIds = {QStringLiteral("p")};
        QCOMPARE(MessageCard::markOf(message, true, QStringLiteral("p")), MessageCard::Mark::seen);
        QCOMPARE(MessageCard::markOf(message, true, QString()), MessageCard::Mark::sent);
        message.hasError = true;
        QCOMPARE(MessageCard::markOf(message, true, QStringLiteral("p")), MessageCard::Mark::failed);
        QCOMPARE(MessageCard::toneOf(message, true), QStringLiteral("failed"));
        message.fileUrl = QStringLiteral("att 1");
        QCOMPARE(MessageCard::attachmentAddress(message, QStringLiteral("http://127.0.0.1:9/api/")),
                 std::optional<QString>(QStringLiteral("http://127.0.0.1:9/api/attachment/download/att 1")));
        message.fileUrl = QStringLiteral("https://files.example/x.png");
        QCOMPARE(MessageCard::attachmentAddress(message, QStringLiteral("http://127.0.0.1:9/api/")), message.fileUrl);
        QCOMPARE(AudioPlayerWidget::_formatTime(65'000), QStringLiteral("01:05"));
        QCOMPARE(AudioPlayerWidget::_formatTime(3'725'000), QStringLiteral("02:05"));
    }

    // A bubble's text shows every line it wraps into, at the bubble's width.
    void bubbleTextShowsEveryLine_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("one short line") << QStringLiteral("Salom");
        QTest::newRow("wrapped sentence") << QStringLiteral(
            "Assalomu alaykum! Bugun kechqurun yangi tovar keladi, omborni bo'shatib qo'ying "
            "va kassani soat oltigacha yopmang, yetkazib beruvchi kechikishi mumkin.");
        QTest::newRow("several lines") << QStringLiteral("Birinchi qator\nIkkinchi qator\nUchinchi qator");
    }
    void bubbleTextShowsEveryLine() {
        QFETCH(QString, text);
        QTemporaryDir folder;
        QSettings preferences(folder.filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        const kavsar::Tr tr(preferences, QStringLiteral("uz"));
        QWidget bubble;
        auto* column = new QVBoxLayout(&bubble);
        QWidget* content = makeMessageText(tr, text, false, &bubble);
        column->addWidget(content);
        bubble.show();
        auto* paragraph = content->findChild<QLabel*>(QStringLiteral("messageParagraph"));
        QVERIFY(paragraph);
        QTRY_VERIFY(paragraph->isVisible());
        QCOMPARE(paragraph->width(), content->width());
        QVERIFY2(paragraph->height() >= paragraph->heightForWidth(paragraph->width()),
                 qPrintable(QStringLiteral("%1 px shown of %2")
                                .arg(paragraph->height())
                                .arg(paragraph->heightForWidth(paragraph->width()))));
    }

    // In a wide window a bubble is as wide as its text, on either side: no empty band between
    // its edge and the text.
    void bubbleHugsItsText_data() {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("text");
        QTest::newRow("own short") << true << QStringLiteral("Salom");
        QTest::newRow("own long") << true << QStringLiteral("Assalomu alaykum! Bugun inventarizatsiya soat 18:00 da.");
        QTest::newRow("other short") << false << QStringLiteral("Tushunarli");
    }
    void bubbleHugsItsText() {
        QFETCH(bool, own);
        QFETCH(QString, text);
        QTemporaryDir folder;
        QSettings preferences(folder.filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        const kavsar::Tr tr(preferences, QStringLiteral("uz"));
        BubbleServices services;
        services.tr = &tr;
        MessageCard card(recordsMessage(QStringLiteral("m1"), text, QStringLiteral("me"), kRecordsBase), own,
                         std::nullopt, QString(), services);
        card.resize(1280, 120);
        card.show();
        auto* bubble = card.findChild<QFrame*>(QStringLiteral("chatBubble"));
        auto* content = card.findChild<QWidget*>(QStringLiteral("chatMessageText"));
        QVERIFY(bubble && content);
        QTRY_VERIFY(content->isVisible());
        const int left = content->mapTo(bubble, QPoint(0, 0)).x();
        const int right = bubble->width() - (left + content->width());
        QVERIFY2(left <= 16 && right <= 16, qPrintable(QStringLiteral("bands %1 / %2 px").arg(left).arg(right)));
        // Still on its own side of the row.
        const int middle = bubble->mapTo(&card, QPoint(bubble->width() / 2, 0)).x();
        QCOMPARE(middle > card.width() / 2, own);
    }
};

KAVSAR_TEST_MAIN(TestChatRecords)
#include "test_chat_records.moc"
