#include "shell/router/route_lists.h"

#include <QHash>
#include <QStringList>

namespace kavsar {

namespace {

// "/sales-scripts/" followed by exactly one segment.
bool isSalesScriptDetail(const QString& path) {
    static const QString prefix = QStringLiteral("/sales-scripts/");
    if (!path.startsWith(prefix)) {
        return false;
    }
    const QString rest = path.mid(prefix.size());
    return !rest.isEmpty() && !rest.contains(QLatin1Char('/'));
}

bool listed(const QStringList& list, const QString& path) {
    return list.contains(path) || (list.contains(QStringLiteral("/sales-scripts/:id")) && isSalesScriptDetail(path));
}

}  // namespace

bool isAuthFreeRoute(const QString& path) {
    static const QStringList routes{QStringLiteral("/login"), QStringLiteral("/register"),
                                    QStringLiteral("/ai-assistant"), QStringLiteral("/ai-login"),
                                    QStringLiteral("/ai-register-start")};
    return routes.contains(path);
}

bool isAiAssistantAllowedRoute(const QString& path) {
    static const QStringList routes{
        QStringLiteral("/socialdash"),
        QStringLiteral("/socialpostspage"),
        QStringLiteral("/socialchat"),
        QStringLiteral("/social-ai-reports"),
        QStringLiteral("/ai-catalog"),
        QStringLiteral("/social-stories"),
        QStringLiteral("/beauty-ai"),
        QStringLiteral("/appointment-schedules"),
        QStringLiteral("/appointment-bookings"),
        QStringLiteral("/ai-crm-dashboard"),
        QStringLiteral("/c"),
        QStringLiteral("/customer-groups"),
        QStringLiteral("/birthday-greetings"),
        QStringLiteral("/lids"),
        QStringLiteral("/sales-scripts"),
        QStringLiteral("/sales-scripts/:id"),
        QStringLiteral("/customer-maps"),
        QStringLiteral("/customer-report"),
        QStringLiteral("/botpost"),
        QStringLiteral("/tgchat"),
        QStringLiteral("/botlink"),
        QStringLiteral("/botsettings"),
        QStringLiteral("/web-settings"),
        QStringLiteral("/market-customer-verifications"),
        QStringLiteral("/market-customer-campaigns"),
        QStringLiteral("/login"),
        QStringLiteral("/register"),
        QStringLiteral("/ai-assistant"),
        QStringLiteral("/ai-login"),
        QStringLiteral("/ai-register-start"),
    };
    return listed(routes, path);
}

bool isAiAssistantCrmRoute(const QString& path) {
    static const QStringList routes{
        QStringLiteral("/ai-crm-dashboard"),
        QStringLiteral("/c"),
        QStringLiteral("/customer-groups"),
        QStringLiteral("/birthday-greetings"),
        QStringLiteral("/lids"),
        QStringLiteral("/appointment-bookings"),
        QStringLiteral("/sales-scripts"),
        QStringLiteral("/sales-scripts/:id"),
        QStringLiteral("/customer-maps"),
        QStringLiteral("/customer-report"),
    };
    return listed(routes, path);
}

bool shouldWrapAiAssistantShell(const QString& path) {
    static const QStringList bare{QStringLiteral("/socialdash"), QStringLiteral("/login"),
                                  QStringLiteral("/register"),   QStringLiteral("/ai-assistant"),
                                  QStringLiteral("/ai-login"),   QStringLiteral("/ai-register-start")};
    return !bare.contains(path);
}

PageTitle pageTitle(const QString& path) {
    if (isSalesScriptDetail(path)) {
        return {QStringLiteral("Sotuv scriptlari"), false};
    }
    static const QHash<QString, PageTitle> titles{
        {QStringLiteral("/a"), {QStringLiteral("home"), true}},
        {QStringLiteral("/c"), {QStringLiteral("Mijozlar"), true}},
        {QStringLiteral("/customer-groups"), {QStringLiteral("Mijozlar guruhlari"), true}},
        {QStringLiteral("/customer-report"), {QStringLiteral("Mijozlar xisoboti"), true}},
        {QStringLiteral("/lids"), {QStringLiteral("Lidlar"), true}},
        {QStringLiteral("/appointment-bookings"), {QStringLiteral("Navbatlar"), false}},
        {QStringLiteral("/sales-scripts"), {QStringLiteral("Sotuv scriptlari"), false}},
        {QStringLiteral("/customer-maps"), {QStringLiteral("Mijozlar xaritasi"), false}},
        {QStringLiteral("/trades"), {QStringLiteral("Savdolar ro'yxati"), false}},
        {QStringLiteral("/trade-window"), {QStringLiteral("Savdo oynasi"), true}},
        {QStringLiteral("/trade-statistics"), {QStringLiteral("Savdolar xisoboti"), false}},
        {QStringLiteral("/nasiya-sales"), {QStringLiteral("Nasiya savdolari"), false}},
        {QStringLiteral("/waitingDetail"), {QStringLiteral("Buyurtmalar"), false}},
        {QStringLiteral("/cars"), {QStringLiteral("Mashinalar"), false}},
        {QStringLiteral("/web-settings"), {QStringLiteral("Sozlamalar"), false}},
        {QStringLiteral("/market-reviews"), {QStringLiteral("Market kommentlari"), false}},
        {QStringLiteral("/market-support"), {QStringLiteral("Market support"), false}},
        {QStringLiteral("/market-customer-verifications"), {QStringLiteral("Mijozlarni tasdiqlash"), false}},
        {QStringLiteral("/market-customer-campaigns"), {QString::fromUtf8("Mijozlarni uyg\u2018otish"), false}},
        {QStringLiteral("/fetchPurchasesPage"), {QStringLiteral("Xaridlar"), true}},
        {QStringLiteral("/suppliers"), {QStringLiteral("suppliers"), true}},
        {QStringLiteral("/suppliers-report"), {QStringLiteral("Taminotchilar xisoboti"), true}},
        {QStringLiteral("/purchase-expenses"), {QStringLiteral("Harid Xarajatlari"), true}},
        {QStringLiteral("/purchase-statistics"), {QStringLiteral("Harid xisoboti"), true}},
        {QStringLiteral("/products"), {QStringLiteral("products"), true}},
        {QStringLiteral("/revision"), {QStringLiteral("revision"), true}},
        {QStringLiteral("/d"), {QStringLiteral("Xarajatlar"), true}},
        {QStringLiteral("/e"), {QStringLiteral("Xarajat kategoriyalari"), true}},
        {QStringLiteral("/fetchCarsPage"), {QStringLiteral("Avtomobil xarajatlari"), true}},
        {QStringLiteral("/kitchenOutlayPage"), {QStringLiteral("Oshxona xarajatlari"), true}},
        {QStringLiteral("/constructionOutlayPage"), {QStringLiteral("Qurilish xarajatlari"), true}},
        {QStringLiteral("/fetchCategoriesPage"), {QStringLiteral("Kategoriyalar"), true}},
        {QStringLiteral("/fetchBrandsPage"), {QStringLiteral("Brendlar"), true}},
        {QStringLiteral("/fetchProductTypesPage"), {QStringLiteral("Mahsulot turlari"), true}},
        {QStringLiteral("/delivery-dashboard"), {QStringLiteral("Yetkazib berish"), true}},
        {QStringLiteral("/agent-dashboard"), {QStringLiteral("Agent paneli"), true}},
    };
    return titles.value(path, PageTitle{QStringLiteral("app_name"), true});
}

}  // namespace kavsar
