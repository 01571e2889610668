// The push campaigns against the fake server: what is read of a campaign, the create body's
// keys in their order, what the service accepts; and the page offscreen: its checks before
// anything is sent, the target's choices, the weekly plan's body, what a send resets, the
// history, a load that fails as a whole, the picture's upload, and one send at a time.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/market_care/campaigns/market_customer_campaign_page.h"
#include "features/market_care/reviews/care_widgets.h"
#include "kit/style/app_icons.h"
#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/multi_line_input.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::market_care;
using namespace kavsar::testing;

namespace {

const QString kCampaigns = QStringLiteral("/api/market/campaigns/biz-1");
const QString kCategories = QStringLiteral("/api/web-category/by-business/biz-1");
const QString kProducts = QStringLiteral("/api/public/order-products-by-business");

boost::json::object campaign(const char* id, const char* schedule = "IMMEDIATE") {
    return boost::json::object{{"id", id},          {"title", "Juma aksiyasi"}, {"message", "Hammasiga 10% chegirma"},
                               {"scheduleType", schedule}, {"deliveredCount", 42}};
}

QString campaignFailure(auto task) {
    try {
        runTask(std::move(task));
    } catch (const std::exception& error) {
        return careFailureText(error);
    }
    return {};
}

}  // namespace

class TestMarketCustomerCampaigns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        AppStyle::apply(*qApp);
        DialogFrame::install(*qApp);
    }
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_service = std::make_unique<MarketCustomerCampaignService>(*m_fixture->client);
        m_pickFile = {};
        m_pickTime = {};
        m_fixture->server.on("GET", kCampaigns, FakeResponse::json(200, boost::json::value(boost::json::array{campaign("c-1")})));
        m_fixture->server.on("GET", kCategories,
                             FakeResponse::json(200, QByteArray(R"([{"id":"wc-1","name":"Ichimliklar"},{"name":"Yo‘q"}])")));
        m_fixture->server.on("GET", kProducts,
                             FakeResponse::json(200, QByteArray(R"({"products":[{"id":7,"name":"Olma sharbati","type":"PRODUCT"},)"
                                                                R"({"id":"s-1","name":"Yetkazish","type":"SERVICE"},)"
                                                                R"({"id":"p-2","type":"PRODUCT"}]})")));
    }
    void cleanup() {
        m_page.reset();
        m_service.reset();
        m_fixture.reset();
    }

    void whatIsReadOfACampaign() {
        const MarketCustomerCampaignItem bare = MarketCustomerCampaignItem::fromJson(
            boost::json::object{{"deliveredCount", "12"}, {"productName", "null"}, {"categoryName", "  "}, {"productId", 5}});
        QCOMPARE(bare.scheduleType, QStringLiteral("IMMEDIATE"));
        QCOMPARE(bare.deliveredCount, 12);
        QVERIFY(!bare.productName);
        QVERIFY(!bare.categoryName);
        QCOMPARE(bare.productId, std::optional<QString>(QStringLiteral("5")));
        QCOMPARE(MarketCustomerCampaignItem::fromJson(boost::json::object{}).deliveredCount, 0);
    }

    void theHistorysAnswers() {
        m_fixture->server.on("GET", kCampaigns, FakeResponse::json(200, QByteArray("[]")));
        QVERIFY(runTask(m_service->list(QStringLiteral("biz-1"))).isEmpty());
        m_fixture->server.on("GET", kCampaigns, FakeResponse::json(200, QByteArray(R"({"message":"Biznes yopilgan"})")));
        QCOMPARE(campaignFailure(m_service->list(QStringLiteral("biz-1"))), QStringLiteral("Biznes yopilgan"));
        m_fixture->server.on("GET", kCampaigns, FakeResponse::json(200, QByteArray("{}")));
        QCOMPARE(campaignFailure(m_service->list(QStringLiteral("biz-1"))),
                 QStringLiteral("Bildirishnomalar tarixi yuklanmadi"));
        m_fixture->server.on("GET", kCampaigns, FakeResponse::json(200, QByteArray(R"([{"id":"a"},3,{"id":"b"}])")));
        QCOMPARE(runTask(m_service->list(QStringLiteral("biz-1"))).size(), 2);
    }

    void theCreateBody_data() {
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("immediate, no target")
            << QStringLiteral("IMMEDIATE") << QByteArray(R"({"title":"Juma","message":"Aksiya","scheduleType":"IMMEDIATE"})");
        QTest::newRow("weekly on Friday at 9:05")
            << QStringLiteral("WEEKLY")
            << QByteArray(R"({"title":"Juma","message":"Aksiya","scheduleType":"WEEKLY","dayOfWeek":"FRIDAY","sendTime":"09:05"})");
    }
    void theCreateBody() {
        QFETCH(QString, schedule);
        QFETCH(QByteArray, body);
        m_fixture->server.on("POST", kCampaigns, FakeResponse::json(200, boost::json::value(campaign("c-2"))));
        MarketCustomerCampaignDraft draft;
        draft.title = QStringLiteral("  Juma ");
        draft.message = QStringLiteral(" Aksiya  ");
        draft.productId = QString();
        draft.categoryId = QString();
        draft.imageId = QString();
        draft.scheduleType = schedule;
        if (schedule == u"WEEKLY") {
            draft.dayOfWeek = QStringLiteral("FRIDAY");
            draft.sendTime = QTime(9, 5).toString(QStringLiteral("HH:mm"));
        }
        QCOMPARE(runTask(m_service->create(QStringLiteral("biz-1"), draft)).id, QStringLiteral("c-2"));
        QCOMPARE(m_fixture->server.lastRequest().body, body);
        QCOMPARE(m_fixture->server.lastRequest().header("Content-Type"), QByteArray("application/json"));
    }

    void theCreateAcceptsOnlyA200Object() {
        // Even the created campaign under 201 is a refusal (its "message" is then what is told).
        m_fixture->server.on("POST", kCampaigns, FakeResponse::json(201, boost::json::value(campaign("c-2"))));
        QCOMPARE(campaignFailure(m_service->create(QStringLiteral("biz-1"), {})),
                 QStringLiteral("Hammasiga 10% chegirma"));
        m_fixture->server.on("POST", kCampaigns, FakeResponse::json(201, QByteArray(R"({"id":"c-2"})")));
        QCOMPARE(campaignFailure(m_service->create(QStringLiteral("biz-1"), {})),
                 QStringLiteral("Bildirishnoma yuborilmadi"));
        m_fixture->server.on("POST", kCampaigns, FakeResponse::json(200, QByteArray("[]")));
        QCOMPARE(campaignFailure(m_service->create(QStringLiteral("biz-1"), {})),
                 QStringLiteral("Bildirishnoma yuborilmadi"));
        m_fixture->server.on("POST", kCampaigns, FakeResponse::json(400, QByteArray(R"({"message":"Sarlavha kerak"})")));
        QCOMPARE(campaignFailure(m_service->create(QStringLiteral("biz-1"), {})), QStringLiteral("Sarlavha kerak"));
    }

    void everyIconNamedExists() {
        for (const char* name : {"campaign", "close", "hourglass_top", "image", "add_photo_alternate", "save", "send",
                                 "repeat", "check_circle", "refresh"})
            QVERIFY2(AppIcons::exists(QString::fromLatin1(name)), name);
    }

    void thePageLoadsItsThreeLists() {
        MarketCustomerCampaignPage& page = openPage();
        QCOMPARE(page.history().size(), 1);
        QCOMPARE(page.categories().size(), 1);
        // Services are not offered; a product without a name has the placeholder name.
        auto* products = page.findChild<QComboBox*>(QStringLiteral("campaignProduct"));
        QCOMPARE(products->count(), 2);
        QCOMPARE(products->itemData(0).toString(), QStringLiteral("7"));
        QCOMPARE(products->itemText(1), QStringLiteral("Nomsiz mahsulot"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("campaignHistoryCount"))->text(), QStringLiteral("1 ta"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("campaignHistoryDelivered"))->text(), QStringLiteral("42 mijoz"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("campaignHistoryBadge"))->text(), QStringLiteral("Yuborildi"));
    }

    void theHistorysTargetLine() {
        boost::json::object both = campaign("c-1", "WEEKLY");
        both["productName"] = "Olma sharbati";
        both["categoryName"] = "Ichimliklar";
        boost::json::object category = campaign("c-2");
        category["categoryName"] = "Ichimliklar";
        m_fixture->server.on("GET", kCampaigns, FakeResponse::json(200, boost::json::value(boost::json::array{both, category, campaign("c-3")})));
        MarketCustomerCampaignPage& page = openPage();
        const QList<QLabel*> bodies = page.findChildren<QLabel*>(QStringLiteral("campaignHistoryBody"));
        QCOMPARE(bodies.size(), 3);
        QCOMPARE(bodies[0]->text(), QStringLiteral("Mahsulot: Olma sharbati\nHammasiga 10% chegirma"));
        QCOMPARE(bodies[1]->text(), QStringLiteral("Kategoriya: Ichimliklar\nHammasiga 10% chegirma"));
        QCOMPARE(bodies[2]->text(), QStringLiteral("Biznesning asosiy sahifasi\nHammasiga 10% chegirma"));
        QCOMPARE(page.findChildren<QLabel*>(QStringLiteral("campaignHistoryBadge")).first()->text(), QStringLiteral("Rejada"));
    }

    void anEmptyHistoryCountsZero() {
        m_fixture->server.on("GET", kCampaigns, FakeResponse::json(200, QByteArray("[]")));
        MarketCustomerCampaignPage& page = openPage();
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("campaignHistoryCount"))->text(), QStringLiteral("0 ta"));
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("campaignHistoryEmpty"))->isVisible());
    }

    void oneFailedListFailsTheWholeLoad() {
        MarketCustomerCampaignPage& page = openPage();
        m_fixture->server.on("GET", kCampaigns, FakeResponse::json(200, QByteArray("[]")));
        m_fixture->server.on("GET", kCategories, FakeResponse::json(200, QByteArray("{}")));
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("marketCampaignRefresh")), Qt::LeftButton);
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.errorText(), std::optional<QString>(QStringLiteral("Web kategoriyalar yuklanmadi")));
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("campaignErrorCard"))->isVisible());
        // The old history stays.
        QCOMPARE(page.history().size(), 1);
        QCOMPARE(page.categories().size(), 1);
        m_fixture->server.on("GET", kCategories, FakeResponse::json(200, QByteArray("[]")));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("campaignRetry")), Qt::LeftButton);
        QTRY_VERIFY(!page.loading());
        QVERIFY(!page.errorText());
        QVERIFY(page.history().isEmpty());
    }

    void theChecksBeforeSending() {
        m_fixture->server.on("GET", kProducts, FakeResponse::json(200, QByteArray(R"({"products":[]})")));
        MarketCustomerCampaignPage& page = openPage();
        m_fixture->server.clearRequests();
        page.findChild<QLineEdit*>(QStringLiteral("campaignTitleField"))->setText(QStringLiteral("   "));
        textField(page)->setText(QStringLiteral("Aksiya"));
        QTest::mouseClick(sendButton(page), Qt::LeftButton);
        QCOMPARE(messageText(page), QStringLiteral("Sarlavha va qisqa matnni kiriting"));
        page.findChild<QLineEdit*>(QStringLiteral("campaignTitleField"))->setText(QStringLiteral("Juma"));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("campaignChip_PRODUCT")), Qt::LeftButton);
        QVERIFY(page.findChild<QComboBox*>(QStringLiteral("campaignProduct"))->isVisible());
        QTest::mouseClick(sendButton(page), Qt::LeftButton);
        QCOMPARE(messageText(page), QStringLiteral("Mahsulotni tanlang"));
        page.setTarget(QStringLiteral("CATEGORY"));
        QTest::mouseClick(sendButton(page), Qt::LeftButton);
        QCOMPARE(messageText(page), QStringLiteral("Kategoriyani tanlang"));
        QTest::qWait(50);
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    void switchingTheTargetDropsTheChoices() {
        MarketCustomerCampaignPage& page = openPage();
        auto* products = page.findChild<QComboBox*>(QStringLiteral("campaignProduct"));
        auto* categories = page.findChild<QComboBox*>(QStringLiteral("campaignCategory"));
        page.setTarget(QStringLiteral("PRODUCT"));
        QCOMPARE(products->currentIndex(), -1);
        products->setCurrentIndex(0);
        Q_EMIT products->activated(0);
        QCOMPARE(page.productId(), std::optional<QString>(QStringLiteral("7")));
        page.setTarget(QStringLiteral("CATEGORY"));
        QVERIFY(!page.productId());
        categories->setCurrentIndex(0);
        Q_EMIT categories->activated(0);
        QCOMPARE(page.categoryId(), std::optional<QString>(QStringLiteral("wc-1")));
        page.setTarget(QStringLiteral("PRODUCT"));
        QVERIFY(!page.productId() && !page.categoryId());
        QCOMPARE(products->currentIndex(), -1);
    }

    void aWeeklyPlanIsSavedAndTheFormReset() {
        MarketCustomerCampaignPage& page = openPage();
        page.findChild<QLineEdit*>(QStringLiteral("campaignTitleField"))->setText(QStringLiteral(" Juma muborak "));
        textField(page)->setText(QStringLiteral("Bugun hammasiga chegirma"));
        page.setTarget(QStringLiteral("PRODUCT"));
        auto* products = page.findChild<QComboBox*>(QStringLiteral("campaignProduct"));
        products->setCurrentIndex(0);
        Q_EMIT products->activated(0);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("campaignChip_WEEKLY")), Qt::LeftButton);
        QCOMPARE(sendButton(page)->text(), QStringLiteral("Haftalik rejani saqlash"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("campaignTimeText"))->text(), QStringLiteral("10:00"));

        m_fixture->server.on("POST", kCampaigns, FakeResponse::json(200, boost::json::value(campaign("c-2", "WEEKLY"))));
        m_fixture->server.holdAnswers(true);
        m_fixture->server.clearRequests();
        QTest::mouseClick(sendButton(page), Qt::LeftButton);
        QVERIFY(m_fixture->server.waitForRequests(1));
        QVERIFY(page.sending());
        QVERIFY(!sendButton(page)->isEnabled());
        QCOMPARE(sendButton(page)->text(), QStringLiteral("Yuborilmoqda..."));
        page._send();
        QTest::qWait(100);
        QCOMPARE(m_fixture->server.requestCount(), 1);
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray(R"({"title":"Juma muborak","message":"Bugun hammasiga chegirma","productId":"7",)"
                            R"("scheduleType":"WEEKLY","dayOfWeek":"FRIDAY","sendTime":"10:00"})"));
        // The button comes back only after the history was read again.
        m_fixture->server.on("GET", kCampaigns,
                             FakeResponse::json(200, boost::json::value(boost::json::array{campaign("c-2", "WEEKLY"), campaign("c-1")})));
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QTRY_VERIFY(!page.sending());
        QCOMPARE(page.history().size(), 2);
        QCOMPARE(messageText(page), QStringLiteral("Bildirishnoma haftalik reja sifatida saqlandi"));
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("campaignTitleField"))->text(), QString());
        QCOMPARE(textField(page)->text(), QString());
        QCOMPARE(page.target(), QStringLiteral("NONE"));
        QVERIFY(!page.productId());
        QCOMPARE(page.schedule(), QStringLiteral("WEEKLY"));
        QCOMPARE(page.dayOfWeek(), QStringLiteral("FRIDAY"));
        QCOMPARE(page.timeOfDay(), QTime(10, 0));
    }

    void aFailedSendKeepsTheForm() {
        MarketCustomerCampaignPage& page = openPage();
        page.findChild<QLineEdit*>(QStringLiteral("campaignTitleField"))->setText(QStringLiteral("Juma"));
        textField(page)->setText(QStringLiteral("Aksiya"));
        m_fixture->server.on("POST", kCampaigns, FakeResponse::json(403, QByteArray(R"({"message":"Tarif yetarli emas"})")));
        runTask(page._send());
        QCOMPARE(messageText(page), QStringLiteral("Tarif yetarli emas"));
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("campaignTitleField"))->text(), QStringLiteral("Juma"));
        QVERIFY(sendButton(page)->isEnabled());
        QCOMPARE(sendButton(page)->text(), QStringLiteral("Barcha mijozlarga yuborish"));
        // An immediate send carries neither the day nor the time.
        const boost::json::object body = toolkit::json::parse(m_fixture->server.lastRequest().body).as_object();
        QVERIFY(!body.contains("dayOfWeek") && !body.contains("sendTime"));
    }

    void theTimePickerAndThePicture() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("juma.png"));
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path));
        std::optional<QTime> nextTime = QTime(18, 30);
        m_pickFile = [path](QWidget*) -> QCoro::Task<std::optional<QFileInfo>> { co_return QFileInfo(path); };
        m_pickTime = [&nextTime](QWidget*, QTime) -> QCoro::Task<std::optional<QTime>> { co_return nextTime; };
        MarketCustomerCampaignPage& page = openPage();
        page.setSchedule(QStringLiteral("WEEKLY"));
        runTask(page._pickTime());
        QCOMPARE(page.timeOfDay(), QTime(18, 30));
        nextTime.reset();
        runTask(page._pickTime());
        QCOMPARE(page.timeOfDay(), QTime(18, 30));

        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"),
                             FakeResponse::json(200, QByteArray(R"({"object":{"id":"img-9"}})")));
        m_fixture->server.holdAnswers(true);
        page._pickImage();
        QTRY_VERIFY(page.uploading());
        // No send while the picture is on its way: it would go without it.
        QVERIFY(!sendButton(page)->isEnabled());
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QTRY_VERIFY(!page.uploading());
        QCOMPARE(page.imageId(), std::optional<QString>(QStringLiteral("img-9")));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("campaignAttachmentTitle"))->text(), QStringLiteral("juma.png"));
        QCOMPARE(messageText(page), QStringLiteral("Rasm biriktirildi"));
        // A failed upload keeps the picture attached before.
        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"), FakeResponse::json(200, QByteArray("{}")));
        runTask(page._pickImage());
        QCOMPARE(messageText(page), QStringLiteral("Rasmni yuklab bo‘lmadi"));
        QCOMPARE(page.imageId(), std::optional<QString>(QStringLiteral("img-9")));
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("campaignRemoveImage")), Qt::LeftButton);
        QVERIFY(!page.imageId());
    }

private:
    QString messageText(QWidget& page) {
        auto* text = page.window()->findChild<QLabel*>(QStringLiteral("careMessageText"));
        return text ? text->text() : QString();
    }
    QPushButton* sendButton(QWidget& page) { return page.findChild<QPushButton*>(QStringLiteral("campaignSend")); }
    LimitedTextBox* textField(QWidget& page) { return page.findChild<LimitedTextBox*>(QStringLiteral("campaignTextField")); }

    MarketCustomerCampaignPage& openPage() {
        m_page = std::make_unique<MarketCustomerCampaignPage>(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                                              m_pickFile, m_pickTime);
        m_page->resize(1000, 800);
        m_page->show();
        [&] { QTRY_VERIFY(!m_page->loading()); }();
        return *m_page;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<MarketCustomerCampaignService> m_service;
    std::unique_ptr<MarketCustomerCampaignPage> m_page;
    CampaignFilePicker m_pickFile;
    CampaignTimePicker m_pickTime;
};

KAVSAR_TEST_MAIN(TestMarketCustomerCampaigns)
#include "test_market_customer_campaigns.moc"
