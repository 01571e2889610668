#include "support/http/client_fixture.h"
#include "support/log_recorder.h"
#include "support/main/test_main.h"

#include "bot_test_support.h"

#include "features/messenger_bot/binding/service/telegram_binding_service.h"
#include "features/messenger_bot/buttons/service/bot_buttons_service.h"
#include "features/messenger_bot/settings/service/bot_request.h"
#include "features/messenger_bot/settings/service/telegram_settings_service.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QTest>

using namespace kavsar;
using namespace kavsar::messenger_bot;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;


namespace {

const QByteArray kFullSettings = QByteArrayLiteral(
    "{\"botToken\":\"123456789:SECRETtoken\",\"botUsername\":\"ShopBot\",\"botUrl\":null,"
    "\"aiAutoReplyEnabled\":true,\"telegramProductsEnabled\":false,\"telegramAppointmentEnabled\":null,"
    "\"aiAppointmentBookingEnabled\":false,\"telegramVoiceReplyEnabled\":\" 1 \","
    "\"telegramVoiceReplyOnlyForVoice\":\"maybe\",\"telegramVoiceGender\":\"male\",\"telegramVoiceName\":\"alloy\"}");

QByteArray bodyOf(const boost::json::object& object) {
    return toolkit::json::toBytes(boost::json::value(object));
}

template <typename Task>
QString failureOf(Task task) {
    try {
        runTask(std::move(task));
    } catch (...) {
        return failureDescription(std::current_exception());
    }
    return QStringLiteral("<none>");
}

}  // namespace

// The bot's services against the fake server: where each request goes, the exact bodies, which
// answers mean "nothing stored yet", and that refusals are failures.
class TestBotSettingsServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ClientFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-bot"));
    }

    // --- reading the stored objects -----------------------------------------------------------

    void onlyNotFoundOrNoObjectIsNothingStored_data() {
        QTest::addColumn<QString>("read");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("outcome");
        const QStringList reads{"settings", "info", "prompts", "binding", "buttons"};
        for (const QString& read : reads) {
            QTest::addRow("%s 404", qPrintable(read)) << read << FakeResponse::json(404, QByteArray("{}")) << "none";
            QTest::addRow("%s 200 text", qPrintable(read)) << read << FakeResponse::text(200, "nothing") << "none";
            QTest::addRow("%s 400", qPrintable(read))
                << read << FakeResponse::json(400, QByteArray("{\"message\":\"x\"}")) << "Yaroqsiz javob: 400";
            QTest::addRow("%s 403", qPrintable(read)) << read << FakeResponse::text(403, "no") << "Yaroqsiz javob: 403";
        }
        QTest::newRow("settings object") << "settings" << FakeResponse::json(200, QByteArray("{\"botUsername\":\"B\"}"))
                                         << "object";
        QTest::newRow("buttons list") << "buttons"
                                      << FakeResponse::json(200, QByteArray("[{\"id\":1,\"title\":\"A\"}]")) << "object";
    }
    void onlyNotFoundOrNoObjectIsNothingStored() {
        QFETCH(QString, read);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, outcome);
        m_fixture->server.route("GET", testing::Match::Prefix, QStringLiteral("/api/"), answer);
        TelegramSettingsService settings(*m_fixture->client);
        TgAiPromptsService prompts(*m_fixture->client);
        TelegramBindingService binding(*m_fixture->client);
        BotButtonsService buttons(*m_fixture->client);
        QString got;
        try {
            if (read == u"buttons") {
                got = runTask(buttons.fetch(QStringLiteral("biz-1"))).isEmpty() ? QStringLiteral("none")
                                                                                  : QStringLiteral("object");
            } else {
                std::optional<boost::json::object> stored;
                if (read == u"settings")
                    stored = runTask(settings.fetch(QStringLiteral("biz-1")));
                else if (read == u"info")
                    stored = runTask(settings.fetchBusinessBotInfo(QStringLiteral("biz-1")));
                else if (read == u"prompts")
                    stored = runTask(prompts.fetch(QStringLiteral("biz-1")));
                else
                    stored = runTask(binding.getBinding(QStringLiteral("biz-1")));
                got = stored ? QStringLiteral("object") : QStringLiteral("none");
            }
        } catch (...) {
            got = failureDescription(std::current_exception());
        }
        QCOMPARE(got, outcome);
    }

    void serverErrorsPassThrough() {
        m_fixture->server.route("GET", testing::Match::Prefix, QStringLiteral("/api/"), FakeResponse::text(502, "down"));
        TelegramSettingsService settings(*m_fixture->client);
        bool raised = false;
        try {
            runTask(settings.fetch(QStringLiteral("biz-1")));
        } catch (const ServerFault&) {
            raised = true;
        }
        QVERIFY(raised);
    }

    // --- paths --------------------------------------------------------------------------------

    void idsAreOneEncodedSegment() {
        m_fixture->server.route("*", testing::Match::Prefix, QStringLiteral("/api/"),
                                FakeResponse::json(200, QByteArray("{\"success\":true}")));
        const QString id = QStringLiteral("a/b?c");
        TelegramSettingsService settings(*m_fixture->client);
        TgAiPromptsService prompts(*m_fixture->client);
        TelegramBindingService binding(*m_fixture->client);
        BotButtonsService buttons(*m_fixture->client);
        runTask(settings.fetch(id));
        runTask(settings.fetchBusinessBotInfo(id));
        runTask(settings.setSecretaryMode(id, true));
        runTask(settings.setSecretaryMode(id, false));
        runTask(prompts.fetch(id));
        runTask(binding.getBinding(id));
        runTask(binding.toggleGroupAi(id, true));
        runTask(binding.toggleChannelAi(id, false));
        runTask(binding.setPostPrompt(id, QStringLiteral("p")));
        runTask(buttons.fetch(id));
        runTask(buttons.remove(7));
        QStringList targets;
        for (const testing::RecordedRequest& request : m_fixture->server.requests())
            targets << QString::fromLatin1(request.method + ' ' + request.rawPath);
        QCOMPARE(targets, (QStringList{
                              "GET /api/business/a%2Fb%3Fc/telegram-settings",
                              "GET /api/admin/business-bot/a%2Fb%3Fc/info",
                              "POST /api/admin/business-bot/a%2Fb%3Fc/secretary/enable",
                              "POST /api/admin/business-bot/a%2Fb%3Fc/long-polling/enable",
                              "GET /api/business/a%2Fb%3Fc/tg-prompts",
                              "GET /api/social/telegram/binding/a%2Fb%3Fc",
                              "POST /api/social/telegram/settings/a%2Fb%3Fc/group/ai-toggle",
                              "POST /api/social/telegram/settings/a%2Fb%3Fc/channel/ai-toggle",
                              "POST /api/social/telegram/channels/posts/a%2Fb%3Fc/prompt",
                              "GET /api/admin/bot-buttons/business/a%2Fb%3Fc",
                              "DELETE /api/admin/bot-buttons/7",
                          }));
        QCOMPARE(m_fixture->server.requests()[6].body, QByteArray("{\"enabled\":true}"));
        QCOMPARE(m_fixture->server.requests()[8].body, QByteArray("{\"prompt\":\"p\"}"));
    }

    // --- the settings ---------------------------------------------------------------------------

    void readingRules() {
        TelegramBotSettings read;
        const boost::json::value stored = toolkit::json::parse(kFullSettings);
        read.readFrom(&stored.as_object());
        QCOMPARE(read.botToken, QStringLiteral("123456789:SECRETtoken"));
        QCOMPARE(read.botUrl, QString());
        QVERIFY(read.aiAutoReplyEnabled);
        QVERIFY(!read.telegramProductsEnabled);
        QVERIFY(read.telegramAppointmentEnabled);
        QVERIFY(!read.aiAppointmentBookingEnabled);
        QVERIFY(read.telegramVoiceReplyEnabled);
        QVERIFY(read.telegramVoiceReplyOnlyForVoice);
        QCOMPARE(read.telegramVoiceGender, QStringLiteral("MALE"));
        QCOMPARE(read.telegramVoiceName, QStringLiteral("alloy"));
        QCOMPARE(read.telegramAppointmentSuccessMessage, TelegramBotSettings::kDefaultBookingMessage);
        QCOMPARE(read.unknownCatalogMessage, TelegramBotSettings::kDefaultNoAnswerMessage);

        TelegramBotSettings none;
        none.readFrom(nullptr);
        QCOMPARE(none, TelegramBotSettings());

        const boost::json::value malformed = toolkit::json::parse(std::string_view(
            "{\"botUsername\":\"B\",\"aiAutoReplyEnabled\":\"yes\",\"unknownCatalogMessage\":\"X\"}"));
        TelegramBotSettings partial;
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, partial.readFrom(&malformed.as_object()));
        QCOMPARE(partial.botUsername, QStringLiteral("B"));
        QCOMPARE(partial.unknownCatalogMessage, TelegramBotSettings::kDefaultNoAnswerMessage);
    }

    void updateSendsEveryKeyInOrder() {
        m_fixture->server.on("PUT", QStringLiteral("/api/business/biz-1/telegram-settings"),
                             FakeResponse::json(200, QByteArray("{}")));
        TelegramBotSettings values;
        values.botToken = QStringLiteral("   ");
        values.botUsername = QStringLiteral(" ShopBot ");
        values.telegramVoiceName = QStringLiteral("nova");
        values.telegramAppointmentSuccessMessage = QStringLiteral("  Bron qilindi \n");
        values.unknownCatalogMessage = QString();
        TelegramSettingsService service(*m_fixture->client);
        runTask(service.update(QStringLiteral("biz-1"), values));
        const testing::RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(sent.body,
                 QByteArray("{\"botToken\":null,\"botUsername\":\"ShopBot\",\"botUrl\":null,\"aiAutoReplyEnabled\":false,"
                            "\"telegramProductsEnabled\":true,\"telegramAppointmentEnabled\":true,"
                            "\"aiAppointmentBookingEnabled\":true,\"telegramVoiceReplyEnabled\":false,"
                            "\"telegramVoiceReplyOnlyForVoice\":true,\"telegramVoiceGender\":\"FEMALE\","
                            "\"telegramVoiceName\":\"nova\",\"telegramAppointmentSuccessMessage\":\"Bron qilindi\","
                            "\"unknownCatalogMessage\":null}"));
    }

    void writesAnsweredWithAFailureRaise_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("settings 400") << "update" << FakeResponse::json(400, QByteArray("{}")) << "Yaroqsiz javob: 400";
        QTest::newRow("settings 200 text") << "update" << FakeResponse::text(200, "ok") << "Yaroqsiz javob: 200";
        QTest::newRow("secretary refused") << "secretary" << FakeResponse::json(200, QByteArray("{\"success\":false}"))
                                           << "Secretary mode yoqilmadi: 200";
        QTest::newRow("long polling refused") << "polling" << FakeResponse::json(409, QByteArray("{\"success\":true}"))
                                              << "Long-polling rejimiga qaytarilmadi: 409";
        QTest::newRow("prompts 400 text") << "prompts" << FakeResponse::text(400, "bad") << "Yaroqsiz javob: 400";
        QTest::newRow("prompts 400 json") << "prompts" << FakeResponse::json(400, QByteArray("{}"))
                                          << "Yaroqsiz javob: 400";
        QTest::newRow("prompts 200 text") << "prompts" << FakeResponse::text(200, "saved") << "<none>";
        QTest::newRow("binding 200 text") << "binding" << FakeResponse::text(200, "ok") << "Yaroqsiz javob: 200";
        QTest::newRow("group switch 400") << "toggle" << FakeResponse::text(400, "no") << "Yaroqsiz javob: 400";
        QTest::newRow("post prompt 404") << "postPrompt" << FakeResponse::empty(404) << "Yaroqsiz javob: 404";
        QTest::newRow("button create 200 text") << "create" << FakeResponse::text(200, "x") << "Create failed: 200";
        QTest::newRow("button update 400") << "update button" << FakeResponse::json(400, QByteArray("{}"))
                                           << "Update failed: 400";
        QTest::newRow("button delete 204") << "delete" << FakeResponse::empty(204) << "<none>";
        QTest::newRow("button delete 409") << "delete" << FakeResponse::empty(409) << "Delete failed: 409";
    }
    void writesAnsweredWithAFailureRaise() {
        QFETCH(QString, write);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, failure);
        m_fixture->server.route("*", testing::Match::Prefix, QStringLiteral("/api/"), answer);
        TelegramSettingsService settings(*m_fixture->client);
        TgAiPromptsService prompts(*m_fixture->client);
        TelegramBindingService binding(*m_fixture->client);
        BotButtonsService buttons(*m_fixture->client);
        const QString biz = QStringLiteral("biz-1");
        QString got;
        if (write == u"update")
            got = failureOf(settings.update(biz, {}));
        else if (write == u"secretary")
            got = failureOf(settings.setSecretaryMode(biz, true));
        else if (write == u"polling")
            got = failureOf(settings.setSecretaryMode(biz, false));
        else if (write == u"prompts")
            got = failureOf(prompts.upsert(biz, QStringLiteral("A"), QStringLiteral("B")));
        else if (write == u"binding")
            got = failureOf(binding.upsertBinding(biz, {}));
        else if (write == u"toggle")
            got = failureOf(binding.toggleGroupAi(biz, true));
        else if (write == u"postPrompt")
            got = failureOf(binding.setPostPrompt(QStringLiteral("p1"), {}));
        else if (write == u"create")
            got = failureOf(buttons.create({}));
        else if (write == u"update button")
            got = failureOf(buttons.update(3, {}));
        else
            got = failureOf(buttons.remove(3));
        QCOMPARE(got, failure);
    }

    void promptsWriteOfATextAnswer() {
        m_fixture->server.route("PUT", testing::Match::Prefix, QStringLiteral("/api/"), FakeResponse::text(200, "saved"));
        TgAiPromptsService prompts(*m_fixture->client);
        const boost::json::object result = runTask(prompts.upsert(QStringLiteral("b"), QStringLiteral(" A "), {}));
        QCOMPARE(bodyOf(result), QByteArray("{\"ok\":true,\"raw\":\"saved\"}"));
        QCOMPARE(m_fixture->server.lastRequest().body, QByteArray("{\"aboutBusiness\":\" A \",\"aboutProducts\":\"\"}"));
    }

    void tokenNeverReachesTheLog() {
        m_fixture->server.on("GET", QStringLiteral("/api/business/biz-1/telegram-settings"),
                             FakeResponse::json(200, kFullSettings));
        m_fixture->server.on("PUT", QStringLiteral("/api/business/biz-1/telegram-settings"),
                             FakeResponse::json(200, kFullSettings));
        testing::LogRecorder log;
        TelegramSettingsService service(*m_fixture->client);
        const std::optional<boost::json::object> stored = runTask(service.fetch(QStringLiteral("biz-1")));
        QVERIFY(stored);
        TelegramBotSettings values;
        values.readFrom(&*stored);
        runTask(service.update(QStringLiteral("biz-1"), values));
        QVERIFY(log.all().contains(QStringLiteral("telegram-settings")));
        QVERIFY(!log.all().contains(QStringLiteral("SECRETtoken")));
    }

    // --- the small rules ----------------------------------------------------------------------

    void secretaryRule_data() {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("explicit flag wins") << QByteArray("{\"telegramSecretaryEnabled\":false,\"botMode\":\"SECRETARY\"}")
                                            << false;
        QTest::newRow("mode in any case") << QByteArray("{\"botMode\":\"secretary\"}") << true;
        QTest::newRow("flag as text") << QByteArray("{\"telegramSecretaryEnabled\":\"TRUE\"}") << true;
        QTest::newRow("yes is not true") << QByteArray("{\"telegramSecretaryEnabled\":\"yes\"}") << false;
        QTest::newRow("null flag, mode") << QByteArray("{\"telegramSecretaryEnabled\":null,\"botMode\":\"SECRETARY\"}")
                                         << true;
        QTest::newRow("missing info") << QByteArray() << false;
    }
    void secretaryRule() {
        QFETCH(QByteArray, info);
        QFETCH(bool, enabled);
        if (info.isEmpty()) {
            QCOMPARE(TelegramSettingsService::secretaryEnabledFromInfo(nullptr), enabled);
            return;
        }
        const boost::json::value parsed = toolkit::json::parse(info);
        QCOMPARE(TelegramSettingsService::secretaryEnabledFromInfo(&parsed.as_object()), enabled);
    }

    void lenientBooleans_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("result");
        QTest::newRow("blank one") << QByteArray("\" 1 \"") << false << true;
        QTest::newRow("zero") << QByteArray("\"0\"") << true << false;
        QTest::newRow("maybe") << QByteArray("\"maybe\"") << true << true;
        QTest::newRow("null") << QByteArray("null") << true << true;
        QTest::newRow("number one") << QByteArray("1") << false << true;
        QTest::newRow("FALSE") << QByteArray("\"FALSE\"") << true << false;
        QTest::newRow("boolean") << QByteArray("false") << true << false;
    }
    void lenientBooleans() {
        QFETCH(QByteArray, value);
        QFETCH(bool, fallback);
        QFETCH(bool, result);
        const boost::json::value parsed = toolkit::json::parse(value);
        QCOMPARE(TelegramSettingsService::boolValue(&parsed, fallback), result);
    }

    void voiceNames() {
        QCOMPARE(TelegramSettingsService::voiceNamesForGender(QStringLiteral("MALE")).size(), 7);
        QCOMPARE(TelegramSettingsService::voiceNamesForGender(QStringLiteral("male")),
                 TelegramSettingsService::voiceNamesForGender(QStringLiteral("FEMALE")));
        QCOMPARE(TelegramSettingsService::voiceNamesForGender(QString()).first(), QStringLiteral("coral"));
    }

    // --- the binding ----------------------------------------------------------------------------

    void bindingBodiesHoldOnlyTheirOwnKeys_data() {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("channel with ids")
            << "channel" << QByteArray("{\"businessId\":\"biz-1\",\"lockMode\":false,\"allowedChannelId\":-1009876543210,"
                                       "\"allowedDiscussionGroupId\":null,\"channelAiEnabled\":true,"
                                       "\"channelDefaultPrompt\":\"Qisqa\"}");
        QTest::newRow("group without an id")
            << "group" << QByteArray("{\"businessId\":\"biz-1\",\"lockMode\":true,\"groupAiEnabled\":false,"
                                     "\"groupPrompt\":\" as typed \"}");
        QTest::newRow("location") << "location"
                                  << QByteArray("{\"businessId\":\"biz-1\",\"lockMode\":false,\"latitude\":41.311081,"
                                                "\"longitude\":69.240562}");
    }
    void bindingBodiesHoldOnlyTheirOwnKeys() {
        QFETCH(QString, save);
        QFETCH(QByteArray, body);
        m_fixture->server.on("POST", QStringLiteral("/api/social/telegram/settings/binding-upsert"),
                             FakeResponse::json(200, QByteArray("{}")));
        BindingUpsert change;
        if (save == u"channel") {
            change.lockMode = false;
            change.allowedChannelId.emplace(-1009876543210LL);
            change.allowedDiscussionGroupId.emplace(std::nullopt);
            change.channelAiEnabled = true;
            change.channelDefaultPrompt = QStringLiteral("Qisqa");
        } else if (save == u"group") {
            change.groupAiEnabled = false;
            change.groupPrompt = QStringLiteral(" as typed ");
        } else {
            change.lockMode = false;
            change.latitude = 41.311081;
            change.longitude = 69.240562;
        }
        TelegramBindingService service(*m_fixture->client);
        runTask(service.upsertBinding(QStringLiteral("biz-1"), change));
        QCOMPARE(m_fixture->server.lastRequest().body, body);
    }

    void chatIdsAsTyped() {
        QCOMPARE(chatIdFromText(QStringLiteral(" -1001234567890 ")), std::optional<qint64>(-1001234567890LL));
        QCOMPARE(chatIdFromText(QStringLiteral("abc")), std::nullopt);
        QCOMPARE(chatIdFromText(QString()), std::nullopt);
        QCOMPARE(chatIdFromText(QStringLiteral("12.5")), std::nullopt);
    }

    // --- the buttons ----------------------------------------------------------------------------

    void buttonRecords() {
        const BotButtonDto read = BotButtonDto::fromJson(toolkit::json::parse(std::string_view(
            "{\"id\":4,\"businessId\":7,\"buttonKey\":\"DEFAULT_QR\",\"title\":\"QR\",\"ordinal\":2}")));
        QCOMPARE(read.id, std::optional<qint64>(4));
        QCOMPARE(read.businessId, QStringLiteral("7"));
        QVERIFY(read.show);
        QVERIFY(!read.webApp);
        QVERIFY(read.isProtected());
        QCOMPARE(bodyOf(read.toJson()),
                 QByteArray("{\"id\":4,\"businessId\":\"7\",\"buttonKey\":\"DEFAULT_QR\",\"title\":\"QR\",\"url\":null,"
                            "\"webApp\":false,\"show\":true,\"ordinal\":2}"));
        BotButtonDto fresh;
        fresh.title = QStringLiteral("Sayt");
        QCOMPARE(bodyOf(fresh.toJson()), QByteArray("{\"businessId\":\"\",\"buttonKey\":null,\"title\":\"Sayt\","
                                                    "\"url\":null,\"webApp\":false,\"show\":true,\"ordinal\":0}"));
        const QList<QByteArray> malformed{"{\"id\":\"4\"}", "{\"ordinal\":1.5}", "{\"url\":5}", "{\"show\":\"yes\"}",
                                          "{\"buttonKey\":true}"};
        for (const QByteArray& text : malformed)
            QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, BotButtonDto::fromJson(toolkit::json::parse(text)));
    }

private:
    std::unique_ptr<testing::ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestBotSettingsServices)
#include "test_bot_settings_services.moc"
