#include "shell/menus/service/menu_permission_codes.h"
#include "shell/menus/service/menu_sections/menu_sections.h"
#include "shell/menus/service/menu_sections/menu_table.h"

namespace kavsar {

using namespace menu_codes;
using namespace menu_table;

namespace {

QList<MenuNode> inventoryAndLogisticsTable() {
    const QList<MenuNode> warehouse = {
        page(key("Maxsulotlar"), {kViewProduct}, QStringLiteral("/products")),
        page(key("Sotilmagan mahsulotlar"), {kRevisionView}, QStringLiteral("/unsoldproducts")),
        page(key("Oz qolgan mahsulotlar"), {kViewProduct}, QStringLiteral("/low-stock")),
        page(key("revision"), {kRevisionView}, QStringLiteral("/revision")),
        page(key("Maxsulot yoqotish"), {kRevisionView}, QStringLiteral("/waste")),
        page(key("Qaytarilgan mahsulotlar"), {kRevisionView}, QStringLiteral("/returned-products-history")),
        page(key("base_to_base"), {kBazadanBazagaView}, QStringLiteral("/base-to-base")),
        page(key("Filiallararo o‘tkazma huquqlari"), {kViewExchange, kEditExchange},
             QStringLiteral("/exchange-workflow-settings")),
        page(key("Qaytarish tasdiqlari"), {kViewProduct, kViewExchange}, QStringLiteral("/return-approvals")),
        page(key("Ishlab chiqarish zayavkalari"), {kGetProduction, kCreateProduction},
             QStringLiteral("/production-requests")),
        page(key("Ishlab chiqarish zayavkalari sozlamalari"), {kGetProduction, kCreateProduction},
             QStringLiteral("/production-request-workflow-settings")),
        page(key("Qaytarish huquqlari"), {kEditMyBusiness}, QStringLiteral("/return-approval-settings")),
        page(key("barcode_creation"), {kViewProduct}, QStringLiteral("/barcode")),
        // Pushed, so that going back returns to the page it was opened from.
        row(key("Shtrix kodlar bazasini parse qilish"), {}, PushAction{QStringLiteral("/barcode-parser")},
            QStringLiteral("/barcode-parser")),
        page(key("Narx chiqarish"), {kViewProduct}, QStringLiteral("/narx")),
        page(key("Tarozi sozlash"), {kViewProduct}, QStringLiteral("/scale-settings")),
        pageVariant(key("categories"), {kViewCategory}, QStringLiteral("/products?tab=1"),
                    QStringLiteral("category_outlined")),
        pageVariant(key("brands"), {kViewBrand}, QStringLiteral("/products?tab=2"), QStringLiteral("store_outlined")),
        pageVariant(key("product_types"), {kAddProductType}, QStringLiteral("/products?tab=3"),
                    QStringLiteral("view_module_outlined")),
        pageVariant(key("measurement_units"), {kViewMeasurement}, QStringLiteral("/products?tab=4"),
                    QStringLiteral("straighten_outlined")),
        video(key("tutorial_video"), {}, MenuVideo::Warehouse),
    };
    const QList<MenuNode> expenses = {
        page(key("expenses_list"), {kViewOutlay}, QStringLiteral("/outlays")),
        page(key("expenses_categories"), {kViewOutlay}, QStringLiteral("/outlay-categories")),
        page(key("expenses_report"), {kViewReport}, QStringLiteral("/outlay-statistics")),
    };
    const QStringList anyWaitings = {kViewOwnWaitings, kViewAllWaitings};
    const QList<MenuNode> distribution = {
        page(key("orders"), {kViewOwnWaitings}, QStringLiteral("/waitingDetail")),
        page(key("delivery_vehicles"), {kCarsView}, QStringLiteral("/cars")),
        page(key("delivery_recommendations"), anyWaitings, QStringLiteral("/delivery-recommendations?tab=0")),
        pageVariant(key("partial_sales"), anyWaitings, QStringLiteral("/delivery-recommendations?tab=1"),
                    QStringLiteral("sell_outlined")),
        pageVariant(key("completed"), anyWaitings, QStringLiteral("/delivery-recommendations?tab=2"),
                    QStringLiteral("done_all")),
        page(key("regions"), anyWaitings, QStringLiteral("/regions")),
    };
    return {
        group(key("Ombor"), {kViewProduct}, warehouse, kDropWhenEmpty)
            .withPicture(QStringLiteral("assets/images/maxsulotlar.png")),
        group(key("expenses3"), {kViewOutlay}, expenses, kDropWhenEmpty)
            .withPicture(QStringLiteral("assets/images/xarajat.png")),
        group(key("distributors3"), anyWaitings, distribution, kDropWhenEmpty)
            .withPicture(QStringLiteral("assets/images/distrebuter.png")),
        page(key("Sliderlar"), {kCreateSubscription}, QStringLiteral("/sourse")),
    };
}

QList<MenuNode> onlineMarketTable() {
    const QList<MenuNode> market = {
        page(key("Mijozlar ro‘yxati"), {kViewCustomer}, QStringLiteral("/c")),
        page(key("Savdolar ro‘yxati"), {kViewMyTrade}, QStringLiteral("/trades")),
        page(key("Nasiya savdolari"), {kViewMyTrade, kViewCustomer}, QStringLiteral("/nasiya-sales")),
        page(key("Buyurtmalar"), {kViewOwnWaitings, kViewAllWaitings}, QStringLiteral("/waitingDetail")),
        page(key("Market kommentlari"), {}, QStringLiteral("/market-reviews")),
        page(key("Market support"), {}, QStringLiteral("/market-support")),
        page(key("Mijozlarni tasdiqlash"), {}, QStringLiteral("/market-customer-verifications")),
        page(key("Mijozlarni uyg‘otish"), {}, QStringLiteral("/market-customer-campaigns")),
        page(key("Mashinalar"), {kCarsView}, QStringLiteral("/cars")),
        page(key("Sozlamalar"), {}, QStringLiteral("/web-settings")),
    };
    return {group(key("Online market"), {}, market).withIcon(QStringLiteral("storefront_rounded"))};
}

QList<MenuNode> productionAndSystemTable() {
    const QStringList anyProduction = {kCreateProduction, kGetProduction};
    const QStringList anyContent = {kGetContent, kCreateContent};
    const QList<MenuNode> production = {
        page(key("Ishlab chiqarish jarayoni"), anyProduction, QStringLiteral("/production-dashboard")),
        page(key("produced_items"), anyProduction, QStringLiteral("/production")),
        page(key("components"), anyContent, QStringLiteral("/content")),
        page(key("expense_types"), anyContent, QStringLiteral("/cost-types")),
        page(key("production_report"), anyContent, QStringLiteral("/pr-report")),
        page(key("Ishlab chiqarish xarajatlari korreksiyasi"), {kGetProduction},
             QStringLiteral("/production-cost-corrections")),
    };
    const QList<MenuNode> faq = {
        page(key("Savollar ro‘yxati"), {}, QStringLiteral("/faq-list")),
        page(key("route_titles.faq_add"), {kCreateSubscription}, QStringLiteral("/faq-add")),
    };
    return {
        group(key("production3"), anyProduction, production).withPicture(QStringLiteral("assets/images/ishlab.png")),
        page(key("hr_management"), {kAddRole, kViewUserAdmin}, QStringLiteral("/hr-manager"))
            .withPicture(QStringLiteral("assets/images/org.png")),
        page(key("reports3"), {kViewReport}, QStringLiteral("/reports"))
            .withPicture(QStringLiteral("assets/images/report.png")),
        page(key("Ai yordam"), {}, QStringLiteral("/aigrid")).withPicture(QStringLiteral("assets/images/aiyordam.png")),
        // Known by its picture, not by a route.
        row(key("social_networks"), {kViewReport}, NavigateAction{QStringLiteral("/socialdash")})
            .withPicture(QStringLiteral("assets/images/social.png")),
        group(key("faq"), {}, faq).withPicture(QStringLiteral("assets/images/faq.png")),
        page(key("settings"), {kViewReport}, QStringLiteral("/settings"))
            .withPicture(QStringLiteral("assets/images/settings.png")),
    };
}

}  // namespace

MenuSection buildInventoryAndLogisticsMenus(const MenuBuildContext& context) {
    static const QList<MenuNode> table = inventoryAndLogisticsTable();
    return context.build(table);
}

MenuSection buildOnlineMarketMenus(const MenuBuildContext& context) {
    static const QList<MenuNode> table = onlineMarketTable();
    return context.build(table);
}

MenuSection buildProductionAndSystemMenus(const MenuBuildContext& context) {
    static const QList<MenuNode> table = productionAndSystemTable();
    return context.build(table);
}

}  // namespace kavsar
