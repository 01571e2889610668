#pragma once

// What the cash-desk tests share: a signed-in session (token, business "B1", two branches)
// over files in a temporary folder, a client of the fake server, the translations and the
// default number format, and a shown window that the dialogs belong to.

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "lib/core/repositories/b/repository_fixture.h"
#include "shell/cash_desk/service/cash_desk_context.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace kavsar::testing {

class CashDeskFixture {
public:
    bool init() {
        if (!m_base.initProcess() || !m_base.startServer() || !m_dir.isValid())
            return false;
        m_preferences = std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("ui.ini")), QSettings::IniFormat);
        m_uiStorage.emplace(m_preferences);
        m_formats = std::make_unique<NumberFormatStore>(*m_uiStorage);
        m_tr = std::make_unique<Tr>(*m_preferences, QStringLiteral("uz"));
        m_client = std::make_unique<ApiClient>(m_base.storage(), m_base.settings(true));
        signIn();
        runTask(m_base.storage().setBusinessId(QStringLiteral("B1")));
        BranchModel first;
        first.id = QStringLiteral("br1");
        first.name = QStringLiteral("Chilonzor");
        BranchModel second;
        second.id = QStringLiteral("br2");
        second.name = QStringLiteral("Yunusobod");
        runTask(m_base.storage().setBranches({first, second}));
        return true;
    }

    // Stores the session's bearer token "tok-1".
    static void signIn() {
        AccessToken token;
        token.accessToken = QStringLiteral("tok-1");
        token.tokenType = QStringLiteral("bearer");
        runTask(ApiClient::customStorage().write(token));
    }

    // A fresh window and the answers most tests need.
    void reset() {
        forgetWritesInDoubt();
        m_tr->setLanguage(QStringLiteral("uz"));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 800);
        m_window->show();
        server().clearRoutes();
        server().clearRequests();
        server().on("GET", QStringLiteral("/api/paymethod/get-by-business/B1"),
                    FakeResponse::json(200, QByteArray(R"({"object":[{"id":"pm-card","type":"PlastikKarta"},)"
                                                       R"({"id":"pm-cash","type":"Naqd"}]})")));
        server().on("GET", QStringLiteral("/api/currency/B1"),
                    FakeResponse::json(200, QByteArray(R"({"object":{"course":12500}})")));
        server().route("POST", Match::Prefix, QStringLiteral("/api/balance/qoshish/"),
                       FakeResponse::json(200, QByteArray(R"({"success":true})")));
        // No movement is stored: a booking in doubt is found never made.
        server().route("GET", Match::Prefix, QStringLiteral("/api/balance-history/get-by-all-branchId/"),
                       FakeResponse::json(200, QByteArray(R"({"object":{"allBalanceHistory":[]}})")));
    }

    FakeHttpServer& server() { return m_base.server(); }
    ApiClient& client() { return *m_client; }
    QWidget* window() { return m_window.get(); }
    CashDeskContext context() { return {*m_client, *m_tr, *m_formats}; }
    const Tr& tr() const { return *m_tr; }
    // Chooses the interface language as the language selector does.
    bool setLanguage(const QString& language) { return m_tr->setLanguage(language); }
    NumberFormatStore& formats() { return *m_formats; }
    UserStorage& storage() { return m_base.storage(); }

    // The requests of one method and path prefix, in arrival order.
    QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& pathPrefix) {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server().requests()) {
            if (request.method == method && request.path.startsWith(pathPrefix))
                found.append(request);
        }
        return found;
    }

    // The messages of the cards and notices shown in `window` so far.
    static QStringList shownTexts(QWidget* window) {
        QStringList texts;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->objectName() == QStringLiteral("appToastMessage") ||
                label->objectName() == QStringLiteral("appNotice"))
                texts.append(label->text());
        }
        return texts;
    }

private:
    RepositoryFixture m_base;
    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
    std::optional<PersistentStorage> m_uiStorage;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<QWidget> m_window;
};

}  // namespace kavsar::testing
