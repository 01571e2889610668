// The seller's side of the demo shop: today's attendance with its check-in and check-out,
// the seller's figures, the lists the order dialog reads, and the notification marks.

#include "demo_server.h"

#include "toolkit/json/json.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <cmath>

namespace kavsar::demo {

namespace {

Q_LOGGING_CATEGORY(lcDemoTrader, "kavsar.demo.trader")

using testing::FakeResponse;

FakeResponse traderOk(boost::json::value object, const QString& message) {
    boost::json::object body;
    body["success"] = true;
    body["message"] = toolkit::json::toJsonString(message);
    body["object"] = std::move(object);
    return FakeResponse::json(200, boost::json::value(std::move(body)));
}

FakeResponse traderRefused(int status, const QString& message) {
    boost::json::object body;
    body["success"] = false;
    body["message"] = toolkit::json::toJsonString(message);
    return FakeResponse::json(status, boost::json::value(std::move(body)));
}

double cents(double value) {
    return std::round(value * 100.0) / 100.0;
}

// The seller came in at 08:55 this morning and is at work.
boost::json::object arrivedThisMorning() {
    const QDateTime arrival(QDate::currentDate(), QTime(8, 55));
    return {{"arrivalTime", arrival.toMSecsSinceEpoch()}, {"leaveTime", nullptr}, {"active", true}};
}

}  // namespace

void DemoServer::installTraderRoutes() {
    const QString userId = QStringLiteral("([0-9a-f-]{36})");
    for (const DemoAccount& account : m_shop.accounts) {
        if (account.login == u"trader")
            m_attendance.insert(account.user.id, arrivedThisMorning());
    }

    serve("GET", QStringLiteral("user/") + userId, [this](const Call& call) {
        for (const DemoAccount& account : m_shop.accounts) {
            if (account.user.id != call.path[0])
                continue;
            boost::json::object user = account.user.toJson();
            user["arrivalTime"] = "09:00";
            user["leaveTime"] = "18:00";
            return traderOk(std::move(user), QStringLiteral("OK"));
        }
        return traderRefused(404, QStringLiteral("Foydalanuvchi topilmadi"));
    });

    serve("GET", QStringLiteral("workTime/today-status/") + userId, [this](const Call& call) {
        const boost::json::object none{{"arrivalTime", nullptr}, {"leaveTime", nullptr}, {"active", false}};
        return traderOk(m_attendance.value(call.path[0], none), QStringLiteral("OK"));
    });

    serve("POST", QStringLiteral("workTime/check-in-out"), [this](const Call& call) {
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
            return traderRefused(400, QStringLiteral("So'rov noto'g'ri"));
        }
        const boost::json::object* record = body.if_object();
        if (!record)
            return traderRefused(400, QStringLiteral("So'rov noto'g'ri"));
        const toolkit::json::Reader read(*record);
        if (read.text("userID") != call.user.id)
            return traderRefused(403, QStringLiteral("Boshqa xodim uchun belgilab bo'lmaydi"));
        if (!branch(read.text("branchID")))
            return traderRefused(400, QStringLiteral("Filial topilmadi"));
        boost::json::object today = m_attendance.value(call.user.id);
        const bool atWork = today.contains("active") && today.at("active").is_bool() && today.at("active").get_bool();
        const bool checkIn = read.boolean("checkIn");
        if (checkIn == atWork)
            return traderRefused(
                400, checkIn ? QStringLiteral("Siz allaqachon kelgansiz") : QStringLiteral("Siz hali kelmagansiz"));
        const qint64 now = attendanceNow();
        if (checkIn)
            today = {{"arrivalTime", now}, {"leaveTime", nullptr}, {"active", true}};
        else
            today["leaveTime"] = now;
        today["active"] = checkIn;
        m_attendance.insert(call.user.id, today);
        recordCheckInOut(call.user, read.text("branchID"), checkIn, now, read.optional<QString>("description"));
        qCInfo(lcDemoTrader).noquote() << (checkIn ? "check-in" : "check-out") << "by" << call.user.username;
        return traderOk(nullptr, checkIn ? QStringLiteral("Kelish qayd etildi") : QStringLiteral("Ketish qayd etildi"));
    });

    serve("GET", QStringLiteral("trade/trader-stats/") + userId, [this](const Call& call) {
        qint64 count = 0;
        double total = 0;
        for (const TradeInfoModel& sale : m_trades) {
            if (sale.trade.trader.id != call.path[0])
                continue;
            ++count;
            total += sale.trade.totalSum;
        }
        boost::json::object figures{
            {"tradeCount", count},
            {"totalSum", cents(total)},
            {"avgCheck", count ? cents(total / double(count)) : 0.0},
            {"waitingStatusCounts",
             waitingStatusCounts(call.path[0], call.user.branches.isEmpty() ? m_shop.branches.value(0).id
                                                                            : call.user.branches.first().id)}};
        addSalaryFigures(figures, call.path[0]);
        return traderOk(std::move(figures), QStringLiteral("OK"));
    });

    const QString segment = QStringLiteral("([^/]+)");
    serve("GET", QStringLiteral("notification/") + segment,
          [](const Call&) { return traderOk(nullptr, QStringLiteral("O'qildi")); });
    serve("PUT", QStringLiteral("enriched-notification/read-all"),
          [](const Call&) { return traderOk(nullptr, QStringLiteral("Hammasi o'qildi")); });
    serve("DELETE", QStringLiteral("notification"),
          [](const Call&) { return traderOk(nullptr, QStringLiteral("Tozalandi")); });
}

}  // namespace kavsar::demo
