#include "features/online_market/hours/branch_market_hours.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/http/api_path.h"
#include "core/records/branch/branch_model.h"
#include "features/online_market/widgets/market_common.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QSet>
#include <QStringList>

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::online_market {

namespace {

Q_LOGGING_CATEGORY(lcMarketHours, "kavsar.online_market.hours", QtInfoMsg)

const QString kBranch = QStringLiteral("Filial");

QString hoursText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return toolkit::json::anyAsText(*value, key);
}

std::optional<double> decimalOf(const QString& text) {
    return readTypedNumber(text);
}

const BranchEntry* findBranch(const QList<BranchEntry>& branches, const QString& id) {
    for (const BranchEntry& entry : branches) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

QList<BranchEntry> entriesOf(const boost::json::value& body) {
    QList<BranchEntry> entries;
    const boost::json::value* list = objectIn(body.if_object());
    if (!list || !list->is_array())
        return entries;
    for (const boost::json::value& element : list->get_array()) {
        const boost::json::object* branch = element.if_object();
        if (!branch)
            continue;
        BranchEntry entry;
        entry.id = hoursText(*branch, "id");
        entry.name = hoursText(*branch, "name").trimmed();
        if (entry.name.isEmpty())
            entry.name = kBranch;
        entry.latitude = hoursText(*branch, "latitude");
        entry.longitude = hoursText(*branch, "longitude");
        if (!entry.id.isEmpty())
            entries.append(entry);
    }
    return entries;
}

}  // namespace

QCoro::Task<QList<BranchEntry>> fetchBranches(ApiClient& client, QString businessId) {
    try {
        auto sending = client.http().get(QStringLiteral("branch/get-all-by-business-id/") + pathSegment(businessId));
        const HttpResponse response = co_await sending;
        QList<BranchEntry> entries = entriesOf(response.data);
        if (!entries.isEmpty())
            co_return entries;
        auto reading = client.userStorage().fetchBranches();
        const QList<BranchModel> stored = co_await reading;
        for (const BranchModel& branch : stored) {
            if (branch.id.isEmpty())
                continue;
            entries.append({branch.id, branch.name.isEmpty() ? kBranch : branch.name, shortestDecimal(branch.latitude),
                            shortestDecimal(branch.longitude)});
        }
        co_return entries;
    } catch (const std::exception& error) {
        qCWarning(lcMarketHours).noquote() << "branch list:" << error.what();
    }
    co_return QList<BranchEntry>();
}

QString _branchName(const QList<BranchEntry>& branches, const QString& id) {
    const BranchEntry* entry = findBranch(branches, id);
    return entry ? entry->name : kBranch;
}

std::optional<double> _branchLatitude(const QList<BranchEntry>& branches, const QString& id) {
    const BranchEntry* entry = findBranch(branches, id);
    return entry ? decimalOf(entry->latitude) : std::nullopt;
}

std::optional<double> _branchLongitude(const QList<BranchEntry>& branches, const QString& id) {
    const BranchEntry* entry = findBranch(branches, id);
    return entry ? decimalOf(entry->longitude) : std::nullopt;
}

QString _timeText(const boost::json::value* value) {
    if (!value || value->is_null())
        return {};
    const QString text = toolkit::json::anyAsText(*value).trimmed();
    if (text.size() > 4 && text.at(2) == u':')
        return text.left(5);
    return text;
}

std::optional<QTime> _parseTime(const QString& text) {
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<qint64> hour = readWholeNumber(parts[0]);
    const std::optional<qint64> minute = readWholeNumber(parts[1]);
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59)
        return std::nullopt;
    return QTime(static_cast<int>(*hour), static_cast<int>(*minute));
}

std::optional<QString> validateMarketTime(bool open24Hours, const QString& value, const QString& other) {
    if (open24Hours)
        return std::nullopt;
    const QString own = value.trimmed();
    const QString paired = other.trimmed();
    if (own.isEmpty() && paired.isEmpty())
        return std::nullopt;
    if (own.isEmpty())
        return QStringLiteral("Ikkala ish vaqtini ham tanlang");
    if (!_parseTime(own))
        return QStringLiteral("Vaqt noto‘g‘ri");
    return std::nullopt;
}

QList<MarketBranchHoursDraft> branchHoursDrafts(const boost::json::object& record, const QList<BranchEntry>& branches) {
    QList<MarketBranchHoursDraft> drafts;
    QSet<QString> taken;
    const boost::json::value* stored = record.if_contains("marketBranchHours");
    if (stored && stored->is_array()) {
        for (const boost::json::value& element : stored->get_array()) {
            const boost::json::object* hours = element.if_object();
            if (!hours)
                continue;
            MarketBranchHoursDraft draft;
            draft.branchId = hoursText(*hours, "branchId");
            if (draft.branchId.isEmpty() || taken.contains(draft.branchId))
                continue;
            taken.insert(draft.branchId);
            draft.branchName = hoursText(*hours, "branchName").trimmed();
            if (draft.branchName.isEmpty())
                draft.branchName = _branchName(branches, draft.branchId);
            draft.openTime = _timeText(hours->if_contains("marketOpenTime"));
            draft.closeTime = _timeText(hours->if_contains("marketCloseTime"));
            const boost::json::value* open24 = hours->if_contains("marketOpen24Hours");
            draft.open24Hours = open24 && open24->is_bool() && open24->get_bool();
            const boost::json::value* area = hours->if_contains("deliveryMultiPolygon");
            if (area && !area->is_null())
                draft.deliveryArea = area->is_string() ? toolkit::json::toQString(area->get_string())
                                                       : QString::fromStdString(toolkit::json::toText(*area));
            draft.latitude = _branchLatitude(branches, draft.branchId);
            draft.longitude = _branchLongitude(branches, draft.branchId);
            drafts.append(std::move(draft));
        }
    }
    const boost::json::value* open24 = record.if_contains("marketOpen24Hours");
    for (const BranchEntry& branch : branches) {
        if (branch.id.isEmpty() || taken.contains(branch.id))
            continue;
        taken.insert(branch.id);
        MarketBranchHoursDraft draft;
        draft.branchId = branch.id;
        draft.branchName = branch.name.isEmpty() ? kBranch : branch.name;
        draft.openTime = _timeText(record.if_contains("marketOpenTime"));
        draft.closeTime = _timeText(record.if_contains("marketCloseTime"));
        draft.open24Hours = open24 && open24->is_bool() && open24->get_bool();
        draft.latitude = decimalOf(branch.latitude);
        draft.longitude = decimalOf(branch.longitude);
        drafts.append(std::move(draft));
    }
    return drafts;
}

std::variant<QList<MarketBranchHours>, HoursRefusal> serializeMarketBranchHours(
    const QList<MarketBranchHoursDraft>& drafts) {
    QList<MarketBranchHours> list;
    for (const MarketBranchHoursDraft& draft : drafts) {
        const QString open = draft.openTime.trimmed();
        const QString close = draft.closeTime.trimmed();
        if (!draft.open24Hours) {
            if (open.isEmpty() != close.isEmpty())
                return HoursRefusal{draft.branchName + QStringLiteral(": ochilish va yopilish vaqtini birga tanlang")};
            if ((!open.isEmpty() && !_parseTime(open)) || (!close.isEmpty() && !_parseTime(close)))
                return HoursRefusal{draft.branchName + QStringLiteral(": vaqt noto‘g‘ri")};
        }
        list.append({draft.branchId, open, close, draft.open24Hours, draft.deliveryArea.value_or(QString())});
    }
    return list;
}

MapCentre editorCentre(const MarketBranchHoursDraft& draft) {
    const bool usable =
        draft.latitude && draft.longitude && std::abs(*draft.latitude) > 0.0001 && std::abs(*draft.longitude) > 0.0001;
    if (usable)
        return {*draft.latitude, *draft.longitude};
    return {41.2995, 69.2401};
}

}  // namespace kavsar::online_market
