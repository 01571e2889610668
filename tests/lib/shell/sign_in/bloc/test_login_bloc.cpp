#include "core/repositories/user_repository.h"
#include "shell/sign_in/bloc/login_bloc.h"
#include "shell/sign_in/bloc/persisted_state_store.h"
#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include "../../../core/repositories/b/repository_fixture.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTest>

using namespace kavsar;
using namespace kavsar;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

QStringList* g_logLines = nullptr;

void recordLine(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (g_logLines) {
        g_logLines->append(message);
    }
}

const QByteArray kSignInAnswer = R"({"message":"tok-secret","object":{"id":"u-1","username":"ali","firstName":"Ali",)"
                                 R"("role":{"name":"OWNER","permissions":["OWNER"]},"business":{"id":"biz-1"}}})";

QString statusNames(const QList<LoginState>& states) {
    QStringList names;
    for (const LoginState& state : states) {
        names.append(toText(state.status));
    }
    return names.join(u',');
}

}  // namespace

class TestLoginBloc : public QObject {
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
        m_storePath = m_dir.filePath(QStringLiteral("state-%1.json").arg(++m_run));
        m_store.emplace(m_storePath, toolkit::protect::DataProtector(m_dir.filePath(QStringLiteral("protect.key"))));
        useClient(true);
    }

    void cleanup() {
        m_states.clear();
        m_bloc.reset();
        m_users.reset();
        m_client.reset();
    }

    void isValid_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("valid");
        QTest::newRow("both") << "ali"
                              << "p" << true;
        QTest::newRow("no password") << "ali"
                                     << "" << false;
        QTest::newRow("no login") << ""
                                  << "p" << false;
        QTest::newRow("blanks count") << " "
                                      << " " << true;
    }

    void isValid() {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, valid);
        makeBloc();
        m_bloc->add(UserLoginChanged{login});
        m_bloc->add(UserPasswordChanged{password});
        QTRY_COMPARE(m_bloc->state().password, password);
        QCOMPARE(m_bloc->state().login, login);
        QCOMPARE(m_bloc->state().isValid(), valid);
    }

    void successWithoutRememberMeClearsTheForm() {
        m_fixture.server().on("POST", "/api/auth/login", FakeResponse::json(200, kSignInAnswer));
        makeBloc();
        fill(QStringLiteral("ali"), QStringLiteral("secret-1"), false);
        m_states.clear();
        m_bloc->add(LoginSubmit{});
        QTRY_COMPARE(statusNames(m_states), QStringLiteral("loading,success,initial"));
        QCOMPARE(m_states.last(), LoginState{});
        QCOMPARE(m_fixture.server().lastRequest().json(),
                 toolkit::json::parse(std::string_view(R"({"username":"ali","password":"secret-1"})")));
        QCOMPARE(storedEntry(),
                 toolkit::json::parse(std::string_view(
                     R"({"login":"","password":"","status":"initial","isSaved":false,"errorText":""})")));
    }

    void successWithRememberMeKeepsTheFormAcrossRuns() {
        m_fixture.server().on("POST", "/api/auth/login", FakeResponse::json(200, kSignInAnswer));
        makeBloc();
        fill(QStringLiteral("ali"), QStringLiteral("secret-2"), true);
        m_states.clear();
        m_bloc->add(LoginSubmit{});
        QTRY_COMPARE(statusNames(m_states), QStringLiteral("loading,success,initial"));
        QCOMPARE(m_bloc->state().password, QStringLiteral("secret-2"));

        const boost::json::value stored = storedEntry();
        const QString storedPassword = toolkit::json::toQString(stored.at("password").as_string());
        QVERIFY(!storedPassword.isEmpty());
        QVERIFY(!storedPassword.contains(QStringLiteral("secret-2")));
        QVERIFY(!fileText().contains("secret-2"));

        m_bloc.reset();
        makeBloc();
        const LoginState restored{QStringLiteral("ali"), QStringLiteral("secret-2"), LoginStatus::initial, true, {}};
        QCOMPARE(m_bloc->state(), restored);
    }

    void rememberMeOffDeletesTheStoredPassword() {
        makeBloc();
        fill(QStringLiteral("ali"), QStringLiteral("secret-3"), true);
        QVERIFY(!toolkit::json::toQString(storedEntry().at("password").as_string()).isEmpty());
        m_bloc->add(SaveChanged{false});
        QTRY_COMPARE(m_bloc->state().isSaved, false);
        QCOMPARE(storedEntry().at("password"), boost::json::value(""));
        QCOMPARE(m_bloc->state().password, QStringLiteral("secret-3"));
    }

    void restore_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("rewritten");  // the entry becomes the empty form
        QTest::newRow("unknown status") << QByteArray(R"({"login":"ali","status":"done"})") << "" << 0 << true;
        QTest::newRow("no isSaved") << QByteArray(R"({"login":"ali","status":"failure"})") << "ali" << 3 << false;
        QTest::newRow("status null") << QByteArray(R"({"login":"ali","status":null})") << "ali" << 0 << false;
        // A sign-in that was waiting when the program ended is over; left loading, the form
        // would refuse every submit.
        QTest::newRow("loading") << QByteArray(R"({"login":"ali","status":"loading"})") << "ali" << 0 << false;
        QTest::newRow("login of another kind") << QByteArray(R"({"login":5})") << "" << 0 << true;
        QTest::newRow("not an object") << QByteArray(R"([1,2])") << "" << 0 << true;
    }

    void restore() {
        QFETCH(QByteArray, entry);
        QFETCH(QString, login);
        QFETCH(int, status);
        QFETCH(bool, rewritten);
        m_store->write(QString::fromLatin1(LoginBloc::kStoreKey), toolkit::json::parse(entry));
        makeBloc();
        QCOMPARE(m_bloc->state().login, login);
        QCOMPARE(int(m_bloc->state().status), status);
        QCOMPARE(m_bloc->state().isSaved, false);
        if (rewritten) {
            QCOMPARE(storedEntry(), boost::json::value(LoginState{}.toJson(m_store->protector())));
        }
    }

    // Each write commits to the disk before the first window is drawn: a start that changes
    // nothing leaves the file alone, and a first start writes none.
    void startThatChangesNothingWritesNothing() {
        makeBloc();
        QVERIFY(!QFile::exists(m_storePath));
        m_bloc.reset();

        m_store->write(QString::fromLatin1(LoginBloc::kStoreKey),
                       toolkit::json::parse(std::string_view(R"({"login":"ali","status":"initial"})")));
        makeBloc();
        const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-2);
        {
            QFile file(m_storePath);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        }
        m_bloc.reset();
        makeBloc();
        QCOMPARE(m_bloc->state().login, QStringLiteral("ali"));
        QCOMPARE(QFileInfo(m_storePath).lastModified().toUTC(), past);

        m_bloc->add(UserLoginChanged{QStringLiteral("vali")});
        QTRY_COMPARE(storedEntry().at("login"), boost::json::value("vali"));
    }

    void passwordThatCannotBeUnprotectedReadsEmpty() {
        m_store->write(QString::fromLatin1(LoginBloc::kStoreKey),
                       toolkit::json::parse(std::string_view(R"({"login":"ali","password":"bm90LXByb3RlY3RlZA==",)"
                                                             R"("isSaved":true})")));
        makeBloc();
        QCOMPARE(m_bloc->state().login, QStringLiteral("ali"));
        QCOMPARE(m_bloc->state().password, QString());
        QCOMPARE(m_bloc->state().isSaved, true);
    }

    void damagedFileGivesTheEmptyForm() {
        QFile file(m_storePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{not json");
        file.close();
        makeBloc();
        QCOMPARE(m_bloc->state(), LoginState{});
        QCOMPARE(storedEntry(), boost::json::value(LoginState{}.toJson(m_store->protector())));
    }

    void failures_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("status");  // 0: the connection is dropped
        QTest::addColumn<QString>("errorText");
        QTest::newRow("rejected 422: the earlier text stays") << true << 422 << "earlier";
        QTest::newRow("rejected 400") << true << 400 << "earlier";
        QTest::newRow("server error") << true << 500 << "Xatolik yuz berdi: Login yoki parol xato";
        QTest::newRow("offline") << false << 200 << "Malumot mavjud emas";
    }

    void failures() {
        QFETCH(bool, online);
        QFETCH(int, status);
        QFETCH(QString, errorText);
        m_store->write(QString::fromLatin1(LoginBloc::kStoreKey),
                       toolkit::json::parse(std::string_view(R"({"errorText":"earlier"})")));
        useClient(online);
        m_fixture.server().on("POST", "/api/auth/login",
                              FakeResponse::json(status, QByteArray(R"({"message":"Login yoki parol xato"})")));
        makeBloc();
        fill(QStringLiteral("ali"), QStringLiteral("wrong"), false);
        for (int attempt = 0; attempt < 2; ++attempt) {
            m_states.clear();
            m_bloc->add(LoginSubmit{});
            QTRY_COMPARE(statusNames(m_states), QStringLiteral("loading,failure,initial"));
            QCOMPARE(m_states.at(1).errorText, errorText);
            QCOMPARE(m_bloc->state().login, QStringLiteral("ali"));
            QCOMPARE(m_bloc->state().password, QStringLiteral("wrong"));
        }
        QCOMPARE(m_fixture.server().requestCount(), online ? 2 : 0);
    }

    void noLogLineShowsThePasswordOrTheToken() {
        QStringList lines;
        g_logLines = &lines;
        const QtMessageHandler previous = qInstallMessageHandler(recordLine);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        m_fixture.server().on("POST", "/api/auth/login", FakeResponse::json(200, kSignInAnswer));
        makeBloc();
        fill(QStringLiteral("ali"), QStringLiteral("pw-never-logged"), true);
        m_bloc->add(LoginSubmit{});
        QTRY_COMPARE(m_bloc->state().status, LoginStatus::initial);
        m_fixture.server().on("POST", "/api/auth/login", FakeResponse::json(500, QByteArray("{}")));
        m_bloc->add(LoginSubmit{});
        QTRY_COMPARE(m_fixture.server().requestCount(), 2);
        QTRY_COMPARE(m_bloc->state().status, LoginStatus::initial);
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        g_logLines = nullptr;
        QVERIFY(lines.join(u'\n').contains(QStringLiteral("Login bo'ldi: ali, Role: OWNER")));
        for (const QString& line : lines) {
            QVERIFY2(!line.contains(QStringLiteral("pw-never-logged")), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("tok-secret")), qPrintable(line));
        }
    }

    void registerSubmitSignsInWithItsOwnCredentials() {
        m_fixture.server().on("POST", "/api/auth/login", FakeResponse::json(200, kSignInAnswer));
        makeBloc();
        fill(QStringLiteral("form-login"), QStringLiteral("form-pass"), true);
        m_states.clear();
        m_bloc->add(RegisterLoginSubmit{QStringLiteral("new-owner"), QStringLiteral("new-pass")});
        QTRY_COMPARE(statusNames(m_states), QStringLiteral("loading,success,initial"));
        QCOMPARE(m_fixture.server().lastRequest().json(),
                 toolkit::json::parse(std::string_view(R"({"username":"new-owner","password":"new-pass"})")));
        QCOMPARE(m_bloc->state().login, QStringLiteral("form-login"));
        QCOMPARE(m_bloc->state().password, QStringLiteral("form-pass"));
    }

private:
    void useClient(bool online) {
        m_bloc.reset();
        m_users.reset();
        m_client.reset();
        m_client.emplace(m_fixture.storage(), m_fixture.settings(online));
        m_users.emplace(*m_client, m_fixture.storage());
    }

    void makeBloc() {
        m_bloc.emplace(*m_users, *m_store);
        QObject::connect(&*m_bloc, &toolkit::bloc::BlocBase::stateChanged, &*m_bloc,
                         [this] { m_states.append(m_bloc->state()); });
    }

    void fill(const QString& login, const QString& password, bool saved) {
        m_bloc->add(UserLoginChanged{login});
        m_bloc->add(UserPasswordChanged{password});
        m_bloc->add(SaveChanged{saved});
        QTRY_COMPARE(m_bloc->state().isSaved, saved);
        QTRY_COMPARE(m_bloc->state().password, password);
    }

    boost::json::value storedEntry() const { return m_store->read(QString::fromLatin1(LoginBloc::kStoreKey)).value(); }

    QByteArray fileText() const {
        QFile file(m_storePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    kavsar::testing::RepositoryFixture m_fixture;
    QTemporaryDir m_dir;
    QString m_storePath;
    int m_run = 0;
    std::optional<PersistedStateStore> m_store;
    std::optional<ApiClient> m_client;
    std::optional<UserRepository> m_users;
    std::optional<LoginBloc> m_bloc;
    QList<LoginState> m_states;
};

KAVSAR_TEST_MAIN(TestLoginBloc)
#include "test_login_bloc.moc"
