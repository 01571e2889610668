#pragma once

#include "core/identity/identity_providers.h"
#include "core/identity/telegram_login.h"
#include "core/translation/tr.h"
#include "kit/widgets/widget_fwd.h"

#include <QUrl>
#include <QWidget>

#include <functional>

namespace kavsar {
class Tr;
}

namespace kavsar {

class LoopbackListener;

struct TelegramLoginSettings {
    QUrl loginBase;  // the login service
    QString botId;   // the login bot's numeric id
    QString origin;  // the origin registered for the bot

    static TelegramLoginSettings fromDeployment(const DeploymentConfig& config);
};

// Confirms the person through Telegram's login page, shown in the browser. The login service
// comes back to a loopback listener of this page; every address it is about to show passes
// checkNavigation first. Once a result arrives the page hands it on and closes.
class TelegramAuthPage : public QWidget {
    Q_OBJECT

public:
    using Confirmed = std::function<void(const TelegramLoginResult&)>;

    // Without `tr` the texts show their keys, as the translations do for a missing one.
    TelegramAuthPage(TelegramLoginSettings settings, BrowserLauncher openUrl, Confirmed onConfirmed,
                     QWidget* parent = nullptr, const Tr* tr = nullptr);
    ~TelegramAuthPage() override;

    // Set once, the first time the page is shown.
    const QUrl& loginUrl() const { return m_loginUrl; }

    // False when the navigation is cancelled: the address carries the login result. A result
    // that decodes is handed on once this check has returned.
    bool checkNavigation(const QString& address);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openLogin();

    QString said(const QString& key) const;

    TelegramLoginSettings m_settings;
    BrowserLauncher m_openUrl;
    Confirmed m_onConfirmed;
    const Tr* m_tr;
    LoopbackListener* m_redirect;  // null when the network stack cannot be had
    QLabel* m_status;
    QUrl m_loginUrl;
    bool m_handedOn = false;
};

}  // namespace kavsar
