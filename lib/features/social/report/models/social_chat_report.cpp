#include "features/social/report/models/social_chat_report.h"

#include "features/social/common/social_json.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QHash>

namespace kavsar::social {

namespace {

QList<CountItem> countList(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = fieldOf(json, key);
    const boost::json::array* array = value ? value->if_array() : nullptr;
    QList<CountItem> items;
    if (!array)
        return items;
    for (const boost::json::value& element : *array) {
        const boost::json::object* object = element.if_object();
        if (!object)
            throw toolkit::json::JsonTypeError(std::string(key) + "[]", "object", toolkit::json::kindName(element));
        items.append(CountItem::fromJson(*object));
    }
    return items;
}

qint64 integer(const boost::json::object& json, std::string_view key) {
    return integerOr(fieldOf(json, key), 0);
}

}  // namespace

CountItem CountItem::fromJson(const boost::json::object& json) {
    CountItem item;
    item.name = textOr(fieldOf(json, "name"), QStringLiteral("UNKNOWN"));
    const boost::json::value* count = fieldOf(json, "count");
    if (count && count->is_int64()) {
        item.count = count->get_int64();
    } else if (count && !count->is_null()) {
        bool ok = false;
        const qint64 parsed = textOr(count, QString()).trimmed().toLongLong(&ok, 10);
        item.count = ok ? parsed : 0;
    }
    return item;
}

SocialChatReport SocialChatReport::fromJson(const boost::json::value& value) {
    const boost::json::object* json = value.if_object();
    if (!json)
        throw toolkit::json::JsonTypeError("report", "object", toolkit::json::kindName(value));
    SocialChatReport report;
    report.uniqueCustomers = integer(*json, "uniqueCustomers");
    report.totalIncomingMessages = integer(*json, "totalIncomingMessages");
    report.totalOutgoingMessages = integer(*json, "totalOutgoingMessages");
    report.aiAnswered = integer(*json, "aiAnswered");
    report.aiNotAnswered = integer(*json, "aiNotAnswered");
    report.aiDisabled = integer(*json, "aiDisabled");
    report.aiPending = integer(*json, "aiPending");
    report.hotLeads = integer(*json, "hotLeads");
    report.resellerLeads = integer(*json, "resellerLeads");
    report.notInterested = integer(*json, "notInterested");
    report.coldLeads = integer(*json, "coldLeads");
    report.unknownLeads = integer(*json, "unknownLeads");
    report.averageLeadScore = realOrZero(fieldOf(*json, "averageLeadScore"));
    report.savedMinutes = integer(*json, "savedMinutes");
    report.savedHours = realOrZero(fieldOf(*json, "savedHours"));
    report.byIntent = countList(*json, "byIntent");
    report.byLeadStatus = countList(*json, "byLeadStatus");
    report.bySentiment = countList(*json, "bySentiment");
    report.byAiStatus = countList(*json, "byAiStatus");
    report.byPlatform = countList(*json, "byPlatform");
    report.topProducts = countList(*json, "topProducts");
    report.notAnsweredReasons = countList(*json, "notAnsweredReasons");
    report.hourlyActivity = countList(*json, "hourlyActivity");
    return report;
}

QString reportLabel(const QString& code) {
    static const QHash<QString, QString> labels{
        {QStringLiteral("HOT_LEAD"), QStringLiteral("Sotib olishga tayyor")},
        {QStringLiteral("RESELLER_LEAD"), QStringLiteral("Ulgurji / qayta sotuvchi")},
        {QStringLiteral("NOT_INTERESTED"), QStringLiteral("Sotib olmaydigan")},
        {QStringLiteral("COLD_LEAD"), QStringLiteral("Qiziqmoqda")},
        {QStringLiteral("UNKNOWN"), QStringLiteral("Noma’lum")},
        {QStringLiteral("ANSWERED"), QStringLiteral("AI javob bergan")},
        {QStringLiteral("NOT_ANSWERED"), QStringLiteral("AI javob bera olmagan")},
        {QStringLiteral("AI_DISABLED"), QStringLiteral("AI o‘chiq")},
        {QStringLiteral("PENDING"), QStringLiteral("Kutilmoqda")},
        {QStringLiteral("POSITIVE"), QStringLiteral("Ijobiy")},
        {QStringLiteral("NEUTRAL"), QStringLiteral("Neytral")},
        {QStringLiteral("NEGATIVE"), QStringLiteral("Salbiy")},
        {QStringLiteral("PRICE_QUESTION"), QStringLiteral("Narx so‘ragan")},
        {QStringLiteral("LOCATION_QUESTION"), QStringLiteral("Manzil so‘ragan")},
        {QStringLiteral("DELIVERY_QUESTION"), QStringLiteral("Yetkazib berish")},
        {QStringLiteral("ORDER_REQUEST"), QStringLiteral("Buyurtma bermoqchi")},
        {QStringLiteral("SERVICE_CONNECT_REQUEST"), QStringLiteral("Xizmatga ulanmoqchi")},
        {QStringLiteral("DEMO_REQUEST"), QStringLiteral("Demo so‘ragan")},
        {QStringLiteral("CONTACT_REQUEST"), QStringLiteral("Aloqa so‘ragan")},
        {QStringLiteral("GREETING"), QStringLiteral("Salomlashgan")},
    };
    return labels.value(code, code);
}

}  // namespace kavsar::social
