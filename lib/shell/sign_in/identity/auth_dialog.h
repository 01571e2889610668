#pragma once

#include "core/identity/identity_providers.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/router/page_registry.h"
#include "shell/sign_in/identity/telegram_auth_page.h"

#include <QDialog>
#include <QString>

#include <functional>

namespace kavsar {
class Tr;
}

namespace kavsar {

// What the sign-in method dialog needs from the application.
struct SignUpServices {
    const Tr* tr = nullptr;
    IdentityProviders* providers = nullptr;
    BrowserLauncher openUrl;
    TelegramLoginSettings telegram;
    // Opens "/register" with these extras ("categoryId", "initialUsername", "initialChatId",
    // "aiMode").
    std::function<void(ExtraMap)> openRegistration;
};

// The extras of "/register" for a confirmed identity.
ExtraMap registrationExtras(const QString& categoryId, const QString& initialUsername,
                            std::optional<qint64> initialChatId, bool aiMode);

// Shows the sign-in method dialog above `context` and returns at once; the dialog goes when
// it closes. A click outside it does nothing; its close icon closes it.
QDialog* showAuthDialog(QWidget* context, const SignUpServices& services, const QString& categoryId,
                        bool aiMode = false);

// Tells the user that a provider sign-in failed: a notice in the window of `context`, or,
// when that is gone, a dialog "Xabar" with "OK" in the language of `tr` (in Uzbek without one).
void notifyFailure(QWidget* context, const QString& message, const Tr* tr);

// One provider button: the icon in white on a small round badge, a thin divider and the
// label in white, semi-bold, on the provider's colour.
QPushButton* buildAuthButton(const QColor& color, const QString& icon, const QString& label, QWidget* parent);

}  // namespace kavsar
