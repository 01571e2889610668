#include "core/config/deployment_config.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace kavsar {
namespace {

// An address setting with the field its value goes to; the base and the probe targets have
// none, as they are read and checked their own way.
struct AddressEntry {
    AddressSetting setting;
    QUrl DeploymentConfig::*url = nullptr;
};

struct TextSetting {
    const char* variable;
    QString DeploymentConfig::*field;
};

constexpr AddressEntry kAddressEntries[] = {
    {{"KAVSAR_API_BASE", AddressOrigin::ServerBase}},
    {{"KAVSAR_PROBE_TARGETS", AddressOrigin::ThirdParty}},
    {{"KAVSAR_WS_ENDPOINT", AddressOrigin::FromServerBase}, &DeploymentConfig::webSocketEndpoint},
    {{"KAVSAR_CHAT_WS_ENDPOINT", AddressOrigin::FromServerBase}, &DeploymentConfig::chatWebSocketEndpoint},
    {{"KAVSAR_CHAT_COMPLETION_BASE", AddressOrigin::ThirdParty}, &DeploymentConfig::chatCompletionBase},
    {{"KAVSAR_IDENTITY_PROVIDER_BASE", AddressOrigin::ThirdParty}, &DeploymentConfig::identityProviderBase},
    {{"KAVSAR_TELEGRAM_LOGIN_BASE", AddressOrigin::ThirdParty}, &DeploymentConfig::telegramLoginBase},
    {{"KAVSAR_MAP_TILES_BASE", AddressOrigin::ThirdParty}, &DeploymentConfig::mapTilesBase},
    {{"KAVSAR_ADDRESS_SEARCH_BASE", AddressOrigin::ThirdParty}, &DeploymentConfig::addressSearchBase},
    {{"KAVSAR_WEB_SHOP_BASE", AddressOrigin::ThirdParty}, &DeploymentConfig::webShopBase},
    {{"KAVSAR_GOOGLE_MAPS_BASE", AddressOrigin::ThirdParty}, &DeploymentConfig::googleMapsBase},
    {{"KAVSAR_YANDEX_MAPS_BASE", AddressOrigin::ThirdParty}, &DeploymentConfig::yandexMapsBase},
    {{"KAVSAR_TELEGRAM_WEB_BASE", AddressOrigin::ThirdParty}, &DeploymentConfig::telegramWebBase},
    {{"KAVSAR_VIDEO_PLAYER_BASE", AddressOrigin::ThirdParty}, &DeploymentConfig::videoPlayerBase},
    {{"KAVSAR_PASSWORD_BOT_URL", AddressOrigin::ThirdParty}, &DeploymentConfig::passwordBotUrl},
};

constexpr auto kAddresses = [] {
    std::array<AddressSetting, std::size(kAddressEntries)> settings{};
    for (std::size_t i = 0; i < settings.size(); ++i)
        settings[i] = kAddressEntries[i].setting;
    return settings;
}();

constexpr TextSetting kServiceTexts[] = {
    {"KAVSAR_TELEGRAM_BOT_ID", &DeploymentConfig::telegramBotId},
    {"KAVSAR_GOOGLE_CLIENT_ID", &DeploymentConfig::googleClientId},
    {"KAVSAR_ADDRESS_SEARCH_USER_AGENT", &DeploymentConfig::addressSearchUserAgent},
    {"KAVSAR_IDENTITY_PROVIDER_API_KEY", &DeploymentConfig::identityProviderApiKey},
    {"KAVSAR_TELEGRAM_ORIGIN", &DeploymentConfig::telegramOrigin},
    {"KAVSAR_SUPPORT_ACCOUNT_ID", &DeploymentConfig::supportAccountId},
    {"KAVSAR_LINK_REFERRAL_VIDEO", &DeploymentConfig::referralVideoLink},
    {"KAVSAR_LINK_TELEGRAM_SALES_VIDEO", &DeploymentConfig::telegramSalesVideoLink},
    {"KAVSAR_LINK_CAMPAIGN_TUTORIAL_VIDEO", &DeploymentConfig::campaignTutorialVideoLink},
    {"KAVSAR_LINK_PERSONAL_APP_VIDEO", &DeploymentConfig::personalAppVideoLink},
    {"KAVSAR_LINK_META_SALES_VIDEO", &DeploymentConfig::metaSalesVideoLink},
    {"KAVSAR_LINK_WEB_SETTINGS_VIDEO", &DeploymentConfig::webSettingsVideoLink},
    {"KAVSAR_LINK_SUPPORT_TELEGRAM", &DeploymentConfig::supportTelegramLink},
    {"KAVSAR_LINK_INSTAGRAM_PAGE", &DeploymentConfig::instagramPageLink},
    {"KAVSAR_LINK_INSTAGRAM_DIRECT", &DeploymentConfig::instagramDirectLink},
    {"KAVSAR_LINK_FACEBOOK_PAGE", &DeploymentConfig::facebookPageLink},
    {"KAVSAR_LINK_FACEBOOK_MESSENGER", &DeploymentConfig::facebookMessengerLink},
    {"KAVSAR_DEMO_TELEGRAM_BOT_CODE", &DeploymentConfig::demoTelegramBotCode},
    {"KAVSAR_DEMO_TELEGRAM_CHANNEL_CODE", &DeploymentConfig::demoTelegramChannelCode},
    {"KAVSAR_LINK_BOT_SETTINGS_VIDEO", &DeploymentConfig::botSettingsVideoLink},
    {"KAVSAR_LINK_BOT_GROUP_VIDEO", &DeploymentConfig::botGroupVideoLink},
    {"KAVSAR_LINK_BOT_CHANNEL_VIDEO", &DeploymentConfig::botChannelVideoLink},
    {"KAVSAR_LINK_BOT_POSTS_VIDEO", &DeploymentConfig::botPostsVideoLink},
    {"KAVSAR_LINK_BOT_LINKS_VIDEO", &DeploymentConfig::botLinksVideoLink},
    {"KAVSAR_LINK_SALES_VIDEO", &DeploymentConfig::salesVideoLink},
    {"KAVSAR_LINK_SUPPLIERS_VIDEO", &DeploymentConfig::suppliersVideoLink},
    {"KAVSAR_LINK_WAREHOUSE_VIDEO", &DeploymentConfig::warehouseVideoLink},
};

[[noreturn]] void refuse(const char* variable, const QString& why) {
    throw std::invalid_argument(QStringLiteral("%1: %2").arg(QLatin1String(variable), why).toStdString());
}

QUrl parseUrl(const char* variable, const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        refuse(variable, QStringLiteral("not an absolute address: \"%1\"").arg(text));
    const QString scheme = url.scheme();
    if (scheme != u"https" && scheme != u"http" && scheme != u"wss" && scheme != u"ws")
        refuse(variable, QStringLiteral("unsupported scheme \"%1\"").arg(scheme));
    return url;
}

// The server's addresses carry the password and the bearer token: encrypted, unless they stay
// on this machine or the shop named the host.
void requireEncrypted(const char* variable, const QUrl& address, const QStringList& plainHosts) {
    const QString scheme = address.scheme();
    if (scheme == u"https" || scheme == u"wss" || isLoopbackHost(address.host()) ||
        plainHosts.contains(address.host(), Qt::CaseInsensitive))
        return;
    refuse(variable, QStringLiteral("\"%1\" is not encrypted (%2): use https/wss, or name the host in "
                                    "KAVSAR_ALLOW_PLAIN_HTTP to send the password and token in the clear")
                         .arg(address.toString(), scheme));
}

QList<ProbeTarget> parseProbeTargets(const QString& text) {
    QList<ProbeTarget> targets;
    for (const QString& entry : text.split(u',', Qt::SkipEmptyParts)) {
        const QString item = entry.trimmed();
        // "[v6]:port" or "host:port"
        const qsizetype colon = item.lastIndexOf(u':');
        if (colon <= 0)
            refuse("KAVSAR_PROBE_TARGETS", QStringLiteral("\"%1\" is not host:port").arg(item));
        QString host = item.left(colon);
        if (host.startsWith(u'[') && host.endsWith(u']'))
            host = host.mid(1, host.size() - 2);
        bool ok = false;
        const uint port = item.mid(colon + 1).toUInt(&ok);
        if (!ok || port == 0 || port > 65535 || host.isEmpty())
            refuse("KAVSAR_PROBE_TARGETS", QStringLiteral("\"%1\" is not host:port").arg(item));
        targets.append({host, static_cast<quint16>(port)});
    }
    if (targets.isEmpty())
        refuse("KAVSAR_PROBE_TARGETS", QStringLiteral("no targets"));
    return targets;
}

// The four numbers of a dotted-quad IPv4 address; none for anything else.
std::optional<std::array<int, 4>> ipv4Parts(QStringView text) {
    const QList<QStringView> parts = text.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    std::array<int, 4> numbers{};
    for (int i = 0; i < 4; ++i) {
        const QStringView part = parts.at(i);
        if (part.isEmpty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
            return std::nullopt;
        numbers[size_t(i)] = part.toInt();
        if (numbers[size_t(i)] > 255)
            return std::nullopt;
    }
    return numbers;
}

// The eight groups of an IPv6 address ("::" for a run of zero groups, a dotted quad for the
// last two); none for anything else.
std::optional<std::array<quint16, 8>> ipv6Groups(QStringView text) {
    std::array<quint16, 8> groups{};
    const qsizetype gap = text.indexOf(u"::");
    if (gap >= 0 && text.indexOf(u"::", gap + 1) >= 0)
        return std::nullopt;
    const auto readGroups = [](QStringView side, bool last) -> std::optional<QList<quint16>> {
        QList<quint16> values;
        if (side.isEmpty())
            return values;
        const QList<QStringView> fields = side.split(u':');
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QStringView field = fields.at(i);
            if (last && i == fields.size() - 1 && field.contains(u'.')) {
                const std::optional<std::array<int, 4>> quad = ipv4Parts(field);
                if (!quad)
                    return std::nullopt;
                values.append(quint16((*quad)[0] << 8 | (*quad)[1]));
                values.append(quint16((*quad)[2] << 8 | (*quad)[3]));
                continue;
            }
            bool ok = false;
            const uint value = field.toUInt(&ok, 16);
            if (field.isEmpty() || field.size() > 4 || !ok)
                return std::nullopt;
            values.append(quint16(value));
        }
        return values;
    };
    const std::optional<QList<quint16>> head = readGroups(gap >= 0 ? text.left(gap) : text, gap < 0);
    const std::optional<QList<quint16>> tail = gap >= 0 ? readGroups(text.mid(gap + 2), true) : QList<quint16>();
    if (!head || !tail)
        return std::nullopt;
    const qsizetype given = head->size() + tail->size();
    if (gap >= 0 ? given > 7 : given != 8)
        return std::nullopt;
    for (qsizetype i = 0; i < head->size(); ++i)
        groups[size_t(i)] = head->at(i);
    for (qsizetype i = 0; i < tail->size(); ++i)
        groups[size_t(8 - tail->size() + i)] = tail->at(i);
    return groups;
}

}  // namespace

// Read here rather than by the network library, which the first window does without.
bool isLoopbackHost(const QString& host) {
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    QStringView text(host);
    if (text.startsWith(u'[') && text.endsWith(u']'))
        text = text.mid(1, text.size() - 2);
    if (const std::optional<std::array<int, 4>> quad = ipv4Parts(text))
        return (*quad)[0] == 127;
    const std::optional<std::array<quint16, 8>> groups = ipv6Groups(text);
    if (!groups)
        return false;
    const bool zeroHead = std::all_of(groups->begin(), groups->begin() + 5, [](quint16 g) { return g == 0; });
    if (zeroHead && (*groups)[5] == 0 && (*groups)[6] == 0 && (*groups)[7] == 1)
        return true;
    return zeroHead && (*groups)[5] == 0xffff && ((*groups)[6] >> 8) == 127;
}

DeploymentConfig DeploymentConfig::productDefaults() {
    DeploymentConfig config;
    config.apiBase = QUrl(QStringLiteral("https://api.kavsar.uz/api/"));
    config.webSocketEndpoint = webSocketFor(config.apiBase);
    // Port 53 of three public resolver services, over IPv4 and IPv6.
    config.probeTargets = {
        {QStringLiteral("1.1.1.1"), 53},
        {QStringLiteral("8.8.8.8"), 53},
        {QStringLiteral("9.9.9.9"), 53},
        {QStringLiteral("2606:4700:4700::1111"), 53},
        {QStringLiteral("2001:4860:4860::8888"), 53},
        {QStringLiteral("2620:fe::fe"), 53},
    };
    config.chatCompletionBase = QUrl(QStringLiteral("https://api.openai.com/v1/"));
    config.identityProviderBase = QUrl(QStringLiteral("https://identitytoolkit.googleapis.com/"));
    config.telegramLoginBase = QUrl(QStringLiteral("https://oauth.telegram.org/"));
    config.telegramOrigin = QStringLiteral("https://kavsar.uz");
    config.mapTilesBase = QUrl(QStringLiteral("https://tile.openstreetmap.org/"));
    config.addressSearchBase = QUrl(QStringLiteral("https://nominatim.openstreetmap.org/"));
    config.addressSearchUserAgent = QStringLiteral("VelqoraERP/1.0 (location search)");
    config.webShopBase = QUrl(QStringLiteral("https://market.kavsar.uz/"));
    config.googleMapsBase = QUrl(QStringLiteral("https://www.google.com/"));
    config.yandexMapsBase = QUrl(QStringLiteral("https://yandex.uz/"));
    config.telegramWebBase = QUrl(QStringLiteral("https://t.me/"));
    config.videoPlayerBase = QUrl(QStringLiteral("https://www.youtube-nocookie.com/"));
    config.scaleAccessCode = QStringLiteral("0000");
    config.chatWebSocketEndpoint = config.webSocketEndpoint;
    return config;
}

QUrl DeploymentConfig::webSocketFor(const QUrl& apiBase) {
    QUrl ws = apiBase;
    ws.setScheme(apiBase.scheme() == u"http" ? QStringLiteral("ws") : QStringLiteral("wss"));
    QString path = apiBase.path();
    if (path.endsWith(u"/api/"))
        path.chop(5);
    else if (path.endsWith(u"/api"))
        path.chop(4);
    else if (path.endsWith(u'/'))
        path.chop(1);
    ws.setPath(path + QStringLiteral("/ws"));
    return ws;
}

std::span<const AddressSetting> DeploymentConfig::addressSettings() {
    return kAddresses;
}

DeploymentConfig DeploymentConfig::fromEnvironment(const QStringList& environment) {
    QHash<QString, QString> values;
    for (const QString& line : environment) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1));
    }
    const auto value = [&values](const char* name) { return values.value(QLatin1String(name)); };

    DeploymentConfig config = productDefaults();
    if (const QString base = value("KAVSAR_API_BASE"); !base.isEmpty()) {
        config.apiBase = parseUrl("KAVSAR_API_BASE", base);
        if (!config.apiBase.path().endsWith(u'/'))
            config.apiBase.setPath(config.apiBase.path() + u'/');
        config.webSocketEndpoint = webSocketFor(config.apiBase);
        config.chatWebSocketEndpoint = config.webSocketEndpoint;
    }
    if (const QString targets = value("KAVSAR_PROBE_TARGETS"); !targets.isEmpty())
        config.probeTargets = parseProbeTargets(targets);
    for (const AddressEntry& entry : kAddressEntries) {
        if (!entry.url)
            continue;
        if (const QString text = value(entry.setting.variable); !text.isEmpty())
            config.*entry.url = parseUrl(entry.setting.variable, text);
    }
    for (const TextSetting& setting : kServiceTexts) {
        if (values.contains(QLatin1String(setting.variable)))
            config.*setting.field = value(setting.variable);
    }
    config.caCertificatesFile = value("KAVSAR_CA_CERTIFICATES");
    if (!config.caCertificatesFile.isEmpty() && !QFileInfo(config.caCertificatesFile).isReadable())
        refuse("KAVSAR_CA_CERTIFICATES", QStringLiteral("\"%1\" cannot be read").arg(config.caCertificatesFile));
    for (const QString& host : value("KAVSAR_ALLOW_PLAIN_HTTP").split(u',', Qt::SkipEmptyParts))
        config.plainHttpHosts << host.trimmed();
    requireEncrypted("KAVSAR_API_BASE", config.apiBase, config.plainHttpHosts);
    requireEncrypted("KAVSAR_WS_ENDPOINT", config.webSocketEndpoint, config.plainHttpHosts);
    requireEncrypted("KAVSAR_CHAT_WS_ENDPOINT", config.chatWebSocketEndpoint, config.plainHttpHosts);
    if (const QString source = value("KAVSAR_POSITION_SOURCE"); !source.isEmpty()) {
        const QUrl feed(source, QUrl::StrictMode);
        const bool socket = feed.scheme() == u"socket" && !feed.host().isEmpty() && feed.port() > 0;
        if (!socket && !(source.startsWith(u"serial:") && source.size() > 7))
            refuse("KAVSAR_POSITION_SOURCE",
                   QStringLiteral("neither socket://host:port nor serial:<port>: \"%1\"").arg(source));
        config.positionSource = source;
    }
    if (values.contains(QStringLiteral("KAVSAR_SCALE_ACCESS_CODE"))) {
        const QString code = value("KAVSAR_SCALE_ACCESS_CODE");
        static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
        // The value itself is never repeated: it is a secret of the shop.
        if (!fourDigits.match(code).hasMatch())
            refuse("KAVSAR_SCALE_ACCESS_CODE", QStringLiteral("not 4 digits"));
        config.scaleAccessCode = code;
    }
    return config;
}

QStringList DeploymentConfig::nonLoopbackSettings() const {
    QStringList offending;
    if (!isLoopbackHost(apiBase.host()))
        offending << QStringLiteral("KAVSAR_API_BASE");
    for (const ProbeTarget& target : probeTargets) {
        if (!isLoopbackHost(target.host)) {
            offending << QStringLiteral("KAVSAR_PROBE_TARGETS");
            break;
        }
    }
    // An address without a value (the password bot unless set) reaches nothing.
    for (const AddressEntry& entry : kAddressEntries) {
        if (!entry.url)
            continue;
        const QUrl& address = this->*entry.url;
        if (!address.isEmpty() && !isLoopbackHost(address.host()))
            offending << QLatin1String(entry.setting.variable);
    }
    const QUrl feed(positionSource);
    if (feed.scheme() == u"socket" && !isLoopbackHost(feed.host()))
        offending << QStringLiteral("KAVSAR_POSITION_SOURCE");
    return offending;
}

const DeploymentConfig& DeploymentConfig::current() {
    static const DeploymentConfig config = [] {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        DeploymentConfig read;
        try {
            read = fromEnvironment(env.toStringList());
        } catch (const std::invalid_argument& error) {
            qFatal("Deployment settings: %s", error.what());
        }
        if (env.contains(QStringLiteral("KAVSAR_LOOPBACK_ONLY"))) {
            const QStringList offending = read.nonLoopbackSettings();
            if (!offending.isEmpty())
                qFatal("KAVSAR_LOOPBACK_ONLY is set but these settings leave the loopback range: %s",
                       qPrintable(offending.join(QStringLiteral(", "))));
        }
        return read;
    }();
    return config;
}

}  // namespace kavsar
