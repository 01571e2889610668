#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kavsar {
struct DeploymentConfig;
}

namespace kavsar {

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

// Makes the identity-provider kit (network/identity_kit.h). The kit talks to the network, which
// the features library brings: it registers the maker as it loads.
using IdentityKitMaker = std::unique_ptr<IdentityProviders> (*)(IdentityKitSettings settings, BrowserLauncher openUrl);
void registerIdentityKitMaker(IdentityKitMaker maker);

// Stands in for the kit from the first window on, and makes it at the first sign-in (the
// features library loaded first when it is not yet). Throws IdentityProviderError when the kit
// cannot be had.
class DeferredIdentityKit : public IdentityProviders {
public:
    DeferredIdentityKit(IdentityKitSettings settings, BrowserLauncher openUrl);
    ~DeferredIdentityKit() override;

    QCoro::Task<std::optional<GoogleIdentity>> signInWithGoogle() override;
    QCoro::Task<AppleIdentity> signInWithApple() override;

private:
    IdentityProviders& kit();

    IdentityKitSettings m_settings;
    BrowserLauncher m_openUrl;
    std::unique_ptr<IdentityProviders> m_kit;
};

// "initialChatId" of a Google uid: the same uid always gives the same number (0 to 2^53 - 1).
qint64 chatIdOfGoogleUid(const QString& uid);
// "initialChatId" of an Apple user identifier: the identifier read as a decimal integer, none
// when it is missing or not such a number.
std::optional<qint64> chatIdOfAppleUser(const QString& userIdentifier);

}  // namespace kavsar
