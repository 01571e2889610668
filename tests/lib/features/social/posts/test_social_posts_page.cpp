// The social posts page and its comments.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/social/common/social_picture.h"
#include "features/social/posts/view/social_posts_page.h"
#include "features/social/posts/widgets/social_comments_dialog.h"
#include "kit/images/remote/scaled_image_cache.h"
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

QByteArray postsJson(QByteArray text) {
    return text.replace('\'', '"');
}

// A PNG of `size`, as a picture host sends it.
QByteArray pngOf(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xE1, 0x30, 0x6C));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const char* const kFirstPage =
    "{'content':[{'id':'p1','platform':'INSTAGRAM','text':'Eski','publishedAt':'2026-01-01T10:00:00Z',"
    "'mediaUrl':'PICTURES/a.PNG'},"
    "{'id':'p2','platform':'INSTAGRAM','text':'Yangi','publishedAt':'2026-03-01T10:00:00Z','prompt':'Narx ayt',"
    "'commentsCount':2,'likeCount':5,'permalink':'https://instagram.com/p/2','mediaUrl':'PICTURES/v.mp4'},"
    "{'id':'p3','platform':'INSTAGRAM'}],'last':false}";

const char* const kComments =
    "[{'id':'k1','text':'Narxi qancha?','username':'ali','replies':[{'id':'r1','text':'100 ming',"
    "'username':'shop','replies':[{'id':'r9','text':'chuqur'}]},{'id':'r2','text':'Rahmat'}]},"
    "{'id':'k2','text':'Zo‘r'}]";

}  // namespace

class TestSocialPostsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn(QStringLiteral("tok-p"));
        m_channels = std::make_unique<toolkit::channels::ChannelRegistry>();
        // The posts' pictures come from the social network's own host, not from the server.
        m_pictures = std::make_unique<FakeHttpServer>();
        QVERIFY(m_pictures->listen());
        m_fixture->server.on("GET", QStringLiteral("/api/social/posts/page"),
                             FakeResponse::json(200, withPictures(kFirstPage)));
        m_fixture->server.on("GET", QStringLiteral("/api/social/posts/p2/comments"),
                             FakeResponse::json(200, postsJson(kComments)));
    }
    void cleanup() {
        m_page.reset();
        m_window.reset();
        m_channels.reset();
        m_pictures.reset();
        m_fixture.reset();
    }

    void postsComeNewestFirstWithTheirCards() {
        open();
        QCOMPARE(ids(), (QStringList{QStringLiteral("p2"), QStringLiteral("p1"), QStringLiteral("p3")}));
        const auto cards = m_page->findChildren<QWidget*>(QStringLiteral("socialPostCard"));
        QCOMPARE(cards.size(), 3);
        QWidget* withPrompt = card("p2");
        QVERIFY(withPrompt->property("hasPrompt").toBool());
        QCOMPARE(withPrompt->findChild<QPushButton*>(QStringLiteral("socialPostSave"))->text(),
                 QStringLiteral("Yangilash"));
        QVERIFY(!withPrompt->findChild<QWidget*>(QStringLiteral("socialPostMedia"))->property("picture").toBool());
        QVERIFY(card("p1")->findChild<QWidget*>(QStringLiteral("socialPostMedia"))->property("picture").toBool());
        QCOMPARE(card("p1")->findChild<QPushButton*>(QStringLiteral("socialPostSave"))->text(),
                 QStringLiteral("Saqlash"));
        QVERIFY(!card("p3")->findChild<QWidget*>(QStringLiteral("socialPostComments")));
        QVERIFY(!card("p3")->findChild<QWidget*>(QStringLiteral("socialPostLink")));
        QVERIFY(m_page->findChild<QPushButton*>(QStringLiteral("socialPostsMore"))->isEnabled());
        QCOMPARE(m_fixture->server.requests().first().rawQuery,
                 QByteArray("businessId=biz&page=0&size=20&platform=INSTAGRAM"));
    }

    // Switched with the posts shown: the heading and every card's buttons change at once, and a
    // prompt being typed stays.
    void theTextsFollowTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("save");
        QTest::newRow("uz") << "uz"
                            << "Instagram — Postlar (sahifada 20 ta)"
                            << "Yangilash"
                            << "Saqlash";
        QTest::newRow("ru") << "ru"
                            << "Instagram — Публикации (20 на странице)"
                            << "Обновить"
                            << "Сохранить";
        QTest::newRow("en") << "en"
                            << "Instagram — Posts (20 per page)"
                            << "Update"
                            << "Save";
    }
    void theTextsFollowTheLanguage() {
        QFETCH(QString, language);
        const auto backToUzbek = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        open();
        auto* typed = card("p2")->findChild<QPlainTextEdit*>();
        QVERIFY(typed);
        typed->setPlainText(QStringLiteral("draft"));
        QVERIFY(m_fixture->tr->setLanguage(language));
        QTEST(m_page->findChild<QLabel*>(QStringLiteral("socialPostsTitle"))->text(), "title");
        QTEST(card("p2")->findChild<QPushButton*>(QStringLiteral("socialPostSave"))->text(), "update");
        QTEST(card("p1")->findChild<QPushButton*>(QStringLiteral("socialPostSave"))->text(), "save");
        QCOMPARE(card("p2")->findChild<QPlainTextEdit*>()->toPlainText(), QStringLiteral("draft"));
        QVERIFY(m_page->findChild<QPushButton*>(QStringLiteral("socialPostsMore"))->text() !=
                    QStringLiteral("Load more") ||
                language == u"en");
    }

    void loadMoreAsksForTheNextPage() {
        open();
        m_fixture->server.on(
            "GET", QStringLiteral("/api/social/posts/page"),
            FakeResponse::json(200, postsJson("{'content':[{'id':'p4','publishedAt':'2026-05-01T00:00:00Z'}],"
                                              "'last':true}")));
        m_page->findChild<QPushButton*>(QStringLiteral("socialPostsMore"))->click();
        QTRY_COMPARE(m_page->posts().size(), 4);
        QCOMPARE(ids().first(), QStringLiteral("p4"));
        QCOMPARE(m_page->pageCounter(), 1);
        QVERIFY(!m_page->findChild<QPushButton*>(QStringLiteral("socialPostsMore"))->isEnabled());
        QVERIFY(m_fixture->server.lastRequest().rawQuery.contains("page=1"));
    }

    void aSyncOfNothingStillReloads() {
        m_fixture->server.on("POST", QStringLiteral("/api/social/posts/sync"),
                             FakeResponse::json(200, QByteArray("{\"inserted\":0}")));
        open();
        const qsizetype before = m_fixture->server.requestCount();
        m_page->findChild<QPushButton*>(QStringLiteral("socialPostsSync"))->click();
        QTRY_VERIFY(m_window->findChild<QLabel*>(QStringLiteral("socialPostsNoticeText")));
        QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("socialPostsNoticeText"))->text(),
                 QStringLiteral("Yangi postlar topilmadi"));
        QTRY_COMPARE(m_fixture->server.requestCount(), before + 2);
        QTRY_COMPARE(m_page->posts().size(), 3);
    }

    void aRefusedSyncIsAFailure() {
        m_fixture->server.on("POST", QStringLiteral("/api/social/posts/sync"),
                             FakeResponse::json(202, QByteArray("{\"inserted\":3}")));
        open();
        m_page->findChild<QPushButton*>(QStringLiteral("socialPostsSync"))->click();
        QTRY_VERIFY(m_window->findChild<QLabel*>(QStringLiteral("socialPostsNoticeText")));
        QVERIFY(m_window->findChild<QLabel*>(QStringLiteral("socialPostsNoticeText"))
                    ->text()
                    .startsWith(QStringLiteral("Sinxronizatsiyada xatolik: ")));
        QVERIFY(!m_page->loading());
    }

    void aPromptIsSavedAsTyped() {
        m_fixture->server.on("PUT", QStringLiteral("/api/social/posts/p1/prompt"),
                             FakeResponse::json(200, QByteArray("{}")));
        open();
        card("p1")
            ->findChild<QPlainTextEdit*>(QStringLiteral("socialPostPrompt"))
            ->setPlainText(QStringLiteral(" Yangi "));
        card("p1")->findChild<QPushButton*>(QStringLiteral("socialPostSave"))->click();
        QTRY_VERIFY(m_fixture->server.requestCount() >= 3);
        bool saved = false;
        for (const auto& request : m_fixture->server.requests())
            saved = saved || (request.method == "PUT" && request.body == QByteArray("{\"prompt\":\" Yangi \"}"));
        QVERIFY(saved);
    }

    void commentsShowDirectRepliesAndAnswer() {
        m_fixture->server.on("POST", QStringLiteral("/api/social/posts/p2/comments/k1/reply"),
                             FakeResponse::json(200, QByteArray("{}")));
        open();
        SocialCommentsDialog* dialog = m_page->openComments(QStringLiteral("p2"));
        QTRY_COMPARE(dialog->comments().size(), 2);
        QTRY_COMPARE(dialog->findChildren<QWidget*>(QStringLiteral("socialCommentBox")).size(), 2);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("socialReplyCount"))->text(),
                 QStringLiteral("Javoblar (2)"));
        QCOMPARE(dialog->findChildren<QWidget*>(QStringLiteral("socialReplyBox")).size(), 2);
        auto fields = dialog->findChildren<QPlainTextEdit*>(QStringLiteral("socialReplyField"));
        QCOMPARE(fields.size(), 2);
        QPlainTextEdit* first = nullptr;
        for (QPlainTextEdit* field : fields)
            if (field->parentWidget()->property("commentId").toString() == QLatin1String("k1"))
                first = field;
        QVERIFY(first);
        first->setPlainText(QStringLiteral("   "));
        const qsizetype before = m_fixture->server.requestCount();
        runTask(dialog->sendReply(QStringLiteral("k1")));
        QCOMPARE(m_fixture->server.requestCount(), before);
        first->setPlainText(QStringLiteral(" 90 ming "));
        runTask(dialog->sendReply(QStringLiteral("k1")));
        bool sent = false;
        for (const auto& request : m_fixture->server.requests())
            sent = sent || request.body == QByteArray("{\"message\":\"90 ming\"}");
        QVERIFY(sent);
        QTRY_VERIFY(dialog->window()->findChild<QLabel*>(QStringLiteral("socialReplySentTitle")));
        QVERIFY(first->toPlainText().isEmpty());
    }

    void aRefusedReplyKeepsItsText() {
        m_fixture->server.on("POST", QStringLiteral("/api/social/posts/p2/comments/k2/reply"),
                             FakeResponse::json(204, QByteArray()));
        open();
        SocialCommentsDialog* dialog = m_page->openComments(QStringLiteral("p2"));
        QTRY_COMPARE(dialog->findChildren<QWidget*>(QStringLiteral("socialCommentBox")).size(), 2);
        QPlainTextEdit* second = nullptr;
        for (QPlainTextEdit* field : dialog->findChildren<QPlainTextEdit*>(QStringLiteral("socialReplyField")))
            if (field->parentWidget()->property("commentId").toString() == QLatin1String("k2"))
                second = field;
        second->setPlainText(QStringLiteral("Rahmat"));
        runTask(dialog->sendReply(QStringLiteral("k2")));
        QTRY_VERIFY(dialog->findChild<QLabel*>(QStringLiteral("socialReplyFailedTitle")));
        QCOMPARE(second->toPlainText(), QStringLiteral("Rahmat"));
    }

    void aReplyIsReplaced() {
        m_fixture->server.on("PUT", QStringLiteral("/api/social/posts/p2/comments/k1/replies/r2/replace"),
                             FakeResponse::json(200, QByteArray("{}")));
        open();
        SocialCommentsDialog* dialog = m_page->openComments(QStringLiteral("p2"));
        QTRY_COMPARE(dialog->findChildren<QWidget*>(QStringLiteral("socialReplyBox")).size(), 2);
        QToolButton* edit = nullptr;
        for (QWidget* box : dialog->findChildren<QWidget*>(QStringLiteral("socialReplyBox")))
            if (box->property("replyId").toString() == QLatin1String("r2"))
                edit = box->findChild<QToolButton*>(QStringLiteral("socialReplyEdit"));
        edit->click();
        auto* editor = dialog->findChild<QDialog*>(QStringLiteral("socialEditReplyDialog"));
        QVERIFY(editor);
        auto* field = editor->findChild<QPlainTextEdit*>(QStringLiteral("socialEditReplyField"));
        QCOMPARE(field->toPlainText(), QStringLiteral("Rahmat"));
        field->setPlainText(QStringLiteral("Katta rahmat"));
        editor->findChild<QPushButton*>(QStringLiteral("socialEditReplySave"))->click();
        QTRY_VERIFY(!dialog->findChild<QDialog*>(QStringLiteral("socialEditReplyDialog")) ||
                    !dialog->findChild<QDialog*>(QStringLiteral("socialEditReplyDialog"))->isVisible());
        bool replaced = false;
        for (const auto& request : m_fixture->server.requests())
            replaced =
                replaced || (request.method == "PUT" && request.body == QByteArray("{\"message\":\"Katta rahmat\"}"));
        QVERIFY(replaced);
    }

    // A picture post shows its picture, fetched from its own address without anything of the
    // session and decoded for its 96 × 96 box; a video is never fetched.
    void postPicturesComeFromTheirAddressAlone() {
        m_pictures->on("GET", QStringLiteral("/a.PNG"), FakeResponse::text(200, pngOf(QSize(400, 300)), "image/png"));
        open();
        auto* picture = qobject_cast<SocialPicture*>(card("p1")->findChild<QWidget*>(QStringLiteral("socialPostMedia")));
        QVERIFY(picture);
        QTRY_COMPARE(picture->state(), SocialPicture::State::shown);
        const qreal ratio = picture->devicePixelRatioF();
        QCOMPARE(picture->image().size(), ScaledImageCache::coverSize(QSize(400, 300), QSize(96, 96) * ratio));
        QCOMPARE(m_pictures->requestCount(), 1);
        const RecordedRequest fetched = m_pictures->lastRequest();
        QCOMPARE(fetched.path, QStringLiteral("/a.PNG"));
        QVERIFY(!fetched.hasHeader("Authorization"));
        QVERIFY(!fetched.hasHeader("Cookie"));
        QWidget* video = card("p2")->findChild<QWidget*>(QStringLiteral("socialPostMedia"));
        QVERIFY(!qobject_cast<SocialPicture*>(video));
        QVERIFY(!video->property("picture").toBool());
        QCOMPARE(video->size(), QSize(96, 96));
        // The cards drawn again show the kept picture at once, without asking again.
        m_page->findChild<QPushButton*>(QStringLiteral("socialPostsMore"))->click();
        QTRY_VERIFY(!m_page->loading());
        picture = qobject_cast<SocialPicture*>(card("p1")->findChild<QWidget*>(QStringLiteral("socialPostMedia")));
        QCOMPARE(picture->state(), SocialPicture::State::shown);
        QCOMPARE(m_pictures->requestCount(), 1);
        for (const char* icon : {"error_outline", "videocam"})
            QVERIFY(!AppStyle::icon(QString::fromLatin1(icon), Qt::black, 16).isNull());
    }

    void picturesThatCannotBeHadShowTheErrorMark_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("asked");
        QTest::newRow("missing") << "PICTURES/gone.png" << true;
        QTest::newRow("not a picture") << "PICTURES/text.png" << true;
        QTest::newRow("a file") << "file:///etc/hosts.png" << false;
        QTest::newRow("with a user") << "PICTURES/x.png" << false;
    }
    void picturesThatCannotBeHadShowTheErrorMark() {
        QFETCH(QString, address);
        QFETCH(bool, asked);
        address.replace(QStringLiteral("PICTURES/"), m_pictures->url(QStringLiteral("/")).toString());
        if (QTest::currentDataTag() == QByteArray("with a user"))
            address.replace(QStringLiteral("http://"), QStringLiteral("http://user:secret@"));
        m_pictures->on("GET", QStringLiteral("/text.png"), FakeResponse::text(200, "no picture here"));
        m_pictures->on("GET", QStringLiteral("/x.png"), FakeResponse::text(200, pngOf(QSize(10, 10)), "image/png"));
        m_fixture->server.on("GET", QStringLiteral("/api/social/posts/page"),
                             FakeResponse::json(200, postsJson("{'content':[{'id':'p9','platform':'INSTAGRAM',"
                                                               "'mediaUrl':'" +
                                                               address.toUtf8() + "'}],'last':true}")));
        open();
        auto* picture = qobject_cast<SocialPicture*>(card("p9")->findChild<QWidget*>(QStringLiteral("socialPostMedia")));
        QVERIFY(picture);
        QTRY_COMPARE(picture->state(), SocialPicture::State::failed);
        QVERIFY(picture->image().isNull());
        QCOMPARE(m_pictures->requestCount() > 0, asked);
    }

    void sortingSinksUndatedPosts() {
        QList<SocialPostItem> posts(3);
        posts[0].id = QStringLiteral("none");
        posts[1].id = QStringLiteral("old");
        posts[1].publishedAt = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        posts[2].id = QStringLiteral("new");
        posts[2].publishedAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        sortNewestOnTop(posts);
        QCOMPARE(posts[0].id, QStringLiteral("new"));
        QCOMPARE(posts[2].id, QStringLiteral("none"));
    }

private:
    // The page's JSON with its picture addresses on the picture host.
    QByteArray withPictures(QByteArray text) const {
        const QString host = m_pictures->url(QStringLiteral("/")).toString();
        return postsJson(text.replace("PICTURES/", host.toUtf8()));
    }
    void open() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 800);
        m_page = std::make_unique<SocialPostsPage>(*m_fixture->client, *m_fixture->tr, *m_channels,
                                                   QStringLiteral("biz"), QStringLiteral("instagram"), m_window.get());
        m_page->resize(1000, 800);
        m_window->show();
        QTRY_VERIFY(!m_page->loading());
        QTRY_VERIFY(!m_page->posts().isEmpty());
    }
    QStringList ids() const {
        QStringList shown;
        for (const SocialPostItem& post : m_page->posts())
            shown << post.id;
        return shown;
    }
    QWidget* card(const char* id) const {
        for (QWidget* card : m_page->findChildren<QWidget*>(QStringLiteral("socialPostCard")))
            if (card->property("postId").toString() == QLatin1String(id))
                return card;
        return nullptr;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<toolkit::channels::ChannelRegistry> m_channels;
    std::unique_ptr<FakeHttpServer> m_pictures;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<SocialPostsPage> m_page;
};

KAVSAR_TEST_MAIN(TestSocialPostsPage)
#include "test_social_posts_page.moc"
