#include "core/repositories/user_repository.h"
#include "shell/registration/bloc/registration_logging.h"
#include "shell/registration/bloc/registration_request.h"
#include "shell/registration/bloc/registration_service.h"
#include "shell/registration/bloc/registration_wizard.h"
#include "shell/sign_in/bloc/login_bloc.h"
#include "shell/sign_in/bloc/persisted_state_store.h"
#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include "../../../core/repositories/b/repository_fixture.h"

#include <QLoggingCategory>
#include <QTest>

using namespace kavsar;
using namespace kavsar;
using namespace std::chrono_literals;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

const QString kPhone = QStringLiteral("+998 (90) 123-45-67");
const QString kOwnerPassword = QStringLiteral("s3cret-Pa55");
const QByteArray kOwnerToken = "tok-registered-owner";

QByteArray ownerSignInAnswer(const QString& permission, const QString& firstName, bool withCategory) {
    const QString category = withCategory ? QStringLiteral(",\"category\":{\"id\":\"cat-7\"}") : QString();
    return QStringLiteral(
               "{\"message\":\"%1\",\"object\":{\"id\":\"u-9\",\"username\":\"ali\",\"firstName\":\"%2\","
               "\"role\":{\"name\":\"OWNER\",\"permissions\":[\"%3\"]},\"business\":{\"id\":\"biz-9\"%4}}}")
        .arg(QString::fromLatin1(kOwnerToken), firstName, permission, category)
        .toUtf8();
}

// A device position source whose answers a test sets.
class FakePositionProvider : public PositionProvider {
public:
    bool enabled = false;
    Permission checked = Permission::denied;
    Permission requested = Permission::denied;
    std::optional<GeoPoint> position;
    int requests = 0;

    QCoro::Task<bool> isServiceEnabled() override { co_return enabled; }
    QCoro::Task<Permission> checkPermission() override { co_return checked; }
    QCoro::Task<Permission> requestPermission() override {
        ++requests;
        co_return requested;
    }
    QCoro::Task<std::optional<GeoPoint>> currentPosition() override { co_return position; }
};

QStringList botTexts(const RegistrationWizard& wizard) {
    QStringList texts;
    for (const ChatMessage& message : wizard.messages()) {
        if (message.type == ChatMessage::Type::bot)
            texts << message.content;
    }
    return texts;
}

// Everything the program writes to the console while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&ConsoleCapture::handle);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    }
    ~ConsoleCapture() {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    static QString text() { return s_lines.join(u'\n'); }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) { s_lines << message; }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

}  // namespace

class TestRegistrationWizard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_dir.isValid());
        QVERIFY(m_fixture.startServer());
    }

    void init() {
        m_fixture.server().clearRoutes();
        m_fixture.server().clearRequests();
        m_fixture.server().on("GET", "/api/auth/check-phone", FakeResponse::text(200, "true\n"));
        m_fixture.server().on("GET", "/api/auth/check-username", FakeResponse::text(200, "true"));
        m_fixture.server().on("POST", "/api/business/create", FakeResponse::text(200, "ok"));
        m_fixture.server().on(
            "POST", "/api/auth/login",
            FakeResponse::json(200, ownerSignInAnswer(QStringLiteral("OWNER"), QStringLiteral("Ali"), true)));
        m_store.emplace(m_dir.filePath(QStringLiteral("state-%1.json").arg(++m_run)),
                        toolkit::protect::DataProtector(m_dir.filePath(QStringLiteral("protect.key"))));
        m_client.emplace(m_fixture.storage(), m_fixture.settings(true));
        m_users.emplace(*m_client, m_fixture.storage());
        m_bloc.emplace(*m_users, *m_store);
        m_service.emplace(m_fixture.server().url(QStringLiteral("/api/")), 500ms);
        m_device = FakePositionProvider{};
        m_goes.clear();
        m_aiEnabled = 0;
        m_saved.clear();
    }

    void cleanup() {
        m_wizard.reset();
        m_bloc.reset();
        m_users.reset();
        m_client.reset();
        m_service.reset();
        runTask(signOut());
    }

    void stepNames() {
        QCOMPARE(toText(RegistrationStep::businessName), QStringLiteral("RegistrationStep.businessName"));
        QCOMPARE(toText(RegistrationStep::completed), QStringLiteral("RegistrationStep.completed"));
    }

    void questionsInOrder() {
        makeWizard({});
        QCOMPARE(botTexts(*m_wizard), QStringList{RegistrationWizard::kWelcome}
                                          << QStringLiteral("Joylashuv xizmatlari o'chirilgan. Iltimos, yoqing."));
        const QList<std::pair<QString, RegistrationStep>> answers = {
            {QStringLiteral("Do'kon"), RegistrationStep::phoneNumber},
            {kPhone, RegistrationStep::firstName},
            {QStringLiteral("Ali"), RegistrationStep::lastName},
            {QStringLiteral("Valiyev"), RegistrationStep::username},
            {QStringLiteral("ali"), RegistrationStep::password},
            {kOwnerPassword, RegistrationStep::location},
        };
        for (const auto& [text, next] : answers) {
            runTask(m_wizard->handleUserInput(text));
            QCOMPARE(m_wizard->step(), next);
        }
        const QStringList texts = botTexts(*m_wizard);
        QCOMPARE(texts.size(), 8);
        QVERIFY(texts[2].startsWith(QStringLiteral("📱 Telefon raqamingizni yozing.")));
        QVERIFY(texts[2].contains(QStringLiteral("🇺🇿 <color>+998")));
        QCOMPARE(texts[3], QStringLiteral("👤Ismingizni yozing."));
        QCOMPARE(texts[4], QStringLiteral("👥Familiyangizni yozing."));
        QVERIFY(texts[5].startsWith(QStringLiteral("🧑🏻🦱Foydalanuvchi nomini yozing (login uchun)")));
        QVERIFY(texts[6].startsWith(QStringLiteral("🗝 Parolingizni yozing.")));
        QCOMPARE(texts[7], QStringLiteral("Parolingizni eslab qoling.\nEndi manzilingizni belgilash uchun quyidagi "
                                          "tugmani bosing:"));
        QVERIFY(m_wizard->messages().last().showLocationButton);
        // The password answer's bubble is masked; every answer stays in the chat.
        const auto user = std::count_if(m_wizard->messages().cbegin(), m_wizard->messages().cend(),
                                        [](const ChatMessage& m) { return m.type == ChatMessage::Type::user; });
        QCOMPARE(user, qsizetype(6));
        QVERIFY(m_wizard->messages()[m_wizard->messages().size() - 2].hidden);
        QVERIFY(!m_wizard->showsFinishControl());

        runTask(m_wizard->handleUserInput(QStringLiteral("matn")));
        QCOMPARE(m_wizard->step(), RegistrationStep::location);
        QCOMPARE(m_wizard->messages().last().content, QStringLiteral("matn"));
    }

    void creationBody_data() {
        QTest::addColumn<bool>("withChatId");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray head =
            "{\"active\":true,\"addressDto\":{\"city\":\"\",\"district\":\"\",\"home\":\"\",\"street\":\"\"},"
            "\"branchDto\":{\"addressId\":null,\"businessId\":null,\"name\":\"Do'kon\",\"latitude\":\"";
        const QByteArray tail =
            "\",\"longitude\":\"69.25\"},\"description\":\"\",\"name\":\"Do'kon\",\"permissionsList\":[],"
            "\"categoryId\":\"cat-7\",\"userDto\":{\"active\":true,\"address\":\"\",\"arrivalTime\":\"\","
            "\"birthday\":\"\",\"bonusesId\":[null],\"branchId\":[null],\"businessId\":null,"
            "\"email\":\"+998 (90) 123-45-67\",\"enabled\":true,\"firstName\":\"Ali\",\"lastName\":\"Valiyev\","
            "\"password\":\"s3cret-Pa55\",\"phoneNumber\":\"+998 (90) 123-45-67\",\"sex\":true,\"username\":\"ali\"";
        QTest::newRow("with chat id") << true << 41.3 << head + "41.3" + tail + ",\"chatId\":5512345678}}";
        QTest::newRow("without chat id") << false << 41.3 << head + "41.3" + tail + "}}";
        QTest::newRow("whole latitude") << false << 41.0 << head + "41.0" + tail + "}}";
    }

    void creationBody() {
        QFETCH(bool, withChatId);
        QFETCH(double, latitude);
        QFETCH(QByteArray, expected);
        RegistrationStart start{QStringLiteral("cat-7"), std::nullopt, std::nullopt, false};
        if (withChatId)
            start.initialChatId = 5512345678;
        makeWizard(start);
        answerAll();
        m_wizard->pickLocation({latitude, 69.25});
        QVERIFY(m_wizard->showsFinishControl());
        runTask(m_wizard->submitRegistration());

        const auto requests = m_fixture.server().requests();
        const auto create = std::find_if(requests.cbegin(), requests.cend(), [](const auto& r) {
            return r.path == QStringLiteral("/api/business/create");
        });
        QVERIFY(create != requests.cend());
        QCOMPARE(create->body, expected);
        QCOMPARE(create->header("Content-Type"), QByteArray("application/json"));
        QVERIFY(!create->hasHeader("Authorization"));
        QCOMPARE(m_wizard->step(), RegistrationStep::completed);
    }

    void initialUsernameFillsTheRequest() {
        makeWizard({QString(), QStringLiteral("tg_ali"), std::nullopt, false});
        const boost::json::object& user = m_wizard->request().at("userDto").as_object();
        QCOMPARE(toolkit::json::toText(user.at("username")), std::string("\"tg_ali\""));
        QCOMPARE(toolkit::json::toText(m_wizard->request().at("categoryId")), std::string("\"\""));
    }

    void phoneFormats_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("uzbek with punctuation") << kPhone << true;
        QTest::newRow("uzbek digits") << "998901234567" << true;
        QTest::newRow("russian 11 digits") << "+7 916 123 45 67" << true;
        QTest::newRow("kazakh") << "77011234567" << true;
        QTest::newRow("kyrgyz") << "+996555123456" << true;
        QTest::newRow("tajik") << "+992901234567" << true;
        QTest::newRow("12 digits 997") << "+997901234567" << false;
        QTest::newRow("10 digits") << "9989012345" << false;
        QTest::newRow("11 digits not 7") << "89161234567" << false;
        QTest::newRow("13 digits") << "9989012345678" << false;
        QTest::newRow("letters only") << "telefon" << false;
    }

    void phoneFormats() {
        QFETCH(QString, phone);
        QFETCH(bool, accepted);
        makeWizard({});
        runTask(m_wizard->handleUserInput(QStringLiteral("Do'kon")));
        runTask(m_wizard->handleUserInput(phone));
        const auto checks = countRequests(QStringLiteral("/api/auth/check-phone"));
        QCOMPARE(checks, qsizetype(accepted ? 1 : 0));
        if (!accepted) {
            QVERIFY(botTexts(*m_wizard).last().startsWith(QStringLiteral("🚫 Noto'g'ri format.")));
            QVERIFY(botTexts(*m_wizard).last().endsWith(
                QStringLiteral("☝️ Eslatma: Ortiqcha belgilarsiz, faqat raqam yozing.")));
            QCOMPARE(m_wizard->step(), RegistrationStep::phoneNumber);
            return;
        }
        // Checked and kept exactly as typed, as the phone and as the e-mail.
        QCOMPARE(lastRequestTo(QStringLiteral("/api/auth/check-phone")).queryValue(QStringLiteral("phone")), phone);
        const boost::json::object& user = m_wizard->request().at("userDto").as_object();
        QCOMPARE(QString::fromStdString(toolkit::json::toText(user.at("phoneNumber"))), u'"' + phone + u'"');
        QCOMPARE(user.at("email"), user.at("phoneNumber"));
        QCOMPARE(m_wizard->step(), RegistrationStep::firstName);
    }

    void phoneCheckOutcomes_data() {
        QTest::addColumn<int>("kind");  // 0 answer, 1 no answer, 2 time-out
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const QString taken = QStringLiteral("Bu raqam avval ro'yxatdan o'tgan.👀 Iltimos, boshqa raqam yozing.👇");
        QTest::newRow("taken") << 0 << 200 << QByteArray("false") << taken;
        QTest::newRow("not exactly true") << 0 << 200 << QByteArray("truex") << taken;
        QTest::newRow("server error") << 0 << 500 << QByteArray("boom")
                                      << QStringLiteral(
                                             "Telefon raqamini tekshirishda xatolik yuz berdi. Iltimos, "
                                             "qayta urinib ko'ring.");
        QTest::newRow("refused") << 0 << 403 << QByteArray("true")
                                 << QStringLiteral(
                                        "Telefon raqamini tekshirishda xatolik yuz berdi. Iltimos, qayta "
                                        "urinib ko'ring.");
        QTest::newRow("no answer") << 1 << 0 << QByteArray() << QStringLiteral("Xatolik yuz berdi: ");
    }

    void phoneCheckOutcomes() {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        m_fixture.server().on("GET", "/api/auth/check-phone",
                              kind == 1 ? FakeResponse::drop() : FakeResponse::text(status, body));
        makeWizard({});
        runTask(m_wizard->handleUserInput(QStringLiteral("Do'kon")));
        const qsizetype before = botTexts(*m_wizard).size();
        runTask(m_wizard->handleUserInput(kPhone));
        const QStringList texts = botTexts(*m_wizard);
        // One reply only: a failed check does not claim the number is registered.
        QCOMPARE(texts.size(), before + 1);
        QVERIFY2(texts.last().startsWith(message), qPrintable(texts.last()));
        QCOMPARE(m_wizard->step(), RegistrationStep::phoneNumber);
        QCOMPARE(toolkit::json::toText(m_wizard->request().at("userDto").at("phoneNumber")), std::string("\"\""));
    }

    void phoneCheckTimesOut() {
        m_fixture.server().on("GET", "/api/auth/check-phone", FakeResponse::neverAnswer());
        makeWizard({});
        runTask(m_wizard->handleUserInput(QStringLiteral("Do'kon")));
        runTask(m_wizard->handleUserInput(kPhone));
        QCOMPARE(botTexts(*m_wizard).last(),
                 QStringLiteral("Xatolik yuz berdi: Request timed out. Iltimos, qayta urinib ko'ring."));
        QCOMPARE(m_wizard->step(), RegistrationStep::phoneNumber);
    }

    void blankAnswersAreIgnored_data() {
        QTest::addColumn<int>("answered");
        QTest::addColumn<QString>("blank");
        QTest::newRow("business name, empty") << 0 << "";
        QTest::newRow("first name, spaces") << 2 << "   ";
        QTest::newRow("password, tab") << 5 << "\t";
    }

    void blankAnswersAreIgnored() {
        QFETCH(int, answered);
        QFETCH(QString, blank);
        makeWizard({});
        const QStringList answers = {QStringLiteral("Do'kon"), kPhone, QStringLiteral("Ali"), QStringLiteral("Valiyev"),
                                     QStringLiteral("ali")};
        for (int i = 0; i < answered; ++i)
            runTask(m_wizard->handleUserInput(answers[i]));
        const RegistrationStep step = m_wizard->step();
        const qsizetype count = m_wizard->messages().size();
        runTask(m_wizard->handleUserInput(blank));
        QCOMPARE(m_wizard->step(), step);
        QCOMPARE(m_wizard->messages().size(), count);
    }

    void usernameChecks() {
        m_fixture.server().on("GET", "/api/auth/check-username", FakeResponse::text(200, "false"));
        makeWizard({});
        answerUpTo(4);
        runTask(m_wizard->handleUserInput(QStringLiteral("band")));
        QCOMPARE(botTexts(*m_wizard).last(),
                 QStringLiteral("❌ Bu foydalanuvchi <color>nomi band</color>. Iltimos, boshqa nom yozing."));
        QCOMPARE(m_wizard->step(), RegistrationStep::username);
        QCOMPARE(lastRequestTo(QStringLiteral("/api/auth/check-username")).queryValue(QStringLiteral("username")),
                 QStringLiteral("band"));

        // No answer at all: no reply, and the name can be sent again.
        m_fixture.server().on("GET", "/api/auth/check-username", FakeResponse::drop());
        const qsizetype bots = botTexts(*m_wizard).size();
        runTask(m_wizard->handleUserInput(QStringLiteral("ali")));
        QCOMPARE(botTexts(*m_wizard).size(), bots);
        QCOMPARE(m_wizard->step(), RegistrationStep::username);

        m_fixture.server().on("GET", "/api/auth/check-username", FakeResponse::text(200, "true"));
        runTask(m_wizard->handleUserInput(QStringLiteral("ali")));
        QCOMPARE(m_wizard->step(), RegistrationStep::password);
    }

    void failedCreationCanBeSentAgain_data() {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << true << QStringLiteral("Ro'yxatdan o'tishda xatolik: name taken");
        QTest::newRow("no answer") << false << QStringLiteral("Xatolik yuz berdi: ");
    }

    void failedCreationCanBeSentAgain() {
        QFETCH(bool, answered);
        QFETCH(QString, message);
        m_fixture.server().on("POST", "/api/business/create",
                              answered ? FakeResponse::text(409, "name taken") : FakeResponse::drop());
        makeWizard({QStringLiteral("cat-7"), std::nullopt, std::nullopt, false});
        answerAll();
        m_wizard->pickLocation({41.3, 69.25});
        runTask(m_wizard->submitRegistration());
        QCOMPARE(botTexts(*m_wizard)[botTexts(*m_wizard).size() - 2],
                 QStringLiteral("⏳ Ma'lumotlar saqlanmoqda, iltimos kuting..."));
        QVERIFY2(botTexts(*m_wizard).last().startsWith(message), qPrintable(botTexts(*m_wizard).last()));
        QCOMPARE(m_wizard->step(), RegistrationStep::location);
        QVERIFY(m_wizard->showsFinishControl());

        m_fixture.server().on("POST", "/api/business/create", FakeResponse::text(200, "ok"));
        runTask(m_wizard->submitRegistration());
        QCOMPARE(m_wizard->step(), RegistrationStep::completed);
        const auto requests = m_fixture.server().requests();
        QList<QByteArray> bodies;
        for (const auto& request : requests) {
            if (request.path == QStringLiteral("/api/business/create"))
                bodies << request.body;
        }
        // (A dropped connection may make the network layer send the first one twice.)
        QVERIFY(bodies.size() >= 2);
        for (const QByteArray& body : bodies)
            QCOMPARE(body, bodies.first());
    }

    void submitWithoutPlace() {
        makeWizard({});
        answerAll();
        runTask(m_wizard->submitRegistration());
        QCOMPARE(botTexts(*m_wizard).last(), QStringLiteral("Iltimos, manzilni tanlang."));
        QCOMPARE(countRequests(QStringLiteral("/api/business/create")), qsizetype(0));
    }

    void oneCreationAtATime() {
        m_fixture.server().on("POST", "/api/business/create", FakeResponse::text(200, "ok").withDelay(300ms));
        makeWizard({});
        answerAll();
        m_wizard->pickLocation({41.3, 69.25});
        QCoro::Task<void> first = m_wizard->submitRegistration();
        QVERIFY(m_wizard->isSubmitting());
        runTask(m_wizard->submitRegistration());
        runTask(std::move(first));
        QCOMPARE(countRequests(QStringLiteral("/api/business/create")), qsizetype(1));
    }

    void startScreenAfterSignIn_data() {
        QTest::addColumn<bool>("aiMode");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("location");
        QTest::newRow("owner") << false << "OWNER"
                               << "/a";
        QTest::newRow("agent") << false << "AGENT"
                               << "/agent-dashboard?username=Ali%20%26%20Vali";
        QTest::newRow("delivery") << false << "DELIVERY"
                                  << "/delivery-dashboard?userId=u-9";
        QTest::newRow("ai mode") << true << "AGENT"
                                 << "/socialdash";
    }

    void startScreenAfterSignIn() {
        QFETCH(bool, aiMode);
        QFETCH(QString, permission);
        QFETCH(QString, location);
        m_fixture.server().on(
            "POST", "/api/auth/login",
            FakeResponse::json(200, ownerSignInAnswer(permission, QStringLiteral("Ali & Vali"), true)));
        makeWizard({QStringLiteral("cat-7"), std::nullopt, std::nullopt, aiMode});
        QCOMPARE(m_aiEnabled, aiMode ? 1 : 0);  // on from the moment it opens
        answerAll();
        m_wizard->pickLocation({41.3, 69.25});
        runTask(m_wizard->submitRegistration());
        QTRY_COMPARE(m_goes, QStringList{location});
        QCOMPARE(m_aiEnabled, aiMode ? 2 : 0);
        QCOMPARE(m_saved, QStringList{QStringLiteral("biz-9/cat-7")});
        // Signed in with the answers, not with the form's fields.
        const auto requests = m_fixture.server().requests();
        const auto login = std::find_if(requests.cbegin(), requests.cend(),
                                        [](const auto& r) { return r.path == QStringLiteral("/api/auth/login"); });
        QVERIFY(login != requests.cend());
        QCOMPARE(login->body, "{\"username\":\"ali\",\"password\":\"" + kOwnerPassword.toUtf8() + "\"}");
    }

    void businessWithoutCategoryIsNotSaved() {
        m_fixture.server().on(
            "POST", "/api/auth/login",
            FakeResponse::json(200, ownerSignInAnswer(QStringLiteral("OWNER"), QStringLiteral("Ali"), false)));
        makeWizard({});
        answerAll();
        m_wizard->pickLocation({41.3, 69.25});
        runTask(m_wizard->submitRegistration());
        QTRY_COMPARE(m_goes, QStringList{QStringLiteral("/a")});
        QVERIFY(m_saved.isEmpty());
    }

    void failedSignInShowsTheLoginOnly() {
        m_fixture.server().on("POST", "/api/auth/login", FakeResponse::json(401, QByteArray("{\"message\":\"no\"}")));
        makeWizard({});
        answerAll();
        m_wizard->pickLocation({41.3, 69.25});
        runTask(m_wizard->submitRegistration());
        QTRY_COMPARE(botTexts(*m_wizard).last(), QStringLiteral("Login: ali"));
        QCOMPARE(botTexts(*m_wizard)[botTexts(*m_wizard).size() - 2],
                 QStringLiteral("❌ Tizimga kirishda xatolik yuz berdi. Iltimos, qo'lda kiring."));
        QVERIFY(m_wizard->messages().last().showLoginButton);
        QCOMPARE(m_wizard->step(), RegistrationStep::completed);
        QVERIFY(m_goes.isEmpty());
        for (const QString& text : botTexts(*m_wizard))
            QVERIFY(!text.contains(kOwnerPassword));
    }

    void noSecretInTheConsole() {
        ConsoleCapture console;
        makeWizard({QStringLiteral("cat-7"), std::nullopt, 77, false});
        answerAll();
        m_wizard->pickLocation({41.3, 69.25});
        runTask(m_wizard->submitRegistration());
        QTRY_COMPARE(m_goes.size(), 1);
        const QString text = ConsoleCapture::text();
        QVERIFY(text.contains(QStringLiteral("Checking phone number")));  // the capture works
        QVERIFY(!text.contains(kOwnerPassword));
        QVERIFY(!text.contains(QString::fromLatin1(kOwnerToken)));
        QVERIFY(!text.contains(QStringLiteral("userDto")));
        QVERIFY(!text.contains(QStringLiteral("\"password\"")));
        // Phone numbers are personal data: neither the typed number nor the check's address
        // shows it.
        QVERIFY(text.contains(QStringLiteral("***-**-67")));
        QVERIFY(!text.contains(QStringLiteral("123-45")));
        QVERIFY(!text.contains(QStringLiteral("(90)")));
        QVERIFY(!text.contains(QStringLiteral("%2B998")));
        QVERIFY(!text.contains(QStringLiteral("+998")));
    }

    void maskedPhones_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("masked");
        QTest::newRow("formatted") << kPhone << "+*** (**) ***-**-67";
        QTest::newRow("digits only") << "998901234567"
                                     << "**********67";
        QTest::newRow("two digits") << "12"
                                    << "12";
        QTest::newRow("empty") << ""
                               << "";
    }

    void maskedPhones() {
        QFETCH(QString, phone);
        QFETCH(QString, masked);
        QCOMPARE(maskedPhone(phone), masked);
    }

    void startOverKeepsThePlace() {
        m_device.enabled = true;
        m_device.checked = PositionProvider::Permission::granted;
        m_device.position = GeoPoint{40.1, 65.2};
        makeWizard({QStringLiteral("cat-7"), QStringLiteral("tg_ali"), std::nullopt, false});
        QTRY_VERIFY(m_wizard->chosenLocation().has_value());
        answerUpTo(3);
        m_wizard->resetRegistration();
        QCOMPARE(m_wizard->step(), RegistrationStep::businessName);
        QCOMPARE(botTexts(*m_wizard),
                 QStringList{QStringLiteral("Assalomu Aleykum! Velqora ga xush kelibsiz. "
                                            "Ro'yxatdan o'tish uchun biznesingiz nomini yozing.")});
        QCOMPARE(m_wizard->messages().size(), 1);
        const boost::json::object fresh = newRegistrationRequest(QStringLiteral("cat-7"), QString());
        QCOMPARE(m_wizard->request(), fresh);  // the starting user name is not put back
        QCOMPARE(m_wizard->chosenLocation(), std::optional<GeoPoint>(GeoPoint{40.1, 65.2}));
        answerAll();
        QVERIFY(m_wizard->showsFinishControl());
    }

    void lateCheckAfterStartOverIsDropped() {
        m_fixture.server().on("GET", "/api/auth/check-phone", FakeResponse::text(200, "true").withDelay(300ms));
        makeWizard({});
        runTask(m_wizard->handleUserInput(QStringLiteral("Do'kon")));
        QCoro::Task<void> check = m_wizard->handleUserInput(kPhone);
        m_wizard->resetRegistration();
        runTask(std::move(check));
        QCOMPARE(m_wizard->step(), RegistrationStep::businessName);
        QCOMPARE(m_wizard->messages().size(), 1);
    }

    void devicePosition_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("requested");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("located");
        using P = PositionProvider::Permission;
        QTest::newRow("service off") << false << int(P::granted) << int(P::granted)
                                     << "Joylashuv xizmatlari o'chirilgan. Iltimos, yoqing." << false;
        QTest::newRow("denied twice") << true << int(P::denied) << int(P::denied) << "Joylashuv ruxsati rad etildi."
                                      << false;
        QTest::newRow("denied for good") << true << int(P::deniedForever) << int(P::granted)
                                         << "Joylashuv ruxsati doimiy rad etilgan." << false;
        QTest::newRow("denied for good on asking")
            << true << int(P::denied) << int(P::deniedForever) << "Joylashuv ruxsati doimiy rad etilgan." << false;
        QTest::newRow("granted on asking") << true << int(P::denied) << int(P::granted) << QString() << true;
        QTest::newRow("granted") << true << int(P::granted) << int(P::denied) << QString() << true;
    }

    void devicePosition() {
        QFETCH(bool, enabled);
        QFETCH(int, checked);
        QFETCH(int, requested);
        QFETCH(QString, message);
        QFETCH(bool, located);
        m_device.enabled = enabled;
        m_device.checked = static_cast<PositionProvider::Permission>(checked);
        m_device.requested = static_cast<PositionProvider::Permission>(requested);
        m_device.position = GeoPoint{41.3, 69.25};
        makeWizard({});
        QTRY_COMPARE(m_wizard->chosenLocation().has_value(), located);
        const QStringList texts = botTexts(*m_wizard);
        QCOMPARE(texts.first(), RegistrationWizard::kWelcome);
        QCOMPARE(texts.size(), message.isEmpty() ? 1 : 2);
        if (!message.isEmpty())
            QCOMPARE(texts.last(), message);
    }

    void pickedPlaceMessage() {
        makeWizard({});
        m_wizard->pickLocation({41.3, 69.25});
        m_wizard->pickLocation({41.5, 69.5});
        const ChatMessage& last = m_wizard->messages().last();
        QCOMPARE(last.content,
                 QStringLiteral("📍 Manzil tanlandi. Ro'yxatdan o'tishni yakunlash uchun pastdagi tugmani bosing. 👇"));
        QCOMPARE(last.point, std::optional<GeoPoint>(GeoPoint{41.5, 69.5}));
        QVERIFY(!last.showLocationButton);
        QCOMPARE(m_wizard->chosenLocation(), std::optional<GeoPoint>(GeoPoint{41.5, 69.5}));
    }

private:
    static QCoro::Task<void> signOut() { co_await ApiClient::customStorage().remove(); }

    void makeWizard(RegistrationStart start) {
        RegistrationHooks hooks{
            .enableAiMode = [this]() -> QCoro::Task<void> {
                ++m_aiEnabled;
                co_return;
            },
            .saveBusinessInfo = [this](QString business, QString category) -> QCoro::Task<void> {
                m_saved << business + u'/' + category;
                co_return;
            },
            .go = [this](const QString& location) { m_goes << location; },
        };
        m_wizard.emplace(std::move(start), *m_service, *m_bloc, m_fixture.storage(), m_device, std::move(hooks));
        m_wizard->open();
    }

    void answerUpTo(int count) {
        const QStringList answers = {QStringLiteral("Do'kon"), kPhone,
                                     QStringLiteral("Ali"),    QStringLiteral("Valiyev"),
                                     QStringLiteral("ali"),    kOwnerPassword};
        for (int i = 0; i < count; ++i)
            runTask(m_wizard->handleUserInput(answers[i]));
    }
    void answerAll() {
        answerUpTo(6);
        QCOMPARE(m_wizard->step(), RegistrationStep::location);
    }

    kavsar::testing::RecordedRequest lastRequestTo(const QString& path) {
        const auto requests = m_fixture.server().requests();
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (it->path == path)
                return *it;
        }
        return {};
    }

    qsizetype countRequests(const QString& path) {
        const auto requests = m_fixture.server().requests();
        return std::count_if(requests.cbegin(), requests.cend(), [&](const auto& r) { return r.path == path; });
    }

    kavsar::testing::RepositoryFixture m_fixture;
    QTemporaryDir m_dir;
    int m_run = 0;
    std::optional<PersistedStateStore> m_store;
    std::optional<ApiClient> m_client;
    std::optional<UserRepository> m_users;
    std::optional<LoginBloc> m_bloc;
    std::optional<RegistrationService> m_service;
    FakePositionProvider m_device;
    std::optional<RegistrationWizard> m_wizard;
    QStringList m_goes;
    int m_aiEnabled = 0;
    QStringList m_saved;
};

KAVSAR_TEST_MAIN(TestRegistrationWizard)
#include "test_registration_wizard.moc"
