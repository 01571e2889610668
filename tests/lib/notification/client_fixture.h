#pragma once

// A REST client over a fake HTTP server on 127.0.0.1, with the process-wide token and
// session stores in a temporary folder, for the notification and title-bar tests.

#include "api_client/api_client.h"
#include "support/http/fake_http_server.h"

#include <QCoroTask>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace kavsar::testing {

// Runs a task to its end (a nested loop: tests only).
template <typename T>
T await(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

class ClientFixture {
public:
    ClientFixture() {
        initProcessStores();
        if (!server.listen())
            qFatal("fake HTTP server cannot listen");
        userStorage = std::make_unique<UserStorage>(PersistentStorage(ApiClient::preferences()));
        ApiClientSettings settings;
        settings.http.baseUrl = server.url(QStringLiteral("/api/"));
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), server.port()}}, std::chrono::seconds(2));
        client = std::make_unique<ApiClient>(*userStorage, settings);
    }

    void signIn(const QString& token) {
        AccessToken access;
        access.accessToken = token;
        access.tokenType = QStringLiteral("bearer");
        await(client->tokenStep().setToken(access));
    }
    void signOut() { await(client->tokenStep().setToken(std::nullopt)); }

    FakeHttpServer server;
    std::unique_ptr<UserStorage> userStorage;
    std::unique_ptr<ApiClient> client;

private:
    // The token store is process-wide and set up once, before the first client.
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

}  // namespace kavsar::testing
