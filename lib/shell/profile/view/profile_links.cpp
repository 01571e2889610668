#include "shell/profile/view/profile_links.h"

#include "core/config/deployment_config.h"

#include <QUrl>

namespace kavsar {

QString ProfileLinks::referralTutorialVideo() {
    return DeploymentConfig::current().referralVideoLink;
}

QString ProfileLinks::telegramTutorialVideo() {
    return DeploymentConfig::current().telegramSalesVideoLink;
}

QString ProfileLinks::personalAppVideo() {
    return DeploymentConfig::current().personalAppVideoLink;
}

QString ProfileLinks::contactTelegram() {
    return DeploymentConfig::current().supportTelegramLink;
}

QString ProfileLinks::shopLink(const QString& businessId) {
    QString site = DeploymentConfig::current().webShopBase.toString(QUrl::FullyEncoded);
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QStringLiteral("/?businessId=") + QString::fromLatin1(QUrl::toPercentEncoding(businessId));
}

}  // namespace kavsar
