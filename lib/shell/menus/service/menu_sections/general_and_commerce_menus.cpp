#include "shell/menus/service/menu_permission_codes.h"
#include "shell/menus/service/menu_sections/menu_sections.h"
#include "shell/menus/service/menu_sections/menu_table.h"

namespace kavsar {

using namespace menu_codes;
using namespace menu_table;

namespace {

QList<MenuNode> generalAndCustomerTable() {
    const QList<MenuNode> customers = {
        page(key("customers"), {kViewCustomer}, QStringLiteral("/c")),
        page(key("customers group"), {kViewCustomerGroup}, QStringLiteral("/customer-groups")),
        page(key("birthday_greetings"), {kViewCustomer}, QStringLiteral("/birthday-greetings")),
        page(key("Lidlar"), {kViewLid}, QStringLiteral("/lids")),
        row(key("clients_location"), {kViewCustomer}, CustomersMapAction{}).withIcon(QStringLiteral("map_outlined")),
        row(key("client_integration"), {kAddCustomer}, BranchQrAction{}).withIcon(QStringLiteral("qr_code")),
        page(key("clients_report"), {kViewReport}, QStringLiteral("/customer-report")),
        video(key("tutorial_video"), {kViewCustomer}, MenuVideo::Sales),
    };
    return {
        page(key("erp_planning"), {kViewReport}, QStringLiteral("/analytics"))
            .withPicture(QStringLiteral("assets/images/analiz.png")),
        row(key("workflow_settings"), {}, WorkflowAction{}, QStringLiteral("/workflow_config_screen")),
        page(key("Biznes boshqaruvi"), {kViewReport}, QStringLiteral("/managment-home"))
            .withPicture(QStringLiteral("assets/images/biznes_ostirish.png")),
        // The group has no code of its own: it stays, with an empty sub-menu if need be.
        group(key("customers"), {}, customers).withPicture(QStringLiteral("assets/images/mijozlar.png")),
    };
}

QList<MenuNode> commerceTable() {
    const QList<MenuNode> sales = {
        page(key("sales_list"), {kViewMyTrade}, QStringLiteral("/trades")),
        page(key("Nasiya savdolari"), {kViewMyTrade, kViewCustomer}, QStringLiteral("/nasiya-sales")),
        page(key("sales_window"), {kAddTrade}, QStringLiteral("/trade-window")),
        page(key("Maxsulot aylanmasi"), {kViewReport}, QStringLiteral("/product-turnover")),
        page(key("sales_report"), {kViewReport}, QStringLiteral("/trade-statistics")),
        video(key("tutorial_video"), {}, MenuVideo::Sales),
    };
    const QList<MenuNode> suppliers = {
        page(key("suppliers_list"), {kViewSupplier}, QStringLiteral("/suppliers")),
        pageVariant(key("add_supplier"), {kAddSupplier}, QStringLiteral("/suppliers?add=true"),
                    QStringLiteral("person_add_alt_1")),
        row(key("scan_qr_code"), {kAddSupplier}, ScanAndConnectAction{}).withIcon(QStringLiteral("qr_code_scanner")),
        page(key("purchases_report"), {kViewReport}, QStringLiteral("/suppliers-report")),
        video(key("tutorial_video"), {}, MenuVideo::Suppliers),
    };
    const QList<MenuNode> purchases = {
        page(key("purchases_list"), {kViewPurchase}, QStringLiteral("/fetchPurchasesPage")),
        page(key("purchase_expenses"), {kAddPurchase}, QStringLiteral("/purchase-expenses")),
        page(key("purchase_recommendation"), {}, QStringLiteral("/purchase-recomend")),
        page(key("purchases_report"), {kViewReport}, QStringLiteral("/purchase-statistics")),
    };
    return {
        group(key("sales2"), {kViewMyTrade}, sales).withPicture(QStringLiteral("assets/images/savdolar.png")),
        group(key("suppliers3"), {kViewSupplier}, suppliers)
            .withPicture(QStringLiteral("assets/images/taminotchilar.png")),
        group(key("purchases3"), {kViewPurchase}, purchases).withPicture(QStringLiteral("assets/images/haridlar.png")),
        // The super administrator's content tools.
        row(key("Savol-Javob"), {kCreateSubscription}, QuestionFlowAction{})
            .withPicture(QStringLiteral("assets/images/photo_5.png")),
        page(key("Savollar yaratish"), {kCreateSubscription}, QStringLiteral("/manage-questions"))
            .withPicture(QStringLiteral("assets/images/xisobot.png")),
        page(key("Kategoriya sozlamalari"), {kCreateSubscription}, QStringLiteral("/business-categories"))
            .withPicture(QStringLiteral("assets/images/sozlama.png"))
            .withIcon(QStringLiteral("category")),
        page(key("AI Savol-Javoblar"), {kCreateSubscription}, QStringLiteral("/ai-responses"))
            .withPicture(QStringLiteral("assets/images/xisobot.png")),
    };
}

}  // namespace

MenuSection buildGeneralAndCustomerMenus(const MenuBuildContext& context) {
    static const QList<MenuNode> table = generalAndCustomerTable();
    return context.build(table);
}

MenuSection buildCommerceMenus(const MenuBuildContext& context) {
    static const QList<MenuNode> table = commerceTable();
    return context.build(table);
}

}  // namespace kavsar
