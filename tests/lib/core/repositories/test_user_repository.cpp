#include "core/api_client/server_call.h"
#include "core/repositories/repository_failures.h"
#include "core/repositories/user_repository.h"
#include "core/storage/storage_exception.h"
#include "lib/core/repositories/b/repository_fixture.h"
#include "support/http/fake_http_server.h"
#include "support/http/recorded_settings.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using kavsar::testing::closedPort;
using kavsar::testing::FakeHttpServer;
using kavsar::testing::FakeResponse;
using kavsar::testing::Match;
using kavsar::testing::runTask;
using kavsar::testing::writtenKeys;
using namespace std::chrono_literals;

namespace {

QCoro::Task<QString> failingWith(std::exception_ptr failure) {
    if (failure)
        std::rethrow_exception(failure);
    co_return QString();
}

// What the repository shape made of a failure: the type that reached the feature and the
// text of what it holds.
QString shapeOf(std::exception_ptr failure) {
    try {
        runTask(inRepositoryShape<GetBusinessInfoFailure>(failingWith(failure)));
        return QStringLiteral("ok");
    } catch (const NetworkExceptions& error) {
        return QStringLiteral("NetworkExceptions ") + error.message();
    } catch (const NoInternetConnection&) {
        return QStringLiteral("NoInternetConnection");
    } catch (const TradeFailure& error) {
        try {
            std::rethrow_exception(error.caught());
        } catch (const std::exception& caught) {
            return QStringLiteral("GetBusinessInfoFailure holding %1").arg(QString::fromUtf8(caught.what()));
        }
    }
}

const QByteArray kSignInAnswer =
    R"({"success":true,"message":"tok-9","object":{"id":"u-9","username":"ali","password":"hash",)"
    R"("role":{"permissions":["TRADER","VIEW_TRADE"]},"business":{"id":"biz-1"},"branches":[{"id":"b-1","name":"Markaz"}]}})";

}  // namespace

class TestUserRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_preferences = kavsar::testing::openRecordedSettings(m_dir.filePath(QStringLiteral("preferences.rec")));
        ApiClient::init(m_preferences, toolkit::protect::DataProtector(m_dir.filePath(QStringLiteral("protect.key"))));
        m_storage.emplace(PersistentStorage(m_preferences));
    }

    void init() {
        m_server.emplace();
        QVERIFY(m_server->listen());
        m_client = makeClient(m_server->url("/api/"), true);
        m_repository.emplace(*m_client, *m_storage);
        runTask(m_repository->signOut());
        writtenKeys().clear();
    }

    void cleanup() {
        m_repository.reset();
        m_client.reset();
        m_server.reset();
    }

    void repositoryShape_data() {
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<QString>("reaches");
        QTest::newRow("network") << std::make_exception_ptr(NetworkExceptions(QStringLiteral("Server Error"), 500))
                                 << "NetworkExceptions Server Error";
        QTest::newRow("offline") << std::make_exception_ptr(NoInternetConnection()) << "NoInternetConnection";
        QTest::newRow("unknown") << std::make_exception_ptr(UnknownExceptions(QStringLiteral("Exception: x")))
                                 << "GetBusinessInfoFailure holding Exception: x";
        QTest::newRow("type mismatch")
            << std::make_exception_ptr(toolkit::json::JsonTypeError("name", "string", "number"))
            << "GetBusinessInfoFailure holding " +
                   QString::fromUtf8(toolkit::json::JsonTypeError("name", "string", "number").what());
        QTest::newRow("storage") << std::make_exception_ptr(StorageException("locked"))
                                 << "GetBusinessInfoFailure holding StorageException: locked";
    }

    void repositoryShape() {
        QFETCH(std::exception_ptr, failure);
        QFETCH(QString, reaches);
        QCOMPARE(shapeOf(failure), reaches);
    }

    void failureTextNamesTheOperation() {
        const GetBrandsFailure failure(std::make_exception_ptr(UnknownExceptions(QStringLiteral("boom"))));
        QCOMPARE(QString::fromUtf8(failure.what()), QStringLiteral("GetBrandsFailure: boom"));
        QVERIFY(dynamic_cast<const ProductFailure*>(&failure));
    }

    void signInStoresTheSessionInOrder() {
        m_server->on("POST", "/api/auth/login", FakeResponse::json(200, kSignInAnswer));
        QList<UserAuthenticationStatus> heard;
        QStringList storedWhenSignedIn;
        QObject context;
        m_repository->onAuthenticationStatus(&context, [&](UserAuthenticationStatus status) {
            heard.append(status);
            if (status == UserAuthenticationStatus::signedIn)
                storedWhenSignedIn = writtenKeys();
        });

        const UserModel user = runTask(m_repository->signIn({"ali", "p"}));
        QCOMPARE(user.id, QStringLiteral("u-9"));
        const QStringList session{"__user_branches__", "__business_id__", "__user_id__",
                                  "__user_permissions__", "__user_data__", "__token_storage_key__"};
        QCOMPARE(writtenKeys(), session);
        // Whoever hears the signed-in state finds the whole session stored.
        QCOMPARE(storedWhenSignedIn, session);
        QCOMPARE(heard, (QList<UserAuthenticationStatus>{UserAuthenticationStatus::signedOut,
                                                         UserAuthenticationStatus::signedIn}));
        QCOMPARE(runTask(m_repository->getUserBusinessId()), QStringLiteral("biz-1"));
        QCOMPARE(runTask(m_repository->getUserId()), QStringLiteral("u-9"));
        QCOMPARE(runTask(m_repository->getUserBranches()).first().name, QStringLiteral("Markaz"));
        QCOMPARE(runTask(m_storage->fetchPermissions()), (QStringList{"TRADER", "VIEW_TRADE"}));
        QCOMPARE(runTask(m_storage->fetchCoreRoles()), QStringList{"TRADER"});
        QCOMPARE(runTask(m_storage->getCurrentUser())->password, QString());

        writtenKeys().clear();
        runTask(m_repository->signOut());
        QCOMPARE(writtenKeys(), (QStringList{"-__token_storage_key__", "__user_permissions__", "__user_branches__",
                                             "__user_id__", "__business_id__", "__user_data__"}));
        QCOMPARE(m_repository->authenticationStatus(), UserAuthenticationStatus::signedOut);
        QCOMPARE(heard.last(), UserAuthenticationStatus::signedOut);
        QCOMPARE(runTask(m_repository->getUserId()), QString());
        QCOMPARE(m_server->requestCount(), 1);
    }

    void signInFailureReachesTheCaller() {
        m_server->on("POST", "/api/auth/login", FakeResponse::json(401, QByteArray(R"({"message":"xato"})")));
        QVERIFY_THROWS_EXCEPTION(UnknownExceptions, runTask(m_repository->signIn({"ali", "p"})));
        QCOMPARE(writtenKeys(), QStringList());
    }

    void statusTexts() {
        QCOMPARE(toText(UserAuthenticationStatus::unknown), QStringLiteral("UserAuthenticationStatus.unknown"));
        QCOMPARE(toText(UserAuthenticationStatus::signedIn), QStringLiteral("UserAuthenticationStatus.signedIn"));
        QCOMPARE(toText(UserAuthenticationStatus::signedOut), QStringLiteral("UserAuthenticationStatus.signedOut"));
    }

    void tradersByBranch_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        const QByteArray two = R"([{"id":"t1","firstName":"Ali"},{"id":"t2","salary":3000000}])";
        QTest::newRow("success absent") << 200 << R"({"object":)" + two + "}" << QStringList{"t1", "t2"};
        QTest::newRow("success true") << 200 << R"({"success":true,"object":)" + two + "}" << QStringList{"t1", "t2"};
        QTest::newRow("success false") << 200 << R"({"success":false,"object":)" + two + "}" << QStringList{};
        QTest::newRow("object null") << 200 << QByteArray(R"({"object":null})") << QStringList{};
        QTest::newRow("object not a list") << 200 << QByteArray(R"({"object":{"id":"t1"}})") << QStringList{};
        QTest::newRow("element of another shape") << 200 << QByteArray(R"({"object":[{"id":1}]})") << QStringList{};
        QTest::newRow("no body") << 200 << QByteArray() << QStringList{};
        QTest::newRow("404") << 404 << QByteArray() << QStringList{};
        QTest::newRow("500") << 500 << QByteArray() << QStringList{};
    }

    void tradersByBranch() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        m_server->route("GET", Match::Prefix, "/api/user/get-traders-by-branch/", FakeResponse::json(status, body));
        QStringList read;
        for (const UserModel& trader : runTask(m_repository->getTradersByBranch(QStringLiteral("b/1"))))
            read.append(trader.id);
        QCOMPARE(read, ids);
        QCOMPARE(m_server->lastRequest().rawPath, QByteArray("/api/user/get-traders-by-branch/b%2F1"));
    }

    void tradersOfflineIsEmpty() {
        m_client = makeClient(m_server->url("/api/"), false);
        m_repository.emplace(*m_client, *m_storage);
        QCOMPARE(runTask(m_repository->getTradersByBranch(QStringLiteral("b-1"))), QList<UserModel>());
        QCOMPARE(m_server->requestCount(), 0);
    }

    void searchInWaitingEncodesTheQueryTwice() {
        m_server->on("GET", "/api/user/search-in-waiting",
                     FakeResponse::json(200, QByteArray(R"([{"id":"w1"},{"id":"w2"}])")));
        const QList<UserModel> users =
            runTask(m_repository->searchUserInWaiting(QStringLiteral("b-1"), QStringLiteral("biz-1"), "ali vali+"));
        QCOMPARE(users.size(), 2);
        QCOMPARE(m_server->lastRequest().rawQuery, QByteArray("businessId=biz-1&branchId=b-1&query=ali%2520vali%252B"));
        QCOMPARE(m_server->lastRequest().queryValue("query"), QStringLiteral("ali%20vali%2B"));
        // Nothing is cached.
        runTask(m_repository->searchUserInWaiting(QStringLiteral("b-1"), QStringLiteral("biz-1"), "ali vali+"));
        QCOMPARE(m_server->requestCount(), 2);
    }

    // A refusal, a server fault and a list of another shape are failures the caller sees, none
    // of them a list of nobody.
    void searchInWaitingPassesFailuresOn_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("refused") << FakeResponse::empty(404) << QStringLiteral("refusal 404");
        QTest::newRow("server fault") << FakeResponse::empty(500) << QStringLiteral("fault");
        QTest::newRow("an envelope, not a list")
            << FakeResponse::json(200, QByteArray(R"({"object":[]})")) << QStringLiteral("fault");
    }

    void searchInWaitingPassesFailuresOn() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, failure);
        m_server->on("GET", "/api/user/search-in-waiting", answer);
        QString caught = QStringLiteral("none");
        try {
            runTask(m_repository->searchUserInWaiting("b", "biz", "q"));
        } catch (const ServerRefusal& error) {
            caught = QStringLiteral("refusal %1").arg(error.status());
        } catch (const ServerFault&) {
            caught = QStringLiteral("fault");
        }
        QCOMPARE(caught, failure);
    }

    void searchUsersByBranch_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::newRow("found") << 200 << QByteArray(R"({"success":true,"object":{"content":[{"id":"1"},{"id":"2"}]}})")
                               << 2;
        QTest::newRow("content null") << 200 << QByteArray(R"({"success":true,"object":{"content":null}})") << 0;
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false,"object":{"content":[{"id":"1"}]}})")
                                       << 0;
        QTest::newRow("object null") << 200 << QByteArray(R"({"success":true,"object":null})") << 0;
        QTest::newRow("content of another shape")
            << 200 << QByteArray(R"({"success":true,"object":{"content":[5]}})") << 0;
        QTest::newRow("409") << 409 << QByteArray(R"({"message":"x"})") << 0;
        QTest::newRow("404") << 404 << QByteArray() << 0;
        QTest::newRow("500") << 500 << QByteArray() << 0;
    }

    void searchUsersByBranch() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        signIn();
        m_server->route("GET", Match::Prefix, "/api/user/get-user-by-name/", FakeResponse::json(status, body));
        QCOMPARE(runTask(m_repository->searchUsersByBranch(QStringLiteral("b-1"), QStringLiteral("ali"))).size(),
                 count);
        QCOMPARE(m_server->lastRequest().target, QByteArray("/api/user/get-user-by-name/b-1?name=ali&page=0&size=20"));
        QCOMPARE(m_server->lastRequest().header("Authorization"), QByteArray("Bearer tok-9"));
    }

    void searchUsersByBranchUnreachableIsEmpty() {
        m_client = makeClient(QUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(closedPort())), true);
        m_repository.emplace(*m_client, *m_storage);
        QCOMPARE(runTask(m_repository->searchUsersByBranch(QStringLiteral("b-1"), QStringLiteral("ali"))),
                 QList<UserModel>());
    }

private:
    std::unique_ptr<ApiClient> makeClient(const QUrl& base, bool online) {
        ApiClientSettings settings;
        settings.http = {base, 2s, 2s};
        QList<ProbeTarget> targets{{QStringLiteral("127.0.0.1"), closedPort()}};
        if (online)
            targets.append({QStringLiteral("127.0.0.1"), m_server->port()});
        settings.checker = std::make_shared<ReachabilityChecker>(targets, 2s);
        return std::make_unique<ApiClient>(*m_storage, settings);
    }

    void signIn() {
        m_server->on("POST", "/api/auth/login", FakeResponse::json(200, kSignInAnswer));
        runTask(m_repository->signIn({"ali", "p"}));
    }

    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
    std::optional<UserStorage> m_storage;
    std::optional<FakeHttpServer> m_server;
    std::unique_ptr<ApiClient> m_client;
    std::optional<UserRepository> m_repository;
};

KAVSAR_TEST_GUILESS_MAIN(TestUserRepository)
#include "test_user_repository.moc"
