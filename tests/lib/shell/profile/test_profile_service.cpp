// The profile service against the fake server: the account record, the business id, the
// profile update and the photo upload, with and without a stored token.

#include "core/api_client/server_call.h"
#include "core/repositories/failure_text.h"
#include "shell/profile/service/profile_service.h"
#include "support/http/client_fixture.h"
#include "support/log_recorder.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;
using kavsar::ProfileService;

namespace {

QString failureOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const PlainException& error) {
        return error.message();
    } catch (const toolkit::json::JsonTypeError& error) {
        return QStringLiteral("JsonTypeError(%1)").arg(QString::fromStdString(error.key()));
    } catch (const HttpFailure& error) {
        return QStringLiteral("HttpFailure(%1)").arg(kindName(error.kind()));
    } catch (const std::exception& error) {
        return QStringLiteral("exception(%1)").arg(QString::fromUtf8(error.what()));
    }
    return QStringLiteral("no failure");
}

QString optionalText(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("<none>");
}

}  // namespace

class ProfileServiceTest : public QObject {
    Q_OBJECT

private:
    static constexpr char kToken[] = "profile-secret-token";

    std::unique_ptr<ClientFixture> m_fixture;
    std::optional<ProfileService> m_service;

    FakeHttpServer& server() { return m_fixture->server; }
    ProfileService& service() { return *m_service; }

    void signIn() {
        m_fixture->signIn(QString::fromLatin1(kToken));
        runTask(m_fixture->userStorage->setUserId(QStringLiteral("user-1")));
    }

    QString writeImage(const QString& name = QStringLiteral("photo.png")) {
        const QString path = m_fixture->filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("\x89PNG-bytes");
        return path;
    }

private Q_SLOTS:
    void initTestCase() {
        m_fixture = std::make_unique<ClientFixture>();
        m_service.emplace(*m_fixture->client);
    }

    void init() {
        server().clearRoutes();
        server().clearRequests();
        signIn();
    }

    void withoutTokenNothingIsSent() {
        m_fixture->signOut();
        QCOMPARE(failureOf([&] { runTask(service().fetchUserData()); }), QStringLiteral("Token topilmadi"));
        QCOMPARE(failureOf([&] { runTask(service().getBusinessId()); }), QStringLiteral("Token topilmadi"));
        QCOMPARE(runTask(service().updateUserProfile(QStringLiteral("A"), {}, {}, {}, {}, {})), false);
        QVERIFY(!runTask(service().uploadImageToServer(writeImage())));
        QCOMPARE(server().requestCount(), 0);
    }

    void readsTheAccountRecord() {
        server().on("GET", "/api/user/userMe",
                    FakeResponse::json(200, QByteArray(R"({"firstName":"Ali","business":{"id":"b-1"}})")));
        const boost::json::object record = runTask(service().fetchUserData());
        QCOMPARE(QString::fromStdString(toolkit::json::toText(record)),
                 QStringLiteral(R"({"firstName":"Ali","business":{"id":"b-1"}})"));
        const RecordedRequest request = server().lastRequest();
        QCOMPARE(request.requestLine, QByteArray("GET /api/user/userMe HTTP/1.1"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer ") + kToken);
    }

    void refusedReadFails_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("500") << 500 << QByteArray("down")
                             << QStringLiteral("Foydalanuvchi ma’lumotlarini olishda xato: down");
        // A JSON body is no words of the server: it may be a whole record, a password included.
        QTest::newRow("201") << 201 << QByteArray("{}")
                             << QStringLiteral("Foydalanuvchi ma’lumotlarini olishda xato: 201");
        QTest::newRow("a refusal carrying the record")
            << 403 << QByteArray(R"({"username":"ali","password":"p4ss"})")
            << QStringLiteral("Foydalanuvchi ma’lumotlarini olishda xato: 403");
        QTest::newRow("not an object") << 200 << QByteArray("[1]") << QStringLiteral("JsonTypeError()");
    }
    void refusedReadFails() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        server().on("GET", "/api/user/userMe", FakeResponse::text(status, body));
        QCOMPARE(failureOf([&] { runTask(service().fetchUserData()); }), expected);
    }

    // A lost answer is the connection's failure, never worded as the server's.
    void transportFailurePassesUnchanged() {
        server().on("GET", "/api/user/userMe", FakeResponse::drop());
        try {
            runTask(service().fetchUserData());
            QFAIL("no failure");
        } catch (const ServerFault& error) {
            QFAIL(error.what());
        } catch (const NetworkExceptions& error) {
            QVERIFY(!error.answerStatus());
        }
    }

    void businessId_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << QByteArray(R"({"business":{"id":"b-9"}})") << QStringLiteral("b-9");
        QTest::newRow("number") << QByteArray(R"({"business":{"id":42}})") << QStringLiteral("42");
        QTest::newRow("null id") << QByteArray(R"({"business":{"id":null}})") << QStringLiteral("<none>");
        QTest::newRow("no business") << QByteArray(R"({"firstName":"Ali"})")
                                     << QStringLiteral("JsonTypeError(business)");
    }
    void businessId() {
        QFETCH(QByteArray, record);
        QFETCH(QString, expected);
        server().on("GET", "/api/user/userMe", FakeResponse::json(200, record));
        QString result;
        const QString failure = failureOf([&] { result = optionalText(runTask(service().getBusinessId())); });
        QCOMPARE(failure == QLatin1String("no failure") ? result : failure, expected);
    }

    void updateSendsTheSixKeys_data() {
        QTest::addColumn<bool>("withPassword");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("new password")
            << true
            << QByteArray(R"({"firstName":"Ali","lastName":"Valiyev","password":"n3w","prePassword":"n3w",)"
                          R"("photoId":"p-1","username":"ali"})");
        QTest::newRow("no new password")
            << false
            << QByteArray(R"({"firstName":"Ali","lastName":"Valiyev","password":null,"prePassword":null,)"
                          R"("photoId":"p-1","username":"ali"})");
    }
    void updateSendsTheSixKeys() {
        QFETCH(bool, withPassword);
        QFETCH(QByteArray, expected);
        server().on("PUT", "/api/user", FakeResponse::json(200, QByteArray("{}")));
        const std::optional<QString> password =
            withPassword ? std::optional<QString>(QStringLiteral("n3w")) : std::nullopt;
        QVERIFY(runTask(service().updateUserProfile(QStringLiteral("Ali"), QStringLiteral("Valiyev"), password,
                                                    QStringLiteral("p-1"), password, QStringLiteral("ali"))));
        const RecordedRequest request = server().lastRequest();
        QCOMPARE(request.requestLine, QByteArray("PUT /api/user HTTP/1.1"));
        QCOMPARE(request.body, expected);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer ") + kToken);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    }

    // Only a 200 saved the profile; another answer is the refusal or fault it is, with the
    // server's message or the status for the user.
    void updateIsAcceptedOnlyWith200_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure");  // empty: saved
        QTest::newRow("200") << 200 << QString();
        QTest::newRow("201") << 201 << "fault: x";
        QTest::newRow("400") << 400 << "refusal: x";
        QTest::newRow("500") << 500 << "fault: x";
    }
    void updateIsAcceptedOnlyWith200() {
        QFETCH(int, status);
        QFETCH(QString, failure);
        server().on("PUT", "/api/user", FakeResponse::json(status, QByteArray(R"({"message":"x"})")));
        QString thrown;
        try {
            QVERIFY(runTask(service().updateUserProfile(QStringLiteral("A"), {}, {}, {}, {}, {})));
        } catch (const ServerRefusal& error) {
            thrown = QStringLiteral("refusal: ") + failureReason(error).value_or(QString());
        } catch (const ServerFault& error) {
            thrown = QStringLiteral("fault: ") + failureReason(error).value_or(QString());
        }
        QCOMPARE(thrown, failure);
    }

    void updateNeverLogsThePasswordOrToken() {
        server().on("PUT", "/api/user", FakeResponse::json(400, QByteArray(R"({"message":"refused"})")));
        LogRecorder log;
        QVERIFY_THROWS_EXCEPTION(ServerRefusal,
                                 runTask(service().updateUserProfile(QStringLiteral("A"), {}, QStringLiteral("pass-SECRET-1"),
                                                                     {}, QStringLiteral("pass-SECRET-1"), {})));
        QVERIFY(LogRecorder::all().contains(QStringLiteral("Profilni yangilashda xato: ")));
        QVERIFY2(!LogRecorder::all().contains(QStringLiteral("pass-SECRET-1")), qPrintable(LogRecorder::all()));
        QVERIFY2(!LogRecorder::all().contains(QLatin1String(kToken)), qPrintable(LogRecorder::all()));
    }

    void readNeverLogsTheProfile() {
        server().on("GET", "/api/user/userMe",
                    FakeResponse::json(200, QByteArray(R"({"phoneNumber":"+998901234567"})")));
        LogRecorder log;
        runTask(service().fetchUserData());
        QVERIFY2(!LogRecorder::all().contains(QStringLiteral("+998901234567")), qPrintable(LogRecorder::all()));
        QVERIFY2(!LogRecorder::all().contains(QLatin1String(kToken)), qPrintable(LogRecorder::all()));
    }

    void upload_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("id") << 200 << QByteArray(R"({"object":{"id":"att-7"}})") << QStringLiteral("att-7");
        QTest::newRow("no id") << 200 << QByteArray(R"({"object":{}})") << QStringLiteral("<none>");
        QTest::newRow("refused") << 500 << QByteArray(R"({"message":"x"})") << QStringLiteral("<none>");
        QTest::newRow("201") << 201 << QByteArray(R"({"object":{"id":"att-7"}})") << QStringLiteral("<none>");
        QTest::newRow("id not text") << 200 << QByteArray(R"({"object":{"id":7}})")
                                     << QStringLiteral("JsonTypeError(object.id)");
    }
    void upload() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        server().on("POST", "/api/attachment/upload", FakeResponse::json(status, answer));
        QString result;
        const QString path = writeImage();
        const QString failure = failureOf([&] { result = optionalText(runTask(service().uploadImageToServer(path))); });
        QCOMPARE(failure == QLatin1String("no failure") ? result : failure, expected);
        const RecordedRequest request = server().lastRequest();
        QCOMPARE(request.requestLine, QByteArray("POST /api/attachment/upload HTTP/1.1"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer ") + kToken);
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QVERIFY(request.body.contains(R"(name="file"; filename="photo.png")"));
        QVERIFY(request.body.contains("Content-Type: application/octet-stream"));
        QVERIFY(request.body.contains("\x89PNG-bytes"));
    }

    // A line break in a file's name would start a header of its own inside the form.
    void uploadedNameCannotAddHeaders() {
        server().on("POST", "/api/attachment/upload", FakeResponse::json(200, QByteArray(R"({"object":{"id":"att-8"}})")));
        QCOMPARE(optionalText(runTask(service().uploadImageToServer(writeImage(QStringLiteral("a\r\nX-Injected: 1\r\n.png"))))),
                 QStringLiteral("att-8"));
        const QByteArray body = server().lastRequest().body;
        QVERIFY(body.contains(R"(filename="aX-Injected: 1.png")"));
        QVERIFY(!body.contains("\r\nX-Injected"));
    }

    void unreadableFileFailsWithoutRequest() {
        const QString failure = failureOf(
            [&] { runTask(service().uploadImageToServer(m_fixture->filePath(QStringLiteral("missing.png")))); });
        QVERIFY(failure.startsWith(QLatin1String("exception(Cannot open file")));
        QCOMPARE(server().requestCount(), 0);
    }
};

KAVSAR_TEST_GUILESS_MAIN(ProfileServiceTest)
#include "test_profile_service.moc"
