#pragma once

// The tracking-link campaigns: their REST client, the totals record built from the server's
// summary, and the readers and formats of the loosely typed values the campaign screens show.

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

namespace kavsar::bot_posts {

// Answers the operation does not accept fail with a PlainException carrying the phrase and
// the status; transport failures and statuses of 500 or more are the client's own.
class CampaignApiService {
public:
    explicit CampaignApiService(ApiClient& client);

    QCoro::Task<QList<boost::json::object>> list(QString businessId);
    // Only a 200 whose body is an object (or the text of one) is a summary.
    QCoro::Task<boost::json::object> summary(QString businessId);
    QCoro::Task<boost::json::object> create(boost::json::object body);
    QCoro::Task<boost::json::object> getTelegramSettings(QString businessId);
    QCoro::Task<boost::json::object> getBinding(QString businessId);

    // The 17 keys of the totals, each from the first of its server keys that holds a value.
    static boost::json::object summaryFrom(const boost::json::object& answer);

private:
    // The object a 200 carries at `path`; any other answer fails with `lead` and its status.
    QCoro::Task<boost::json::object> objectAt(QString path, QString lead);

    ApiClient& m_client;
};

// A value as the screens read it; a null pointer is an absent value.
qint64 asInt(const boost::json::value* value);
double asDouble(const boost::json::value* value);
// "BOT", "GROUP", "CHANNEL", else "LINK"; from "destinationType", else "type".
QString typeFrom(const boost::json::object& campaign);
// One decimal and "%": 12.345 gives "12.3%".
QString fmtPercent(const boost::json::value* value);
// Two decimals, no grouping, no currency.
QString fmtMoney(const boost::json::value* value);
// A real number only when the value is a number; absent otherwise.
std::optional<double> numberOnly(const boost::json::value* value);
// Absent or null.
bool isAbsent(const boost::json::value* value);
// The value written as the server's own text: strings unquoted, maps as {key: value, ...}.
QString looseText(const boost::json::value* value);

}  // namespace kavsar::bot_posts
