// The program against the demo server: the owner signs in through the real pages, composes a
// photo post and a quiz in the post composer (opened here as the posts page opens it, with the
// program's own client) and sends both, then reads the campaigns' analytics: the totals, the
// six-stage funnel, a campaign's card and its details page.

#include "demo_program.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/translation/tr.h"
#include "features/bot_posts/campaigns/campaign_api_service.h"
#include "features/bot_posts/campaigns/campaign_cards.h"
#include "features/bot_posts/campaigns/campaign_details_page.h"
#include "features/bot_posts/campaigns/campaign_funnels.h"
#include "features/bot_posts/composer/chat_post_flow.h"
#include "features/bot_posts/composer/chat_post_page.h"
#include "features/bot_posts/service/bot_broadcast_service.h"
#include "shell/root/app.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace kavsar;
using namespace kavsar::bot_posts;

namespace {

QPushButton* shownButton(QWidget* page, const QString& name) {
    for (QPushButton* button : page->findChildren<QPushButton*>(name)) {
        if (button->isVisible())
            return button;
    }
    return nullptr;
}

}  // namespace

class TestDemoBotPostsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerSendsAPhotoPostAndAQuizAndReadsTheCampaigns() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        App& app = m_program.app();
        const QString business = m_program.server().catalogue().businessId;
        const QString photo = m_dir.filePath(QStringLiteral("aksiya.jpg"));
        QImage picture(640, 360, QImage::Format_RGB32);
        picture.fill(QColor(0x2E, 0x7D, 0x32));
        QVERIFY(picture.save(photo, "JPEG"));
        ImagePickSources sources;
        sources.gallery = [photo](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return photo; };
        sources.camera = sources.gallery;
        BotBroadcastService service(app.apiClient());

        // A photo post, every step through the page's own controls.
        {
            ChatPostPage page(service, business, app.tr(), nullptr, sources);
            page.resize(900, 760);
            page.show();
            QSignalSpy closed(&page, &ChatPostPage::closed);
            QTRY_VERIFY(page.flow().channelBound());
            click(&page, QStringLiteral("postType_PHOTO"));
            typeAndSend(&page, QStringLiteral("Yangi choy keldi"));
            click(&page, QStringLiteral("composerPickImage"));
            clickInSheet(QStringLiteral("pickGallery"));
            QTRY_COMPARE(page.flow().phase(), ChatPhase::pickDestinations);
            click(&page, QStringLiteral("destinationChannel"));
            QTRY_VERIFY(page.flow().draft().toChannel);
            click(&page, QStringLiteral("destinationsContinue"));
            click(&page, QStringLiteral("inlineButtonsAdd"));
            typeAndSend(&page, QStringLiteral("Katalog"));
            typeAndSend(&page, QStringLiteral("https://shop.example"));
            click(&page, QStringLiteral("inlineButtonsDone"));
            click(&page, QStringLiteral("confirmSend"));
            QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, 10000);
            QCOMPARE(closed.first().first().toBool(), true);
        }
        const QList<QByteArray>& broadcasts = m_program.server().botPosts().broadcasts;
        QCOMPARE(broadcasts.size(), 1);
        const boost::json::object sent = toolkit::json::parse(broadcasts.first()).as_object();
        const QString mediaUrl = toolkit::json::toQString(sent.at("mediaUrl").as_string());
        QVERIFY2(mediaUrl.startsWith(app.apiClient().http().baseUrl().toString() + QStringLiteral("attachment/download/")),
                 qPrintable(mediaUrl));
        QCOMPARE(QString::fromUtf8(broadcasts.first()),
                 QStringLiteral("{\"businessId\":\"%1\",\"type\":\"PHOTO\",\"text\":\"Yangi choy keldi\",\"mediaUrl\":"
                                "\"%2\",\"toBot\":true,\"toChannel\":true,\"toGroup\":false,\"buttons\":[{\"text\":"
                                "\"Katalog\",\"url\":\"https://shop.example\"}],\"buttonsPerRow\":2}")
                     .arg(business, mediaUrl));

        // A quiz of one question with a cover.
        {
            ChatPostPage page(service, business, app.tr(), nullptr, sources);
            page.resize(900, 760);
            page.show();
            QSignalSpy closed(&page, &ChatPostPage::closed);
            click(&page, QStringLiteral("postType_QUIZ"));
            typeAndSend(&page, QStringLiteral("Kavsar qachon ochilgan?"));
            typeAndSend(&page, QStringLiteral("2019, 2021"));
            click(&page, QStringLiteral("quizOption1"));
            click(&page, QStringLiteral("quizContinue"));
            click(&page, QStringLiteral("quizCoverAdd"));
            clickInSheet(QStringLiteral("pickGallery"));
            QTRY_COMPARE(page.flow().phase(), ChatPhase::pickDestinations);
            click(&page, QStringLiteral("destinationsContinue"));
            click(&page, QStringLiteral("inlineButtonsDone"));
            click(&page, QStringLiteral("confirmSend"));
            QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, 10000);
        }
        const QList<QByteArray>& quizzes = m_program.server().botPosts().quizChains;
        QCOMPARE(quizzes.size(), 1);
        const boost::json::object quiz = toolkit::json::parse(quizzes.first()).as_object();
        const boost::json::object question = quiz.at("quizSet").as_array().at(0).as_object();
        const QString cover = toolkit::json::toQString(question.at("mediaUrl").as_string());
        QCOMPARE(QString::fromUtf8(quizzes.first()),
                 QStringLiteral("{\"businessId\":\"%1\",\"quizSet\":[{\"text\":\"Kavsar qachon ochilgan?\",\"options\":"
                                "[\"2019\",\"2021\"],\"correctOptionId\":1,\"mediaUrl\":\"%2\"}]}")
                     .arg(business, cover));
        QVERIFY(cover != mediaUrl);

        // The campaigns' analytics as the links page shows them.
        CampaignApiService campaigns(app.apiClient());
        const boost::json::object summary = testing::runTask(campaigns.summary(business));
        const QList<boost::json::object> list = testing::runTask(campaigns.list(business));
        QCOMPARE(list.size(), 3);
        QWidget links;
        auto* column = new QVBoxLayout(&links);
        FunnelView* funnel = primaryStatsFunnelCone6FromSummary(summary, app.tr(), &links);
        column->addWidget(funnel);
        column->addWidget(new SummaryCards(summary, QStringLiteral("UZS"), app.numberFormatStore(), app.tr(), &links));
        auto* card = new CampaignCardCompact(list.first(), app.tr(), &links);
        column->addWidget(card);
        links.resize(900, 1400);
        links.show();
        QCOMPARE(funnel->stages()[1].value, 2210);
        QCOMPARE(funnel->stages()[3].value, 770);
        const QStringList values = summaryMetricValues(summary, QStringLiteral("UZS"), app.numberFormatStore().formatter());
        QCOMPARE(values[0], QStringLiteral("410.00"));
        QCOMPARE(links.findChild<QFrame*>(QStringLiteral("summaryCard0"))->findChild<QLabel*>(QStringLiteral("campaignStatValue"))->text(),
                 values[0]);
        QSignalSpy details(card, &CampaignCardCompact::detailsRequested);
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("campaignDetails")), Qt::LeftButton);
        QCOMPARE(details.size(), 1);
        CampaignDetailsPage page(card->campaign(), app.tr());
        page.resize(1000, 900);
        page.show();
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("campaignDetailsName"))->text(), QStringLiteral("Instagram Sentyabr"));
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("kpiSection")));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("roasValue"))->text(), QStringLiteral("2.90×"));
        const auto* conversion = page.findChild<QWidget*>(QStringLiteral("conversionSection"));
        QCOMPARE(conversion->findChildren<QLabel*>(QStringLiteral("kpiValue")).first()->text(), QStringLiteral("96 ta"));
    }

private:
    void click(QWidget* page, const QString& name) {
        QPushButton* button = nullptr;
        QTRY_VERIFY2_WITH_TIMEOUT((button = shownButton(page, name)), qPrintable(name), 10000);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void typeAndSend(QWidget* page, const QString& text) {
        QPlainTextEdit* field = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((field = page->findChild<QPlainTextEdit*>(QStringLiteral("composerField"))) &&
                                     field->isVisible(),
                                 10000);
        const qsizetype before = static_cast<ChatPostPage*>(page)->flow().items().size();
        QTest::keyClicks(field, text);
        click(page, QStringLiteral("composerSend"));
        QTRY_VERIFY(static_cast<ChatPostPage*>(page)->flow().items().size() > before);
    }
    void clickInSheet(const QString& name) {
        QDialog* sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = testing::findShown<QDialog>(QStringLiteral("imagePickerSheet"))), 10000);
        QTest::mouseClick(sheet->findChild<QPushButton*>(name), Qt::LeftButton);
    }

    demo::DemoProgram m_program;
    QTemporaryDir m_dir;
};

KAVSAR_TEST_MAIN(TestDemoBotPostsEndToEnd)
#include "test_demo_bot_posts_end_to_end.moc"
