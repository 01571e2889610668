#pragma once

// What the catalogue's tests share: the session of a signed-in owner, the fake server on
// 127.0.0.1, the application's client and repositories over it, and the texts.

#include "core/formats/number_format.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/unit_repository.h"
#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_context.h"
#include "lib/core/repositories/b/repository_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

namespace kavsar::testing {

// The server's envelope of a successful answer.
inline FakeResponse okAnswer(const boost::json::value& object) {
    boost::json::object body;
    body["success"] = true;
    body["message"] = "OK";
    body["object"] = object;
    return FakeResponse::json(200, boost::json::value(std::move(body)));
}

inline FakeResponse refusedAnswer(int status, const char* message) {
    boost::json::object body;
    body["success"] = false;
    body["message"] = message;
    return FakeResponse::json(status, boost::json::value(std::move(body)));
}

// "METHOD target" of every request the server received, in order.
inline QList<QByteArray> requestLines(const FakeHttpServer& server) {
    QList<QByteArray> lines;
    for (const RecordedRequest& request : server.requests())
        lines.append(request.method + ' ' + request.target);
    return lines;
}

inline QStringList toastTexts() {
    QStringList texts;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QLabel* label : top->findChildren<QLabel*>(QStringLiteral("appToastMessage")))
            texts.append(label->text());
    }
    return texts;
}

class CatalogueFixture {
public:
    bool initProcess() {
        if (!m_repositories.initProcess() || !m_dir.isValid())
            return false;
        m_preferences = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("ui.ini")), QSettings::IniFormat);
        m_preferences->setValue(QString::fromLatin1(Tr::kLocaleKey), QStringLiteral("en"));
        m_tr = std::make_unique<Tr>(*m_preferences, QStringLiteral("en_US"));
        m_formats = std::make_unique<NumberFormatStore>(PersistentStorage(ApiClient::preferences()));
        runTask(storage().setBusinessId(QStringLiteral("biz-1")));
        return true;
    }

    bool start(bool online = true) {
        if (!m_repositories.startServer())
            return false;
        m_tr->setLanguage(QStringLiteral("en"));
        m_client = std::make_unique<ApiClient>(storage(), m_repositories.settings(online));
        m_products = std::make_unique<ProductRepository>(*m_client);
        m_users = std::make_unique<UserRepository>(*m_client, storage());
        m_units = std::make_unique<UnitRepository>(*m_client);
        return true;
    }

    void stop() {
        m_units.reset();
        m_users.reset();
        m_products.reset();
        m_client.reset();
        m_repositories.stopServer();
    }

    catalogue::CatalogueContext context() { return {*m_client, *m_products, *m_users, *m_units, *m_tr, *m_formats}; }

    FakeHttpServer& server() { return m_repositories.server(); }
    UserStorage& storage() { return m_repositories.storage(); }
    ApiClient& client() { return *m_client; }
    ProductRepository& products() { return *m_products; }
    UserRepository& users() { return *m_users; }
    UnitRepository& units() { return *m_units; }
    Tr& tr() { return *m_tr; }
    NumberFormatStore& formats() { return *m_formats; }

    void setPermissions(const QStringList& codes) { runTask(storage().setPermissions(codes)); }
    // The settings the client was made with, for a second client object (photo uploads).
    ApiClientSettings settings(bool online = true) const { return m_repositories.settings(online); }

private:
    RepositoryFixture m_repositories;
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_preferences;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<ProductRepository> m_products;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<UnitRepository> m_units;
};

// Waits until the container's state satisfies `done`.
template <typename Bloc, typename Done>
bool waitForState(Bloc& bloc, Done done, int timeoutMs = 5000) {
    return QTest::qWaitFor([&] { return done(bloc.state()); }, timeoutMs);
}

}  // namespace kavsar::testing
