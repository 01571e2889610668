#include "features/attendance/models/day_merge.h"

#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <boost/json.hpp>

#include <QTimeZone>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kavsar::attendance {

namespace {

// Local dates of moments, looked up by the UTC quarter hour a moment falls in: every zone's
// offset, and every change of it, is a whole number of quarter hours, so a local midnight is
// always on such a boundary. Converting each moment on its own through the zone is what made
// a month of the whole staff take most of a second.
QDate localDateOf(qint64 milliseconds) {
    constexpr qint64 kQuarter = 15 * 60 * 1000;
    thread_local QHash<qint64, QDate> dates;
    thread_local std::pair<qint64, QDate> last{std::numeric_limits<qint64>::min(), QDate()};
    const qint64 quarter = milliseconds >= 0 ? milliseconds / kQuarter : -((-milliseconds + kQuarter - 1) / kQuarter);
    if (quarter == last.first)
        return last.second;
    const auto found = dates.constFind(quarter);
    if (found != dates.constEnd()) {
        last = {quarter, *found};
        return *found;
    }
    if (dates.size() > 100000)
        dates.clear();
    const QDate date = QDateTime::fromMSecsSinceEpoch(quarter * kQuarter).date();
    dates.insert(quarter, date);
    last = {quarter, date};
    return date;
}

qint64 localMidnight(const QDate& day) {
    thread_local QHash<QDate, qint64> midnights;
    const auto found = midnights.constFind(day);
    if (found != midnights.constEnd())
        return *found;
    if (midnights.size() > 100000)
        midnights.clear();
    const qint64 midnight = QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch();
    midnights.insert(day, midnight);
    return midnight;
}

std::optional<QDateTime> fromMilliseconds(qint64 milliseconds) {
    if (milliseconds == 0)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(milliseconds);
}

// A moment's key for ordering: milliseconds since the epoch.
qint64 orderKey(const boost::json::object& record, const QDate& day) {
    if (const std::optional<QDateTime> arrival = parseDate(record.if_contains("arrivalTime")))
        return arrival->toMSecsSinceEpoch();
    if (const std::optional<QDateTime> date = parseDate(record.if_contains("date")))
        return date->toMSecsSinceEpoch();
    return QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch();
}

// Distinct non-empty trimmed texts in their first order, joined by line breaks.
QString joinedNotes(const QList<std::optional<QString>>& notes) {
    QStringList kept;
    for (const std::optional<QString>& note : notes) {
        if (!note)
            continue;
        const QString trimmed = note->trimmed();
        if (!trimmed.isEmpty() && !kept.contains(trimmed))
            kept.append(trimmed);
    }
    return kept.join(u'\n');
}

boost::json::value momentValue(const std::optional<QDateTime>& moment) {
    if (!moment)
        return nullptr;
    return toolkit::json::toJsonString(isoText(*moment));
}

}  // namespace

std::optional<QDateTime> parseDate(const boost::json::value* value) {
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_int64())
        return fromMilliseconds(value->get_int64());
    if (value->is_uint64() || value->is_double()) {
        const double number = std::trunc(value->to_number<double>());
        if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0))
            return std::nullopt;
        return fromMilliseconds(static_cast<qint64>(number));
    }
    QString text = textOf(value).value_or(QString()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool whole = false;
    const qint64 milliseconds = text.toLongLong(&whole);
    if (whole)
        return QDateTime::fromMSecsSinceEpoch(milliseconds);
    if (text.size() > 10 && text.at(10) == u' ')
        text[10] = u'T';
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    // A moment with an offset is stated in UTC, as the server's other clients read it.
    if (moment.timeSpec() == Qt::OffsetFromUTC)
        moment = moment.toUTC();
    return moment;
}

QString isoText(const QDateTime& moment) {
    QString text = moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (moment.timeSpec() == Qt::UTC)
        text += u'Z';
    return text;
}

double totalHoursOf(const boost::json::value* value) {
    if (!value)
        return 0;
    if (value->is_number())
        return value->to_number<double>();
    if (value->is_string()) {
        const std::optional<double> read =
            toolkit::numbers::read(toolkit::json::toQString(value->get_string()).trimmed());
        return read.value_or(0);
    }
    return 0;
}

std::optional<QDate> recordDay(const boost::json::object& record) {
    if (const std::optional<QDateTime> date = parseDate(record.if_contains("date")))
        return date->date();
    if (const std::optional<QDateTime> arrival = parseDate(record.if_contains("arrivalTime")))
        return arrival->date();
    return std::nullopt;
}

boost::json::object mergeDailyDetails(const QDate& day, const QList<boost::json::object>& records) {
    if (records.isEmpty())
        return {};
    QList<std::pair<qint64, const boost::json::object*>> keyed;
    keyed.reserve(records.size());
    for (const boost::json::object& record : records)
        keyed.append({orderKey(record, day), &record});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<boost::json::object> sorted;
    sorted.reserve(keyed.size());
    for (const auto& [key, record] : std::as_const(keyed))
        sorted.append(*record);
    std::optional<QDateTime> arrival;
    std::optional<QDateTime> leave;
    qint64 minutes = 0;
    qint64 extra = 0;
    QList<std::optional<QString>> notes;
    for (const boost::json::object& record : sorted) {
        if (const std::optional<QDateTime> in = parseDate(record.if_contains("arrivalTime"));
            in && (!arrival || *in < *arrival))
            arrival = in;
        if (const std::optional<QDateTime> out = parseDate(record.if_contains("leaveTime"));
            out && (!leave || *out > *leave))
            leave = out;
        minutes += std::llround(totalHoursOf(record.if_contains("totalHours")) * 60.0);
        extra += toInt(record.if_contains("extraMinutes"));
        notes.append(textOf(record.if_contains("description")));
    }
    boost::json::object merged = sorted.first();
    merged["date"] = toolkit::json::toJsonString(isoText(QDateTime(day, QTime(0, 0))));
    merged["arrivalTime"] = momentValue(arrival);
    merged["leaveTime"] = momentValue(leave);
    merged["totalHours"] = double(minutes) / 60.0;
    merged["lateMinutes"] = toInt(sorted.first().if_contains("lateMinutes"));
    merged["earlyLeaveMinutes"] = toInt(sorted.last().if_contains("earlyLeaveMinutes"));
    merged["extraMinutes"] = extra;
    merged["description"] = toolkit::json::toJsonString(joinedNotes(notes));
    return merged;
}

DayState calendarDayState(const boost::json::object& merged) {
    const bool late = toInt(merged.if_contains("lateMinutes")) > 0;
    const bool early = toInt(merged.if_contains("earlyLeaveMinutes")) > 0;
    const bool noted = !textOf(merged.if_contains("description")).value_or(QString()).trimmed().isEmpty();
    return late || early || noted ? DayState::warning : DayState::present;
}

CalendarMonth buildCalendarMonth(int year, int month, const boost::json::array& records) {
    CalendarMonth built;
    const int count = daysInMonth(year, month);
    for (int day = 1; day <= count; ++day)
        built.states.insert(QDate(year, month, day), DayState::absent);
    QList<QDate> order;
    QHash<QDate, QList<boost::json::object>> groups;
    for (const boost::json::value& item : records) {
        const boost::json::object* record = item.if_object();
        if (!record)
            continue;
        const std::optional<QDate> day = recordDay(*record);
        if (!day)
            continue;
        auto found = groups.find(*day);
        if (found == groups.end()) {
            order.append(*day);
            found = groups.insert(*day, {});
        }
        found->append(*record);
    }
    for (const QDate& day : order) {
        boost::json::object merged = mergeDailyDetails(day, groups.value(day));
        built.states.insert(day, calendarDayState(merged));
        built.details.insert(day, std::move(merged));
    }
    return built;
}

QString formatCalendarTime(const boost::json::value* value) {
    const std::optional<QDateTime> moment = parseDate(value);
    return moment ? moment->toString(QStringLiteral("HH:mm")) : QStringLiteral("--:--");
}

std::optional<QDate> normalizedRecordDay(const WorkTimeResponse& record) {
    qint64 moment = record.date;
    if (moment == 0)
        moment = record.arrivalTime ? *record.arrivalTime : record.leaveTime.value_or(0);
    if (moment == 0)
        return std::nullopt;
    return localDateOf(moment);
}

namespace {

// The card's merge over the records of one day, already in arrival order.
WorkTimeResponse mergeOrdered(const QDate& day, const QVarLengthArray<const WorkTimeResponse*, 8>& sorted) {
    WorkTimeResponse merged;
    merged.date = localMidnight(day);
    if (sorted.isEmpty())
        return merged;
    const WorkTimeResponse& first = *sorted.first();
    const WorkTimeResponse* closing = nullptr;
    bool noted = false;
    for (const WorkTimeResponse* record : sorted) {
        merged.active = merged.active || record->active;
        if (record->arrivalTime && *record->arrivalTime > 0 &&
            (!merged.arrivalTime || *record->arrivalTime < *merged.arrivalTime))
            merged.arrivalTime = record->arrivalTime;
        const bool closed = !record->active && record->leaveTime && *record->leaveTime != 0 &&
                            (!record->arrivalTime || *record->leaveTime >= *record->arrivalTime);
        if (closed && (!closing || *record->leaveTime > *closing->leaveTime))
            closing = record;
        merged.minute += record->minute;
        merged.extraMinutes += record->extraMinutes;
        noted = noted || record->description.has_value();
    }
    merged.id = first.id;
    merged.lateMinutes = first.lateMinutes;
    if (closing && !merged.active) {
        merged.leaveTime = closing->leaveTime;
        merged.earlyLeaveMinutes = closing->earlyLeaveMinutes;
    }
    if (noted) {
        QList<std::optional<QString>> notes;
        notes.reserve(sorted.size());
        for (const WorkTimeResponse* record : sorted)
            notes.append(record->description);
        const QString note = joinedNotes(notes);
        if (!note.isEmpty())
            merged.description = note;
    }
    return merged;
}

void sortByArrival(QVarLengthArray<const WorkTimeResponse*, 8>& records) {
    std::stable_sort(records.begin(), records.end(), [](const WorkTimeResponse* a, const WorkTimeResponse* b) {
        return a->arrivalTime.value_or(a->date) < b->arrivalTime.value_or(b->date);
    });
}

}  // namespace

WorkTimeResponse mergeDayRecords(const QDate& day, const QList<WorkTimeResponse>& records) {
    QVarLengthArray<const WorkTimeResponse*, 8> sorted;
    for (const WorkTimeResponse& record : records)
        sorted.append(&record);
    sortByArrival(sorted);
    return mergeOrdered(day, sorted);
}

bool hasWarning(const WorkTimeResponse& record) {
    return record.lateMinutes >= 1 || record.earlyLeaveMinutes >= 1 ||
           (record.description && !record.description->trimmed().isEmpty());
}

MonthSummary summarizeMonth(const QList<WorkTimeResponse>& workTimes) {
    MonthSummary summary;
    // Each record with its day, grouped by day in the order the days first occur.
    struct Dated {
        qint64 day;
        int index;
    };
    std::vector<Dated> dated;
    dated.reserve(std::size_t(workTimes.size()));
    for (int index = 0; index < workTimes.size(); ++index) {
        if (const std::optional<QDate> day = normalizedRecordDay(workTimes[index]))
            dated.push_back({day->toJulianDay(), index});
    }
    std::stable_sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) { return a.day < b.day; });
    struct Group {
        int first;
        std::size_t from;
        std::size_t to;
    };
    std::vector<Group> groups;
    for (std::size_t at = 0; at < dated.size();) {
        std::size_t end = at;
        while (end < dated.size() && dated[end].day == dated[at].day)
            ++end;
        groups.push_back({dated[at].index, at, end});
        at = end;
    }
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.first < b.first; });
    summary.days.reserve(qsizetype(groups.size()));
    summary.merged.reserve(qsizetype(groups.size()));
    QVarLengthArray<const WorkTimeResponse*, 8> records;
    for (const Group& group : groups) {
        records.clear();
        for (std::size_t at = group.from; at < group.to; ++at)
            records.append(&workTimes[dated[at].index]);
        sortByArrival(records);
        const QDate day = QDate::fromJulianDay(dated[group.from].day);
        WorkTimeResponse merged = mergeOrdered(day, records);
        summary.totalMinutes += merged.minute;
        summary.totalLate += merged.lateMinutes;
        summary.totalEarlyLeave += merged.earlyLeaveMinutes;
        summary.totalExtra += merged.extraMinutes;
        summary.hasAnyWarning = summary.hasAnyWarning || hasWarning(merged);
        summary.days.append(day);
        summary.merged.insert(day, std::move(merged));
    }
    return summary;
}

QString formatTime(std::optional<qint64> milliseconds) {
    if (!milliseconds || *milliseconds == 0)
        return QStringLiteral("--:--");
    return QDateTime::fromMSecsSinceEpoch(*milliseconds).toString(QStringLiteral("HH:mm"));
}

DurationWords DurationWords::calendar() {
    return {QStringLiteral("kun"), QStringLiteral("s"), QStringLiteral("d"), QStringLiteral("0 d."), false, true};
}

DurationWords DurationWords::detail() {
    return {QStringLiteral("kun"), QStringLiteral("soat"), QStringLiteral("daqiqa"), QStringLiteral("0 d."), true, true};
}

QString formatLongDuration(qint64 minutes, const DurationWords& words) {
    if (minutes == 0)
        return words.zero;
    // Below zero is not expected; shown with its sign rather than hidden.
    if (minutes < 0)
        return u'-' + formatLongDuration(minutes == std::numeric_limits<qint64>::min() ? 0 : -minutes, words);
    const QString gap = words.spaced ? QStringLiteral(" ") : QString();
    QStringList parts;
    const qint64 days = words.inDays ? minutes / 1440 : 0;
    const qint64 hours = (minutes - days * 1440) / 60;
    const qint64 rest = minutes % 60;
    if (days > 0)
        parts << QString::number(days) + gap + words.day;
    if (hours > 0)
        parts << QString::number(hours) + gap + words.hour;
    if (rest > 0 || parts.isEmpty())
        parts << QString::number(rest) + gap + words.minute;
    return parts.join(u' ');
}

QString formatRankingMinutes(qint64 minutes, const QString& hourWord, const QString& minuteWord) {
    if (minutes <= 0)
        return QStringLiteral("0 ") + minuteWord;
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (hours == 0)
        return QString::number(rest) + u' ' + minuteWord;
    if (rest == 0)
        return QString::number(hours) + u' ' + hourWord;
    return QString::number(hours) + u' ' + hourWord + u' ' + QString::number(rest) + u' ' + minuteWord;
}

namespace {

QColor withOpacity(QRgb rgb, double opacity) {
    QColor colour = QColor::fromRgb(rgb);
    colour.setAlphaF(float(opacity));
    return colour;
}

constexpr QRgb kGreen = 0xFF4CAF50;
constexpr QRgb kAmber = 0xFFFBC02D;  // yellow, shade 700
constexpr QRgb kRed = 0xFFF44336;

}  // namespace

DayColours calendarColours(std::optional<DayState> state) {
    if (!state)
        return {QColor(Qt::transparent), QColor::fromRgb(0xFF424242)};
    switch (*state) {
    case DayState::present:
        return {withOpacity(kGreen, 0.8), Qt::white};
    case DayState::warning:
        return {withOpacity(kAmber, 0.9), Qt::black};
    case DayState::absent:
        break;
    }
    return {withOpacity(kRed, 0.8), Qt::white};
}

DayColours cardColours(const WorkTimeResponse* merged) {
    if (!merged)
        return {withOpacity(kRed, 0.85), Qt::white};
    if (hasWarning(*merged))
        return {QColor::fromRgb(kAmber), Qt::black};
    return {withOpacity(kGreen, 0.8), Qt::white};
}

int daysInMonth(int year, int month) {
    const QDate first(year, month, 1);
    return first.isValid() ? first.daysInMonth() : 0;
}

}  // namespace kavsar::attendance
