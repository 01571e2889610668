#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "bot_test_support.h"

#include "features/messenger_bot/posts/view/bot_broadcast_page.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::messenger_bot;
using kavsar::testing::FakeResponse;

namespace {

const QString kPosts = QStringLiteral("/api/botpos/tg-posts/biz-1");

QString localTime(qint64 milliseconds) {
    return QDateTime::fromMSecsSinceEpoch(milliseconds).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace

// The bot posts page against the fake server: paging, the publication times, and what the
// comments, prompt and delete actions send.
class TestBotBroadcastPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ShellFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-posts"));
    }
    void cleanup() { m_window.reset(); }

    void publicationTimes_data() {
        QTest::addColumn<QByteArray>("post");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << QByteArray("{\"postedAt\":1700000000000}") << localTime(1700000000000);
        QTest::newRow("fraction cut") << QByteArray("{\"postedAt\":1700000000000.9}") << localTime(1700000000000);
        QTest::newRow("13 digits of createdAt") << QByteArray("{\"createdAt\":\" 1700000000000 \"}")
                                                << localTime(1700000000000);
        QTest::newRow("iso") << QByteArray("{\"postedAt\":\"2024-03-01T10:15:00Z\"}")
                             << QDateTime::fromString(QStringLiteral("2024-03-01T10:15:00Z"), Qt::ISODate)
                                    .toLocalTime()
                                    .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        QTest::newRow("neither") << QByteArray("{\"postedAt\":\"soon\",\"createdAt\":1700000000000}") << QString();
        QTest::newRow("none") << QByteArray("{}") << QString();
    }
    void publicationTimes() {
        QFETCH(QByteArray, post);
        QFETCH(QString, shown);
        QCOMPARE(publicationTime(toolkit::json::parse(post).as_object()), shown);
    }

    void anAnswerWithoutPagesEndsPaging() {
        m_fixture->server.on("GET", kPosts,
                             FakeResponse::json(200, QByteArray("{\"content\":[{\"id\":\"p1\",\"postText\":\"A\"}]}")));
        BotBroadcastPage* page = openPage();
        QCOMPARE(page->posts().size(), 1);
        QVERIFY(!page->hasMore());
        QCOMPARE(m_fixture->server.lastRequest().queryItems,
                 (QList<std::pair<QString, QString>>{{"page", "0"}, {"size", "20"}}));
    }

    void pagesFollowUntilTheLast() {
        m_fixture->server.on("GET", kPosts, [](const testing::RecordedRequest& request) {
            const int page = request.queryValue(QStringLiteral("page")).toInt();
            return FakeResponse::json(200, QByteArray("{\"content\":[{\"id\":\"p") + QByteArray::number(page) +
                                               "\"}],\"page\":" + QByteArray::number(page) + ",\"totalPages\":2}");
        });
        BotBroadcastPage* page = openPage();
        QVERIFY(page->hasMore());
        QSignalSpy loaded(page, &BotBroadcastPage::loadFinished);
        page->load(false);
        QVERIFY(loaded.wait());
        QCOMPARE(page->posts().size(), 2);
        QVERIFY(!page->hasMore());
    }

    void aFailedLoadShowsItsText() {
        m_fixture->server.on("GET", kPosts, FakeResponse::empty(404));
        BotBroadcastPage* page = openPage();
        QVERIFY(page->errorText().startsWith(QStringLiteral("Xatolik: ")));
        QVERIFY(page->errorText().contains(QStringLiteral("404")));
    }

    void commentsOpenByThePostsId() {
        m_fixture->server.on("GET", kPosts,
                             FakeResponse::json(200, QByteArray("{\"content\":[{\"id\":17,\"postText\":\"A\"}]}")));
        BotBroadcastPage* page = openPage();
        page->openComments(0);
        QCOMPARE(m_openedComments, QStringList{QStringLiteral("17")});
    }

    // A deletion the server refuses keeps the post and says why in red; one it takes drops the
    // post from the list.
    void deletingAPost_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<qsizetype>("left");
        QTest::addColumn<QString>("shown");
        QTest::newRow("taken") << 200 << qsizetype(0) << "Post o‘chirildi";
        QTest::newRow("refused") << 500 << qsizetype(1) << "O‘chirishda xatolik: ";
    }
    void deletingAPost() {
        QFETCH(int, status);
        m_fixture->server.on("GET", kPosts,
                             FakeResponse::json(200, QByteArray("{\"content\":[{\"id\":\"p1\",\"postText\":\"A\"}]}")));
        m_fixture->server.on("DELETE", QStringLiteral("/api/botpos/tg-posts/item/p1"), FakeResponse::empty(status));
        BotBroadcastPage* page = openPage();
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("tgPostDelete")), Qt::LeftButton);
        QPushButton* accept = nullptr;
        QTRY_VERIFY((accept = m_window->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))));
        QTest::mouseClick(accept, Qt::LeftButton);
        QLabel* notice = nullptr;
        QTRY_VERIFY((notice = m_window->findChild<QLabel*>(QStringLiteral("botNoticeText"))));
        QFETCH(QString, shown);
        QVERIFY2(notice->text().startsWith(shown), qPrintable(notice->text()));
        QTEST(page->posts().size(), "left");
    }

private:
    BotBroadcastPage* openPage() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 800);
        m_openedComments.clear();
        auto* page = new BotBroadcastPage(QStringLiteral("biz-1"), *m_fixture->client, *m_fixture->tr,
                                          [this](const QString& id) { m_openedComments << id; }, m_window.get());
        page->resize(900, 800);
        m_window->show();
        QSignalSpy loaded(page, &BotBroadcastPage::loadFinished);
        if (page->loading())
            loaded.wait();
        return page;
    }

    std::unique_ptr<testing::ShellFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
    QStringList m_openedComments;
};

KAVSAR_TEST_MAIN(TestBotBroadcastPage)
#include "test_bot_broadcast_page.moc"
