#pragma once

#include <QString>

namespace kavsar {

// The product's help videos and contact address that the profile offers (deployment
// settings; empty when not set, and an empty link opens nothing).
struct ProfileLinks {
    static QString referralTutorialVideo();
    static QString telegramTutorialVideo();
    static QString personalAppVideo();
    // The maker's contact account on Telegram.
    static QString contactTelegram();
    // The business's shop on the web-shop site: the site address, "/?businessId=" and the id.
    static QString shopLink(const QString& businessId);
};

}  // namespace kavsar
