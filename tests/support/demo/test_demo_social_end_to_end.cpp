// The social selling hub against the demo server: the owner opens the AI-assistant dashboard,
// connects the shop's Meta account (the demo's sign-in page answers with the
// "velqora://meta-connected" return link, which a second start of the real program hands over
// to this one through the local socket), opens the Instagram posts (their pictures shown) and
// answers a comment, looks at the stories, and sees a customer's new message arrive live in
// the social inbox, beside the customer's picture.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/customers/map/customer_maps_page.h"
#include "features/social/chat/view/social_chat_page.h"
#include "features/social/common/social_picture.h"
#include "features/social/connection/view/meta_sales_dialog.h"
#include "features/social/hub/view/social_hub_cards.h"
#include "features/social/posts/view/social_posts_page.h"
#include "features/social/posts/widgets/social_comments_dialog.h"
#include "features/social/stories/view/social_stories_page.h"
#include "kit/map/map_view.h"
#include "shell/root/app.h"
#include "shell/root/deep_link_entry.h"
#include "shell/root/platform_channels.h"
#include "toolkit/router/router.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace kavsar;
using namespace kavsar::social;

class TestDemoSocialEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void theOwnerConnectsAnswersAndSeesALiveMessage() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.router().currentLocation().startsWith(u"/login"), 10000);
        App& app = m_program.app();

        // The browser of this run is the test: it records the address it is asked to open.
        QStringList opened;
        if (!app.channels().hasHandler(QString::fromLatin1(platform_channels::kUrlLauncher)))
            app.channels().registerHandler(QString::fromLatin1(platform_channels::kUrlLauncher),
                                           [&opened](toolkit::channels::MethodCall call) -> QCoro::Task<QVariant> {
                                               opened << call.arguments.toMap().value(QStringLiteral("url")).toString();
                                               co_return true;
                                           });
        // This program takes the links of a second start, as the host does at its first frame.
        const QString serverName = QStringLiteral("kavsar-e2e-") + QUuid::createUuid().toString(QUuid::Id128);
        QStringList delivered;
        QVERIFY(startDeepLinkRelay(
            app.channels(), serverName, [&delivered](const QString& link) { delivered << link; }, this));

        m_program.router().go(QStringLiteral("/socialdash"));
        SocialHubCards* hub = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((hub = app.findChild<SocialHubCards*>()) != nullptr, 10000);
        QWidget* metaCard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((metaCard = hub->findChild<QWidget*>(QStringLiteral("hubCard_meta_settings"))), 5000);
        QTRY_VERIFY(metaCard->isVisible());
        QTest::mouseClick(metaCard, Qt::LeftButton, {}, metaCard->rect().center());

        MetaSalesDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = app.findChild<MetaSalesDialog*>()) != nullptr, 10000);
        QPushButton* connectButton = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (connectButton = dialog->findChild<QPushButton*>(QStringLiteral("metaConnectButton"))) &&
                connectButton->isVisible(),
            10000);
        connectButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 5000);

        // The sign-in page, opened as a browser would: it answers with the return link.
        QNetworkAccessManager network;
        QNetworkRequest request{QUrl(opened.first())};
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = network.get(request);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(reply->isFinished() || finished.wait(10000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 302);
        const QString link = QString::fromUtf8(reply->rawHeader("Location"));
        reply->deleteLater();
        QCOMPARE(link, QStringLiteral("velqora://meta-connected"));
        QVERIFY(m_program.server().socialConnected());

        // The system starts the program again with the link; it hands it over and ends.
        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KAVSAR_DEEP_LINK_SERVER"), serverName);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        second.setProcessEnvironment(environment);
        // Waited for with this program's event loop running: its relay answers the second start.
        QSignalSpy ended(&second, &QProcess::finished);
        second.start(qEnvironmentVariable("KAVSAR_PROGRAM"), {link});
        QVERIFY2(second.waitForStarted(10000), qPrintable(second.errorString()));
        QVERIFY(ended.wait(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(delivered, QStringList{link}, 10000);

        // The dialog heard the link and reads the connection again: connected now.
        QTRY_VERIFY_WITH_TIMEOUT(
            dialog->findChild<QLabel*>(QStringLiteral("metaStatusChip")) &&
                dialog->findChild<QLabel*>(QStringLiteral("metaStatusChip"))->text() == QStringLiteral("Ulangan"),
            10000);

        // Its Instagram tile opens the posts; the first post's comment is answered.
        QWidget* instagram = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (instagram = dialog->findChild<QWidget*>(QStringLiteral("metaInstagramTile"))) && instagram->isVisible(),
            5000);
        QTest::mouseClick(instagram, Qt::LeftButton, {}, instagram->rect().center());
        SocialPostsPage* posts = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (posts = app.findChild<SocialPostsPage*>()) && !posts->loading() && posts->posts().size() == 3, 10000);
        QCOMPARE(posts->posts().first().id, QStringLiteral("post-1"));
        // Each post's picture, from the social network's picture host.
        const auto cardPicture = [posts](const QString& id) -> SocialPicture* {
            for (QWidget* card : posts->findChildren<QWidget*>(QStringLiteral("socialPostCard")))
                if (card->property("postId").toString() == id)
                    return qobject_cast<SocialPicture*>(card->findChild<QWidget*>(QStringLiteral("socialPostMedia")));
            return nullptr;
        };
        for (const QString& id : {QStringLiteral("post-1"), QStringLiteral("post-2"), QStringLiteral("post-3")}) {
            QVERIFY(cardPicture(id));
            QTRY_COMPARE_WITH_TIMEOUT(cardPicture(id)->state(), SocialPicture::State::shown, 10000);
            QVERIFY(!cardPicture(id)->image().isNull());
        }
        SocialCommentsDialog* comments = posts->openComments(QStringLiteral("post-1"));
        QTRY_COMPARE_WITH_TIMEOUT(comments->findChildren<QWidget*>(QStringLiteral("socialCommentBox")).size(), 2,
                                  10000);
        QPlainTextEdit* field = nullptr;
        QPushButton* replyButton = nullptr;
        for (QWidget* box : comments->findChildren<QWidget*>(QStringLiteral("socialCommentBox"))) {
            if (box->property("commentId").toString() == QLatin1String("cm-1")) {
                field = box->findChild<QPlainTextEdit*>(QStringLiteral("socialReplyField"));
                replyButton = box->findChild<QPushButton*>(QStringLiteral("socialReplyButton"));
            }
        }
        QVERIFY(field && replyButton);
        field->setPlainText(QStringLiteral("Narxi 250 000 so‘m, Direct’ga yozing"));
        replyButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            m_program.server().socialReplies().contains(QStringLiteral("Narxi 250 000 so‘m, Direct’ga yozing")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(comments->findChildren<QWidget*>(QStringLiteral("socialReplyBox")).size() == 2, 10000);
        comments->reject();

        // The stories: the picture story shows its picture, the video its dark box.
        m_program.router().go(QStringLiteral("/social-stories"));
        SocialStoriesPage* stories = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (stories = app.findChild<SocialStoriesPage*>()) && !stories->loading() && stories->stories().size() == 2,
            10000);
        SocialPicture* storyPicture = nullptr;
        QWidget* videoMedia = nullptr;
        for (QWidget* card : stories->findChildren<QWidget*>(QStringLiteral("socialStoryCard"))) {
            QWidget* media = card->findChild<QWidget*>(QStringLiteral("socialStoryMedia"));
            if (card->property("storyId").toString() == QLatin1String("story-1"))
                storyPicture = qobject_cast<SocialPicture*>(media);
            else
                videoMedia = media;
        }
        QVERIFY(storyPicture && videoMedia);
        QTRY_COMPARE_WITH_TIMEOUT(storyPicture->state(), SocialPicture::State::shown, 10000);
        QVERIFY(!qobject_cast<SocialPicture*>(videoMedia));

        // The inbox: a customer writes, and the message arrives live in the open conversation.
        m_program.router().go(QStringLiteral("/socialchat?platform=INSTAGRAM"));
        SocialChatPage* inbox = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (inbox = app.findChild<SocialChatPage*>()) && inbox->selected() && inbox->messages().size() == 3, 10000);
        QCOMPARE(inbox->selected()->id, QStringLiteral("conv-1"));
        // Aziza's picture is her avatar; Bobur, who has none, keeps his letter.
        SocialPicture* avatar = inbox->findChild<SocialPicture*>(QStringLiteral("socialChatAvatar"));
        QVERIFY(avatar);
        QTRY_COMPARE_WITH_TIMEOUT(avatar->state(), SocialPicture::State::shown, 10000);
        for (QWidget* tile : inbox->findChildren<QWidget*>(QStringLiteral("socialConversationTile"))) {
            auto* face = tile->findChild<SocialPicture*>(QStringLiteral("socialAvatar"));
            QVERIFY(face);
            if (tile->property("conversationId").toString() == QLatin1String("conv-2"))
                QCOMPARE(face->state(), SocialPicture::State::failed);
            else
                QTRY_COMPARE_WITH_TIMEOUT(face->state(), SocialPicture::State::shown, 10000);
        }
        // The pictures were asked for without the session's token, and the video never.
        int pictureRequests = 0;
        for (const testing::RecordedRequest& request : m_program.server().requests()) {
            if (!request.path.startsWith(u"/social-media/"))
                continue;
            ++pictureRequests;
            QVERIFY(!request.hasHeader("Authorization"));
            QVERIFY(!request.path.endsWith(u".mp4"));
        }
        QVERIFY(pictureRequests >= 5);
        int subscribed = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                subscribed = 0;
                for (const auto& frame : m_program.server().stompFrames(QStringLiteral("SUBSCRIBE")))
                    subscribed +=
                        frame.header(QStringLiteral("destination")).startsWith(u"/topic/social-chat/") ? 1 : 0;
                return subscribed > 0;
            }(),
            10000);
        m_program.server().pushSocialChatMessage(QStringLiteral("conv-1"), QStringLiteral("L o‘lcham qoldimi?"));
        QTRY_VERIFY_WITH_TIMEOUT(
            !inbox->messages().isEmpty() && inbox->messages().last().text == QStringLiteral("L o‘lcham qoldimi?"),
            10000);
        bool shown = false;
        for (QLabel* text : inbox->findChildren<QLabel*>(QStringLiteral("socialMessageText")))
            shown = shown || text->text() == QStringLiteral("L o‘lcham qoldimi?");
        QVERIFY(shown);
    }

    // The dashboard's customer cards: the map of the customers, and the branches' QR codes.
    void theCustomerCardsOpenTheMapAndTheQrCodes() {
        App& app = m_program.app();
        const auto openCard = [&](const QString& key) {
            m_program.router().go(QStringLiteral("/socialdash"));
            SocialHubCards* hub = nullptr;
            QWidget* card = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((hub = testing::findShown<SocialHubCards>()), 10000);
            // The customer cards are the dashboard's CRM part.
            QWidget* crm = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(
                (crm = hub->findChild<QWidget*>(QStringLiteral("hubCard_crm_customers"))) && crm->isVisible(), 10000);
            QTest::mouseClick(crm, Qt::LeftButton, {}, crm->rect().center());
            QTRY_VERIFY_WITH_TIMEOUT(
                (card = hub->findChild<QWidget*>(QStringLiteral("hubCard_") + key)) && card->isVisible(), 10000);
            QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        };
        openCard(QStringLiteral("customer_map"));
        customers::CustomerMapsPage* map = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((map = app.findChild<customers::CustomerMapsPage*>()) && map->isVisible(), 10000);
        QCOMPARE(m_program.router().currentLocation(), QStringLiteral("/customer-maps"));
        QVERIFY(map->map().pins().size() >= 10);

        openCard(QStringLiteral("customer_qr"));
        QDialog* qr = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    if (auto* dialog = top->findChild<QDialog*>(QStringLiteral("branchQrDialog"));
                        dialog && dialog->isVisible())
                        qr = dialog;
                    if (auto* dialog = qobject_cast<QDialog*>(top);
                        dialog && dialog->objectName() == u"branchQrDialog" && dialog->isVisible())
                        qr = dialog;
                }
                return qr != nullptr;
            }(),
            10000);
        QVERIFY(!qr->findChildren<QWidget*>(QStringLiteral("branchQrCode")).isEmpty());
        qr->reject();
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoSocialEndToEnd)
#include "test_demo_social_end_to_end.moc"
