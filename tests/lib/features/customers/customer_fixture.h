#pragma once

// What the customer tests share: a signed-in session (token, business "biz1", branches "b1"
// and "b2") over files in a temporary folder, a client of the fake server with the real
// repositories, the translations and the default number format, and a shown window.

#include "core/formats/number_format.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "features/customers/service/customer_services.h"
#include "lib/core/repositories/b/repository_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace kavsar::testing {

inline FakeResponse okObject(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}, {"object", object}}));
}

inline BranchModel customerBranch(const char* id, const char* name) {
    BranchModel branch;
    branch.id = QString::fromUtf8(id);
    branch.name = QString::fromUtf8(name);
    return branch;
}

class CustomerFixture {
public:
    bool init() {
        if (!m_base.initProcess() || !m_base.startServer() || !m_dir.isValid())
            return false;
        m_preferences = std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("ui.ini")), QSettings::IniFormat);
        m_uiStorage.emplace(m_preferences);
        m_formats = std::make_unique<NumberFormatStore>(*m_uiStorage);
        m_tr = std::make_unique<Tr>(*m_preferences, QStringLiteral("uz"));
        m_client = std::make_unique<ApiClient>(m_base.storage(), m_base.settings(true));
        m_customers = std::make_unique<CustomerRepository>(*m_client);
        m_trades = std::make_unique<TradeRepository>(*m_client);
        m_users = std::make_unique<UserRepository>(*m_client, m_base.storage());
        AccessToken token;
        token.accessToken = QStringLiteral("tok-1");
        token.tokenType = QStringLiteral("bearer");
        runTask(ApiClient::customStorage().write(token));
        runTask(m_base.storage().setBusinessId(QStringLiteral("biz1")));
        runTask(m_base.storage().setBranches({customerBranch("b1", "Markaz"), customerBranch("b2", "Bozor")}));
        runTask(m_base.storage().setPermissions({QStringLiteral("ADD_CUSTOMER"), QStringLiteral("CREATE_CUSTOMER"),
                                                 QStringLiteral("EDIT_CUSTOMER"), QStringLiteral("DELETE_CUSTOMER")}));
        return true;
    }

    // A fresh window and no routes.
    void reset() {
        forgetWritesInDoubt();
        m_tr->setLanguage(QStringLiteral("uz"));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 800);
        m_window->show();
        server().clearRoutes();
        server().clearRequests();
    }

    void cleanup() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != m_window.get() && top->isVisible())
                top->close();
        }
        m_window.reset();
    }

    FakeHttpServer& server() { return m_base.server(); }
    UserStorage& storage() { return m_base.storage(); }
    // The preferences store the drafts are kept in.
    PersistentStorage& preferences() { return *m_uiStorage; }
    ApiClient& client() { return *m_client; }
    CustomerRepository& customers() { return *m_customers; }
    UserRepository& users() { return *m_users; }
    QWidget* window() { return m_window.get(); }
    // Chooses the interface language as the language selector does.
    bool setLanguage(const QString& language) { return m_tr->setLanguage(language); }

    customers::CustomerServices services() {
        return customers::CustomerServices{*m_client,        *m_customers, *m_users, *m_trades,
                                           m_base.storage(), *m_formats,   *m_tr};
    }

    // The requests with this method whose path is `path`.
    QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& path) {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_base.server().requests()) {
            if (request.method == method && request.path == path)
                found << request;
        }
        return found;
    }

    // The texts of the toasts and notices shown in the window.
    QStringList toasts() const {
        QStringList texts;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (const QLabel* label : top->findChildren<QLabel*>()) {
                if (label->objectName() == QStringLiteral("appToastMessage") ||
                    label->objectName() == QStringLiteral("appNotice"))
                    texts.append(label->text());
            }
        }
        return texts;
    }

    NumberFormatStore& formats() { return *m_formats; }

private:
    RepositoryFixture m_base;
    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
    std::optional<PersistentStorage> m_uiStorage;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<CustomerRepository> m_customers;
    std::unique_ptr<TradeRepository> m_trades;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<QWidget> m_window;
};

}  // namespace kavsar::testing
