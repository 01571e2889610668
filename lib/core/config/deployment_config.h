#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <span>

namespace kavsar {

// Where an address setting's value comes from when its variable is not set.
enum class AddressOrigin {
    ServerBase,      // KAVSAR_API_BASE itself
    FromServerBase,  // derived from the REST base: the bearer token goes there
    ThirdParty,      // another service's own address: the token never goes there
};

struct AddressSetting {
    const char* variable;
    AddressOrigin origin;
};

// A host and port the reachability probe opens a TCP connection to.
struct ProbeTarget {
    QString host;
    quint16 port = 0;

    bool operator==(const ProbeTarget&) const = default;
};

// Where the program reaches the outside world. The defaults are the product's; each
// setting can be overridden by an environment variable, which is how the tests and
// scripts/run point everything at 127.0.0.1.
struct DeploymentConfig {
    QUrl apiBase;                     // KAVSAR_API_BASE, HTTPS, path "/api/"
    QUrl webSocketEndpoint;           // KAVSAR_WS_ENDPOINT, derived from apiBase unless set
    QList<ProbeTarget> probeTargets;  // KAVSAR_PROBE_TARGETS, "host:port,host:port,..."

    // Outside services named by individual features.
    QUrl chatCompletionBase;    // KAVSAR_CHAT_COMPLETION_BASE
    QUrl identityProviderBase;  // KAVSAR_IDENTITY_PROVIDER_BASE
    QUrl telegramLoginBase;     // KAVSAR_TELEGRAM_LOGIN_BASE
    QString telegramBotId;      // KAVSAR_TELEGRAM_BOT_ID
    QString googleClientId;     // KAVSAR_GOOGLE_CLIENT_ID
    QUrl mapTilesBase;          // KAVSAR_MAP_TILES_BASE
    QUrl addressSearchBase;     // KAVSAR_ADDRESS_SEARCH_BASE
    // The address search's terms ask every caller to name itself in its User-Agent.
    QString addressSearchUserAgent;  // KAVSAR_ADDRESS_SEARCH_USER_AGENT
    QUrl webShopBase;                // KAVSAR_WEB_SHOP_BASE
    QUrl googleMapsBase;             // KAVSAR_GOOGLE_MAPS_BASE
    QUrl yandexMapsBase;             // KAVSAR_YANDEX_MAPS_BASE
    QUrl telegramWebBase;            // KAVSAR_TELEGRAM_WEB_BASE (the messenger's short links)
    // Where tutorial videos are played inside the program (its embed pages).
    QUrl videoPlayerBase;      // KAVSAR_VIDEO_PLAYER_BASE
    QString supportAccountId;  // KAVSAR_SUPPORT_ACCOUNT_ID
    // The staff chat's live endpoint (path "/ws"), a setting of its own; unless set it is the
    // REST base's, since its handshake carries the bearer token.
    QUrl chatWebSocketEndpoint;  // KAVSAR_CHAT_WS_ENDPOINT

    // The identity-provider kit's project key; empty: sign-in with Google and Apple is not
    // configured and nothing is sent.
    QString identityProviderApiKey;  // KAVSAR_IDENTITY_PROVIDER_API_KEY
    // The origin registered for the Telegram login bot (a full web address); only named in
    // the login address, never contacted.
    QString telegramOrigin;  // KAVSAR_TELEGRAM_ORIGIN
    // The one-time-code bot behind "forgot password", opened in the browser; none unless set.
    QUrl passwordBotUrl;  // KAVSAR_PASSWORD_BOT_URL
    // The label scales' operator access code, 4 ASCII digits, sent in every PLU write and
    // read; never logged or shown.
    QString scaleAccessCode;  // KAVSAR_SCALE_ACCESS_CODE
    // Where the desktop's position comes from when the platform's own position service gives
    // none: a GPS receiver's NMEA sentences, "socket://host:port" or "serial:<port>"; empty: the
    // platform's service.
    QString positionSource;  // KAVSAR_POSITION_SOURCE

    // A PEM file of certificate authorities trusted besides the system's (a shop's own CA in
    // front of its server); empty: only the system's.
    QString caCertificatesFile;  // KAVSAR_CA_CERTIFICATES
    // Hosts the server's addresses may reach over plain http/ws although they are outside the
    // loopback range ("KAVSAR_ALLOW_PLAIN_HTTP=host,host"): the password and the bearer token
    // go there unencrypted, so only a shop that names the host gets that.
    QStringList plainHttpHosts;  // KAVSAR_ALLOW_PLAIN_HTTP

    // The maker's pages the program only opens in the browser (help videos, contact and
    // social accounts, the demo bots' codes). None is built in: a link without a setting is
    // not offered.
    QString referralVideoLink;          // KAVSAR_LINK_REFERRAL_VIDEO
    QString telegramSalesVideoLink;     // KAVSAR_LINK_TELEGRAM_SALES_VIDEO
    QString personalAppVideoLink;       // KAVSAR_LINK_PERSONAL_APP_VIDEO
    QString metaSalesVideoLink;         // KAVSAR_LINK_META_SALES_VIDEO
    QString webSettingsVideoLink;       // KAVSAR_LINK_WEB_SETTINGS_VIDEO
    QString campaignTutorialVideoLink;  // KAVSAR_LINK_CAMPAIGN_TUTORIAL_VIDEO
    QString supportTelegramLink;        // KAVSAR_LINK_SUPPORT_TELEGRAM
    QString instagramPageLink;          // KAVSAR_LINK_INSTAGRAM_PAGE
    QString instagramDirectLink;        // KAVSAR_LINK_INSTAGRAM_DIRECT
    QString facebookPageLink;           // KAVSAR_LINK_FACEBOOK_PAGE
    QString facebookMessengerLink;      // KAVSAR_LINK_FACEBOOK_MESSENGER
    QString demoTelegramBotCode;        // KAVSAR_DEMO_TELEGRAM_BOT_CODE
    QString demoTelegramChannelCode;    // KAVSAR_DEMO_TELEGRAM_CHANNEL_CODE
    // The messenger bot's tutorials: its settings, group and channel cards, posts and links.
    QString botSettingsVideoLink;  // KAVSAR_LINK_BOT_SETTINGS_VIDEO
    QString botGroupVideoLink;     // KAVSAR_LINK_BOT_GROUP_VIDEO
    QString botChannelVideoLink;   // KAVSAR_LINK_BOT_CHANNEL_VIDEO
    QString botPostsVideoLink;     // KAVSAR_LINK_BOT_POSTS_VIDEO
    QString botLinksVideoLink;     // KAVSAR_LINK_BOT_LINKS_VIDEO
    // The main menu's tutorials, one per section: sales (also the customers group's),
    // suppliers and warehouse; played inside the program.
    QString salesVideoLink;      // KAVSAR_LINK_SALES_VIDEO
    QString suppliersVideoLink;  // KAVSAR_LINK_SUPPLIERS_VIDEO
    QString warehouseVideoLink;  // KAVSAR_LINK_WAREHOUSE_VIDEO

    // The product's settings, untouched by the environment.
    static DeploymentConfig productDefaults();

    // The product's settings with every variable of `environment` ("NAME=value" lines,
    // as QProcessEnvironment::toStringList gives them) applied on top. Throws
    // std::invalid_argument naming the variable when a value cannot be used, and when an
    // address of the server (the REST base, its sockets) is not https/wss and its host is
    // neither loopback nor named by KAVSAR_ALLOW_PLAIN_HTTP.
    static DeploymentConfig fromEnvironment(const QStringList& environment);

    // The settings of this process, read once from its environment. When
    // KAVSAR_LOOPBACK_ONLY is set, an address outside the loopback range aborts the
    // process before anything could be sent there.
    static const DeploymentConfig& current();

    // "ws"/"wss" for "http"/"https", and the trailing "/api/" of the path replaced by "/ws".
    static QUrl webSocketFor(const QUrl& apiBase);

    // Every address the program can reach, KAVSAR_API_BASE first: the one list that
    // scripts/loopback.sh, the demo server's settings and the tests' environment follow.
    static std::span<const AddressSetting> addressSettings();

    // Names of the settings whose address lies outside the loopback range.
    QStringList nonLoopbackSettings() const;
};

// "localhost", 127.0.0.0/8, ::1 and 127.0.0.0/8 mapped into IPv6, in their written forms
// (brackets allowed around IPv6): the hosts KAVSAR_LOOPBACK_ONLY lets anything reach.
bool isLoopbackHost(const QString& host);

}  // namespace kavsar
