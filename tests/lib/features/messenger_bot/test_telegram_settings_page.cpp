#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "bot_test_support.h"

#include "features/messenger_bot/binding/view/channel_settings_card.h"
#include "features/messenger_bot/binding/view/group_settings_card.h"
#include "features/messenger_bot/buttons/view/bot_buttons_editor.h"
#include "features/messenger_bot/links/view/map_selection_page.h"
#include "features/messenger_bot/settings/view/bot_settings_form.h"
#include "features/messenger_bot/settings/view/telegram_settings_dialog.h"
#include "features/messenger_bot/settings/view/telegram_settings_page.h"
#include "kit/map/map_view.h"
#include "kit/widgets/text_fields.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::messenger_bot;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;


namespace {

const QString kBusiness = QStringLiteral("biz-1");
const QString kSettings = QStringLiteral("/api/business/biz-1/telegram-settings");
const QString kInfo = QStringLiteral("/api/admin/business-bot/biz-1/info");
const QString kPrompts = QStringLiteral("/api/business/biz-1/tg-prompts");
const QString kBinding = QStringLiteral("/api/social/telegram/binding/biz-1");
const QString kButtons = QStringLiteral("/api/admin/bot-buttons/business/biz-1");
const QString kUpsert = QStringLiteral("/api/social/telegram/settings/binding-upsert");
const QByteArray kStoredSettings = QByteArrayLiteral(
    "{\"botToken\":\"1:tok\",\"botUsername\":\"ShopBot\",\"aiAutoReplyEnabled\":true,"
    "\"telegramProductsEnabled\":true,\"telegramAppointmentEnabled\":true}");
const QByteArray kStoredButtons = QByteArrayLiteral(
    "[{\"id\":1,\"businessId\":\"biz-1\",\"buttonKey\":\"DEFAULT_PRODUCTS\",\"title\":\"Mahsulotlar\",\"ordinal\":0},"
    "{\"id\":2,\"businessId\":\"biz-1\",\"title\":\"Sayt\",\"url\":\"https://shop.uz\",\"ordinal\":1}]");

QLineEdit* lineOf(QWidget* root, const QString& name) {
    auto* field = root->findChild<IosTextField*>(name);
    return field ? field->lineField() : nullptr;
}

}  // namespace

// The bot settings page, its dialog, the binding cards and the map selection against the fake
// server: what each save sends (exactly), that a failed read blocks every write, and that a
// refused write is told and undone.
class TestTelegramSettingsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ShellFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-bot"));
        // Nothing stored yet anywhere, unless a test says otherwise.
        m_fixture->server.route("GET", testing::Match::Prefix, QStringLiteral("/api/"), FakeResponse::empty(404));
        m_fixture->server.route("GET", testing::Match::Prefix, QStringLiteral("/api/supplier-bot-config/"),
                                FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":null}")));
        m_fixture->server.route("*", testing::Match::Prefix, QStringLiteral("/api/admin/bot-buttons"),
                                FakeResponse::json(200, QByteArray("{\"id\":9}")));
        m_fixture->server.on("GET", kButtons, FakeResponse::empty(404));
        m_fixture->server.on("PUT", kSettings, FakeResponse::json(200, QByteArray("{}")));
        m_fixture->server.on("PUT", kPrompts, FakeResponse::json(200, QByteArray("{}")));
        m_fixture->server.on("POST", kUpsert, FakeResponse::json(200, QByteArray("{}")));
    }
    void cleanup() { m_window.reset(); }

    void nothingStoredShowsTheDefaultsAndAsksForTokenAndName() {
        TelegramSettingsPage* page = openPage();
        QCOMPARE(lineOf(page, QStringLiteral("botTokenField"))->text(), QString());
        QCOMPARE(lineOf(page, QStringLiteral("botTokenField"))->echoMode(), QLineEdit::Password);
        QVERIFY(!page->form().aiEnabled());
        QVERIFY(page->form().productsVisible());
        QVERIFY(page->form().bookingByChat());
        QCOMPARE(page->form().values(), TelegramBotSettings());
        QVERIFY(!page->loadFailed());

        runTask(page->save());
        QVERIFY(page->findChild<QLabel*>(QStringLiteral("botTokenError"))->isVisibleTo(page));
        QCOMPARE(countOf("PUT"), 0);

        QTest::keyClicks(lineOf(page, QStringLiteral("botTokenField")), QStringLiteral(" 123:abc "));
        QTest::keyClicks(lineOf(page, QStringLiteral("botUsernameField")), QStringLiteral("@Shop@Bot"));
        QCOMPARE(lineOf(page, QStringLiteral("botUsernameField"))->text(), QStringLiteral("ShopBot"));
        QSignalSpy saved(page, &TelegramSettingsPage::saveFinished);
        page->save();
        QVERIFY(saved.wait(6000));
        QCOMPARE(saved.first().first().toBool(), true);
        const QList<testing::RecordedRequest> writes = requestsOf("PUT") + requestsOf("POST");
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes.first().path, kSettings);
        QCOMPARE(writes.first().body,
                 QByteArray("{\"botToken\":\"123:abc\",\"botUsername\":\"ShopBot\",\"botUrl\":null,"
                            "\"aiAutoReplyEnabled\":false,\"telegramProductsEnabled\":true,"
                            "\"telegramAppointmentEnabled\":true,\"aiAppointmentBookingEnabled\":true,"
                            "\"telegramVoiceReplyEnabled\":false,\"telegramVoiceReplyOnlyForVoice\":true,"
                            "\"telegramVoiceGender\":\"FEMALE\",\"telegramVoiceName\":null,"
                            "\"telegramAppointmentSuccessMessage\":\"✅ Bron muvaffaqiyatli qabul qilindi!\\n\\nSiz "
                            "tanlagan vaqt saqlandi. Tez orada xodimimiz siz bilan bog‘lanadi.\","
                            "\"unknownCatalogMessage\":\"Kechirasiz, bu savol bo‘yicha aniq javob topa olmadim.\\n"
                            "Iltimos, savolingizni biroz batafsilroq yozing yoki operatorimiz bilan bog‘laning.\"}"));
    }

    void aFailedReadBlocksTheSave_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("settings refused") << kSettings << FakeResponse::empty(403);
        QTest::newRow("settings unreadable") << kSettings
                                             << FakeResponse::json(200, QByteArray("{\"aiAutoReplyEnabled\":\"on\"}"));
        QTest::newRow("info server error") << kInfo << FakeResponse::empty(500);
        QTest::newRow("buttons refused") << kButtons << FakeResponse::empty(400);
        QTest::newRow("binding refused") << kBinding << FakeResponse::empty(409);
        QTest::newRow("ai texts refused") << kPrompts << FakeResponse::empty(400);
    }
    void aFailedReadBlocksTheSave() {
        QFETCH(QString, path);
        QFETCH(FakeResponse, answer);
        m_fixture->server.on("GET", kSettings, FakeResponse::json(200, kStoredSettings));
        m_fixture->server.on("GET", kPrompts, FakeResponse::json(200, QByteArray("{\"aboutBusiness\":\"Do'kon\"}")));
        m_fixture->server.on("GET", path, answer);
        TelegramSettingsPage* page = openPage();
        QVERIFY(page->loadFailed());
        QVERIFY(page->findChild<QLabel*>(QStringLiteral("telegramSettingsLoadFailure"))->isVisibleTo(page));
        runTask(page->save());
        QCOMPARE(countOf("PUT") + countOf("POST") + countOf("DELETE"), 0);
    }

    void aRefusedSettingsWriteStopsTheSequence() {
        m_fixture->server.on("GET", kSettings, FakeResponse::json(200, kStoredSettings));
        m_fixture->server.on("GET", kPrompts, FakeResponse::json(200, QByteArray("{}")));
        m_fixture->server.on("GET", kBinding,
                             FakeResponse::json(200, QByteArray("{\"latitude\":41.3,\"longitude\":69.2}")));
        m_fixture->server.on("PUT", kSettings, FakeResponse::json(400, QByteArray("{\"message\":\"bad\"}")));
        TelegramSettingsPage* page = openPage();
        QSignalSpy saved(page, &TelegramSettingsPage::saveFinished);
        page->save();
        QVERIFY(saved.wait(6000));
        QCOMPARE(saved.first().first().toBool(), false);
        QCOMPARE(countOf("PUT"), 1);
        QCOMPARE(countOf("POST"), 0);
        QVERIFY(!page->saving());
    }

    void aRefusedAiTextsWriteIsAFailure() {
        m_fixture->server.on("GET", kSettings, FakeResponse::json(200, kStoredSettings));
        m_fixture->server.on("GET", kPrompts, FakeResponse::json(200, QByteArray("{\"aboutBusiness\":\" Do'kon \"}")));
        m_fixture->server.on("PUT", kPrompts, FakeResponse::text(400, "bad"));
        TelegramSettingsPage* page = openPage();
        QCOMPARE(page->form().aboutBusiness(), QStringLiteral(" Do'kon "));
        QSignalSpy saved(page, &TelegramSettingsPage::saveFinished);
        page->save();
        QVERIFY(saved.wait(6000));
        QCOMPARE(saved.first().first().toBool(), false);
        const QList<testing::RecordedRequest> prompts = requestsOf("PUT");
        QCOMPARE(prompts.last().body, QByteArray("{\"aboutBusiness\":\"Do'kon\",\"aboutProducts\":\"\"}"));
    }

    void theLocationIsSavedWithTheLockModeRead() {
        m_fixture->server.on("GET", kSettings, FakeResponse::json(200, kStoredSettings));
        m_fixture->server.on("GET", kPrompts, FakeResponse::json(200, QByteArray("{}")));
        m_fixture->server.on("GET", kBinding,
                             FakeResponse::json(200, QByteArray("{\"allowedGroupId\":-1001,\"lockMode\":false,"
                                                                "\"latitude\":41.311081,\"longitude\":69.240562}")));
        TelegramSettingsPage* page = openPage();
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("botLocationText"))->text(),
                 QStringLiteral("Belgilangan: 41.311081, 69.240562"));
        QSignalSpy saved(page, &TelegramSettingsPage::saveFinished);
        page->save();
        QVERIFY(saved.wait(6000));
        const QList<testing::RecordedRequest> upserts = requestsOf("POST");
        QCOMPARE(upserts.size(), 1);
        QCOMPARE(upserts.first().body, QByteArray("{\"businessId\":\"biz-1\",\"lockMode\":false,"
                                                  "\"latitude\":41.311081,\"longitude\":69.240562}"));

        m_fixture->server.clearRequests();
        page->clearLocation();
        QVERIFY(page->findChild<QLabel*>(QStringLiteral("botLocationNone"))->isVisibleTo(page));
        saved.clear();
        page->save();
        QVERIFY(saved.wait(6000));
        QCOMPARE(countOf("POST"), 0);
    }

    void buttonsAreWrittenOnceEach() {
        m_fixture->server.on("GET", kSettings, FakeResponse::json(200, kStoredSettings));
        m_fixture->server.on("GET", kPrompts, FakeResponse::json(200, QByteArray("{}")));
        m_fixture->server.on("GET", kButtons, FakeResponse::json(200, kStoredButtons));
        int creates = 0;
        m_fixture->server.on("POST", QStringLiteral("/api/admin/bot-buttons"), [&creates](const testing::RecordedRequest&) {
            return ++creates == 1 ? FakeResponse::empty(400) : FakeResponse::json(200, QByteArray("{\"id\":9}"));
        });
        TelegramSettingsPage* page = openPage();
        BotButtonsEditor& editor = page->buttonsEditor();
        QCOMPARE(editor.buttons().size(), 2);
        editor.removeAt(1);
        editor.addButton();
        page->findChild<QAbstractButton*>(QStringLiteral("botProductsSwitch"))->click();
        QVERIFY(!editor.buttons()[0].show);

        QSignalSpy saved(page, &TelegramSettingsPage::saveFinished);
        page->save();
        QVERIFY(saved.wait(6000));
        QCOMPARE(saved.takeFirst().first().toBool(), false);
        QCOMPARE(requestsOf("DELETE").size(), 1);
        QCOMPARE(requestsOf("DELETE").first().path, QStringLiteral("/api/admin/bot-buttons/2"));
        const testing::RecordedRequest update = requestsOf("PUT").last();
        QCOMPARE(update.path, QStringLiteral("/api/admin/bot-buttons/1"));
        QCOMPARE(update.body, QByteArray("{\"id\":1,\"businessId\":\"biz-1\",\"buttonKey\":\"DEFAULT_PRODUCTS\","
                                         "\"title\":\"Mahsulotlar\",\"url\":null,\"webApp\":false,\"show\":false,"
                                         "\"ordinal\":0}"));

        m_fixture->server.clearRequests();
        page->save();
        QVERIFY(saved.wait(6000));
        QCOMPARE(saved.takeFirst().first().toBool(), true);
        QCOMPARE(requestsOf("DELETE").size(), 0);
        const QList<testing::RecordedRequest> created = requestsOf("POST");
        QCOMPARE(created.size(), 1);
        QCOMPARE(created.first().body, QByteArray("{\"businessId\":\"biz-1\",\"buttonKey\":null,\"title\":\"Yangi tugma\","
                                                  "\"url\":null,\"webApp\":false,\"show\":true,\"ordinal\":1}"));
        QCOMPARE(editor.buttons()[1].id, std::optional<qint64>(9));
    }

    void aRefusedSecretarySwitchGoesBack() {
        m_fixture->server.route("POST", testing::Match::Prefix, QStringLiteral("/api/admin/business-bot/"),
                                FakeResponse::json(200, QByteArray("{\"success\":false}")));
        TelegramSettingsPage* page = openPage();
        auto* secretary = page->findChild<QAbstractButton*>(QStringLiteral("botSecretarySwitch"));
        secretary->click();
        QVERIFY(secretary->isChecked());
        QTRY_VERIFY(!page->form().secretarySwitching());
        QVERIFY(!secretary->isChecked());
        QVERIFY(!page->form().secretaryMode());
        QCOMPARE(requestsOf("POST").first().path, QStringLiteral("/api/admin/business-bot/biz-1/secretary/enable"));
    }

    void voiceNamesFollowTheGender() {
        m_fixture->server.on("GET", kSettings,
                             FakeResponse::json(200, QByteArray("{\"telegramVoiceGender\":\"female\","
                                                                "\"telegramVoiceName\":\"alloy\"}")));
        TelegramSettingsPage* page = openPage();
        QCOMPARE(page->form().voiceOptions().first(), QStringLiteral("alloy"));
        page->form().setVoiceGender(QStringLiteral("MALE"));
        QCOMPARE(page->form().values().telegramVoiceName, QString());
        QCOMPARE(page->form().voiceOptions().size(), 7);
    }

    // --- the binding cards ----------------------------------------------------------------------

    void theChannelCardSendsOnlyItsOwnKeys() {
        m_fixture->server.on("GET", kBinding,
                             FakeResponse::json(200, QByteArray("{\"allowedChannelId\":-1009876543210,"
                                                                "\"allowedGroupId\":-1001,\"lockMode\":false,"
                                                                "\"channelDefaultPrompt\":\"x\",\"latitude\":41.3}")));
        ChannelSettingsCard* card = showCard<ChannelSettingsCard>();
        QVERIFY(card);
        QCOMPARE(lineOf(card, QStringLiteral("channelChatIdField"))->text(), QStringLiteral("-1009876543210"));
        lineOf(card, QStringLiteral("channelChatIdField"))->clear();
        QTest::keyClicks(lineOf(card, QStringLiteral("discussionChatIdField")), QStringLiteral("letters"));
        QSignalSpy saved(card, &BindingCard::saveFinished);
        card->save();
        QVERIFY(saved.wait());
        QCOMPARE(requestsOf("POST").first().body,
                 QByteArray("{\"businessId\":\"biz-1\",\"lockMode\":false,\"allowedChannelId\":null,"
                            "\"allowedDiscussionGroupId\":null,\"channelAiEnabled\":false,\"channelDefaultPrompt\":\"x\"}"));
    }

    void theGroupCardLeavesAnEmptyIdOut() {
        m_fixture->server.on("GET", kBinding, FakeResponse::text(200, ""));
        GroupSettingsCard* card = showCard<GroupSettingsCard>();
        QVERIFY(card);
        QVERIFY(card->findChild<QAbstractButton*>(QStringLiteral("groupLockModeSwitch"))->isChecked());
        card->findChild<IosTextField*>(QStringLiteral("groupPromptField"))->setText(QStringLiteral(" Qisqa "));
        QSignalSpy saved(card, &BindingCard::saveFinished);
        card->save();
        QVERIFY(saved.wait());
        QCOMPARE(requestsOf("POST").first().body, QByteArray("{\"businessId\":\"biz-1\",\"lockMode\":true,"
                                                             "\"groupAiEnabled\":false,\"groupPrompt\":\" Qisqa \"}"));
    }

    void aCardThatCouldNotReadCannotSave() {
        m_fixture->server.on("GET", kBinding, FakeResponse::json(200, QByteArray("{\"groupAiEnabled\":\"yes\"}")));
        GroupSettingsCard* card = showCard<GroupSettingsCard>();
        QVERIFY(card);
        QVERIFY(card->loadFailed());
        QVERIFY(!card->findChild<QPushButton*>(QStringLiteral("groupSettingsCardSave"))->isEnabled());
        runTask(card->save());
        QCOMPARE(countOf("POST"), 0);
    }

    void aRefusedAiSwitchGoesBack_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("on");
        QTest::newRow("accepted") << FakeResponse::text(200, "ok") << true;
        QTest::newRow("refused") << FakeResponse::text(400, "no") << false;
        QTest::newRow("server error") << FakeResponse::empty(503) << false;
    }
    void aRefusedAiSwitchGoesBack() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, on);
        m_fixture->server.on("POST", QStringLiteral("/api/social/telegram/settings/biz-1/channel/ai-toggle"), answer);
        ChannelSettingsCard* card = showCard<ChannelSettingsCard>();
        QVERIFY(card);
        auto* toggle = card->findChild<QAbstractButton*>(QStringLiteral("channelAiSwitch"));
        toggle->click();
        QTRY_VERIFY(toggle->isEnabled());
        QCOMPARE(toggle->isChecked(), on);
        QCOMPARE(requestsOf("POST").first().body, QByteArray("{\"enabled\":true}"));
    }

    // Each card switches its own AI, and tells its own save.
    void eachCardSwitchesAndSavesAsItself_data() {
        QTest::addColumn<bool>("group");
        QTest::addColumn<QString>("switchName");
        QTest::addColumn<QString>("togglePath");
        QTest::addColumn<QString>("savedNotice");
        QTest::newRow("channel") << false << "channelAiSwitch"
                                 << "/api/social/telegram/settings/biz-1/channel/ai-toggle"
                                 << "Kanal sozlamalari saqlandi";
        QTest::newRow("group") << true << "groupAiSwitch"
                               << "/api/social/telegram/settings/biz-1/group/ai-toggle"
                               << "Guruh sozlamalari saqlandi";
    }
    void eachCardSwitchesAndSavesAsItself() {
        QFETCH(bool, group);
        QFETCH(QString, switchName);
        QFETCH(QString, togglePath);
        QFETCH(QString, savedNotice);
        m_fixture->server.on("POST", togglePath, FakeResponse::text(200, "ok"));
        BindingCard* card = group ? static_cast<BindingCard*>(showCard<GroupSettingsCard>())
                                  : static_cast<BindingCard*>(showCard<ChannelSettingsCard>());
        QVERIFY(card);
        auto* toggle = card->findChild<QAbstractButton*>(switchName);
        toggle->click();
        QTRY_VERIFY(toggle->isEnabled());
        QVERIFY(toggle->isChecked());
        QCOMPARE(requestsOf("POST").first().path, togglePath);
        QSignalSpy saved(card, &BindingCard::saveFinished);
        card->save();
        QVERIFY(saved.wait());
        QVERIFY(saved.first().first().toBool());
        QLabel* notice = nullptr;
        QTRY_VERIFY((notice = m_window->findChild<QLabel*>(QStringLiteral("botNoticeText"))));
        QCOMPARE(notice->text(), savedNotice);
    }

    // --- the dialog -----------------------------------------------------------------------------

    void theDialogSavesWithoutValidating() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 900);
        m_window->show();
        QCoro::Task<bool> asked = TelegramSettingsDialog::ask(m_window.get(), kBusiness, *m_fixture->client, *m_fixture->tr);
        TelegramSettingsDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_window->findChild<TelegramSettingsDialog*>()));
        QTRY_VERIFY(!dialog->loading());
        QVERIFY(dialog->width() <= 560);
        dialog->findChild<QPushButton*>(QStringLiteral("telegramSettingsDialogSave"))->click();
        QVERIFY(runTask(std::move(asked)));
        const testing::RecordedRequest sent = requestsOf("PUT").first();
        QVERIFY(sent.body.startsWith("{\"botToken\":null,\"botUsername\":null,"));
    }

    void aDialogThatCouldNotReadSaysWhyAndSendsNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("note");
        QTest::newRow("settings refused")
            << kSettings << FakeResponse::empty(403) << QStringLiteral("Sozlamalar o‘qilmadi: ");
        QTest::newRow("ai texts refused")
            << kPrompts << FakeResponse::empty(400) << QStringLiteral("AI matnlari o‘qilmadi: ");
    }
    void aDialogThatCouldNotReadSaysWhyAndSendsNothing() {
        QFETCH(QString, path);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, note);
        m_fixture->server.on("GET", kSettings, FakeResponse::json(200, kStoredSettings));
        m_fixture->server.on("GET", path, answer);
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 900);
        m_window->show();
        QCoro::Task<bool> asked =
            TelegramSettingsDialog::ask(m_window.get(), kBusiness, *m_fixture->client, *m_fixture->tr);
        TelegramSettingsDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_window->findChild<TelegramSettingsDialog*>()));
        QTRY_VERIFY(!dialog->loading());
        auto* failure = dialog->findChild<QLabel*>(QStringLiteral("telegramSettingsDialogLoadFailure"));
        QVERIFY(failure->isVisibleTo(dialog));
        QVERIFY2(failure->text().startsWith(note), qPrintable(failure->text()));
        dialog->findChild<QPushButton*>(QStringLiteral("telegramSettingsDialogSave"))->click();
        QLabel* shown = nullptr;
        QTRY_VERIFY((shown = dialog->findChild<QLabel*>(QStringLiteral("botNoticeText"))));
        // The dialog reads its AI texts with the settings: either failure asks for a fresh read.
        QCOMPARE(shown->text(), QStringLiteral("Sozlamalar o‘qilmadi, saqlab bo‘lmaydi. Yangilang."));
        QCOMPARE(countOf("PUT") + countOf("POST") + countOf("DELETE"), 0);
        QVERIFY(dialog->isVisible());
        dialog->reject();
        QVERIFY(!runTask(std::move(asked)));
    }

    // --- the map --------------------------------------------------------------------------------

    void startingPoints_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("startLatitude");
        QTest::addColumn<double>("startLongitude");
        QTest::newRow("clamped and wrapped") << 95.0 << 190.0 << 90.0 << -170.0;
        QTest::newRow("as given") << 41.0 << 69.0 << 41.0 << 69.0;
        QTest::newRow("far west") << -10.0 << -540.0 << -10.0 << -180.0;
    }
    void startingPoints() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, startLatitude);
        QFETCH(double, startLongitude);
        const std::optional<GeoPoint> start = MapSelectionPage::startingPoint(latitude, longitude);
        QVERIFY(start);
        QCOMPARE(start->latitude, startLatitude);
        QCOMPARE(start->longitude, startLongitude);
        QVERIFY(!MapSelectionPage::startingPoint(41.0, std::nullopt));
    }

    void confirmingAtOnceGivesTheDefaultCentre() {
        MapSelectionPage page(*m_fixture->tr, m_fixture->server.url(QStringLiteral("/tiles/")), 41.0, std::nullopt);
        QCOMPARE(page.map()->zoom(), MapSelectionPage::kDefaultZoom);
        QCOMPARE(page.confirmed(), MapSelectionPage::kDefaultCentre);
        MapSelectionPage placed(*m_fixture->tr, m_fixture->server.url(QStringLiteral("/tiles/")), 40.0, 70.0);
        QCOMPARE(placed.map()->zoom(), MapSelectionPage::kPointZoom);
        placed.map()->moveTo(GeoPoint{40.5, 70.5}, 15);
        QCOMPARE(placed.confirmed(), (GeoPoint{40.5, 70.5}));
    }

private:
    TelegramSettingsPage* openPage() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 900);
        auto* page = new TelegramSettingsPage(kBusiness, *m_fixture->client, *m_fixture->tr,
                                              m_fixture->server.url(QStringLiteral("/tiles/")), m_window.get());
        page->resize(1000, 900);
        m_window->show();
        QSignalSpy loaded(page, &TelegramSettingsPage::loadFinished);
        if (page->loading())
            loaded.wait();
        QTest::qWait(50);
        return page;
    }

    template <typename Card>
    Card* showCard() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(600, 700);
        auto* card = new Card(kBusiness, *m_fixture->client, *m_fixture->tr, m_window.get());
        card->resize(600, 700);
        m_window->show();
        return QTest::qWaitFor([card] { return !card->loading(); }, 5000) ? card : nullptr;
    }

    QList<testing::RecordedRequest> requestsOf(const QByteArray& method) const {
        QList<testing::RecordedRequest> found;
        for (const testing::RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == method && !request.path.startsWith(QStringLiteral("/api/supplier")))
                found << request;
        }
        return found;
    }
    int countOf(const QByteArray& method) const { return static_cast<int>(requestsOf(method).size()); }

    std::unique_ptr<testing::ShellFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
};

KAVSAR_TEST_MAIN(TestTelegramSettingsPage)
#include "test_telegram_settings_page.moc"
