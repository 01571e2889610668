// The attendance of the demo shop: a plausible past month of check-ins for every employee
// (a few late mornings, early leaves, lunch breaks and days off), the seller's check-ins and
// check-outs at the counter as they happen, the month's lists and ranking the HR pages read,
// the branches' check-in codes and the lateness rules.
//
// A check-in is late by the minutes after the employee's start (09:00) when a lateness rule of
// the employee's role and branch allows no more than that; the clock is the machine's unless a
// test sets another.

#include "demo_server.h"

#include "kit/images/qr/qr_code.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QDateTime>
#include <QUuid>

#include <algorithm>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;

constexpr int kStartMinute = 9 * 60;
constexpr int kEndMinute = 18 * 60;

FakeResponse attendanceOk(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

FakeResponse attendanceRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

qint64 at(const QDate& day, int minuteOfDay) {
    return QDateTime(day, QTime(minuteOfDay / 60, minuteOfDay % 60)).toMSecsSinceEpoch();
}

qint64 integerOf(const boost::json::object& record, std::string_view key) {
    const boost::json::value* value = record.if_contains(key);
    return value && value->is_int64() ? value->get_int64() : 0;
}

// One record as the server keeps it: the card's fields and the calendar's hours beside them.
boost::json::object workRecord(const QString& branchId, const QDate& day, qint64 arrival, std::optional<qint64> leave,
                               qint64 late, qint64 early, qint64 extra, const QString& note) {
    const qint64 minutes = leave ? (*leave - arrival) / 60000 : 0;
    boost::json::object record{
        {"id", toJsonString(QUuid::createUuid().toString(QUuid::WithoutBraces))},
        {"branchId", toJsonString(branchId)},
        {"date", at(day, 0)},
        {"arrivalTime", arrival},
        {"leaveTime", leave ? boost::json::value(*leave) : boost::json::value(nullptr)},
        {"minute", minutes},
        {"totalHours", double(minutes) / 60.0},
        {"active", !leave.has_value()},
        {"lateMinutes", late},
        {"earlyLeaveMinutes", early},
        {"extraMinutes", extra},
        {"description", note.isEmpty() ? boost::json::value(nullptr) : boost::json::value(toJsonString(note))},
    };
    return record;
}

// The same numbers every run: a small hash of the employee and the day.
int spread(int employee, const QDate& day, int salt) {
    return int((quint64(day.toJulianDay()) * 2654435761u + quint64(employee) * 40503u + quint64(salt) * 977u) % 1000u);
}

QString pngDataUrl(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

}  // namespace

struct DemoServer::AttendanceBook {
    QHash<QString, QList<boost::json::object>> records;  // by user id, oldest first
    QList<boost::json::object> rules;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

void DemoServer::setAttendanceClock(std::function<QDateTime()> now) {
    m_attendanceBook->now = std::move(now);
}

void DemoServer::startDayAway(const QString& login) {
    const QDate today = m_attendanceBook->now().date();
    for (const DemoAccount& account : m_shop.accounts) {
        if (account.login != login)
            continue;
        m_attendance.remove(account.user.id);
        QList<boost::json::object>& records = m_attendanceBook->records[account.user.id];
        records.removeIf(
            [&today](const boost::json::object& record) { return integerOf(record, "date") == at(today, 0); });
    }
}

qint64 DemoServer::attendanceNow() const {
    return m_attendanceBook->now().toMSecsSinceEpoch();
}

void DemoServer::recordCheckInOut(const UserModel& user, const QString& branchId, bool checkIn, qint64 now,
                                  const std::optional<QString>& description) {
    QList<boost::json::object>& records = m_attendanceBook->records[user.id];
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(now);
    const QDate day = moment.date();
    const int minuteOfDay = moment.time().hour() * 60 + moment.time().minute();
    if (checkIn) {
        qint64 late = 0;
        const qint64 after = minuteOfDay - kStartMinute;
        for (const boost::json::object& rule : std::as_const(m_attendanceBook->rules)) {
            const bool applies = toolkit::json::Reader(rule).text("branchId") == branchId &&
                                 toolkit::json::Reader(rule).text("roleId") == user.role.id;
            if (applies && after >= integerOf(rule, "minute"))
                late = after;
        }
        records.append(workRecord(branchId, day, now, std::nullopt, late, 0, 0, description.value_or(QString())));
        return;
    }
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        boost::json::object& record = *it;
        if (!record.at("active").as_bool())
            continue;
        const qint64 arrival = integerOf(record, "arrivalTime");
        const qint64 minutes = (now - arrival) / 60000;
        record["leaveTime"] = now;
        record["active"] = false;
        record["minute"] = minutes;
        record["totalHours"] = double(minutes) / 60.0;
        record["earlyLeaveMinutes"] = std::max(0, kEndMinute - minuteOfDay);
        record["extraMinutes"] = std::max(0, minuteOfDay - kEndMinute);
        if (description)
            record["description"] = toJsonString(*description);
        return;
    }
}

void DemoServer::installAttendanceRoutes() {
    m_attendanceBook = std::make_shared<AttendanceBook>();
    AttendanceBook& book = *m_attendanceBook;
    const QString firstBranch = m_shop.branches.value(0).id;
    const QDate today = QDate::currentDate();
    const QDate from = QDate(today.year(), today.month(), 1).addMonths(-1);
    int employee = 0;
    for (const DemoAccount& account : m_shop.accounts) {
        const QString branchId = account.user.branches.isEmpty() ? firstBranch : account.user.branches.first().id;
        QList<boost::json::object>& records = book.records[account.user.id];
        for (QDate day = from; day < today; day = day.addDays(1)) {
            // Sundays off, and now and then a day away.
            if (day.dayOfWeek() == Qt::Sunday || spread(employee, day, 1) < 60)
                continue;
            const int arrival = kStartMinute - 15 + spread(employee, day, 2) % 26;  // 08:45 to 09:10
            const int leave = kEndMinute - 5 + spread(employee, day, 3) % 50;       // 17:55 to 18:44
            const qint64 late = std::max(0, arrival - kStartMinute);
            const QString note = late > 8 ? QStringLiteral("Tirbandlik") : QString();
            if (spread(employee, day, 4) < 250) {
                // A lunch break: out at 13:00, back at 14:00.
                records.append(workRecord(branchId, day, at(day, arrival), at(day, 13 * 60), late, 0, 0, note));
                records.append(workRecord(branchId, day, at(day, 14 * 60), at(day, leave), 0,
                                          std::max(0, kEndMinute - leave), std::max(0, leave - kEndMinute), QString()));
                continue;
            }
            records.append(workRecord(branchId, day, at(day, arrival), at(day, leave), late,
                                      std::max(0, kEndMinute - leave), std::max(0, leave - kEndMinute), note));
        }
        // Whoever is at work already today (the seller since 08:55) has that record too.
        const boost::json::object today_ = m_attendance.value(account.user.id);
        if (const boost::json::value* arrival = today_.if_contains("arrivalTime"); arrival && arrival->is_int64())
            records.append(workRecord(branchId, today, arrival->get_int64(), std::nullopt, 0, 0, 0, QString()));
        ++employee;
    }
    // The sellers of the first branch are late after ten minutes.
    for (const DemoAccount& account : m_shop.accounts) {
        if (account.login != u"trader")
            continue;
        book.rules.append({{"id", "late-rule-1"},
                           {"name", "Sotuvchi kechikishi"},
                           {"businessId", toJsonString(m_shop.businessId)},
                           {"branchId", toJsonString(firstBranch)},
                           {"roleId", toJsonString(account.user.role.id)},
                           {"branch", {{"name", toJsonString(m_shop.branches.value(0).name)}}},
                           {"role", {{"name", toJsonString(account.user.role.name)}}},
                           {"minute", 10},
                           {"score", 1.0},
                           {"description", "Kechikish balli"}});
    }

    const auto monthRecords = [this](const QString& userId, qint64 year, qint64 month) {
        QList<boost::json::object> found;
        for (const boost::json::object& record : m_attendanceBook->records.value(userId)) {
            const QDate day = QDateTime::fromMSecsSinceEpoch(integerOf(record, "date")).date();
            if (day.year() == year && day.month() == month)
                found.append(record);
        }
        return found;
    };
    const auto number = [](const Call& call, const char* name) {
        return call.request.queryValue(QString::fromLatin1(name)).toLongLong();
    };

    const QString segment = QStringLiteral("([^/]+)");
    serve("GET", QStringLiteral("workTime/oneuser/") + segment, [monthRecords, number](const Call& call) {
        boost::json::array attendance;
        for (const boost::json::object& record :
             monthRecords(call.path[0], number(call, "year"), number(call, "month")))
            attendance.push_back(record);
        return attendanceOk(boost::json::object{{"attendance", std::move(attendance)}});
    });

    serve("GET", QStringLiteral("workTime/attendance/month/users"), [this, monthRecords, number](const Call& call) {
        const qint64 year = number(call, "year");
        const qint64 month = number(call, "month");
        const qint64 page = number(call, "page");
        const qint64 size = std::max<qint64>(1, number(call, "size"));
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        const QString search = call.request.queryValue(QStringLiteral("search")).toLower();
        boost::json::array matching;
        for (const DemoAccount& account : m_shop.accounts) {
            const UserModel& user = account.user;
            const bool inBranch = branchId.isEmpty() || user.branches.isEmpty() ||
                                  std::any_of(user.branches.begin(), user.branches.end(),
                                              [&branchId](const BranchModel& b) { return b.id == branchId; });
            const QString names = (user.firstName + u' ' + user.lastName + u' ' + user.username).toLower();
            if (!inBranch || (!search.isEmpty() && !names.contains(search)))
                continue;
            boost::json::array workTimes;
            for (const boost::json::object& record : monthRecords(user.id, year, month))
                workTimes.push_back(record);
            matching.push_back({{"userId", toJsonString(user.id)},
                                {"firstName", toJsonString(user.firstName)},
                                {"lastName", toJsonString(user.lastName)},
                                {"username", toJsonString(user.username)},
                                {"photoId", nullptr},
                                {"year", year},
                                {"month", month},
                                {"workTimes", std::move(workTimes)}});
        }
        boost::json::array content;
        for (qint64 index = page * size; index < qint64(matching.size()) && index < (page + 1) * size; ++index)
            content.push_back(matching[std::size_t(index)]);
        return FakeResponse::json(
            200, boost::json::value(boost::json::object{{"content", std::move(content)},
                                                        {"totalPages", (qint64(matching.size()) + size - 1) / size},
                                                        {"totalElements", qint64(matching.size())}}));
    });

    serve("GET", QStringLiteral("workTime/attendance/ranking"), [this, monthRecords, number](const Call& call) {
        QList<boost::json::object> rows;
        for (const DemoAccount& account : m_shop.accounts) {
            QSet<qint64> days, lateDays, earlyDays;
            qint64 late = 0, early = 0, extra = 0;
            for (const boost::json::object& record :
                 monthRecords(account.user.id, number(call, "year"), number(call, "month"))) {
                const qint64 day = integerOf(record, "date");
                days.insert(day);
                if (integerOf(record, "lateMinutes") > 0)
                    lateDays.insert(day);
                if (integerOf(record, "earlyLeaveMinutes") > 0)
                    earlyDays.insert(day);
                late += integerOf(record, "lateMinutes");
                early += integerOf(record, "earlyLeaveMinutes");
                extra += integerOf(record, "extraMinutes");
            }
            if (days.isEmpty())
                continue;
            const qint64 onTime = days.size() - lateDays.size();
            rows.append({{"userId", toJsonString(account.user.id)},
                         {"firstName", toJsonString(account.user.firstName)},
                         {"lastName", toJsonString(account.user.lastName)},
                         {"username", toJsonString(account.user.username)},
                         {"photoId", nullptr},
                         {"workDays", qint64(days.size())},
                         {"lateDays", qint64(lateDays.size())},
                         {"earlyLeaveDays", qint64(earlyDays.size())},
                         {"totalLateMinutes", late},
                         {"totalEarlyLeaveMinutes", early},
                         {"totalExtraMinutes", extra},
                         {"onTimeDays", onTime},
                         {"onTimePercent", std::round(1000.0 * double(onTime) / double(days.size())) / 10.0}});
        }
        QList<boost::json::object> mostLate = rows;
        std::stable_sort(mostLate.begin(), mostLate.end(), [](const auto& a, const auto& b) {
            return integerOf(a, "totalLateMinutes") > integerOf(b, "totalLateMinutes");
        });
        QList<boost::json::object> mostOnTime = rows;
        std::stable_sort(mostOnTime.begin(), mostOnTime.end(), [](const auto& a, const auto& b) {
            return a.at("onTimePercent").as_double() > b.at("onTimePercent").as_double();
        });
        boost::json::array late, punctual;
        for (const boost::json::object& row : mostLate) {
            if (integerOf(row, "lateDays") > 0)
                late.push_back(row);
        }
        for (const boost::json::object& row : mostOnTime)
            punctual.push_back(row);
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"mostLate", std::move(late)},
                                                                              {"mostOnTime", std::move(punctual)}}));
    });

    serve("GET", QStringLiteral("branch/get-all"), [this](const Call&) {
        boost::json::array branches;
        for (const BranchModel& shown : m_shop.branches)
            branches.push_back({{"id", toJsonString(shown.id)}, {"name", toJsonString(shown.name)}});
        return attendanceOk(std::move(branches));
    });

    // The first branch answers with the codes' texts, the second with its check-in code as a
    // picture, as the server sends either.
    serve("GET", QStringLiteral("branches/") + segment + QStringLiteral("/qrcodes"), [this](const Call& call) {
        for (int index = 0; index < m_shop.branches.size(); ++index) {
            const BranchModel& shown = m_shop.branches[index];
            if (shown.id != call.path[0])
                continue;
            const QString position =
                QStringLiteral("%1,%2").arg(shown.latitude, 0, 'f', 6).arg(shown.longitude, 0, 'f', 6);
            const QString checkIn = shown.id + QStringLiteral("|check-in|") + position;
            const QString checkOut = shown.id + QStringLiteral("|check-out|") + position;
            const QString shownIn = index == 0 ? checkIn : pngDataUrl(qrImage(checkIn.toUtf8(), 240, 8));
            return FakeResponse::json(
                200, boost::json::value(boost::json::object{{"checkInQrCode", toJsonString(shownIn)},
                                                            {"checkOutQrCode", toJsonString(checkOut)}}));
        }
        return attendanceRefused(404, "Filial topilmadi");
    });

    serve("GET", QStringLiteral("lateness-setting/by-business/") + segment, [&book](const Call&) {
        boost::json::array rules;
        for (const boost::json::object& rule : std::as_const(book.rules))
            rules.push_back(rule);
        return FakeResponse::json(200, boost::json::value(std::move(rules)));
    });
    serve("POST", QStringLiteral("lateness-setting"), [this, &book](const Call& call) {
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
            return attendanceRefused(400, "So'rov noto'g'ri");
        }
        const boost::json::object* sent = body.if_object();
        if (!sent)
            return attendanceRefused(400, "So'rov noto'g'ri");
        const toolkit::json::Reader read(*sent);
        const BranchModel* place = branch(read.text("branchId"));
        QString roleName;
        for (const DemoAccount& account : m_shop.accounts) {
            if (account.user.role.id == read.text("roleId"))
                roleName = account.user.role.name;
        }
        if (!place || roleName.isEmpty())
            return attendanceRefused(400, "Filial yoki lavozim topilmadi");
        boost::json::object rule = *sent;
        rule["id"] = toJsonString(QStringLiteral("late-rule-%1").arg(m_nextId++));
        rule["branch"] = {{"name", toJsonString(place->name)}};
        rule["role"] = {{"name", toJsonString(roleName)}};
        book.rules.append(rule);
        return attendanceOk(rule);
    });
    serve("DELETE", QStringLiteral("lateness-setting/") + segment, [&book](const Call& call) {
        const qsizetype removed = book.rules.removeIf([&call](const boost::json::object& rule) {
            return toolkit::json::Reader(rule).text("id") == call.path[0];
        });
        return removed ? attendanceOk(nullptr) : attendanceRefused(404, "Qoida topilmadi");
    });
}

}  // namespace kavsar::demo
