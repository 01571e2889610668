#pragma once

// The server's report on the AI that answers the social chats, and the labels of its codes.

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

namespace kavsar::social {

struct CountItem {
    QString name;
    qint64 count = 0;

    // "name": missing or null is "UNKNOWN"; "count": an integer as it is, anything else its text
    // read as a decimal integer, 0 when that fails (so 2.0 reads as 0).
    static CountItem fromJson(const boost::json::object& json);
    bool operator==(const CountItem&) const = default;
};

struct SocialChatReport {
    qint64 uniqueCustomers = 0;
    qint64 totalIncomingMessages = 0;
    qint64 totalOutgoingMessages = 0;
    qint64 aiAnswered = 0;
    qint64 aiNotAnswered = 0;
    qint64 aiDisabled = 0;
    qint64 aiPending = 0;
    qint64 hotLeads = 0;
    qint64 resellerLeads = 0;
    qint64 notInterested = 0;
    qint64 coldLeads = 0;
    qint64 unknownLeads = 0;
    double averageLeadScore = 0;
    qint64 savedMinutes = 0;
    double savedHours = 0;
    QList<CountItem> byIntent;
    QList<CountItem> byLeadStatus;
    QList<CountItem> bySentiment;
    QList<CountItem> byAiStatus;
    QList<CountItem> byPlatform;
    QList<CountItem> topProducts;
    QList<CountItem> notAnsweredReasons;
    QList<CountItem> hourlyActivity;

    // Throws JsonTypeError when the answer is not an object or a list holds a non-object.
    static SocialChatReport fromJson(const boost::json::value& json);
    bool operator==(const SocialChatReport&) const = default;
};

// The Uzbek label of a report code (letter case counts); other codes come back unchanged.
QString reportLabel(const QString& code);

}  // namespace kavsar::social
