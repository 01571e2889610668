#include "core/records/user/role_permissions.h"

#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace kavsar {

const PermissionCatalogue& fullPermissionCatalogue() {
    static const PermissionCatalogue catalogue{
        {QStringLiteral("main_position"),
         {QStringLiteral("DELIVERY"), QStringLiteral("AGENT"), QStringLiteral("TRADER"),
          QStringLiteral("ISHLAB_CHIQARUVVCHI"), QStringLiteral("RORAVUZU")}},
        {QStringLiteral("business"),
         {QStringLiteral("ADD_BUSINESS"), QStringLiteral("EDIT_BUSINESS"), QStringLiteral("VIEW_BUSINESS"),
          QStringLiteral("DELETE_BUSINESS"), QStringLiteral("EDIT_MY_BUSINESS"), QStringLiteral("VIEW_MY_BUSINESS"),
          QStringLiteral("GET_BUSINESS_ALL_AMOUNT")}},
        {QStringLiteral("subscription"), {QStringLiteral("CREATE_SUBSCRIPTION")}},
        {QStringLiteral("address"),
         {QStringLiteral("ADD_ADDRESS"), QStringLiteral("EDIT_ADDRESS"), QStringLiteral("VIEW_ADDRESS"),
          QStringLiteral("DELETE_ADDRESS")}},
        {QStringLiteral("media"),
         {QStringLiteral("UPLOAD_MEDIA"), QStringLiteral("DOWNLOAD_MEDIA"), QStringLiteral("VIEW_MEDIA_INFO"),
          QStringLiteral("DELETE_MEDIA")}},
        {QStringLiteral("branch_and_organization"),
         {QStringLiteral("VIEW_ORG"), QStringLiteral("ADD_BRANCH"), QStringLiteral("EDIT_BRANCH"),
          QStringLiteral("VIEW_BRANCH"), QStringLiteral("VIEW_BRANCH_ADMIN"), QStringLiteral("DELETE_BRANCH")}},
        {QStringLiteral("brands"),
         {QStringLiteral("ADD_BRAND"), QStringLiteral("EDIT_BRAND"), QStringLiteral("VIEW_BRAND"),
          QStringLiteral("DELETE_BRAND")}},
        {QStringLiteral("categories"),
         {QStringLiteral("ADD_CATEGORY"), QStringLiteral("EDIT_CATEGORY"), QStringLiteral("VIEW_CATEGORY"),
          QStringLiteral("VIEW_CATEGORY_ADMIN"), QStringLiteral("DELETE_CATEGORY"),
          QStringLiteral("ADD_CHILD_CATEGORY"), QStringLiteral("MANAGE_CATEGORY")}},
        {QStringLiteral("currency"),
         {QStringLiteral("ADD_CURRENCY"), QStringLiteral("EDIT_CURRENCY"), QStringLiteral("VIEW_CURRENCY"),
          QStringLiteral("DELETE_CURRENCY")}},
        {QStringLiteral("customers"),
         {QStringLiteral("ADD_CUSTOMER"), QStringLiteral("EDIT_CUSTOMER"), QStringLiteral("VIEW_CUSTOMER"),
          QStringLiteral("VIEW_CUSTOMER_ADMIN"), QStringLiteral("DELETE_CUSTOMER")}},
        {QStringLiteral("customer_groups"),
         {QStringLiteral("ADD_CUSTOMER_GROUP"), QStringLiteral("DELETE_CUSTOMER_GROUP"),
          QStringLiteral("EDIT_CUSTOMER_GROUP"), QStringLiteral("VIEW_CUSTOMER_GROUP")}},
        {QStringLiteral("measurement_units"),
         {QStringLiteral("ADD_MEASUREMENT"), QStringLiteral("EDIT_MEASUREMENT"), QStringLiteral("VIEW_MEASUREMENT"),
          QStringLiteral("VIEW_MEASUREMENT_ADMIN"), QStringLiteral("DELETE_MEASUREMENT")}},
        {QStringLiteral("expenses"),
         {QStringLiteral("ADD_OUTLAY"), QStringLiteral("EDIT_OUTLAY"), QStringLiteral("VIEW_OUTLAY"),
          QStringLiteral("VIEW_OUTLAY_ADMIN"), QStringLiteral("DELETE_OUTLAY")}},
        {QStringLiteral("products"),
         {QStringLiteral("ADD_PRODUCT"), QStringLiteral("EDIT_PRODUCT"), QStringLiteral("VIEW_PRODUCT"),
          QStringLiteral("VIEW_PRODUCT_ADMIN"), QStringLiteral("DELETE_PRODUCT"), QStringLiteral("ADD_PRODUCT_TYPE"),
          QStringLiteral("GET_PRODUCT_TYPE"), QStringLiteral("UPDATE_PRODUCT_TYPE"),
          QStringLiteral("DELETE_PRODUCT_TYPE"), QStringLiteral("TANNARX")}},
        {QStringLiteral("revision"),
         {QStringLiteral("REVISION_VIEW"), QStringLiteral("REVISION_ADD"), QStringLiteral("REVISION_EDIT"),
          QStringLiteral("REVISION_DELETE")}},
        {QStringLiteral("base_to_base"),
         {QStringLiteral("BAZADAN_BAZAGA_VIEW"), QStringLiteral("BAZADAN_BAZAGA_ADD"),
          QStringLiteral("BAZADAN_BAZAGA_DELETE"), QStringLiteral("BAZADAN_BAZAGA_EDIT")}},
        {QStringLiteral("roles"),
         {QStringLiteral("ADD_ROLE"), QStringLiteral("EDIT_ROLE"), QStringLiteral("VIEW_ROLE"),
          QStringLiteral("VIEW_ROLE_ADMIN"), QStringLiteral("DELETE_ROLE")}},
        {QStringLiteral("suppliers"),
         {QStringLiteral("ADD_SUPPLIER"), QStringLiteral("EDIT_SUPPLIER"), QStringLiteral("VIEW_SUPPLIER"),
          QStringLiteral("VIEW_SUPPLIER_ADMIN"), QStringLiteral("DELETE_SUPPLIER")}},
        {QStringLiteral("users"),
         {QStringLiteral("ADD_USER"), QStringLiteral("EDIT_USER"), QStringLiteral("VIEW_USER"),
          QStringLiteral("VIEW_USER_ADMIN"), QStringLiteral("DELETE_USER"), QStringLiteral("EDIT_MY_PROFILE")}},
        {QStringLiteral("trades"),
         {QStringLiteral("ADD_TRADE"), QStringLiteral("EDIT_TRADE"), QStringLiteral("VIEW_TRADE"),
          QStringLiteral("VIEW_TRADE_ADMIN"), QStringLiteral("DELETE_TRADE"), QStringLiteral("DELETE_MY_TRADE"),
          QStringLiteral("VIEW_MY_TRADE")}},
        {QStringLiteral("payment_methods"),
         {QStringLiteral("ADD_PAY_METHOD"), QStringLiteral("EDIT_PAY_METHOD"), QStringLiteral("VIEW_PAY_METHOD"),
          QStringLiteral("VIEW_PAY_METHOD_ADMIN"), QStringLiteral("DELETE_PAY_METHOD")}},
        {QStringLiteral("payment_statuses"),
         {QStringLiteral("ADD_PAY_STATUS"), QStringLiteral("EDIT_PAY_STATUS"), QStringLiteral("VIEW_PAY_STATUS"),
          QStringLiteral("VIEW_PAY_STATUS_ADMIN"), QStringLiteral("DELETE_PAY_STATUS")}},
        {QStringLiteral("purchases"),
         {QStringLiteral("ADD_PURCHASE"), QStringLiteral("EDIT_PURCHASE"), QStringLiteral("VIEW_PURCHASE"),
          QStringLiteral("VIEW_PURCHASE_ADMIN"), QStringLiteral("DELETE_PURCHASE"),
          QStringLiteral("ADD_PURCHASE_PAYMENT"), QStringLiteral("EDIT_PURCHASE_PAYMENT"),
          QStringLiteral("VIEW_PURCHASE_PAYMENT"), QStringLiteral("DELETE_PURCHASE_PAYMENT")}},
        {QStringLiteral("exchanges"),
         {QStringLiteral("ADD_EXCHANGE"), QStringLiteral("EDIT_EXCHANGE"), QStringLiteral("VIEW_EXCHANGE"),
          QStringLiteral("VIEW_EXCHANGE_ADMIN"), QStringLiteral("DELETE_EXCHANGE")}},
        {QStringLiteral("profit_and_loss"), {QStringLiteral("VIEW_BENEFIT_AND_LOST")}},
        {QStringLiteral("taxes"),
         {QStringLiteral("ADD_TAX"), QStringLiteral("DELETE_TAX"), QStringLiteral("EDIT_TAX"),
          QStringLiteral("VIEW_TAX")}},
        {QStringLiteral("export_and_import"), {QStringLiteral("GET_EXCEL"), QStringLiteral("POST_EXCEL")}},
        {QStringLiteral("information"), {QStringLiteral("VIEW_INFO"), QStringLiteral("VIEW_INFO_ADMIN")}},
        {QStringLiteral("contents"),
         {QStringLiteral("CREATE_CONTENT"), QStringLiteral("EDIT_CONTENT"), QStringLiteral("GET_CONTENT"),
          QStringLiteral("DELETE_CONTENT")}},
        {QStringLiteral("courses"),
         {QStringLiteral("CREATE_COURSE"), QStringLiteral("EDIT_COURSE"), QStringLiteral("GET_COURSE"),
          QStringLiteral("DELETE_COURSE")}},
        {QStringLiteral("salaries"),
         {QStringLiteral("CREATE_SALARY"), QStringLiteral("EDIT_SALARY"), QStringLiteral("GET_SALARY"),
          QStringLiteral("DELETE_SALARY")}},
        {QStringLiteral("production"),
         {QStringLiteral("CREATE_PRODUCTION"), QStringLiteral("GET_PRODUCTION"), QStringLiteral("ADD_TARKIB"),
          QStringLiteral("GET_TARKIB"), QStringLiteral("DELETE_TARKIB")}},
        {QStringLiteral("reports"), {QStringLiteral("VIEW_REPORT"), QStringLiteral("VIEW_DASHBOARD")}},
        {QStringLiteral("project_types"),
         {QStringLiteral("ADD_PROJECT_TYPE"), QStringLiteral("EDIT_PROJECT_TYPE"), QStringLiteral("GET_PROJECT_TYPE"),
          QStringLiteral("DELETE_PROJECT_TYPE")}},
        {QStringLiteral("project_statuses"),
         {QStringLiteral("DELETE_PROJECT_STATUS"), QStringLiteral("GET_PROJECT_STATUS"),
          QStringLiteral("EDIT_PROJECT_STATUS"), QStringLiteral("ADD_PROJECT_STATUS")}},
        {QStringLiteral("tasks"),
         {QStringLiteral("ADD_TASK"), QStringLiteral("EDIT_TASK"), QStringLiteral("GET_TASK"),
          QStringLiteral("DELETE_TASK"), QStringLiteral("GET_OWN_TASK")}},
        {QStringLiteral("projects"),
         {QStringLiteral("ADD_PROJECT"), QStringLiteral("EDIT_PROJECT"), QStringLiteral("GET_PROJECT"),
          QStringLiteral("DELETE_PROJECT"), QStringLiteral("GET_OWN_PROJECT")}},
        {QStringLiteral("bonuses"),
         {QStringLiteral("ADD_BONUS"), QStringLiteral("GET_BONUS"), QStringLiteral("EDIT_BONUS"),
          QStringLiteral("DELETE_BONUS"), QStringLiteral("ADD_PRIZE"), QStringLiteral("VIEW_PRIZE")}},
        {QStringLiteral("lessons"),
         {QStringLiteral("ADD_LESSON"), QStringLiteral("VIEW_LESSON"), QStringLiteral("VIEW_LESSON_ROLE"),
          QStringLiteral("EDIT_LESSON"), QStringLiteral("DELETE_LESSON")}},
        {QStringLiteral("leads"),
         {QStringLiteral("VIEW_LID"), QStringLiteral("EDIT_LID"), QStringLiteral("DELETE_LID"),
          QStringLiteral("VIEW_FORM_LID"), QStringLiteral("ADD_FORM_LID"), QStringLiteral("EDIT_FORM_LID"),
          QStringLiteral("DELETE_FORM_LID"), QStringLiteral("VIEW_LID_STATUS"), QStringLiteral("ADD_LID_STATUS"),
          QStringLiteral("EDIT_LID_STATUS"), QStringLiteral("DELETE_LID_STATUS")}},
        {QStringLiteral("jobs"),
         {QStringLiteral("ADD_JOB"), QStringLiteral("EDIT_JOB"), QStringLiteral("VIEW_JOB"),
          QStringLiteral("DELETE_JOB")}},
        {QStringLiteral("stages"),
         {QStringLiteral("ADD_STAGE"), QStringLiteral("EDIT_STAGE"), QStringLiteral("GET_STAGE"),
          QStringLiteral("DELETE_STAGE")}},
        {QStringLiteral("losses"),
         {QStringLiteral("ADD_LOSS"), QStringLiteral("GET_LOSS"), QStringLiteral("EDIT_LOSS"),
          QStringLiteral("DELETE_LOSS")}},
        {QStringLiteral("distributors"),
         {QStringLiteral("DISTREBUTION"), QStringLiteral("DIST_ADD"), QStringLiteral("DIST_EDIT"),
          QStringLiteral("DIST_DELETE"), QStringLiteral("DIST_STATUS_YANGI"),
          QStringLiteral("DIST_STATUS_TAYYORLANMOQDA"), QStringLiteral("DIST_STATUS_TAYYOR"),
          QStringLiteral("DIST_STATUS_QISMAN_TAYYOR"), QStringLiteral("DIST_STATUS_YETKAZILMOQDA"),
          QStringLiteral("DIST_STATUS_QISMAN_YETKAZILDI"), QStringLiteral("DIST_STATUS_YETKAZILDI"),
          QStringLiteral("DIST_STATUS_RAD_ETILDI")}},
        {QStringLiteral("vehicles"),
         {QStringLiteral("CARS_VIEW"), QStringLiteral("CARS_ADD"), QStringLiteral("CARS_EDIT"),
          QStringLiteral("CARS_DELETE"), QStringLiteral("CARS_DRIVER"), QStringLiteral("CARS_AGENT")}},
        {QStringLiteral("notifications"),
         {QStringLiteral("RECEIVE_WAITING_PUSH"), QStringLiteral("RECEIVE_WAITING_DELIVERY_PUSH"),
          QStringLiteral("RECEIVE_WAITING_ADMIN_PUSH")}},
        {QStringLiteral("orders"),
         {QStringLiteral("VIEW_ALL_WAITINGS"), QStringLiteral("VIEW_OWN_WAITINGS"),
          QStringLiteral("VIEW_AGENT_WAITINGS"), QStringLiteral("VIEW_WAREHOUSE_WAITINGS"),
          QStringLiteral("VIEW_DELIVERY_WAITINGS")}},
        {QStringLiteral("work_time"), {QStringLiteral("ADD_WORK_TIME"), QStringLiteral("GET_WORK_TIME")}},
        {QStringLiteral("balance"),
         {QStringLiteral("VIEW_BALANCE_HISTORY"), QStringLiteral("VIEW_BALANCE"), QStringLiteral("EDIT_BALANCE"),
          QStringLiteral("ADD_BALANCE")}},
        {QStringLiteral("navigation"),
         {QStringLiteral("VIEW_NAVIGATION"), QStringLiteral("DELETE_NAVIGATION"), QStringLiteral("ADD_NAVIGATION")}},
    };
    return catalogue;
}

namespace {

struct CurrentCatalogue {
    QMutex mutex;
    std::optional<PermissionCatalogue> restricted;  // none: the full catalogue
};

CurrentCatalogue& current() {
    static CurrentCatalogue instance;
    return instance;
}

}  // namespace

PermissionCatalogue categorizedPermissions() {
    CurrentCatalogue& state = current();
    const QMutexLocker lock(&state.mutex);
    return state.restricted ? *state.restricted : fullPermissionCatalogue();
}

void restrictCategorizedPermissions(const QSet<QString>& allowed) {
    PermissionCatalogue filtered = filterPermissionCatalogue(fullPermissionCatalogue(), allowed);
    CurrentCatalogue& state = current();
    const QMutexLocker lock(&state.mutex);
    state.restricted = std::move(filtered);
}

void resetCategorizedPermissions() {
    CurrentCatalogue& state = current();
    const QMutexLocker lock(&state.mutex);
    state.restricted.reset();
}

PermissionCatalogue filterPermissionCatalogue(const PermissionCatalogue& catalogue, const QSet<QString>& allowed) {
    PermissionCatalogue filtered;
    for (const auto& [category, codes] : catalogue) {
        QStringList kept;
        for (const QString& code : codes) {
            if (allowed.contains(code))
                kept.push_back(code);
        }
        if (!kept.isEmpty())
            filtered.push_back({category, kept});
    }
    return filtered;
}

const QStringList& coreRoles() {
    static const QStringList roles = fullPermissionCatalogue().front().second;
    return roles;
}

QString permissionCategoryTitleKey(const QString& category) {
    return QStringLiteral("hr_manager.category_") + category;
}

QString permissionCategoryTooltipKey(const QString& category) {
    return QStringLiteral("hr_manager.tooltip_") + category + QStringLiteral("_text");
}

QString permissionCategoryColoredTooltipKey(const QString& category) {
    return QStringLiteral("hr_manager.tooltip_") + category + QStringLiteral("_text_colored");
}

QString permissionLabelKey(const QString& code) {
    return QStringLiteral("hr_manager.") + code.toLower();
}

}  // namespace kavsar
