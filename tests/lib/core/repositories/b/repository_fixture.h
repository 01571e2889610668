#pragma once

// What the repository tests share: the process-wide client set-up over files in a temporary
// folder, the fake server on 127.0.0.1, client settings for online and offline, and the text
// form of what an operation ended in.

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/backend_failure.h"
#include "core/repositories/repository_failures.h"
#include "core/storage/storage_exception.h"
#include "support/http/fake_http_server.h"
#include "support/http/forget_doubts.h"
#include "support/http/run_task.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kavsar::testing {

// A loopback port that nothing listens on: a probe target that never answers.
inline quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

inline QString describe(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const RepositoryFailure& error) {
        const QString text = QString::fromUtf8(error.what());
        return text.left(text.indexOf(u':')) + QStringLiteral(" holding ") + describe(error.caught());
    } catch (const NetworkExceptions& error) {
        return QStringLiteral("NetworkExceptions(%1, %2)")
            .arg(error.message(), error.statusCode() ? QString::number(*error.statusCode()) : QStringLiteral("none"));
    } catch (const NoInternetConnection&) {
        return QStringLiteral("NoInternetConnection");
    } catch (const BackendFailure& error) {
        return QStringLiteral("BackendFailure(%1)").arg(error.message());
    } catch (const UnknownExceptions& error) {
        return QStringLiteral("UnknownExceptions(%1)").arg(error.text());
    } catch (const PlainException& error) {
        return QStringLiteral("PlainException(%1)").arg(error.text());
    } catch (const toolkit::json::JsonTypeError& error) {
        return QStringLiteral("JsonTypeError(%1)").arg(QString::fromStdString(error.key()));
    } catch (const HttpFailure& error) {
        return QStringLiteral("HttpFailure(%1)").arg(kindName(error.kind()));
    } catch (const InvalidPathSegment&) {
        return QStringLiteral("InvalidPathSegment");
    } catch (const StorageException&) {
        return QStringLiteral("StorageException");
    } catch (const std::exception& error) {
        return QStringLiteral("exception(%1)").arg(QString::fromUtf8(error.what()));
    }
}

// The summary the operation gave, or the text form of its failure.
inline QString outcome(const std::function<QString()>& run) {
    try {
        return run();
    } catch (...) {
        return describe(std::current_exception());
    }
}

inline QString yesNo(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A change that either is accepted or fails, run to its end.
inline QString accepted(QCoro::Task<void> change) {
    runTask(std::move(change));
    return QStringLiteral("accepted");
}

// An answer given as text: "text:" + body for a plain-text answer, "html:" + body for a page,
// "" for no body, JSON otherwise.
inline FakeResponse answer(int status, const QByteArray& body) {
    if (body.startsWith("text:"))
        return FakeResponse::text(status, body.mid(5));
    if (body.startsWith("html:"))
        return FakeResponse::text(status, body.mid(5), "text/html");
    if (body.isEmpty())
        return FakeResponse::empty(status);
    return FakeResponse::json(status, body);
}

// "METHOD target" of a recorded request, the target exactly as sent.
inline QByteArray requestLine(const RecordedRequest& request) {
    return request.method + ' ' + request.target;
}

class RepositoryFixture {
public:
    // Once per test program, before the first client object.
    bool initProcess() {
        QStandardPaths::setTestModeEnabled(true);
        if (!m_dir.isValid())
            return false;
        m_preferences =
            std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        ApiClient::init(m_preferences, toolkit::protect::DataProtector(m_dir.filePath(QStringLiteral("protect.key"))));
        m_storage.emplace(PersistentStorage(m_preferences));
        return true;
    }

    bool startServer() {
        forgetWritesInDoubt();
        m_server.emplace();
        return m_server->listen();
    }
    void stopServer() { m_server.reset(); }

    FakeHttpServer& server() { return *m_server; }
    UserStorage& storage() { return *m_storage; }

    // The fake server's "/api/" as the base address. Online, the probe reaches the fake
    // server's own port; offline, only a port nothing listens on.
    ApiClientSettings settings(bool online) const {
        using namespace std::chrono_literals;
        ApiClientSettings settings;
        settings.http = {m_server->url(QStringLiteral("/api/")), 2s, 2s};
        QList<ProbeTarget> targets{{QStringLiteral("127.0.0.1"), closedPort()}};
        if (online)
            targets.append({QStringLiteral("127.0.0.1"), m_server->port()});
        settings.checker = std::make_shared<ReachabilityChecker>(targets, 2s);
        return settings;
    }

    // Every request gets this answer.
    void answerAll(int status, const QByteArray& body) {
        m_server->route("*", Match::Prefix, QStringLiteral("/"), answer(status, body));
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
    std::optional<UserStorage> m_storage;
    std::optional<FakeHttpServer> m_server;
};

}  // namespace kavsar::testing
