#include "features/org_structure/utils/icon_catalogue.h"

namespace kavsar::org_structure {

const QList<IconItem>& allIconItems() {
    // "call_center" draws the icon of "support_agent", so the two look alike.
    static const QList<IconItem> items{
        {QStringLiteral("work"), QStringLiteral("work")},
        {QStringLiteral("work_outline"), QStringLiteral("work_outline")},
        {QStringLiteral("person"), QStringLiteral("person")},
        {QStringLiteral("person_outline"), QStringLiteral("person_outline")},
        {QStringLiteral("group"), QStringLiteral("group")},
        {QStringLiteral("groups"), QStringLiteral("groups")},
        {QStringLiteral("supervisor_account"), QStringLiteral("supervisor_account")},
        {QStringLiteral("admin_panel_settings"), QStringLiteral("admin_panel_settings")},
        {QStringLiteral("account_tree"), QStringLiteral("account_tree")},
        {QStringLiteral("business"), QStringLiteral("business")},
        {QStringLiteral("apartment"), QStringLiteral("apartment")},
        {QStringLiteral("corporate_fare"), QStringLiteral("corporate_fare")},
        {QStringLiteral("badge"), QStringLiteral("badge")},
        {QStringLiteral("engineering"), QStringLiteral("engineering")},
        {QStringLiteral("leaderboard"), QStringLiteral("leaderboard")},
        {QStringLiteral("support_agent"), QStringLiteral("support_agent")},
        {QStringLiteral("campaign"), QStringLiteral("campaign")},
        {QStringLiteral("phone_in_talk"), QStringLiteral("phone_in_talk")},
        {QStringLiteral("call_center"), QStringLiteral("support_agent")},
        {QStringLiteral("shopping_bag"), QStringLiteral("shopping_bag")},
        {QStringLiteral("shopping_cart"), QStringLiteral("shopping_cart")},
        {QStringLiteral("store"), QStringLiteral("store")},
        {QStringLiteral("storefront"), QStringLiteral("storefront")},
        {QStringLiteral("attach_money"), QStringLiteral("attach_money")},
        {QStringLiteral("paid"), QStringLiteral("paid")},
        {QStringLiteral("analytics"), QStringLiteral("analytics")},
        {QStringLiteral("insights"), QStringLiteral("insights")},
        {QStringLiteral("assessment"), QStringLiteral("assessment")},
        {QStringLiteral("assignment"), QStringLiteral("assignment")},
        {QStringLiteral("task"), QStringLiteral("task")},
        {QStringLiteral("task_alt"), QStringLiteral("task_alt")},
        {QStringLiteral("event"), QStringLiteral("event")},
        {QStringLiteral("calendar_today"), QStringLiteral("calendar_today")},
        {QStringLiteral("access_time"), QStringLiteral("access_time")},
        {QStringLiteral("schedule"), QStringLiteral("schedule")},
        {QStringLiteral("school"), QStringLiteral("school")},
        {QStringLiteral("lightbulb"), QStringLiteral("lightbulb")},
        {QStringLiteral("star"), QStringLiteral("star")},
        {QStringLiteral("star_border"), QStringLiteral("star_border")},
        {QStringLiteral("star_half"), QStringLiteral("star_half")},
        {QStringLiteral("home"), QStringLiteral("home")},
        {QStringLiteral("dashboard"), QStringLiteral("dashboard")},
        {QStringLiteral("dashboard_customize"), QStringLiteral("dashboard_customize")},
        {QStringLiteral("settings"), QStringLiteral("settings")},
        {QStringLiteral("settings_applications"), QStringLiteral("settings_applications")},
        {QStringLiteral("settings_suggest"), QStringLiteral("settings_suggest")},
        {QStringLiteral("build"), QStringLiteral("build")},
        {QStringLiteral("build_circle"), QStringLiteral("build_circle")},
        {QStringLiteral("security"), QStringLiteral("security")},
        {QStringLiteral("lock"), QStringLiteral("lock")},
        {QStringLiteral("vpn_key"), QStringLiteral("vpn_key")},
        {QStringLiteral("people_alt"), QStringLiteral("people_alt")},
        {QStringLiteral("manage_accounts"), QStringLiteral("manage_accounts")},
        {QStringLiteral("supervised_user_circle"), QStringLiteral("supervised_user_circle")},
        {QStringLiteral("leaderboard_outlined"), QStringLiteral("leaderboard_outlined")},
        {QStringLiteral("pie_chart"), QStringLiteral("pie_chart")},
        {QStringLiteral("bar_chart"), QStringLiteral("bar_chart")},
        {QStringLiteral("timeline"), QStringLiteral("timeline")},
        {QStringLiteral("contact_mail"), QStringLiteral("contact_mail")},
        {QStringLiteral("email"), QStringLiteral("email")},
        {QStringLiteral("chat"), QStringLiteral("chat")},
        {QStringLiteral("forum"), QStringLiteral("forum")},
        {QStringLiteral("support"), QStringLiteral("support")},
        {QStringLiteral("cloud"), QStringLiteral("cloud")},
        {QStringLiteral("cloud_done"), QStringLiteral("cloud_done")},
        {QStringLiteral("cloud_upload"), QStringLiteral("cloud_upload")},
    };
    return items;
}

QString defaultRoleIcon() {
    return QStringLiteral("work_outline");
}

const IconItem* findIconItem(const QString& key) {
    for (const IconItem& item : allIconItems()) {
        if (item.name == key)
            return &item;
    }
    return nullptr;
}

QList<IconItem> filterIconItems(const QString& query) {
    const QString wanted = query.toLower();
    QList<IconItem> found;
    for (const IconItem& item : allIconItems()) {
        if (item.name.toLower().contains(wanted))
            found << item;
    }
    return found;
}

}  // namespace kavsar::org_structure
