#pragma once

// A REST client over a server on 127.0.0.1 (the fake HTTP server, or the demo server), with
// the process-wide token and session stores in a temporary folder, and the session helpers
// the tests of the client's users share.

#include "core/api_client/api_client.h"
#include "core/records/branch/branch_model.h"
#include "core/translation/tr.h"
#include "support/http/fake_http_server.h"
#include "support/http/forget_doubts.h"
#include "support/http/run_task.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace kavsar::testing {

namespace detail {

// The folder of the process-wide stores; it lives as long as the test program.
inline QTemporaryDir& clientStoresDir() {
    static QTemporaryDir dir;
    return dir;
}

// The token and session stores are process-wide and set up once, before the first client.
inline void initClientStores() {
    static bool done = false;
    if (done)
        return;
    done = true;
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir& dir = clientStoresDir();
    if (!dir.isValid())
        qFatal("no temporary folder for the client's stores");
    auto store = std::make_shared<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    ApiClient::init(store, toolkit::protect::DataProtector(dir.filePath(QStringLiteral("protect.key"))));
}

}  // namespace detail

// `Server` listens on 127.0.0.1 and names its REST base address: FakeHttpServer, or the demo
// server. The probe reaches the server's own port, so the client counts as online; a request
// fails within 2 s of silence instead of holding a test for the product's 30 s.
template <typename Server>
class BasicClientFixture {
public:
    BasicClientFixture() {
        detail::initClientStores();
        forgetWritesInDoubt();
        if (!server.listen())
            qFatal("the test server cannot listen");
        userStorage = std::make_unique<UserStorage>(preferences());
        using namespace std::chrono_literals;
        settings.http.baseUrl = server.apiBase();
        settings.http.connectTimeout = 2s;
        settings.http.receiveTimeout = 2s;
        settings.checker =
            std::make_shared<ReachabilityChecker>(QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), server.port()}}, 2s);
        client = std::make_unique<ApiClient>(*userStorage, settings);
    }

    // The program started again over the same stores: a new client, nothing kept in memory.
    void restartClient() {
        client.reset();
        client = std::make_unique<ApiClient>(*userStorage, settings);
    }

    void signIn(const QString& token = QStringLiteral("tok-1")) {
        AccessToken access;
        access.accessToken = token;
        access.tokenType = QStringLiteral("bearer");
        runTask(client->tokenStep().setToken(access));
    }
    void signOut() { runTask(client->tokenStep().setToken(std::nullopt)); }

    void setSession(const QString& businessId, const QString& userId, const QStringList& permissions,
                    const QList<BranchModel>& branches = {}) {
        runTask(userStorage->setBusinessId(businessId));
        runTask(userStorage->setUserId(userId));
        runTask(userStorage->setPermissions(permissions));
        runTask(userStorage->setBranches(branches));
    }

    PersistentStorage preferences() const { return PersistentStorage(ApiClient::preferences()); }
    // A file in the temporary folder of the stores.
    QString filePath(const QString& name) const { return detail::clientStoresDir().filePath(name); }

    Server server;
    ApiClientSettings settings;
    std::unique_ptr<UserStorage> userStorage;
    std::unique_ptr<ApiClient> client;
};

using ClientFixture = BasicClientFixture<FakeHttpServer>;

// With the interface texts, for the main window's pages.
class ShellFixture : public ClientFixture {
public:
    std::unique_ptr<Tr> tr = std::make_unique<Tr>(*ApiClient::preferences(), QStringLiteral("uz_UZ"));
};

inline BranchModel branch(const QString& id, const QString& name) {
    BranchModel model;
    model.id = id;
    model.name = name;
    return model;
}

}  // namespace kavsar::testing
