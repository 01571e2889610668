#pragma once

// What the profile tests share: the process-wide client set-up over files in a temporary
// folder, the fake server on 127.0.0.1, a signed-in session and a log recorder.

#include "api_client/api_client.h"
#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"

#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>

namespace kavsar::testing {

inline constexpr char kToken[] = "profile-secret-token";

// Every console line while it lives, debug included.
class LogRecorder {
public:
    LogRecorder() {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        lines().clear();
        m_previous = qInstallMessageHandler(&LogRecorder::record);
    }
    ~LogRecorder() {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    static QStringList& lines() {
        static QStringList recorded;
        return recorded;
    }
    static QString all() { return lines().join(QLatin1Char('\n')); }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) { lines().append(message); }
    QtMessageHandler m_previous;
};

class ProfileFixture {
public:
    // Once per test program, before the first client object.
    bool init() {
        QStandardPaths::setTestModeEnabled(true);
        if (!m_dir.isValid() || !m_server.listen())
            return false;
        m_preferences =
            std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        ApiClient::init(m_preferences, toolkit::protect::DataProtector(m_dir.filePath(QStringLiteral("protect.key"))));
        m_storage.emplace(PersistentStorage(m_preferences));
        using namespace std::chrono_literals;
        ApiClientSettings settings;
        settings.http = {m_server.url(QStringLiteral("/api/")), 2s, 2s};
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), m_server.port()}}, 2s);
        m_client = std::make_unique<ApiClient>(*m_storage, settings);
        return true;
    }

    void signIn(const QString& userId = QStringLiteral("user-1")) {
        AccessToken token;
        token.accessToken = QString::fromLatin1(kToken);
        token.tokenType = QStringLiteral("Bearer");
        runTask(m_client->tokenStep().setToken(token));
        runTask(m_storage->setUserId(userId));
    }
    void signOut() { runTask(m_client->tokenStep().setToken(std::nullopt)); }

    FakeHttpServer& server() { return m_server; }
    ApiClient& client() { return *m_client; }
    UserStorage& storage() { return *m_storage; }
    QSettings& preferences() { return *m_preferences; }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The address of a stored attachment on the fake server.
    QString imageUrl(const QString& id) const {
        return m_server.url(QStringLiteral("/api/attachment/download/") + id).toString();
    }

private:
    QTemporaryDir m_dir;
    FakeHttpServer m_server;
    std::shared_ptr<QSettings> m_preferences;
    std::optional<UserStorage> m_storage;
    std::unique_ptr<ApiClient> m_client;
};

}  // namespace kavsar::testing
