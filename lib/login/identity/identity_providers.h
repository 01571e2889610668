#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;

namespace kavsar {
struct DeploymentConfig;
}

namespace kavsar::login {

// Who the identity provider says the person is.
struct GoogleIdentity {
    QString displayName;
    QString uid;
};

struct AppleIdentity {
    QString givenName;
    QString userIdentifier;
};

// A provider sign-in that did not complete; its text is shown to the user and never holds a
// token or the provider's answer.
class IdentityProviderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The identity providers the sign-up can start from. They never sign in to the business
// server: they only say who the person is.
class IdentityProviders {
public:
    virtual ~IdentityProviders() = default;

    // None when the person cancelled the account choice. Throws IdentityProviderError.
    virtual QCoro::Task<std::optional<GoogleIdentity>> signInWithGoogle() = 0;
    // Throws IdentityProviderError.
    virtual QCoro::Task<AppleIdentity> signInWithApple() = 0;
};

// Opens an address in the user's browser; false when it cannot.
using BrowserLauncher = std::function<QCoro::Task<bool>(QUrl)>;

struct IdentityKitSettings {
    QUrl base;               // the identity-provider kit's REST service
    QString apiKey;          // its project key; empty: not configured
    QString googleClientId;  // the Google Sign-In server client id; empty: Google not configured
    std::chrono::milliseconds requestTimeout{30000};
    std::chrono::milliseconds browserTimeout{std::chrono::minutes(5)};

    static IdentityKitSettings fromDeployment(const DeploymentConfig& config);
};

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

// "initialChatId" of a Google uid: the same uid always gives the same number (0 to 2^53 - 1).
qint64 chatIdOfGoogleUid(const QString& uid);
// "initialChatId" of an Apple user identifier: the identifier read as a decimal integer, none
// when it is missing or not such a number.
std::optional<qint64> chatIdOfAppleUser(const QString& userIdentifier);

}  // namespace kavsar::login
