// The records of the social inbox, the AI chat report, the posts and the stories.

#include "support/main/test_main.h"

#include "features/social/chat/models/social_chat_models.h"
#include "features/social/common/social_json.h"
#include "features/social/posts/models/social_post_models.h"
#include "features/social/report/models/social_chat_report.h"
#include "features/social/stories/models/social_story_item.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QTest>

using namespace kavsar;
using namespace kavsar::social;

namespace {

// JSON written with single quotes, which keeps the test's texts readable.
boost::json::value quoted(QByteArray text) {
    return toolkit::json::parse(text.replace('\'', '"'));
}

boost::json::object recordJson(const QByteArray& text) {
    return quoted(text).as_object();
}

QString localText(const std::optional<QDateTime>& date) {
    return date ? date->toUTC().toString(Qt::ISODate) : QStringLiteral("none");
}

}  // namespace

class TestSocialRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void conversationReadings_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("unread");
        QTest::addColumn<QString>("lastAt");
        QTest::newRow("unread as text") << QByteArray("{'id':7,'unreadCount':'3'}") << "7" << qint64(3) << "none";
        QTest::newRow("unread as a real") << QByteArray("{'id':'c1','unreadCount':3.9}") << "c1" << qint64(3) << "none";
        QTest::newRow("unread of letters")
            << QByteArray("{'id':'c1','unreadCount':'x'}") << "c1" << qint64(0) << "none";
        QTest::newRow("no id") << QByteArray("{'lastMessageAt':'2025-03-01T10:15:00Z'}") << "null" << qint64(0)
                               << "2025-03-01T10:15:00Z";
        QTest::newRow("an offset") << QByteArray("{'id':'c','lastMessageAt':'2025-03-01T10:15:00+05:00'}") << "c"
                                   << qint64(0) << "2025-03-01T05:15:00Z";
        QTest::newRow("no date") << QByteArray("{'id':'c','lastMessageAt':'kecha'}") << "c" << qint64(0) << "none";
    }
    void conversationReadings() {
        QFETCH(QByteArray, json);
        const SocialConversationItem item = SocialConversationItem::fromJson(recordJson(json));
        QTEST(item.id, "id");
        QTEST(item.unreadCount, "unread");
        QTEST(localText(item.lastMessageAt), "lastAt");
        QCOMPARE(item.platform, QStringLiteral("null"));
        QVERIFY(!item.username);
    }

    void messageDirection_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("out");
        QTest::newRow("out in lower case") << QByteArray("{'direction':'out'}") << true;
        QTest::newRow("IN") << QByteArray("{'direction':'IN'}") << false;
        QTest::newRow("none") << QByteArray("{}") << false;
        QTest::newRow("empty") << QByteArray("{'direction':''}") << false;
    }
    void messageDirection() {
        QFETCH(QByteArray, json);
        QTEST(SocialMessageItem::fromJson(recordJson(json)).isOut(), "out");
    }

    void conversationPages() {
        QVERIFY(conversationPageFromJson(quoted(QByteArray("{}"))).content.isEmpty());
        const auto page = conversationPageFromJson(quoted(QByteArray("{'content':[{'id':1}],'last':'0'}")));
        QCOMPARE(page.content.size(), 1);
        QVERIFY(!page.last);
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError,
                                 conversationPageFromJson(quoted(QByteArray("{'content':[1]}"))));
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, conversationPageFromJson(quoted(QByteArray("[]"))));
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, messagesFromJson(quoted(QByteArray("{}"))));
    }

    void reportReadings() {
        const SocialChatReport report = SocialChatReport::fromJson(
            quoted(QByteArray("{'aiAnswered':'12','averageLeadScore':'7.25','savedHours':{},'byIntent':[{'count':2.0},{"
                              "'name':'GREETING','count':'4'}],'byPlatform':'x'}")));
        QCOMPARE(report.aiAnswered, qint64(12));
        QCOMPARE(report.averageLeadScore, 7.25);
        QCOMPARE(report.savedHours, 0.0);
        QCOMPARE(report.byIntent, QList<CountItem>({{QStringLiteral("UNKNOWN"), 0}, {QStringLiteral("GREETING"), 4}}));
        QVERIFY(report.byPlatform.isEmpty());
        const SocialChatReport nan = SocialChatReport::fromJson(quoted(QByteArray("{'averageLeadScore':'nan'}")));
        QCOMPARE(nan.averageLeadScore, 0.0);
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError,
                                 SocialChatReport::fromJson(quoted(QByteArray("{'topProducts':[1]}"))));
        QCOMPARE(reportLabel(QStringLiteral("HOT_LEAD")), QStringLiteral("Sotib olishga tayyor"));
        QCOMPARE(reportLabel(QStringLiteral("hot_lead")), QStringLiteral("hot_lead"));
        QCOMPARE(reportLabel(QStringLiteral("NEW_CODE")), QStringLiteral("NEW_CODE"));
    }

    void postLastFlag_data() {
        QTest::addColumn<QByteArray>("last");
        QTest::addColumn<bool>("posts");
        QTest::addColumn<bool>("stories");
        QTest::newRow("missing") << QByteArray() << true << true;
        QTest::newRow("FALSE text") << QByteArray("'FALSE'") << false << false;
        QTest::newRow("text 0") << QByteArray("'0'") << false << true;
        QTest::newRow("number 0") << QByteArray("0") << false << true;
        QTest::newRow("text 1") << QByteArray("'1'") << true << true;
        QTest::newRow("yes") << QByteArray("'yes'") << true << true;
        QTest::newRow("empty") << QByteArray("''") << true << true;
        QTest::newRow("false") << QByteArray("false") << false << false;
    }
    void postLastFlag() {
        QFETCH(QByteArray, last);
        const QByteArray json = last.isEmpty() ? QByteArray("{}") : QByteArray("{\"last\":") + last + '}';
        QTEST(postPageFromJson(quoted(json), 2).last, "posts");
        QTEST(storyPageFromJson(quoted(json), 2).last, "stories");
    }

    void postReadings() {
        const auto page = postPageFromJson(quoted(QByteArray("{}")), 3);
        QVERIFY(page.content.isEmpty());
        QCOMPARE(page.page, qint64(3));
        const SocialPostItem seconds = SocialPostItem::fromJson(recordJson("{'publishedAt':1700000000}"));
        const SocialPostItem millis = SocialPostItem::fromJson(recordJson("{'publishedAt':1700000000000}"));
        QCOMPARE(seconds.publishedAt, millis.publishedAt);
        QCOMPARE(localText(SocialPostItem::fromJson(recordJson("{'publishedAt':999999999999}")).publishedAt),
                 QDateTime::fromSecsSinceEpoch(999999999999, Qt::UTC).toString(Qt::ISODate));
        QCOMPARE(
            localText(SocialPostItem::fromJson(recordJson("{'publishedAt':'2025-01-02T03:04:05+02:00'}")).publishedAt),
            QStringLiteral("2025-01-02T01:04:05Z"));
        QVERIFY(!SocialPostItem::fromJson(recordJson("{'publishedAt':'soon'}")).publishedAt);
        QCOMPARE(SocialPostItem::fromJson(recordJson("{'commentsCount':'12'}")).commentsCount, qint64(12));
        QCOMPARE(SocialPostItem::fromJson(recordJson("{'commentsCount':3.9}")).commentsCount, qint64(3));
        QVERIFY(!SocialPostItem::fromJson(recordJson("{'commentsCount':'ab'}")).commentsCount);
        QCOMPARE(SocialPostItem::fromJson(recordJson("{}")).id, QStringLiteral("null"));
        QVERIFY(isImageAddress(QStringLiteral("https://x.example/a.PNG")));
        QVERIFY(!isImageAddress(QStringLiteral("https://x.example/a.mp4")));
        QVERIFY(isImageAddress(QStringLiteral("https://scontent.cdninstagram.com/v/abc")));
    }

    void commentReplies() {
        for (const char* replies : {"{'a':1}", "'x'", "null"}) {
            const QByteArray json = QByteArray("{'id':1,'replies':") + replies + '}';
            QVERIFY(SocialCommentItem::fromJson(recordJson(json)).replies.isEmpty());
        }
        const SocialCommentItem deep = SocialCommentItem::fromJson(
            recordJson("{'id':'c','replies':[{'id':'r1','replies':[{'id':'r2'}]},{'id':'r3'}]}"));
        QCOMPARE(deep.replies.size(), 2);
        QCOMPARE(deep.replies[0].replies[0].id, QStringLiteral("r2"));
        // A thread nested without end is cut, not followed until the stack runs out.
        QByteArray nested = "{'id':'x'}";
        for (int i = 0; i < 5000; ++i)
            nested = QByteArray("{'id':'x','replies':[") + nested + "]}";
        boost::json::parse_options options;
        options.max_depth = 20000;
        const boost::json::value parsed = boost::json::parse(nested.replace('\'', '"').toStdString(), {}, options);
        int depth = 0;
        for (SocialCommentItem at = SocialCommentItem::fromJson(parsed.as_object()); !at.replies.isEmpty();
             at = at.replies.first())
            ++depth;
        QCOMPARE(depth, 256);
    }

    void trimmedTextOrNothing_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("none");
        QTest::newRow("null") << QByteArray("null") << QString() << true;
        QTest::newRow("empty") << QByteArray("\"\"") << QString() << true;
        QTest::newRow("blanks") << QByteArray("\"   \"") << QString() << true;
        QTest::newRow("the text null") << QByteArray("\" null \"") << QString() << true;
        QTest::newRow("trimmed") << QByteArray("\"  Soch  \"") << QStringLiteral("Soch") << false;
        QTest::newRow("number") << QByteArray("42") << QStringLiteral("42") << false;
    }
    void trimmedTextOrNothing() {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QFETCH(bool, none);
        const boost::json::value value = toolkit::json::parse(json);
        const std::optional<QString> read = stringOrNull(&value);
        QCOMPARE(!read.has_value(), none);
        if (read)
            QCOMPARE(*read, text);
    }

    void storyReadings() {
        const SocialStoryItem story = SocialStoryItem::fromJson(recordJson(
            "{'mediaType':' video ','expiresAt':'2025-05-01T10:00:00Z','publishedAt':'  ','prompt':'null'}"));
        QCOMPARE(story.id, QString());
        QCOMPARE(story.platform, QString());
        QVERIFY(story.isVideo());
        QVERIFY(!story.publishedAt);
        QCOMPARE(localText(story.expiresAt), QStringLiteral("2025-05-01T10:00:00Z"));
        QVERIFY(!story.prompt);
        const auto page = storyPageFromJson(quoted(QByteArray("{'content':[1,{'id':'s'}],'page':'4'}")), 0);
        QCOMPARE(page.content.size(), 1);
        QCOMPARE(page.page, qint64(4));
        QVERIFY(storyPageFromJson(quoted(QByteArray("{'content':{}}")), 0).content.isEmpty());
    }
};

KAVSAR_TEST_MAIN(TestSocialRecords)
#include "test_social_records.moc"
