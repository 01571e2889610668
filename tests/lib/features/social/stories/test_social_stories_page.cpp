// The social stories page.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/social/stories/view/social_stories_page.h"
#include "toolkit/channels/channel_registry.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::social;
using namespace kavsar::testing;

namespace {

QByteArray storiesJson(QByteArray text) {
    return text.replace('\'', '"');
}

const char* const kStories =
    "{'content':[{'id':'s1','platform':'INSTAGRAM','publishedAt':'2026-01-01T10:00:00Z','mediaType':'IMAGE'},"
    "{'id':'s2','platform':'FACEBOOK','publishedAt':'2026-02-01T10:00:00Z','prompt':'Ayt',"
    "'permalink':'https://fb.com/s2','mediaType':'VIDEO'},7],'page':0,'last':true}";

}  // namespace

class TestSocialStoriesPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn(QStringLiteral("tok-st"));
        m_channels = std::make_unique<toolkit::channels::ChannelRegistry>();
        m_fixture->server.on("GET", QStringLiteral("/api/social/stories/page"),
                             FakeResponse::json(200, storiesJson(kStories)));
    }
    void cleanup() {
        m_page.reset();
        m_channels.reset();
        m_fixture.reset();
    }

    void columns() {
        QCOMPARE(storyGridColumns(1100), 3);
        QCOMPARE(storyGridColumns(1099), 2);
        QCOMPARE(storyGridColumns(720), 2);
        QCOMPARE(storyGridColumns(719), 1);
    }

    void storiesComeNewestFirst() {
        open();
        QCOMPARE(m_page->stories().size(), 2);
        QCOMPARE(m_page->stories().first().id, QStringLiteral("s2"));
        QCOMPARE(m_page->findChildren<QWidget*>(QStringLiteral("socialStoryCard")).size(), 2);
        QVERIFY(!m_page->findChild<QPushButton*>(QStringLiteral("socialStoriesMore"))->isEnabled());
        QCOMPARE(m_fixture->server.requests().first().rawQuery, QByteArray("businessId=biz&page=0&size=20"));
    }

    void theFilterAsksForOnePlatform() {
        open();
        for (QPushButton* chip : m_page->findChildren<QPushButton*>(QStringLiteral("socialStoriesChip")))
            if (chip->property("platform").toString() == QLatin1String("FACEBOOK"))
                chip->click();
        QTRY_VERIFY(m_fixture->server.lastRequest().rawQuery.contains("platform=FACEBOOK"));
        QTRY_VERIFY(!m_page->loading());
        QCOMPARE(m_page->platformFilter().value_or(QString()), QStringLiteral("FACEBOOK"));
    }

    void aRefusedPageShowsItsRetry() {
        m_fixture->server.on("GET", QStringLiteral("/api/social/stories/page"),
                             FakeResponse::json(403, QByteArray("{}")));
        m_window = std::make_unique<QWidget>();
        m_page = std::make_unique<SocialStoriesPage>(*m_fixture->client, *m_fixture->tr, *m_channels,
                                                     QStringLiteral("biz"), m_window.get());
        m_window->show();
        QTRY_VERIFY(m_page->findChild<QWidget*>(QStringLiteral("socialStoriesError")));
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("socialStoriesErrorText"))->text(),
                 QStringLiteral("Stories yuklanmadi: 403"));
        QVERIFY(m_page->findChild<QPushButton*>(QStringLiteral("socialStoriesRetry")));
    }

    void aSavedPromptStaysWithoutAReload() {
        m_fixture->server.on("PUT", QStringLiteral("/api/social/stories/s1/prompt"),
                             FakeResponse::json(200, QByteArray("{}")));
        open();
        const qsizetype before = m_fixture->server.requestCount();
        QWidget* card = nullptr;
        for (QWidget* each : m_page->findChildren<QWidget*>(QStringLiteral("socialStoryCard")))
            if (each->property("storyId").toString() == QLatin1String("s1"))
                card = each;
        card->findChild<QPlainTextEdit*>(QStringLiteral("socialStoryPrompt"))->setPlainText(QStringLiteral("Yangi"));
        runTask(m_page->savePrompt(QStringLiteral("s1")));
        QCOMPARE(m_fixture->server.requestCount(), before + 1);
        QCOMPARE(m_page->stories().last().prompt.value_or(QString()), QStringLiteral("Yangi"));
    }

    void aSyncOfNothingSaysSoAndReloads() {
        m_fixture->server.on("POST", QStringLiteral("/api/social/stories/sync"),
                             FakeResponse::json(200, QByteArray("{\"ok\":true,\"inserted\":0}")));
        open();
        runTask(m_page->syncAndRefresh());
        QTRY_VERIFY(m_window->findChild<QLabel*>(QStringLiteral("socialStoriesNoticeText")));
        QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("socialStoriesNoticeText"))->text(),
                 QStringLiteral("Yangi stories topilmadi"));
        QTRY_VERIFY(!m_page->loading());
        QCOMPARE(m_page->stories().size(), 2);
    }

private:
    void open() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 900);
        m_page = std::make_unique<SocialStoriesPage>(*m_fixture->client, *m_fixture->tr, *m_channels,
                                                     QStringLiteral("biz"), m_window.get());
        m_page->resize(1200, 900);
        m_window->show();
        QTRY_VERIFY(!m_page->loading());
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<toolkit::channels::ChannelRegistry> m_channels;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<SocialStoriesPage> m_page;
};

KAVSAR_TEST_MAIN(TestSocialStoriesPage)
#include "test_social_stories_page.moc"
