#include "features/social/hub/widgets/hub_items.h"

namespace kavsar::social {

namespace palettes {
HubPalette green() {
    return {QColor(0xFF16A34A), QColor(0xFF4ADE80), QColor(0xFF166534)};
}
HubPalette blue() {
    return {QColor(0xFF3A7BFF), QColor(0xFF2754C9), QColor(0xFF1B3B8C)};
}
HubPalette indigo() {
    return {QColor(0xFF4F46E5), QColor(0xFF818CF8), QColor(0xFF312E81)};
}
HubPalette purple() {
    return {QColor(0xFF9333EA), QColor(0xFFC084FC), QColor(0xFF581C87)};
}
HubPalette sky() {
    return {QColor(0xFF0284C7), QColor(0xFF38BDF8), QColor(0xFF075985)};
}
HubPalette pink() {
    return {QColor(0xFFDB2777), QColor(0xFFF472B6), QColor(0xFF9D174D)};
}
HubPalette yellow() {
    return {QColor(0xFFD97706), QColor(0xFFFBBF24), QColor(0xFF92400E)};
}
HubPalette lightGreen() {
    return {QColor(0xFF65A30D), QColor(0xFFA3E635), QColor(0xFF3F6212)};
}
HubPalette orange() {
    return {QColor(0xFFEA580C), QColor(0xFFFB923C), QColor(0xFF9A3412)};
}
HubPalette grey() {
    return {QColor(0xFF4B5563), QColor(0xFF9CA3AF), QColor(0xFF1F2937)};
}
}  // namespace palettes

const QList<HubItem>& socialHubItems() {
    using namespace palettes;
    static const QList<HubItem> items{
        {QStringLiteral("tg_posts"), QStringLiteral("send"), green(), {}},
        {QStringLiteral("tg_chats"), QStringLiteral("chat_bubble_outline"), blue(), {}},
        {QStringLiteral("tg_reports"), QStringLiteral("bar_chart"), indigo(), {}},
        {QStringLiteral("ig_posts"), QStringLiteral("photo_library"), purple(), {}},
        {QStringLiteral("fb_posts"), QStringLiteral("facebook"), blue(), {}},
        {QStringLiteral("social_stories"), QStringLiteral("auto_stories"), sky(), {}},
        {QStringLiteral("ig_chats"), QStringLiteral("mark_unread_chat_alt"), purple(), {}},
        {QStringLiteral("fb_chats"), QStringLiteral("chat_bubble_outline"), blue(), {}},
        {QStringLiteral("meta_reports"), QStringLiteral("insights"), pink(), {}},
        {QStringLiteral("ai_chat_reports"), QStringLiteral("analytics"), yellow(), {}},
        {QStringLiteral("ai_catalog"), QStringLiteral("inventory_2"), sky(), {}},
        {QStringLiteral("beauty_ai"), QStringLiteral("auto_fix_high"), pink(), {}},
        {QStringLiteral("appointment_schedules"), QStringLiteral("event_available"), lightGreen(), {}},
        {QStringLiteral("appointment_bookings"), QStringLiteral("event_note"), orange(), {}},
        {QStringLiteral("crm_customers"), QStringLiteral("groups"), blue(), {}},
        {QStringLiteral("meta_settings"), QStringLiteral("manage_accounts"), grey(), {}},
        {QStringLiteral("tg_settings"), QStringLiteral("settings"), grey(), {}},
        {QStringLiteral("web_settings"), QStringLiteral("storefront"), grey(), {}},
    };
    return items;
}

const QList<HubItem>& crmHubItems() {
    using namespace palettes;
    const auto crm = [](const char* key, const char* icon, HubPalette palette) {
        const QString name = QString::fromLatin1(key);
        return HubItem{name, QString::fromLatin1(icon), palette, QStringLiteral("ai_assistant.crm.items.") + name};
    };
    static const QList<HubItem> items{
        crm("customers", "person_outline", blue()),
        crm("groups", "group", green()),
        crm("birthday_greetings", "cake", pink()),
        crm("lids", "contact_page", indigo()),
        crm("appointment_bookings", "event_note", orange()),
        crm("sales_scripts", "account_tree", purple()),
        crm("customer_map", "map", lightGreen()),
        crm("customer_qr", "qr_code", orange()),
        crm("customer_report", "inventory_2", sky()),
    };
    return items;
}

}  // namespace kavsar::social
