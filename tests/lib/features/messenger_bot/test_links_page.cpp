#include "support/demo/ui_testing.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "bot_test_support.h"

#include "core/formats/number_format.h"
#include "features/bot_posts/campaigns/campaign_cards.h"
#include "features/bot_posts/campaigns/campaign_details_page.h"
#include "features/messenger_bot/links/view/links_page.h"
#include "kit/style/error_and_retry.h"

#include <boost/json.hpp>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::messenger_bot;
using kavsar::testing::FakeResponse;

namespace {

const QString kSummary = QStringLiteral("/api/campaigns/summary");
const QString kCampaigns = QStringLiteral("/api/campaigns");

}  // namespace

// The tracking links page against the fake server: the totals before the campaigns, a failed
// load told with a retry, and a cancelled creation that sends nothing.
class TestLinksPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ShellFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-links"));
    }
    void cleanup() { m_window.reset(); }

    void theTotalsComeBeforeTheCampaigns() {
        serveBoth();
        LinksPage* page = openPage();
        QVERIFY(page->summary().has_value());
        QCOMPARE(page->campaigns().size(), 2);
        const QList<testing::RecordedRequest> requests = m_fixture->server.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].path, kSummary);
        QCOMPARE(requests[1].path, kCampaigns);
        QCOMPARE(requests[1].queryValue(QStringLiteral("businessId")), QStringLiteral("biz-1"));
        QVERIFY(page->findChild<QWidget*>(QStringLiteral("linksFunnel")));
        QVERIFY(page->findChild<bot_posts::SummaryCards*>());
        QCOMPARE(page->findChildren<bot_posts::CampaignCardCompact*>().size(), 2);
    }

    // A failed load, the first or a later one, says so with a retry in place of the figures,
    // which never read as a business of no campaigns; the retry that succeeds shows them.
    void aFailedLoadIsTold_data() {
        QTest::addColumn<bool>("loadedBefore");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("told");
        QTest::newRow("first load refused") << false << kCampaigns << FakeResponse::json(404, QByteArray("{}"))
                                            << QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: Yaroqsiz javob: 404");
        QTest::newRow("reload refused") << true << kCampaigns << FakeResponse::json(403, QByteArray("{}"))
                                        << QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: Yaroqsiz javob: 403");
        QTest::newRow("a proxy's page") << false << kSummary
                                        << FakeResponse::text(200, "<html>502 Bad Gateway</html>", "text/html")
                                        << QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: Server bilan aloqa yo‘q");
    }
    void aFailedLoadIsTold() {
        QFETCH(bool, loadedBefore);
        QFETCH(QString, path);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, told);
        serveBoth();
        if (!loadedBefore)
            m_fixture->server.on("GET", path, answer);
        LinksPage* page = openPage();
        if (loadedBefore) {
            QVERIFY(testing::shownChild(page, QStringLiteral("linksFunnel")));
            m_fixture->server.on("GET", path, answer);
            QSignalSpy reloaded(page, &LinksPage::reloaded);
            page->reload();
            QVERIFY(reloaded.wait());
        }
        QVERIFY(!page->loading());
        auto* failure = page->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"));
        QVERIFY(failure && failure->isVisible());
        QCOMPARE(failure->message(), told);
        QVERIFY(!testing::shownChild(page, QStringLiteral("linksFunnel")));
        QVERIFY(!testing::shownChild(page, QStringLiteral("linksTotals")));

        serveBoth();
        QSignalSpy reloaded(page, &LinksPage::reloaded);
        page->reload();
        QVERIFY(reloaded.wait());
        QTRY_VERIFY(!page->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure")));
        QVERIFY(testing::shownChild(page, QStringLiteral("linksFunnel")));
        QTRY_COMPARE(page->findChildren<bot_posts::CampaignCardCompact*>().size(), 2);
    }

    void aBindingThatCannotBeReadOpensNoDialog() {
        serveBoth();
        m_fixture->server.on("GET", QStringLiteral("/api/social/telegram/binding/biz-1"),
                             FakeResponse::json(403, QByteArray("{}")));
        LinksPage* page = openPage();
        m_fixture->server.clearRequests();
        QCoro::Task<void> creating = page->createCampaign();
        QTRY_VERIFY(!m_fixture->server.requests().isEmpty());
        QTest::qWait(50);
        QVERIFY(!page->findChild<QDialog*>());
        for (const testing::RecordedRequest& request : m_fixture->server.requests())
            QVERIFY(request.method != "POST");
    }

    void aCancelledDialogSendsNothing() {
        serveBoth();
        serveBindingAndSettings();
        LinksPage* page = openPage();
        m_fixture->server.clearRequests();
        QCoro::Task<void> creating = page->createCampaign();
        QPushButton* cancel = nullptr;
        QTRY_VERIFY((cancel = m_window->window()->findChild<QPushButton*>(QStringLiteral("campaignCancel"))));
        cancel->click();
        QTest::qWait(50);
        QCOMPARE(m_fixture->server.requests().size(), 2);
        for (const testing::RecordedRequest& request : m_fixture->server.requests())
            QCOMPARE(request.method, QByteArray("GET"));
    }

    void aCreatedCampaignReloadsThePage() {
        serveBoth();
        serveBindingAndSettings();
        m_fixture->server.on("POST", kCampaigns, FakeResponse::json(200, QByteArray("{\"id\":\"c3\"}")));
        LinksPage* page = openPage();
        m_fixture->server.clearRequests();
        QSignalSpy reloaded(page, &LinksPage::reloaded);
        QCoro::Task<void> creating = page->createCampaign();
        QLineEdit* name = nullptr;
        QTRY_VERIFY((name = m_window->window()->findChild<QLineEdit*>(QStringLiteral("campaignName"))));
        QTest::keyClicks(name, QStringLiteral("Bahor aksiyasi"));
        m_window->window()->findChild<QPushButton*>(QStringLiteral("campaignCreate"))->click();
        QVERIFY(reloaded.wait());
        QStringList sent;
        for (const testing::RecordedRequest& request : m_fixture->server.requests())
            sent << QString::fromLatin1(request.method) + u' ' + request.path;
        QCOMPARE(sent, (QStringList{"GET /api/social/telegram/binding/biz-1", "GET /api/business/biz-1/telegram-settings",
                                    "POST /api/campaigns", "GET /api/campaigns/summary", "GET /api/campaigns"}));
    }

    // The floating "Yangi link" stays in the page's lower right when the page changes size and
    // when a language change makes its text longer or shorter.
    void theNewLinkButtonKeepsToTheLowerRight() {
        serveBoth();
        LinksPage* page = openPage();
        auto* button = page->findChild<QPushButton*>(QStringLiteral("linksNewLink"));
        const auto inCorner = [page, button] {
            return button->x() + button->width() == page->width() - 24 &&
                   button->y() + button->height() == page->height() - 20;
        };
        QVERIFY(inCorner());
        page->resize(620, 480);
        QVERIFY(inCorner());
        const int uzWidth = button->width();
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(button->text().trimmed(), QStringLiteral("Новая ссылка"));
        QVERIFY(button->width() != uzWidth);
        QVERIFY(inCorner());
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
        QVERIFY(inCorner());
    }

    // A campaign's details cover the whole window until "back" closes them.
    void aCampaignsDetailsCoverTheWindow() {
        serveBoth();
        LinksPage* page = openPage();
        auto* card = page->findChildren<bot_posts::CampaignCardCompact*>().first();
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("campaignDetails")), Qt::LeftButton);
        auto* details = m_window->findChild<bot_posts::CampaignDetailsPage*>(QStringLiteral("linksCampaignDetails"));
        QVERIFY(details);
        QVERIFY(details->isVisible());
        QCOMPARE(details->geometry(), m_window->rect());
        QTest::mouseClick(details->findChild<QPushButton*>(QStringLiteral("campaignDetailsBack")), Qt::LeftButton);
        QTRY_VERIFY(!m_window->findChild<bot_posts::CampaignDetailsPage*>());
    }

private:
    void serveBindingAndSettings() {
        m_fixture->server.on("GET", QStringLiteral("/api/social/telegram/binding/biz-1"),
                             FakeResponse::json(200, QByteArray("{\"allowedGroupId\":-100123}")));
        m_fixture->server.on("GET", QStringLiteral("/api/business/biz-1/telegram-settings"),
                             FakeResponse::json(200, QByteArray("{\"botUsername\":\"ShopBot\"}")));
    }

    void serveBoth() {
        m_fixture->server.on("GET", kSummary,
                             FakeResponse::json(200, QByteArray("{\"clicks\":50,\"totalBotStarts\":10,\"currency\":\"UZS\"}")));
        m_fixture->server.on("GET", kCampaigns,
                             FakeResponse::json(200, QByteArray("[{\"id\":\"c1\",\"name\":\"A\",\"destinationType\":\"BOT\"},"
                                                                "{\"id\":\"c2\",\"name\":\"B\",\"destinationType\":\"CHANNEL\"}]")));
    }

    LinksPage* openPage() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 800);
        m_formats = std::make_unique<NumberFormatStore>(PersistentStorage(ApiClient::preferences()));
        auto* page =
            new LinksPage(QStringLiteral("biz-1"), *m_fixture->client, *m_fixture->tr, *m_formats, m_window.get());
        page->resize(900, 800);
        m_window->show();
        QSignalSpy reloaded(page, &LinksPage::reloaded);
        if (page->loading())
            reloaded.wait();
        return page;
    }

    std::unique_ptr<testing::ShellFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<NumberFormatStore> m_formats;
};

KAVSAR_TEST_MAIN(TestLinksPage)
#include "test_links_page.moc"
