#include "core/deep_links/deep_link.h"

#include <QUrl>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace kavsar {

namespace {

constexpr qsizetype kMaxLinkLength = 2048;

DeepLinkTransport& transport() {
    static DeepLinkTransport registered;
    return registered;
}

QString userPart() {
#ifdef Q_OS_WIN
    QString user = qEnvironmentVariable("USERNAME");
    for (QChar& c : user) {
        if (!c.isLetterOrNumber())
            c = u'_';
    }
    return user;
#else
    return QString::number(::getuid());
#endif
}

}  // namespace

bool isAcceptedDeepLink(const QString& text) {
    if (text.isEmpty() || text.size() > kMaxLinkLength ||
        !text.startsWith(QLatin1String(kDeepLinkScheme) + QStringLiteral("://")))
        return false;
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    const QUrl link(text, QUrl::StrictMode);
    return link.isValid() && link.scheme() == QLatin1String(kDeepLinkScheme) && !link.host().isEmpty() &&
           link.userInfo().isEmpty() && link.port() == -1;
}

std::optional<QString> deepLinkArgument(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        const QString text = QString::fromStdString(argument);
        if (isAcceptedDeepLink(text))
            return text;
    }
    return std::nullopt;
}

QString deepLinkServerName() {
    const QString configured = qEnvironmentVariable("KAVSAR_DEEP_LINK_SERVER");
    if (!configured.isEmpty())
        return configured;
    return QStringLiteral("kavsar-links-") + userPart();
}

void registerDeepLinkTransport(DeepLinkTransport registered) {
    transport() = registered;
}

const DeepLinkTransport& deepLinkTransport() {
    return transport();
}

}  // namespace kavsar
