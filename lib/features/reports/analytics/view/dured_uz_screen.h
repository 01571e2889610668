#pragma once

#include "core/page_fwd.h"
#include "kit/web/web_page_host.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::reports {

// The server's sales-analytics web page inside the application: the page loads the business's
// data by itself once it is handed the server's origin, the access token and the business id.
// The token goes only to the analytics page itself (its origin and path); links elsewhere
// open in the system browser.
class DuredUzScreen : public QWidget {
    Q_OBJECT

public:
    struct Hooks {
        WebPageHostMaker makeHost;
        // The AI analytics chat, shown over the page until its way back is taken.
        std::function<std::unique_ptr<QWidget>()> makeChat;
        // A link the page may not follow inside: opened elsewhere, only when it is http(s).
        std::function<void(const QUrl&)> openExternal;
    };

    static constexpr int kPageSize = 5000;
    static QString pagePath() { return QStringLiteral("/sales-bi/DuredUZ_Pro_v5_FINAL.html"); }

    DuredUzScreen(ApiClient& client, Tr& tr, Hooks hooks, QWidget* parent = nullptr);
    ~DuredUzScreen() override;

    // The server's origin: scheme, "://", host and a port only where the address names one
    // that is not the scheme's own; the REST path is dropped.
    static QString apiBase(const QUrl& restBase);
    static QUrl pageAddress(const QUrl& restBase);
    // The script that starts the page, its options written as JSON so no value can break it.
    static QString handOverScript(const QString& origin, const QString& token, const QString& businessId);
    // True only for the analytics page at the server's origin: the only page handed the token.
    static bool isAnalyticsPage(const QUrl& address, const QUrl& restBase);

    bool loading() const { return m_loading; }
    const std::optional<QString>& errorText() const { return m_errorText; }
    WebPageHost& host() const { return *m_host; }

private:
    QCoro::Task<void> configure();
    void fail(const QString& text);
    void openChat();
    void closeChat();
    void render();

    ApiClient& m_client;
    Tr& m_tr;
    Hooks m_hooks;
    std::unique_ptr<WebPageHost> m_host;
    bool m_loading = true;
    std::optional<QString> m_errorText;
    QStackedWidget* m_pages;
    QWidget* m_analyticsPage;
    QWidget* m_busyCover;
    QWidget* m_errorCover;
    QLabel* m_errorLabel;
    QWidget* m_chatPage = nullptr;
};

}  // namespace kavsar::reports
