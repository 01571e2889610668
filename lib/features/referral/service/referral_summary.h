#pragma once

// The signed-in business's place in the referral programme, read fresh on every call: its
// promo code, how many businesses registered with it, the bonus earned so far and the
// referred businesses with their tariffs. The server keeps the bookkeeping; nothing is cached.

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::referral {

struct ReferralSummaryItem {
    QString referredBusinessId;
    QString referredBusinessName;
    // May hold several numbers with separators (see ReferralItemCard::_splitPhones).
    QString phone = QStringLiteral("-");
    std::optional<QString> tariffName;
    std::optional<double> tariffPrice;
    std::optional<QDateTime> startDay;
    std::optional<QDateTime> endDay;

    static ReferralSummaryItem fromJson(const boost::json::value& map);
    // Tolerant date reading: a JSON number is epoch milliseconds (a decimal cut toward zero); a
    // numeric text is seconds up to 10 characters and milliseconds beyond; other text is an ISO
    // 8601 date or date-time (without a zone in local time). Anything else, or text that is no
    // date, is none. The result is in local time; an epoch beyond the date range throws
    // std::range_error.
    static std::optional<QDateTime> _parseAnyDate(const boost::json::value& value);

    bool operator==(const ReferralSummaryItem&) const = default;
};

struct ReferralSummary {
    QString referrerId;
    QString referrerName;
    QString promoCode;
    qint64 referredCount = 0;
    double totalEarned = 0;
    QList<ReferralSummaryItem> referredList;

    // The object under "object" of the server's answer. A key of the wrong kind
    // ("referredList" not a list of objects, "referredCount" not an integer) throws
    // JsonTypeError.
    static ReferralSummary fromApiObject(const boost::json::value& map);

    // GET "referral/summary/" + the business id. Fails with "Business ID topilmadi" without
    // one, with "Xato: " + status + " - " + body for a status other than 200, and with the
    // answer's "message" (or "Server xatosi") when "success" is not the boolean true. A body
    // that is not JSON fails with the reader's error whatever the status.
    static QCoro::Task<ReferralSummary> fetchReferralSummary(ApiClient& client);

    bool operator==(const ReferralSummary&) const = default;
};

}  // namespace kavsar::referral
