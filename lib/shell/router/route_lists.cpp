#include "shell/router/route_lists.h"

#include <QHash>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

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
                                    QStringLiteral("/ai-register-start"), QStringLiteral("/audit-chat")};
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
        QStringLiteral("/web-categories"),
        QStringLiteral("/market-customer-verifications"),
        QStringLiteral("/market-customer-campaigns"),
        QStringLiteral("/login"),
        QStringLiteral("/register"),
        QStringLiteral("/ai-assistant"),
        QStringLiteral("/ai-login"),
        QStringLiteral("/ai-register-start"),
        QStringLiteral("/audit-chat"),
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
                                  QStringLiteral("/ai-login"),   QStringLiteral("/ai-register-start"),
                                  QStringLiteral("/audit-chat")};
    return !bare.contains(path);
}

PageTitle pageTitle(const QString& location) {
    const QUrl url(location);
    const QString path = url.path();
    if (path == u"/fetchPurchasesPage/editPurchasePage" &&
        QUrlQuery(url).queryItemValue(QStringLiteral("purchaseId")).isEmpty()) {
        return {QStringLiteral("route_titles.purchase_add"), true};
    }
    if (isSalesScriptDetail(path)) {
        return {QStringLiteral("Sotuv scriptlari"), true};
    }
    static const QHash<QString, PageTitle> titles{
        {QStringLiteral("/a"), {QStringLiteral("home"), true}},
        {QStringLiteral("/c"), {QStringLiteral("Mijozlar"), true}},
        {QStringLiteral("/customer-groups"), {QStringLiteral("Mijozlar guruhlari"), true}},
        {QStringLiteral("/customer-report"), {QStringLiteral("Mijozlar xisoboti"), true}},
        {QStringLiteral("/lids"), {QStringLiteral("Lidlar"), true}},
        {QStringLiteral("/appointment-bookings"), {QStringLiteral("route_titles.appointment_bookings"), true}},
        {QStringLiteral("/sales-scripts"), {QStringLiteral("Sotuv scriptlari"), true}},
        {QStringLiteral("/customer-maps"), {QStringLiteral("route_titles.customer_maps"), true}},
        {QStringLiteral("/trades"), {QStringLiteral("route_titles.trades"), true}},
        {QStringLiteral("/trade-window"), {QStringLiteral("Savdo oynasi"), true}},
        {QStringLiteral("/trade-statistics"), {QStringLiteral("route_titles.trade_statistics"), true}},
        {QStringLiteral("/nasiya-sales"), {QStringLiteral("route_titles.nasiya_sales"), true}},
        {QStringLiteral("/waitingDetail"), {QStringLiteral("Buyurtmalar"), true}},
        {QStringLiteral("/cars"), {QStringLiteral("route_titles.cars"), true}},
        {QStringLiteral("/web-settings"), {QStringLiteral("route_titles.web_settings"), true}},
        {QStringLiteral("/web-categories"), {QStringLiteral("Web kategoriyalar"), true}},
        {QStringLiteral("/market-reviews"), {QStringLiteral("route_titles.market_reviews"), true}},
        {QStringLiteral("/market-support"), {QStringLiteral("route_titles.market_support"), true}},
        {QStringLiteral("/market-customer-verifications"), {QStringLiteral("Mijozlarni tasdiqlash"), true}},
        {QStringLiteral("/market-customer-campaigns"), {QString::fromUtf8("Mijozlarni uyg\u2018otish"), true}},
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
        {QStringLiteral("/staff-list"), {QStringLiteral("Amaldagi hodimlar"), true}},
        {QStringLiteral("/dismissed-staff"), {QStringLiteral("Ishdan bo'shaganlar"), true}},
        {QStringLiteral("/attendance"), {QStringLiteral("Ish tabeli"), true}},
        {QStringLiteral("/attendance-ranking"), {QStringLiteral("Kech qolgan va namunaliklar"), true}},
        {QStringLiteral("/attendance-qr"), {QStringLiteral("Kelish-ketish QR"), true}},
        {QStringLiteral("/org-structure"), {QStringLiteral("Tayyor ORG struktura"), true}},
        {QStringLiteral("/hr-standards"), {QStringLiteral("Umumiy standartlar"), true}},
        {QStringLiteral("/group-chats"), {QStringLiteral("HR Group chatlar"), true}},
        {QStringLiteral("/support-chat"), {QStringLiteral("chat.support_title"), true}},
        {QStringLiteral("/support-inbox"), {QStringLiteral("Support xabarlari"), true}},
        {QStringLiteral("/org-generator"), {QStringLiteral("ORG struktura tuzish"), true}},
        {QStringLiteral("/mission-values"), {QStringLiteral("Missiya & Qadriyatlar"), true}},
        {QStringLiteral("/business-vision"), {QStringLiteral("Biznes vizyon"), true}},
        {QStringLiteral("/business-diagnostic"), {QStringLiteral("AI biznes diagnostikasi"), true}},
        {QStringLiteral("/additional-tasks"), {QStringLiteral("Qo‘shimcha vazifalar"), true}},
        {QStringLiteral("/task-assignment"), {QStringLiteral("Ma'sul shaxslar"), true}},
        {QStringLiteral("/recruiting-vacancies"), {QStringLiteral("Vakansiyalar"), true}},
        {QStringLiteral("/recruiting-applications"), {QStringLiteral("Nomzodlar"), true}},
        {QStringLiteral("/recruiting-statuses"), {QStringLiteral("hr_manager.recruiting_statuses"), true}},
        {QStringLiteral("/recruiting-settings"), {QStringLiteral("hr_manager.recruiting_settings"), true}},
        {QStringLiteral("/adaptation-tasks"), {QStringLiteral("Adaptatsiya tasklari"), true}},
        {QStringLiteral("/salary-payment"), {QStringLiteral("Maosh berish"), true}},
        {QStringLiteral("/salary-assignment"), {QStringLiteral("Maosh tayinlash"), true}},
        {QStringLiteral("/salary-list"), {QStringLiteral("Berilgan maoshlar"), true}},
        {QStringLiteral("/lms"), {QStringLiteral("Darsliklar ro'yxati"), true}},
        {QStringLiteral("/my-lessons"), {QStringLiteral("Imtihondan o'tish"), true}},
        {QStringLiteral("/kitchenOutlayPage"), {QStringLiteral("Oshxona xarajatlari"), true}},
        {QStringLiteral("/constructionOutlayPage"), {QStringLiteral("Qurilish xarajatlari"), true}},
        {QStringLiteral("/fetchCategoriesPage"), {QStringLiteral("Kategoriyalar"), true}},
        {QStringLiteral("/fetchBrandsPage"), {QStringLiteral("Brendlar"), true}},
        {QStringLiteral("/fetchProductTypesPage"), {QStringLiteral("Mahsulot turlari"), true}},
        {QStringLiteral("/delivery-dashboard"), {QStringLiteral("Yetkazib berish"), true}},
        {QStringLiteral("/agent-dashboard"), {QStringLiteral("Agent paneli"), true}},
    };
    const auto found = titles.find(path);
    if (found != titles.end()) {
        return *found;
    }
    // Every other page of the route table is named too, so no tab or title bar reads as the
    // application's name.
    static const QHash<QString, QString> routeTitles{
        {QStringLiteral("/ai-assistant"), QStringLiteral("ai_assistant")},
        {QStringLiteral("/ai-catalog"), QStringLiteral("ai_catalog")},
        {QStringLiteral("/ai-crm-dashboard"), QStringLiteral("ai_crm")},
        {QStringLiteral("/ai-login"), QStringLiteral("sign_in")},
        {QStringLiteral("/login"), QStringLiteral("sign_in")},
        {QStringLiteral("/ai-register-start"), QStringLiteral("sign_up")},
        {QStringLiteral("/register"), QStringLiteral("sign_up")},
        {QStringLiteral("/ai-responses"), QStringLiteral("ai_responses")},
        {QStringLiteral("/aichat"), QStringLiteral("ai_chat")},
        {QStringLiteral("/aigrid"), QStringLiteral("ai_topics")},
        {QStringLiteral("/analytics"), QStringLiteral("analytics")},
        {QStringLiteral("/appointment-schedules"), QStringLiteral("appointment_schedules")},
        {QStringLiteral("/barcode"), QStringLiteral("barcode")},
        {QStringLiteral("/barcode-parser"), QStringLiteral("barcode_parser")},
        {QStringLiteral("/base-to-base"), QStringLiteral("transfers")},
        {QStringLiteral("/beauty-ai"), QStringLiteral("beauty_ai")},
        {QStringLiteral("/birthday-greetings"), QStringLiteral("birthday_greetings")},
        {QStringLiteral("/botlink"), QStringLiteral("bot_links")},
        {QStringLiteral("/botpost"), QStringLiteral("bot_posts")},
        {QStringLiteral("/botsettings"), QStringLiteral("bot_settings")},
        {QStringLiteral("/business-categories"), QStringLiteral("business_categories")},
        {QStringLiteral("/business-category"), QStringLiteral("business_categories")},
        {QStringLiteral("/chat"), QStringLiteral("chat")},
        {QStringLiteral("/content"), QStringLiteral("recipes")},
        {QStringLiteral("/cost-types"), QStringLiteral("cost_types")},
        {QStringLiteral("/customer-map"), QStringLiteral("customer_map")},
        {QStringLiteral("/delivery"), QStringLiteral("delivery")},
        {QStringLiteral("/delivery-recommendations"), QStringLiteral("delivery_recommendations")},
        {QStringLiteral("/edit-content"), QStringLiteral("recipe_edit")},
        {QStringLiteral("/editProduct"), QStringLiteral("product_edit")},
        {QStringLiteral("/exchange-workflow-settings"), QStringLiteral("transfer_rights")},
        {QStringLiteral("/faq-add"), QStringLiteral("faq_add")},
        {QStringLiteral("/faq-list"), QStringLiteral("faq_list")},
        {QStringLiteral("/fetchProductionPage"), QStringLiteral("production")},
        {QStringLiteral("/production"), QStringLiteral("production")},
        {QStringLiteral("/hr-manager"), QStringLiteral("staff")},
        {QStringLiteral("/info-product"), QStringLiteral("product_info")},
        {QStringLiteral("/low-stock"), QStringLiteral("low_stock")},
        {QStringLiteral("/manage-questions"), QStringLiteral("manage_questions")},
        {QStringLiteral("/managment-home"), QStringLiteral("management")},
        {QStringLiteral("/narx"), QStringLiteral("price_tags")},
        {QStringLiteral("/outlay-categories"), QStringLiteral("expense_categories")},
        {QStringLiteral("/outlay-statistics"), QStringLiteral("expense_report")},
        {QStringLiteral("/outlays"), QStringLiteral("expenses")},
        {QStringLiteral("/planlar"), QStringLiteral("sales_plans")},
        {QStringLiteral("/planning-add"), QStringLiteral("plan_add")},
        {QStringLiteral("/pr-report"), QStringLiteral("production_reports")},
        {QStringLiteral("/product-turnover"), QStringLiteral("product_turnover")},
        {QStringLiteral("/production-cost-corrections"), QStringLiteral("cost_corrections")},
        {QStringLiteral("/production-dashboard"), QStringLiteral("production_home")},
        {QStringLiteral("/production-request-workflow-settings"), QStringLiteral("production_request_stages")},
        {QStringLiteral("/production-requests"), QStringLiteral("production_requests")},
        {QStringLiteral("/purchase-recomend"), QStringLiteral("purchase_recommendation")},
        {QStringLiteral("/purchased-products-report"), QStringLiteral("purchased_products")},
        {QStringLiteral("/question-answer"), QStringLiteral("questions")},
        {QStringLiteral("/referral"), QStringLiteral("referral")},
        {QStringLiteral("/referral-request"), QStringLiteral("withdraw_requests")},
        {QStringLiteral("/regions"), QStringLiteral("regions")},
        {QStringLiteral("/reports"), QStringLiteral("reports")},
        {QStringLiteral("/return-approval-settings"), QStringLiteral("return_rights")},
        {QStringLiteral("/return-approvals"), QStringLiteral("return_approvals")},
        {QStringLiteral("/returned-products-history"), QStringLiteral("returned_products")},
        {QStringLiteral("/scale-settings"), QStringLiteral("scales")},
        {QStringLiteral("/service-categories"), QStringLiteral("service_categories")},
        {QStringLiteral("/services"), QStringLiteral("services")},
        {QStringLiteral("/settings"), QStringLiteral("settings")},
        {QStringLiteral("/social-ai-reports"), QStringLiteral("social_ai_reports")},
        {QStringLiteral("/social-stories"), QStringLiteral("social_stories")},
        {QStringLiteral("/socialchat"), QStringLiteral("social_chat")},
        {QStringLiteral("/socialdash"), QStringLiteral("social_hub")},
        {QStringLiteral("/socialpostspage"), QStringLiteral("social_posts")},
        {QStringLiteral("/sold-products-report"), QStringLiteral("sold_products")},
        {QStringLiteral("/sourse"), QStringLiteral("courses")},
        {QStringLiteral("/task/add"), QStringLiteral("task_add")},
        {QStringLiteral("/taskDetail"), QStringLiteral("tasks")},
        {QStringLiteral("/taskManagement"), QStringLiteral("tasks")},
        {QStringLiteral("/tgchat"), QStringLiteral("telegram_customers")},
        {QStringLiteral("/tgpostcomment"), QStringLiteral("post_comments")},
        {QStringLiteral("/trader-dashboard"), QStringLiteral("seller_home")},
        {QStringLiteral("/unsoldproducts"), QStringLiteral("unsold_products")},
        {QStringLiteral("/warehouse"), QStringLiteral("warehouse")},
        {QStringLiteral("/warehouse-dashboard"), QStringLiteral("warehouse_home")},
        {QStringLiteral("/waste"), QStringLiteral("write_offs")},
        {QStringLiteral("/website-builder"), QStringLiteral("website_builder")},
        {QStringLiteral("/workflow_config_screen"), QStringLiteral("workflow")},
        {QStringLiteral("/c/customerDetail"), QStringLiteral("customer_detail")},
        {QStringLiteral("/fetchProductionPage/editProductionPage"), QStringLiteral("production_edit")},
        {QStringLiteral("/fetchPurchasesPage/editPurchasePage"), QStringLiteral("purchase_edit")},
    };
    const QString routeKey =
        path.startsWith(QLatin1String("/chat/")) ? QStringLiteral("chat") : routeTitles.value(path);
    if (!routeKey.isEmpty()) {
        return {QStringLiteral("route_titles.") + routeKey, true};
    }
    return {QStringLiteral("app_name"), true};
}

}  // namespace kavsar
