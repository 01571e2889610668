#include "core/network/identity/identity_kit.h"

#include "core/network/identity/loopback_redirect.h"
#include "toolkit/json/json.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace kavsar {

namespace {

const QString kGoogle = QStringLiteral("google.com");
const QString kApple = QStringLiteral("apple.com");
const QString kCallbackPath = QStringLiteral("/callback");
const QString kGoogleScope = QStringLiteral("email profile");
const QString kAppleScope = QStringLiteral("email name");
const QString kCreateAuthUri = QStringLiteral("createAuthUri");
const QString kSignInWithIdp = QStringLiteral("signInWithIdp");

// What the browser shows once it came back; plain text, nothing of the answer in it.
const QByteArray kReturnPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Kavsar</title></head>"
    "<body><p>Tayyor. Dasturga qayting.</p></body></html>";

QString errorMessageOf(const QByteArray& body) {
    try {
        const boost::json::value document = toolkit::json::parse(body);
        if (const boost::json::object* object = document.if_object()) {
            const toolkit::json::Reader reader(*object);
            if (const boost::json::value* error = reader.find("error"); error && error->is_object()) {
                return toolkit::json::Reader(error->get_object()).anyAsText("message");
            }
        }
    } catch (const std::exception&) {
    }
    return {};
}

QString encodedValues(const QList<std::pair<QString, QString>>& values) {
    QStringList parts;
    for (const auto& [name, value] : values) {
        parts.append(QString::fromLatin1(QUrl::toPercentEncoding(name)) + u'=' +
                     QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    return parts.join(u'&');
}

}  // namespace

struct IdentityKit::IdpAnswer {
    boost::json::object object;
};

IdentityKit::IdentityKit(IdentityKitSettings settings, BrowserLauncher openUrl, QObject* parent)
    : QObject(parent),
      m_settings(std::move(settings)),
      m_openUrl(std::move(openUrl)),
      m_network(new QNetworkAccessManager(this)) {}

QCoro::Task<std::optional<GoogleIdentity>> IdentityKit::signInWithGoogle() {
    if (m_settings.googleClientId.isEmpty()) {
        throw IdentityProviderError("Google Sign-In sozlanmagan");
    }
    QCoro::Task<std::optional<IdpAnswer>> pending = runProvider(kGoogle, kGoogleScope);
    const std::optional<IdpAnswer> answer = co_await pending;
    if (!answer) {
        co_return std::nullopt;
    }
    const toolkit::json::Reader reader(answer->object);
    if (reader.text("oauthIdToken").isEmpty()) {
        throw IdentityProviderError("Google idToken null (serverClientId/SHA-1/256 tekshiring).");
    }
    co_return GoogleIdentity{reader.text("displayName"), reader.text("localId")};
}

QCoro::Task<AppleIdentity> IdentityKit::signInWithApple() {
    QCoro::Task<std::optional<IdpAnswer>> pending = runProvider(kApple, kAppleScope);
    const std::optional<IdpAnswer> answer = co_await pending;
    if (!answer) {
        throw IdentityProviderError("Apple ID so'rovi bekor qilindi");
    }
    const toolkit::json::Reader reader(answer->object);
    // The kit names the Apple account "https://appleid.apple.com/" + its user identifier.
    const QString federatedId = reader.text("federatedId");
    co_return AppleIdentity{reader.text("firstName"), federatedId.mid(federatedId.lastIndexOf(u'/') + 1)};
}

QCoro::Task<std::optional<IdentityKit::IdpAnswer>> IdentityKit::runProvider(QString providerId, QString scope) {
    if (m_settings.apiKey.isEmpty() || m_settings.base.isEmpty()) {
        throw IdentityProviderError("identity-provider kit sozlanmagan");
    }
    QPointer<IdentityKit> self(this);
    const IdentityKitSettings settings = m_settings;
    const BrowserLauncher openUrl = m_openUrl;
    QPointer<QNetworkAccessManager> network = m_network;

    const auto post = [settings, network](const QString& method,
                                          const boost::json::object& body) -> QCoro::Task<boost::json::object> {
        QString base = settings.base.toString();
        if (!base.endsWith(u'/')) {
            base.append(u'/');
        }
        QUrl url(base + QStringLiteral("v1/accounts:") + method);
        url.setQuery(QStringLiteral("key=") + QString::fromLatin1(QUrl::toPercentEncoding(settings.apiKey)),
                     QUrl::StrictMode);
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setTransferTimeout(static_cast<int>(settings.requestTimeout.count()));
        if (!network) {
            throw IdentityProviderError("the sign-in was abandoned");
        }
        QPointer<QNetworkReply> reply = network->post(request, toolkit::json::toBytes(body));
        co_await qCoro(reply.data()).waitForFinished();
        if (!reply) {
            throw IdentityProviderError("the sign-in was abandoned");
        }
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray answer = reply->readAll();
        if (status != 200) {
            const QString message = errorMessageOf(answer);
            const QString reason = message.isEmpty() ? reply->errorString() : message;
            throw IdentityProviderError(QStringLiteral("%1 (%2)").arg(reason).arg(status).toStdString());
        }
        boost::json::value document;
        try {
            document = toolkit::json::parse(answer);
        } catch (const toolkit::json::JsonParseError&) {
        }
        if (!document.is_object()) {
            throw IdentityProviderError("the identity-provider kit gave an answer of another form");
        }
        co_return std::move(document.as_object());
    };

    LoopbackRedirect redirect([](const LoopbackCallback&) { return kReturnPage; });
    if (!redirect.listen()) {
        throw IdentityProviderError("no loopback port for the browser's answer");
    }
    const QUrl continueUri = redirect.address(kCallbackPath);

    boost::json::object authRequest;
    toolkit::json::put(authRequest, "providerId", providerId);
    toolkit::json::put(authRequest, "continueUri", continueUri.toString());
    toolkit::json::put(authRequest, "oauthScope", scope);
    if (providerId == kGoogle) {
        toolkit::json::put(authRequest, "clientId", settings.googleClientId);
        // The account choice is offered every time, whatever the browser remembers.
        boost::json::object custom;
        toolkit::json::put(custom, "prompt", QStringLiteral("select_account"));
        authRequest["customParameter"] = std::move(custom);
    }
    QCoro::Task<boost::json::object> authPending = post(kCreateAuthUri, authRequest);
    const boost::json::object auth = co_await authPending;
    const toolkit::json::Reader authReader(auth);
    const QUrl authUri(authReader.text("authUri"));
    const QString sessionId = authReader.text("sessionId");
    if (!authUri.isValid() || (authUri.scheme() != u"https" && authUri.scheme() != u"http")) {
        throw IdentityProviderError("the identity-provider kit named no sign-in page");
    }
    QCoro::Task<bool> opening = openUrl(authUri);
    const bool opened = co_await opening;
    if (!opened) {
        throw IdentityProviderError("the browser cannot be opened");
    }

    std::optional<LoopbackCallback> callback;
    while (!callback) {
        QCoro::Task<std::optional<LoopbackCallback>> waiting = redirect.next(settings.browserTimeout);
        std::optional<LoopbackCallback> arrived = co_await waiting;
        if (!arrived) {
            throw IdentityProviderError("no answer came back from the browser");
        }
        if (arrived->path == kCallbackPath) {
            callback = std::move(arrived);
        }
    }
    if (!self) {
        co_return std::nullopt;
    }
    // The person closed the consent page or refused it: a cancelled choice, no failure.
    if (callback->has(QStringLiteral("error"))) {
        co_return std::nullopt;
    }

    boost::json::object idpRequest;
    const QString query = encodedValues(callback->values);
    toolkit::json::put(idpRequest, "requestUri", continueUri.toString() + (query.isEmpty() ? QString() : u'?' + query));
    toolkit::json::put(idpRequest, "sessionId", sessionId);
    toolkit::json::put(idpRequest, "returnSecureToken", true);
    toolkit::json::put(idpRequest, "returnIdpCredential", true);
    QCoro::Task<boost::json::object> idpPending = post(kSignInWithIdp, idpRequest);
    boost::json::object signedIn = co_await idpPending;
    co_return IdpAnswer{std::move(signedIn)};
}

}  // namespace kavsar
