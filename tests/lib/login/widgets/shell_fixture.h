#pragma once

// A REST client over the fake HTTP server on 127.0.0.1 with the process-wide token and
// session stores in a temporary folder, and the translations, for the home and menu tests.

#include "api_client/api_client.h"
#include "models/branch_model/branch_model.h"
#include "services/translation/tr.h"
#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace kavsar::testing {

class ShellFixture {
public:
    ShellFixture() {
        initProcessStores();
        if (!server.listen())
            qFatal("fake HTTP server cannot listen");
        userStorage = std::make_unique<UserStorage>(PersistentStorage(ApiClient::preferences()));
        ApiClientSettings settings;
        settings.http.baseUrl = server.url(QStringLiteral("/api/"));
        settings.http.connectTimeout = std::chrono::seconds(2);
        settings.http.receiveTimeout = std::chrono::seconds(2);
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), server.port()}}, std::chrono::seconds(2));
        client = std::make_unique<ApiClient>(*userStorage, settings);
        tr = std::make_unique<Tr>(*ApiClient::preferences(), QStringLiteral("uz_UZ"));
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

    FakeHttpServer server;
    std::unique_ptr<UserStorage> userStorage;
    std::unique_ptr<ApiClient> client;
    std::unique_ptr<Tr> tr;

private:
    static void initProcessStores() {
        static bool done = false;
        if (done)
            return;
        done = true;
        QStandardPaths::setTestModeEnabled(true);
        static QTemporaryDir dir;
        auto store = std::make_shared<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        ApiClient::init(store, toolkit::protect::DataProtector(dir.filePath(QStringLiteral("protect.key"))));
    }
};

inline BranchModel branch(const QString& id, const QString& name) {
    BranchModel model;
    model.id = id;
    model.name = name;
    return model;
}

}  // namespace kavsar::testing
