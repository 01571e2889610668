#pragma once

#include "core/identity/identity_providers.h"

#include <QObject>

class QNetworkAccessManager;

namespace kavsar {

// The identity-provider kit over its REST protocol: it names the provider's consent page
// (createAuthUri), the browser shows it and comes back to a loopback address of ours, and the
// kit turns what came back into the signed-in identity (signInWithIdp). Only the kit's own
// address and key are used; the business server's token never goes there.
class IdentityKit : public QObject, public IdentityProviders {
    Q_OBJECT

public:
    IdentityKit(IdentityKitSettings settings, BrowserLauncher openUrl, QObject* parent = nullptr);

    QCoro::Task<std::optional<GoogleIdentity>> signInWithGoogle() override;
    QCoro::Task<AppleIdentity> signInWithApple() override;

private:
    struct IdpAnswer;
    QCoro::Task<std::optional<IdpAnswer>> runProvider(QString providerId, QString scope);

    IdentityKitSettings m_settings;
    BrowserLauncher m_openUrl;
    QNetworkAccessManager* m_network;
};

}  // namespace kavsar
