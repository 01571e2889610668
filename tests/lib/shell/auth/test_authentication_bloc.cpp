#include "core/api_client/api_client.h"
#include "core/records/user/role_permissions.h"
#include "core/repositories/user_repository.h"
#include "shell/auth/authentication_bloc.h"
#include "support/main/test_main.h"

#include "lib/shell/shell_testing.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using kavsar::testing::run;
using kavsar::testing::token;

class TestAuthenticationBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_preferences =
            std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        ApiClient::init(m_preferences, toolkit::protect::DataProtector(m_dir.filePath(QStringLiteral("protect.key"))));
        // A token stored by an earlier run, read when the first client object is made.
        run(ApiClient::customStorage().write(token(QStringLiteral("tok-stored"))));
        m_storage.emplace(PersistentStorage(m_preferences));
        ApiClientSettings settings;
        settings.http.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:9/api/"));
        m_client.emplace(*m_storage, settings);
        m_users.emplace(*m_client, *m_storage);
    }

    void storedTokenAtStartGivesAuthenticated() {
        // The very first container of the process: unknown until the stored token is read.
        AuthenticationBloc bloc(*m_users);
        QTRY_COMPARE(bloc.status(), AuthStatus::Authenticated);
    }

    void loggedOutRemovesTokenAndClearsSession() {
        run(m_storage->setUserId(QStringLiteral("u-1")));
        run(m_storage->setBusinessId(QStringLiteral("biz-1")));
        run(m_storage->setPermissions({QStringLiteral("TRADER")}));
        restrictCategorizedPermissions({QStringLiteral("VIEW_TRADE")});
        AuthenticationBloc bloc(*m_users);
        QTRY_COMPARE(bloc.status(), AuthStatus::Authenticated);
        QSignalSpy changes(&bloc, &AuthenticationBloc::stateChanged);

        bloc.add(LoggedOut{});

        QTRY_COMPARE(bloc.status(), AuthStatus::Unauthenticated);
        QCOMPARE(changes.size(), 1);
        QTRY_COMPARE(run(m_storage->fetchUserId()), QString());
        QCOMPARE(run(m_storage->fetchBusinessID()), QString());
        QCOMPARE(run(m_storage->fetchPermissions()), QStringList());
        QCOMPARE(run(m_storage->fetchBranches()), QList<BranchModel>());
        QCOMPARE(run(ApiClient::customStorage().read()), std::nullopt);
        QVERIFY(!m_preferences->contains(QLatin1String(CustomTokenStorage::kKey)));
        // The next user starts from the full catalogue.
        QCOMPARE(categorizedPermissions(), fullPermissionCatalogue());
    }

    void loggedOutWhileSignedOutEmitsNothing() {
        run(m_client->unauthenticate());
        AuthenticationBloc bloc(*m_users);
        QCOMPARE(bloc.status(), AuthStatus::Unauthenticated);
        QSignalSpy changes(&bloc, &AuthenticationBloc::stateChanged);

        bloc.add(LoggedOut{});
        bloc.add(LoggedOut{});

        QTest::qWait(50);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(bloc.status(), AuthStatus::Unauthenticated);
    }

    void followsSignInAndRefusedToken() {
        run(m_client->unauthenticate());
        AuthenticationBloc bloc(*m_users);
        QCOMPARE(bloc.status(), AuthStatus::Unauthenticated);

        run(m_client->tokenStep().setToken(token(QStringLiteral("tok-new"))));
        QTRY_COMPARE(bloc.status(), AuthStatus::Authenticated);

        // A token that disappears for any reason (here: the server refused it) signs out too.
        run(m_client->tokenStep().setToken(std::nullopt));
        QTRY_COMPARE(bloc.status(), AuthStatus::Unauthenticated);
    }

    void twoLoggedOutInARowAreHarmless() {
        run(m_client->tokenStep().setToken(token(QStringLiteral("tok-2"))));
        AuthenticationBloc bloc(*m_users);
        QCOMPARE(bloc.status(), AuthStatus::Authenticated);
        QSignalSpy changes(&bloc, &AuthenticationBloc::stateChanged);

        bloc.add(LoggedOut{});
        bloc.add(LoggedOut{});

        QTRY_COMPARE(bloc.status(), AuthStatus::Unauthenticated);
        QTest::qWait(50);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(run(ApiClient::customStorage().read()), std::nullopt);
    }

    void closedContainerNoLongerFollows() {
        run(m_client->unauthenticate());
        AuthenticationBloc bloc(*m_users);
        bloc.close();

        run(m_client->tokenStep().setToken(token(QStringLiteral("tok-3"))));

        QTest::qWait(20);
        QCOMPARE(bloc.status(), AuthStatus::Unauthenticated);
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
    std::optional<UserStorage> m_storage;
    std::optional<ApiClient> m_client;
    std::optional<UserRepository> m_users;
};

KAVSAR_TEST_GUILESS_MAIN(TestAuthenticationBloc)
#include "test_authentication_bloc.moc"
