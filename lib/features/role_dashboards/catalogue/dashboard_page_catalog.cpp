#include "features/role_dashboards/catalogue/dashboard_page_catalog.h"

#include "core/api_client/api_client.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/records/customer/customer_trade_model.h"
#include "core/repositories/customer_repository.h"
#include "core/translation/tr.h"
#include "features/role_dashboards/video/video_tutorial_page.h"
#include "kit/widgets/form_widgets.h"
#include "shell/router/page_registry.h"

#include <QPointer>
#include <QSet>
#include <QStackedLayout>
#include <QWidget>

#include <iterator>

namespace kavsar::role_dashboards {

namespace {

// How an entry's page is built from the registry.
enum class Kind {
    Plain,        // by name, without arguments
    Business,     // by name with the business id of the session
    Suppliers,    // the suppliers' page without its add form open
    FirstTab,     // a page of tabs, on its first one
    CustomerMap,  // the map of the business's first 100 customers
    Video,        // our own video tutorial page
};

struct CatalogRow {
    const char* pageKey;
    const char* title;
    const char* description;
    const char* iconName;
    QRgb color;
    const char* pageName;
    Kind kind;
};

const CatalogRow kCatalogRows[] = {
    {"video_tutorial", "Video darslik", "Rol uchun YouTube video darslik", "ondemand_video_outlined", 0xFFDC2626,
     "VideoTutorialPage", Kind::Video},
    {"trade_window", "Savdo oynasi", "Mahsulotlarni sotish va buyurtma olish", "point_of_sale", 0xFF2563EB,
     "TradeWindowPage", Kind::Plain},
    {"purchases", "Xaridlar", "Xaridlar ro‘yxati va yangi xaridlar", "shopping_cart_outlined", 0xFF7C3AED,
     "FetchPurchasesPage", Kind::Plain},
    {"outlays", "Xarajatlar", "Xarajatlarni ko‘rish va boshqarish", "payments_outlined", 0xFFEA580C, "FetchOutlaysPage",
     Kind::Plain},
    {"suppliers", "Ta’minotchilar", "Ta’minotchilar va hisob-kitoblar", "local_shipping_outlined", 0xFF0891B2,
     "TaminotchiScreen", Kind::Suppliers},
    {"products", "Mahsulotlar", "Mahsulotlar ro‘yxati va ombor qoldig‘i", "inventory_2_outlined", 0xFF16A34A,
     "FetchProductsPage", Kind::Plain},
    {"customers", "Mijozlar", "Mijozlar ro‘yxati va ma’lumotlari", "people_outline", 0xFFDB2777, "FetchCustomersPage",
     Kind::Plain},
    {"customer_report", "Mijozlar hisoboti", "Mijozlar soni, qarzi va savdo ko‘rsatkichlari hisoboti",
     "assessment_outlined", 0xFF0F766E, "CustomerReportScreen", Kind::Plain},
    {"sales_scripts", "Savdo skriptlari", "Sotuvchilar uchun tayyor suhbat va savdo skriptlari", "menu_book_outlined",
     0xFF7C3AED, "SalesScriptsPage", Kind::Plain},
    {"lids", "Lidlar", "Yangi murojaatlar va potensial mijozlar bilan ishlash", "filter_alt_outlined", 0xFFEA580C,
     "LidsPage", Kind::Plain},
    {"customer_maps", "Mijozlar xaritasi", "Mijozlarning joylashuvini xaritada ko‘rish", "map_outlined", 0xFF0891B2,
     "CustomerMapsPage", Kind::CustomerMap},
    {"unsold_products", "Sotilmagan mahsulotlar", "Uzoq vaqt sotilmagan mahsulotlarni aniqlash", "inventory_outlined",
     0xFFB45309, "UnsoldProductsPage", Kind::Plain},
    {"trades", "Savdolar", "Amalga oshirilgan savdolar ro‘yxati", "receipt_long_outlined", 0xFF1D4ED8,
     "FetchTradesPage", Kind::Plain},
    {"nasiya_sales", "Nasiya savdolari", "Nasiya mijozlari, qarzi va to‘lov grafigi", "account_balance_wallet_outlined",
     0xFF0F766E, "HalolNasiyaSalesPage", Kind::Plain},
    {"sold_products", "Savdoni qaytarish", "Sotilgan mahsulotlarni qaytarish", "undo_rounded", 0xFFB45309,
     "SoldProductsReportPage", Kind::Plain},
    {"return_approvals", "Qaytarish tasdiqlari", "Qaytarilgan mahsulotlarni ko‘rish va tasdiqlash",
     "assignment_return_outlined", 0xFFDC2626, "ReturnApprovalsPage", Kind::Plain},
    {"waiting", "Buyurtmalar", "Buyurtmalarni ko‘rish va boshqarish", "assignment_outlined", 0xFF0F766E,
     "WaitingScreen", Kind::Plain},
    {"exchange", "Filiallararo o‘tkazma", "Mahsulotlarni filiallar o‘rtasida yuborish", "swap_horiz_rounded",
     0xFF475569, "BarzadanBazagaScreen", Kind::Plain},
    {"add_product", "Mahsulot qo‘shish", "Yangi mahsulot yaratish", "add_box_outlined", 0xFF15803D, "EditProductPage",
     Kind::Plain},
    {"categories", "Kategoriyalar", "Mahsulot kategoriyalarini boshqarish", "category_outlined", 0xFF9333EA,
     "FetchCategoriesPage", Kind::Plain},
    {"brands", "Brendlar", "Mahsulot brendlarini boshqarish", "branding_watermark_outlined", 0xFFBE123C,
     "FetchBrandsPage", Kind::Plain},
    {"product_types", "Mahsulot turlari", "Mahsulot turlari va xususiyatlari", "tune_outlined", 0xFF0369A1,
     "FetchProductTypesPage", Kind::Plain},
    {"revision", "Reviziya", "Ombor qoldiqlarini tekshirish", "fact_check_outlined", 0xFF7E22CE, "ReviziyaScreen",
     Kind::Plain},
    {"waste", "Chiqim va yo‘qotishlar", "Mahsulot chiqimi va yo‘qotishlarini qayd qilish", "delete_sweep_outlined",
     0xFFDC2626, "WasteScreen", Kind::Plain},
    {"outlay_categories", "Xarajat kategoriyalari", "Xarajatlar uchun kategoriyalarni sozlash", "account_tree_outlined",
     0xFFEA580C, "FetchOutlaysCategoryPage", Kind::Plain},
    {"faq_list", "Savol-javoblar", "Ko‘p so‘raladigan savollarni boshqarish", "quiz_outlined", 0xFF0891B2,
     "FaqListPage", Kind::Plain},
    {"faq_add", "Savol qo‘shish", "Yangi savol va javob yaratish", "add_comment_outlined", 0xFF0E7490, "FaqAddPage",
     Kind::Plain},
    {"ai_chat", "AI chat", "AI yordamchi bilan suhbat", "smart_toy_outlined", 0xFF4F46E5, "AIChatPage", Kind::Plain},
    {"ai_topics", "AI yordam markazi", "AI yordamchi mavzulari va chatlar", "auto_awesome_outlined", 0xFF7C3AED,
     "TopicsGridPage", Kind::Plain},
    {"ai_responses", "AI javoblari", "AI javob shablonlari va sozlamalari", "psychology_outlined", 0xFF6D28D9,
     "CustomAIResponsesPage", Kind::Plain},
    {"ai_crm", "AI CRM", "Mijozlar uchun AI CRM boshqaruvi", "insights_outlined", 0xFF4338CA, "AiCrmDashboardPage",
     Kind::Plain},
    {"barcode_search", "Shtrix-kod qidiruvi", "Mahsulotni shtrix-kod orqali topish", "qr_code_scanner_outlined",
     0xFF0284C7, "SearchProductsBarcodePage", Kind::Plain},
    {"scale_settings", "Tarozi sozlamalari", "Elektron tarozilarni ulash va boshqarish", "scale_outlined", 0xFF0369A1,
     "ScaleManagementPage", Kind::Plain},
    {"cars", "Avtomobillar", "Avtomobillar va transport vositalari ro‘yxati", "directions_car_outlined", 0xFF334155,
     "CarsScreen", Kind::Plain},
    {"regions", "Hududlar", "Viloyat va hududlar ma’lumotnomasi", "map_outlined", 0xFF15803D, "RegionPage",
     Kind::Plain},
    {"services", "Xizmatlar", "Xizmatlar ro‘yxati va boshqaruvi", "home_repair_service_outlined", 0xFF0F766E,
     "ServiceListPage", Kind::Plain},
    {"service_categories", "Xizmat kategoriyalari", "Xizmat kategoriyalarini boshqarish", "account_tree_outlined",
     0xFF0D9488, "ServiceCategoryPage", Kind::Plain},
    {"production", "Ishlab chiqarish", "Ishlab chiqarish rejalari va jarayonlari", "precision_manufacturing_outlined",
     0xFFEA580C, "FetchProductionPage", Kind::Plain},
    {"production_requests", "Ishlab chiqarish zayavkalari",
     "Mavjud bo‘lmagan mahsulotlarni ishlab chiqarishga yuborish va statuslar bo‘yicha boshqarish",
     "assignment_turned_in_outlined", 0xFF7C3AED, "ProductionRequestsPage", Kind::Plain},
    {"production_cost_corrections", "Ishlab chiqarish xarajatlari korreksiyasi",
     "Reja va fakt xarajatlari farqini mahsulot tannarxiga taqsimlash", "price_change_outlined", 0xFF0F766E,
     "ProductionCostCorrectionPage", Kind::Plain},
    {"content", "Tarkiblar", "Mahsulot tarkibi va kalkulyatsiyalar", "layers_outlined", 0xFFCA8A04, "FetchContentPage",
     Kind::Plain},
    {"production_reports", "Ishlab chiqarish hisobotlari", "Ishlab chiqarish bo‘yicha hisobotlar", "bar_chart_outlined",
     0xFFB45309, "ProductionReports", Kind::Plain},
    {"reports", "Hisobotlar", "Biznes bo‘yicha umumiy hisobotlar", "analytics_outlined", 0xFF2563EB, "GridDashboard",
     Kind::Plain},
    {"trade_statistics", "Savdo statistikasi", "Savdo ko‘rsatkichlari va tahlili", "show_chart_outlined", 0xFF16A34A,
     "TradeStatisticsScreen", Kind::Plain},
    {"purchase_statistics", "Xarid statistikasi", "Xaridlar bo‘yicha tahliliy hisobot", "query_stats_outlined",
     0xFF7C3AED, "PurchaseStatisticsScreen", Kind::Plain},
    {"outlay_statistics", "Xarajat statistikasi", "Xarajatlar bo‘yicha tahliliy hisobot", "pie_chart_outline",
     0xFFEA580C, "OutlayStatisticsScreen", Kind::Plain},
    {"low_stock", "Kam qolgan mahsulotlar", "Qoldig‘i kamaygan mahsulotlar ro‘yxati", "warning_amber_outlined",
     0xFFDC2626, "LowStockPage", Kind::Plain},
    {"referrals", "Referal dasturi", "Referal bizneslar va bonuslar", "card_giftcard_outlined", 0xFFDB2777,
     "ReferralSummaryPage", Kind::Plain},
    {"referral_requests", "Referal so‘rovlari", "Referal to‘lov so‘rovlarini boshqarish", "request_quote_outlined",
     0xFFBE185D, "WithdrawRequestsPage", Kind::Plain},
    {"hr_manager", "Xodimlar boshqaruvi", "Xodimlar, davomat va ish jarayonlarini boshqarish", "groups_2_outlined",
     0xFF0F766E, "HrManagerHome", Kind::Plain},
    {"cost_types", "Ishlab chiqarish xarajat turlari", "Ishlab chiqarish xarajat turlarini boshqarish",
     "account_balance_wallet_outlined", 0xFF92400E, "FetchCostTypePage", Kind::Plain},
    {"purchase_report", "Xaridlar hisoboti", "Ta’minotchi va xaridlar bo‘yicha umumiy hisobot", "summarize_outlined",
     0xFF7C3AED, "Haridlarxisoboti", Kind::Plain},
    {"social_dashboard", "Ijtimoiy tarmoqlar", "Telegram, Instagram va Facebook integratsiyalari", "share_outlined",
     0xFF2563EB, "SocialHubCards", Kind::Plain},
    {"social_stories", "Ijtimoiy tarmoq stories", "Stories va AI javob sozlamalari", "auto_stories_outlined",
     0xFFDB2777, "SocialStoriesPage", Kind::Business},
    {"web_settings", "Web buyurtma sozlamalari", "Online buyurtma sahifasi ko‘rinishi va funksiyalari",
     "language_outlined", 0xFF0891B2, "WebSettingsPage", Kind::Business},
    {"market_reviews", "Velqora Market kommentlari", "Mijozlar bahosi va ularga javoblarni boshqarish",
     "rate_review_outlined", 0xFFF59E0B, "MarketReviewsPage", Kind::Business},
    {"market_support", "Velqora Market support", "Mijozlar bilan support chat yozishmalarini boshqarish",
     "support_agent_rounded", 0xFF0891B2, "MarketSupportInboxPage", Kind::Business},
    {"market_customer_verifications", "Mijozlarni tasdiqlash",
     "Muddatli to‘lov uchun yuborilgan mijoz hujjatlarini ko‘rish", "verified_user_outlined", 0xFF7C3AED,
     "MarketCustomerVerificationsPage", Kind::Business},
    {"market_customer_campaigns", "Mijozlarni uyg‘otish", "Market mijozlariga bildirishnoma yuborish va rejalash",
     "notifications_active_outlined", 0xFF0F766E, "MarketCustomerCampaignPage", Kind::Business},
    {"course_list", "Kurslar", "O‘quv kurslari va darslarni boshqarish", "school_outlined", 0xFF4338CA, "CoursePage",
     Kind::Plain},
    {"price_tags", "Narx yorliqlari", "Mahsulotlar uchun narx yorliqlarini yaratish", "local_offer_outlined",
     0xFF9333EA, "PriceTagGeneratorPage", Kind::Plain},
    {"returned_products", "Qaytarilgan mahsulotlar", "Qaytarilgan mahsulotlar tarixini ko‘rish",
     "assignment_return_outlined", 0xFFB91C1C, "ReturnedProductsHistoryPage", Kind::Plain},
    {"product_turnover", "Mahsulot aylanmasi", "Mahsulotlar kirim-chiqimi va aylanmasi", "sync_alt_outlined",
     0xFF0369A1, "ProductTurnoverPage", Kind::Plain},
    {"customer_delivery", "Yetkazib berish", "Mijoz buyurtmalarini yetkazib berish boshqaruvi",
     "local_shipping_outlined", 0xFF0F766E, "CustomerDeliveryListPage", Kind::FirstTab},
    {"product_screen", "Mahsulotlar boshqaruvi", "Mahsulotlar, kategoriyalar va narxlarni boshqarish",
     "inventory_outlined", 0xFF166534, "ProductScreen", Kind::FirstTab},
    {"warehouse_operations", "Ombor amallari", "Ombor operatsiyalari va qoldiqlarini boshqarish", "warehouse_outlined",
     0xFF334155, "RoravuzuScreen", Kind::Plain},
    {"management_home", "Boshqaruv markazi", "Biznes boshqaruvi va asosiy bo‘limlar", "dashboard_outlined", 0xFF1D4ED8,
     "ManagementPage", Kind::Plain},
    {"planning", "Rejalashtirish", "Savdo va biznes rejalari", "event_note_outlined", 0xFF7C3AED, "SalesPlanChatScreen",
     Kind::Plain},
    {"planning_details", "Reja natijalari", "Filiallar va savdo rejalari tafsilotlari", "timeline_outlined", 0xFF6D28D9,
     "BranchAndSalesDetailsPage", Kind::Plain},
    {"purchase_expenses", "Xarid xarajatlari", "Xaridlar bilan bog‘liq qo‘shimcha xarajatlar", "request_quote_outlined",
     0xFF9A3412, "HaridXarajatlari", Kind::Business},
    {"purchased_products_report", "Xarid mahsulotlari hisoboti", "Xarid qilingan mahsulotlar bo‘yicha hisobot",
     "list_alt_outlined", 0xFF7C3AED, "PurchasedProductsReportPage", Kind::Plain},
    {"social_posts", "Ijtimoiy tarmoq postlari", "Instagram va Facebook postlarini boshqarish",
     "photo_library_outlined", 0xFF2563EB, "SocialPostsPage", Kind::Business},
    {"birthday_greetings", "Tug‘ilgan kun tabriklari", "Mijozlar tug‘ilgan kunlarini boshqarish", "cake_outlined",
     0xFFDB2777, "BirthdayGreetingsPage", Kind::Business},
    {"cars_registry", "Avtomobil ma’lumotnomasi", "Avtomobillar ro‘yxati va tahrirlash", "directions_car_outlined",
     0xFF475569, "FetchCarsPage", Kind::Plain},
    {"kitchen_outlays", "Oshxona xarajatlari", "Oshxona uchun xarajatlarni yuritish", "restaurant_outlined", 0xFFEA580C,
     "KitchenOutlayPage", Kind::Plain},
    {"construction_outlays", "Qurilish xarajatlari", "Qurilish xarajatlarini yuritish", "construction_outlined",
     0xFF92400E, "ConstructionOutlayPage", Kind::Plain},
    {"business_categories", "Biznes kategoriyalari", "Biznes faoliyati kategoriyalarini boshqarish",
     "business_outlined", 0xFF1D4ED8, "BusinessCategoryPage", Kind::Plain},
    {"exchange_workflow", "O‘tkazma workflow sozlamalari", "Filiallararo o‘tkazma statuslari va huquqlari",
     "alt_route_outlined", 0xFF475569, "ExchangeWorkflowSettingsPage", Kind::Business},
    {"ai_catalog", "AI katalog", "AI uchun mahsulot katalogi va promptlar", "menu_book_outlined", 0xFF4F46E5,
     "AiCatalogPage", Kind::Business},
    {"beauty_ai", "Beauty AI", "Beauty xizmatlari uchun AI yordamchi", "face_retouching_natural_outlined", 0xFFDB2777,
     "BeautyAiPage", Kind::Business},
    {"social_chat_reports", "Ijtimoiy chat hisobotlari", "Ijtimoiy tarmoqlardagi suhbatlar hisoboti", "forum_outlined",
     0xFF2563EB, "SocialChatReportScreen", Kind::Business},
    {"appointment_schedule", "Qabul jadvali", "Xizmatlar uchun qabul vaqtlarini rejalashtirish",
     "calendar_month_outlined", 0xFF0F766E, "AppointmentSchedulePage", Kind::Business},
    {"appointment_booking", "Qabul yozuvlari", "Mijozlar qabul yozuvlarini boshqarish", "event_available_outlined",
     0xFF0D9488, "AppointmentBookingPage", Kind::Business},
};

const QStringList kDashboardIconNames = {
    QStringLiteral("point_of_sale"),
    QStringLiteral("shopping_cart_outlined"),
    QStringLiteral("payments_outlined"),
    QStringLiteral("local_shipping_outlined"),
    QStringLiteral("inventory_2_outlined"),
    QStringLiteral("people_outline"),
    QStringLiteral("receipt_long_outlined"),
    QStringLiteral("undo_rounded"),
    QStringLiteral("assignment_outlined"),
    QStringLiteral("swap_horiz_rounded"),
    QStringLiteral("add_box_outlined"),
    QStringLiteral("category_outlined"),
    QStringLiteral("branding_watermark_outlined"),
    QStringLiteral("tune_outlined"),
    QStringLiteral("fact_check_outlined"),
    QStringLiteral("delete_sweep_outlined"),
    QStringLiteral("account_tree_outlined"),
    QStringLiteral("quiz_outlined"),
    QStringLiteral("add_comment_outlined"),
    QStringLiteral("smart_toy_outlined"),
    QStringLiteral("auto_awesome_outlined"),
    QStringLiteral("psychology_outlined"),
    QStringLiteral("insights_outlined"),
    QStringLiteral("qr_code_scanner_outlined"),
    QStringLiteral("scale_outlined"),
    QStringLiteral("directions_car_outlined"),
    QStringLiteral("map_outlined"),
    QStringLiteral("home_repair_service_outlined"),
    QStringLiteral("precision_manufacturing_outlined"),
    QStringLiteral("layers_outlined"),
    QStringLiteral("bar_chart_outlined"),
    QStringLiteral("analytics_outlined"),
    QStringLiteral("show_chart_outlined"),
    QStringLiteral("query_stats_outlined"),
    QStringLiteral("pie_chart_outline"),
    QStringLiteral("warning_amber_outlined"),
    QStringLiteral("card_giftcard_outlined"),
    QStringLiteral("request_quote_outlined"),
    QStringLiteral("groups_2_outlined"),
    QStringLiteral("account_balance_wallet_outlined"),
    QStringLiteral("summarize_outlined"),
    QStringLiteral("share_outlined"),
    QStringLiteral("auto_stories_outlined"),
    QStringLiteral("language_outlined"),
    QStringLiteral("school_outlined"),
    QStringLiteral("local_offer_outlined"),
    QStringLiteral("assignment_return_outlined"),
    QStringLiteral("sync_alt_outlined"),
    QStringLiteral("inventory_outlined"),
    QStringLiteral("warehouse_outlined"),
    QStringLiteral("dashboard_outlined"),
    QStringLiteral("event_note_outlined"),
    QStringLiteral("timeline_outlined"),
    QStringLiteral("workspace_premium_outlined"),
    QStringLiteral("list_alt_outlined"),
    QStringLiteral("photo_library_outlined"),
    QStringLiteral("cake_outlined"),
    QStringLiteral("restaurant_outlined"),
    QStringLiteral("construction_outlined"),
    QStringLiteral("assessment_outlined"),
    QStringLiteral("filter_alt_outlined"),
    QStringLiteral("alt_route_outlined"),
    QStringLiteral("business_outlined"),
    QStringLiteral("calendar_month_outlined"),
    QStringLiteral("event_available_outlined"),
    QStringLiteral("face_retouching_natural_outlined"),
    QStringLiteral("forum_outlined"),
    QStringLiteral("menu_book_outlined"),
};

// A page that waits for one value before it shows what is made from it; the value that
// arrives after the page went away is dropped.
class WaitingPage : public QWidget {
public:
    WaitingPage() {
        m_stack = new QStackedLayout(this);
        m_stack->addWidget(progressRing(this, QStringLiteral("dashboardPageProgress")));
    }
    void show(std::unique_ptr<QWidget> page) {
        if (!page)
            return;
        m_stack->addWidget(page.release());
        m_stack->setCurrentIndex(1);
    }

private:
    QStackedLayout* m_stack;
};

// The page built once its argument `key` is read. A failed read leaves the ring: an unreadable
// business id or customer list reports nothing, as a slow read would not.
template <typename Value>
QCoro::Task<void> fillWhenRead(QPointer<WaitingPage> page, QCoro::Task<Value> reading,
                               const DashboardPageSource& source, QString pageName, QString key) {
    Value value;
    try {
        value = co_await reading;
    } catch (const std::exception&) {
        co_return;
    }
    if (!page)
        co_return;
    RouteArguments arguments;
    arguments.set(key, std::move(value));
    page->show(source.build(pageName, arguments));
}

QCoro::Task<QList<CustomerTradeModel>> mapCustomers(ApiClient& client) {
    QCoro::Task<CustomerPaginationModel> asking = fetchCustomers(client, 0, 100);
    const CustomerPaginationModel answer = co_await asking;
    QList<CustomerTradeModel> customers = answer.data;
    co_return customers;
}

template <typename Read>
std::function<std::unique_ptr<QWidget>()> waitingBuilder(Read read, const DashboardPageSource& source, QString pageName,
                                                         QString key) {
    return [read, &source, pageName, key]() -> std::unique_ptr<QWidget> {
        auto page = std::make_unique<WaitingPage>();
        fillWhenRead(QPointer<WaitingPage>(page.get()), read(), source, pageName, key);
        return page;
    };
}

template <typename Value>
std::function<std::unique_ptr<QWidget>()> builderWith(const DashboardPageSource& source, QString pageName, QString key,
                                                      Value value) {
    return [&source, pageName, key, value] {
        RouteArguments arguments;
        arguments.set(key, value);
        return source.build(pageName, arguments);
    };
}

std::function<std::unique_ptr<QWidget>()> builderOf(const CatalogRow& row, ApiClient& client,
                                                    const DashboardPageSource& source) {
    const QString pageName = QString::fromLatin1(row.pageName);
    switch (row.kind) {
    case Kind::Video:
        return
            [&source] { return std::make_unique<VideoTutorialPage>(QString(), false, VideoPlayerMaker{}, source.tr); };
    case Kind::Business:
        return waitingBuilder([&client] { return client.userStorage().fetchBusinessID(); }, source, pageName,
                              QStringLiteral("businessId"));
    case Kind::CustomerMap:
        return waitingBuilder([&client] { return mapCustomers(client); }, source, pageName,
                              QStringLiteral("customers"));
    case Kind::Suppliers:
        return builderWith(source, pageName, QStringLiteral("add"), false);
    case Kind::FirstTab:
        return builderWith(source, pageName, QStringLiteral("tab"), 0);
    case Kind::Plain:
        break;
    }
    return [&source, pageName] { return source.build(pageName, RouteArguments()); };
}

}  // namespace

DashboardPageList dashboardPageCatalog(ApiClient& client, const DashboardPageSource& source) {
    DashboardPageList list;
    list.reserve(qsizetype(std::size(kCatalogRows)));
    for (const CatalogRow& row : kCatalogRows) {
        if (row.kind != Kind::Video && !(source.hasPage && source.hasPage(QString::fromLatin1(row.pageName))))
            continue;
        const QString iconName = QString::fromLatin1(row.iconName);
        list.append(DashboardPageDefinition{QString::fromLatin1(row.pageKey), QString::fromUtf8(row.title),
                                            QString::fromUtf8(row.description), iconName, iconName, row.color,
                                            builderOf(row, client, source)});
    }
    return list;
}

QStringList dashboardCatalogKeys() {
    QStringList keys;
    for (const CatalogRow& row : kCatalogRows)
        keys.append(QString::fromLatin1(row.pageKey));
    return keys;
}

QString dashboardIcon(const QString& name, const QString& fallback) {
    return kDashboardIconNames.contains(name) ? name : fallback;
}

const QStringList& dashboardIconNames() {
    return kDashboardIconNames;
}

QString shownCatalogueText(const Tr& tr, const QString& text) {
    static const QSet<QString> own = [] {
        QSet<QString> texts;
        for (const CatalogRow& row : kCatalogRows)
            texts << QString::fromUtf8(row.title) << QString::fromUtf8(row.description);
        return texts;
    }();
    return own.contains(text) ? tr.text(text) : text;
}

const DashboardPageDefinition* findDashboardPage(const DashboardPageList& list, const QString& pageKey) {
    for (const DashboardPageDefinition& entry : list) {
        if (entry.pageKey == pageKey)
            return &entry;
    }
    return nullptr;
}

}  // namespace kavsar::role_dashboards
