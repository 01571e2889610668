#include "core/identity/identity_providers.h"

#include "core/api_client/network_info/network_backend.h"
#include "core/config/deployment_config.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace kavsar {

IdentityKitSettings IdentityKitSettings::fromDeployment(const DeploymentConfig& config) {
    IdentityKitSettings settings;
    settings.base = config.identityProviderBase;
    settings.apiKey = config.identityProviderApiKey;
    settings.googleClientId = config.googleClientId;
    return settings;
}

namespace {

IdentityKitMaker& identityKitMaker() {
    static IdentityKitMaker maker = nullptr;
    return maker;
}

}  // namespace

void registerIdentityKitMaker(IdentityKitMaker maker) {
    identityKitMaker() = maker;
}

DeferredIdentityKit::DeferredIdentityKit(IdentityKitSettings settings, BrowserLauncher openUrl)
    : m_settings(std::move(settings)), m_openUrl(std::move(openUrl)) {}

DeferredIdentityKit::~DeferredIdentityKit() = default;

IdentityProviders& DeferredIdentityKit::kit() {
    if (!m_kit) {
        // The network backend comes with the kit's maker: asking for it loads them both.
        NetworkBackend::get();
        if (!identityKitMaker())
            throw IdentityProviderError("Tarmoq qismi yuklanmadi");
        m_kit = identityKitMaker()(m_settings, m_openUrl);
    }
    return *m_kit;
}

QCoro::Task<std::optional<GoogleIdentity>> DeferredIdentityKit::signInWithGoogle() {
    QCoro::Task<std::optional<GoogleIdentity>> signingIn = kit().signInWithGoogle();
    co_return co_await signingIn;
}

QCoro::Task<AppleIdentity> DeferredIdentityKit::signInWithApple() {
    QCoro::Task<AppleIdentity> signingIn = kit().signInWithApple();
    co_return co_await signingIn;
}

qint64 chatIdOfGoogleUid(const QString& uid) {
    const QByteArray digest = QCryptographicHash::hash(uid.toUtf8(), QCryptographicHash::Sha256);
    const quint64 leading = qFromBigEndian<quint64>(digest.constData());
    return static_cast<qint64>(leading & ((quint64{1} << 53) - 1));
}

std::optional<qint64> chatIdOfAppleUser(const QString& userIdentifier) {
    if (userIdentifier.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : userIdentifier) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qint64 value = userIdentifier.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace kavsar
