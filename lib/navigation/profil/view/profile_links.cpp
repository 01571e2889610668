#include "navigation/profil/view/profile_links.h"

#include "config/deployment_config.h"

#include <QUrl>

namespace kavsar::navigation {

QString ProfileLinks::referralTutorialVideo() {
    return QStringLiteral("https://youtu.be/VqRfTutor01");
}

QString ProfileLinks::telegramTutorialVideo() {
    return QStringLiteral("https://youtu.be/VqTgTutor01");
}

QString ProfileLinks::personalAppVideo() {
    return QStringLiteral("https://youtu.be/VqAppTutor1");
}

QString ProfileLinks::contactTelegram() {
    return QStringLiteral("https://t.me/velqora_support");
}

QString ProfileLinks::shopLink(const QString& businessId) {
    QString site = DeploymentConfig::current().webShopBase.toString(QUrl::FullyEncoded);
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QStringLiteral("/?businessId=") + QString::fromLatin1(QUrl::toPercentEncoding(businessId));
}

}  // namespace kavsar::navigation
