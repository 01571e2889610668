// The social stories page.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/social/common/social_picture.h"
#include "features/social/stories/view/social_stories_page.h"
#include "kit/style/app_style.h"
#include "toolkit/channels/channel_registry.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::social;
using namespace kavsar::testing;

namespace {

QByteArray storiesJson(QByteArray text) {
    return text.replace('\'', '"');
}

QByteArray storyPng(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x18, 0x77, 0xF2));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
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

    void aStorysKindIsShownByItsName_data() {
        QTest::addColumn<std::optional<QString>>("mediaType");
        QTest::addColumn<QString>("uz");
        QTest::addColumn<QString>("en");
        QTest::newRow("none") << std::optional<QString>() << "Hikoya" << "Story";
        QTest::newRow("picture") << std::optional<QString>(QStringLiteral("IMAGE")) << "Rasm" << "Picture";
        QTest::newRow("lower-case video") << std::optional<QString>(QStringLiteral("video")) << "Video" << "Video";
        QTest::newRow("carousel of videos") << std::optional<QString>(QStringLiteral("CAROUSEL_VIDEO")) << "Video"
                                            << "Video";
        QTest::newRow("unknown kind") << std::optional<QString>(QStringLiteral("REEL")) << "REEL" << "REEL";
    }
    void aStorysKindIsShownByItsName() {
        QFETCH(std::optional<QString>, mediaType);
        QFETCH(QString, uz);
        QFETCH(QString, en);
        SocialStoryItem story;
        story.mediaType = mediaType;
        QCOMPARE(storyKindText(story, *m_fixture->tr), uz);
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(storyKindText(story, *m_fixture->tr), en);
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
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

    // A picture story fills its media box with the picture decoded near the size shown; one that
    // cannot be had shows the broken-picture box; a video is never fetched and carries the play
    // mark.
    void storyMediaByKind() {
        FakeHttpServer pictures;
        QVERIFY(pictures.listen());
        pictures.on("GET", QStringLiteral("/big.png"), FakeResponse::text(200, storyPng(QSize(1600, 2400)), "image/png"));
        const QByteArray host = pictures.url(QStringLiteral("/")).toString().toUtf8();
        m_fixture->server.on(
            "GET", QStringLiteral("/api/social/stories/page"),
            FakeResponse::json(
                200, storiesJson("{'content':[{'id':'s1','platform':'INSTAGRAM','mediaType':'IMAGE','mediaUrl':'" +
                                 host + "big.png'},{'id':'s2','platform':'INSTAGRAM','mediaType':'video',"
                                 "'mediaUrl':'" + host + "clip.mp4'},{'id':'s3','platform':'INSTAGRAM',"
                                 "'mediaUrl':'" + host + "gone.png'},{'id':'s4','platform':'FACEBOOK',"
                                 "'mediaType':'IMAGE'}],'last':true}")));
        open();
        auto* shown = qobject_cast<SocialPicture*>(media("s1"));
        QVERIFY(shown);
        QTRY_COMPARE(shown->state(), SocialPicture::State::shown);
        const QSize box = shown->size() * shown->devicePixelRatioF();
        QVERIFY(shown->image().width() >= box.width() && shown->image().height() >= box.height());
        QVERIFY2(shown->image().width() < 1600 / 2, "decoded near the size shown, not at the size sent");
        auto* lost = qobject_cast<SocialPicture*>(media("s3"));
        QVERIFY(lost);
        QTRY_COMPARE(lost->state(), SocialPicture::State::failed);
        QVERIFY(!qobject_cast<SocialPicture*>(media("s2")));
        auto* play = media("s2")->findChild<QLabel*>(QStringLiteral("socialStoryPlayMark"));
        auto* movie = media("s2")->findChild<QLabel*>(QStringLiteral("socialStoryMovieIcon"));
        QVERIFY(play && movie);
        // The movie icon and the play mark both show, one above the other, neither over the other.
        QTRY_VERIFY(play->isVisible() && movie->isVisible());
        QVERIFY(!play->geometry().intersects(movie->geometry()));
        QVERIFY(movie->geometry().bottom() < play->geometry().top());
        QVERIFY(std::abs(play->geometry().center().x() - media("s2")->width() / 2) <= 2);
        // The dark box fills the media area as a picture does.
        QVERIFY(std::abs(media("s2")->width() - shown->width()) <= 1);
        QCOMPARE(media("s2")->height(), shown->height());
        QVERIFY(!qobject_cast<SocialPicture*>(media("s4")));
        QVERIFY(!media("s4")->findChild<QLabel*>(QStringLiteral("socialStoryPlayMark")));
        for (const RecordedRequest& request : pictures.requests()) {
            QVERIFY(request.path != QLatin1String("/clip.mp4"));
            QVERIFY(!request.hasHeader("Authorization"));
        }
        for (const char* icon : {"broken_image", "movie", "play_arrow"})
            QVERIFY(!AppStyle::icon(QString::fromLatin1(icon), Qt::black, 16).isNull());
    }

    void aRefusedPageShowsItsRetry_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("told");
        QTest::newRow("refused") << FakeResponse::json(403, QByteArray("{}")) << "Stories yuklanmadi: 403";
        // A fault's bare status alone would read like the page's data.
        QTest::newRow("server fault") << FakeResponse::json(500, QByteArray("{}")) << "Stories yuklanmadi: 500";
        QTest::newRow("a proxy's page on 200")
            << FakeResponse::text(200, "<html>Bad Gateway</html>", "text/html")
            << "Stories yuklanmadi: Server bilan aloqa yo‘q";
    }
    void aRefusedPageShowsItsRetry() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, told);
        m_fixture->server.on("GET", QStringLiteral("/api/social/stories/page"), answer);
        m_window = std::make_unique<QWidget>();
        m_page = std::make_unique<SocialStoriesPage>(*m_fixture->client, *m_fixture->tr, *m_channels,
                                                     QStringLiteral("biz"), m_window.get());
        m_window->show();
        QTRY_VERIFY(m_page->findChild<QWidget*>(QStringLiteral("socialStoriesError")));
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("socialStoriesErrorText"))->text(), told);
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

    // A story's open button is an icon; its tip says what it does in the interface language.
    void theOpenButtonSaysWhatItDoes() {
        open();
        QToolButton* opener = m_page->findChild<QToolButton*>(QStringLiteral("socialStoryOpen"));
        QVERIFY(opener);
        QVERIFY(!opener->icon().isNull());
        QCOMPARE(opener->toolTip(), QStringLiteral("Hikoyani ochish"));
        const auto back = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(opener->toolTip(), QStringLiteral("Open story"));
    }

    void aSyncOfNothingSaysSoAndReloads() {
        m_fixture->server.on("POST", QStringLiteral("/api/social/stories/sync"),
                             FakeResponse::json(200, QByteArray("{\"ok\":true,\"inserted\":0}")));
        open();
        runTask(m_page->syncAndRefresh());
        QTRY_VERIFY(m_window->findChild<QLabel*>(QStringLiteral("socialStoriesNoticeText")));
        QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("socialStoriesNoticeText"))->text(),
                 QStringLiteral("Yangi hikoyalar topilmadi"));
        QTRY_VERIFY(!m_page->loading());
        QCOMPARE(m_page->stories().size(), 2);
    }

private:
    QWidget* media(const char* storyId) const {
        for (QWidget* card : m_page->findChildren<QWidget*>(QStringLiteral("socialStoryCard")))
            if (card->property("storyId").toString() == QLatin1String(storyId))
                return card->findChild<QWidget*>(QStringLiteral("socialStoryMedia"));
        return nullptr;
    }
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
