#pragma once

// Opening hours and delivery areas per branch on the online market: the branch list the page
// loads beside the settings, the drafts built from the record and that list, the time rules
// shared with the business-wide hours, and the list the update sends.

#include "core/page_fwd.h"
#include "features/online_market/settings/web_settings_service.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QTime>

#include <boost/json/fwd.hpp>

#include <optional>
#include <variant>

namespace kavsar::online_market {

// One branch of the list: "id" (never empty), "name", "latitude", "longitude" as texts.
struct BranchEntry {
    QString id;
    QString name;
    QString latitude;
    QString longitude;

    bool operator==(const BranchEntry&) const = default;
};

struct MarketBranchHoursDraft {
    QString branchId;
    QString branchName;
    QString openTime;
    QString closeTime;
    bool open24Hours = false;
    std::optional<QString> deliveryArea;
    std::optional<double> latitude;
    std::optional<double> longitude;

    bool operator==(const MarketBranchHoursDraft&) const = default;
};

// GET "branch/get-all-by-business-id/" + id; the session's branches when the server gives
// none; the empty list on any failure.
QCoro::Task<QList<BranchEntry>> fetchBranches(ApiClient& client, QString businessId);

QString _branchName(const QList<BranchEntry>& branches, const QString& id);
std::optional<double> _branchLatitude(const QList<BranchEntry>& branches, const QString& id);
std::optional<double> _branchLongitude(const QList<BranchEntry>& branches, const QString& id);

// A stored time fitted to a field: "09:00:00" becomes "09:00"; "9:00:00" stays.
QString _timeText(const boost::json::value* value);
// Exactly "h:m" with hour 0-23 and minute 0-59.
std::optional<QTime> _parseTime(const QString& text);
// The check of one time field against the other; none when it passes.
std::optional<QString> validateMarketTime(bool open24Hours, const QString& value, const QString& other);

// The drafts of a record: its stored objects first, then the listed branches without one,
// which start from the record's business-wide hours.
QList<MarketBranchHoursDraft> branchHoursDrafts(const boost::json::object& record, const QList<BranchEntry>& branches);

struct HoursRefusal {
    QString message;
};
std::variant<QList<MarketBranchHours>, HoursRefusal> serializeMarketBranchHours(
    const QList<MarketBranchHoursDraft>& drafts);

// Where the area editor opens for a draft: its position when it has one away from 0, else
// the middle of Tashkent.
struct MapCentre {
    double latitude = 0;
    double longitude = 0;
};
MapCentre editorCentre(const MarketBranchHoursDraft& draft);

}  // namespace kavsar::online_market
