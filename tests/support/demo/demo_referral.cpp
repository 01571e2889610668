// The demo shop in the referral programme: its promo code, the bonus earned from 23 referred
// businesses with their tariffs (30 % share, 27 to the next tier), its pay-out requests (one
// paid, one waiting) and the operator's list of every business's requests. A new request is
// checked against the withdrawable balance and waits until the operator confirms it.

#include "demo_server.h"
#include "toolkit/json/json.h"

#include <QDateTime>

#include <array>
#include <cmath>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;

constexpr double kMinimumPayout = 500000;

FakeResponse referralOk(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

FakeResponse referralRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

struct ReferredShop {
    const char* name;
    const char* phone;
    const char* tariff;
    double price;
};

// Tariff "Standart" pays 30 % of 150 000 a month, "Biznes Pro" of 300 000, "Start" of 90 000.
const std::array<ReferredShop, 23> kReferred{{
    {"Nur market", "+998 90 123-45-67, +998 71 200-10-10", "Biznes Pro", 300000},
    {"Oila do‘koni", "+998 93 555 12 34", "Standart", 150000},
    {"Baraka qurilish mollari", "+998 97 777-00-11 / +998 95 101 20 30", "Biznes Pro", 300000},
    {"Shirin qandolat", "+998 91 402 33 44", "Start", 90000},
    {"Chilonzor optika", "-", "Standart", 150000},
    {"Yunusobod apteka", "+998 90 311 22 11", "Standart", 150000},
    {"Sarbon kiyim", "+998 99 880 70 60", "Start", 90000},
    {"Mehr go‘sht", "+998 94 640 50 40", "Standart", 150000},
    {"Olmazor texnika", "+998 90 700 80 90", "Biznes Pro", 300000},
    {"Zarafshon mebel", "+998 97 212 34 56", "Standart", 150000},
    {"Navro‘z gullari", "+998 93 343 21 21", "Start", 90000},
    {"Toshkent non", "+998 90 909 09 09", "Start", 90000},
    {"Samarqand choy", "+998 91 525 25 25", "Standart", 150000},
    {"Bek avto ehtiyot qismlari", "+998 95 600 60 60", "Biznes Pro", 300000},
    {"Lola kosmetika", "+998 99 121 21 21", "Standart", 150000},
    {"Guliston sabzavot", "+998 90 454 54 54", "Start", 90000},
    {"Ipak yo‘li suvenir", "+998 93 717 17 17", "Start", 90000},
    {"Dilnoza tikuvchilik", "+998 97 303 30 30", "Standart", 150000},
    {"Ravshan elektr", "+998 94 818 18 18", "Standart", 150000},
    {"Yashil bog‘ dehqon bozori", "+998 90 626 26 26", "Biznes Pro", 300000},
    {"Oqtepa kafe", "+998 91 929 29 29", "Standart", 150000},
    {"Bolajon o‘yinchoqlar", "+998 95 232 32 32", "Start", 90000},
    {"Kamalak bo‘yoqlari", "+998 99 434 34 34", "Standart", 150000},
}};

qint64 epochMs(const QDateTime& time) {
    return time.toMSecsSinceEpoch();
}

}  // namespace

struct DemoServer::ReferralBook {
    QString promoCode = QStringLiteral("MARKAZ23");
    double totalEarned = 2350000;
    boost::json::array referred;
    // Every business's requests, the shop's own among them, oldest first.
    boost::json::array requests;
    int nextId = 1;

    double sumOf(const QString& businessId, bool processed) const {
        double sum = 0;
        for (const boost::json::value& entry : requests) {
            const boost::json::object& request = entry.get_object();
            if (toolkit::json::toQString(request.at("businessId").get_string()) == businessId &&
                request.at("processed").get_bool() == processed)
                sum += request.at("amount").to_number<double>();
        }
        return sum;
    }
};

void DemoServer::installReferralRoutes() {
    m_referral = std::make_shared<ReferralBook>();
    ReferralBook& book = *m_referral;
    const QString segment = QStringLiteral("([^/]+)");
    const QString businessId = m_shop.businessId;
    const QString businessName = m_shop.businessName;
    const QDateTime today(QDate::currentDate(), QTime(9, 0));
    for (size_t i = 0; i < kReferred.size(); ++i) {
        const ReferredShop& shop = kReferred[i];
        // Each started its monthly tariff on another day of the last month.
        const QDateTime start = today.addDays(-static_cast<int>(i) - 3);
        book.referred.push_back(boost::json::object{
            {"referredBusinessId", toJsonString(QStringLiteral("ref-%1").arg(i + 1))},
            {"referredBusinessName", shop.name},
            {"phone", shop.phone},
            {"tariffName", shop.tariff},
            {"tariffPrice", shop.price},
            {"startDay", epochMs(start)},
            {"endDay", start.addMonths(1).date().toString(Qt::ISODate).toStdString()},
        });
    }
    const auto request = [&book](const QString& owner, const QString& ownerName, const char* promo,
                                 const char* fullName, const char* card, double amount, const QDateTime& created,
                                 std::optional<QDateTime> processed) {
        boost::json::object entry{
            {"id", toJsonString(QStringLiteral("wd-%1").arg(book.nextId++))},
            {"businessId", toJsonString(owner)},
            {"businessName", toJsonString(ownerName)},
            {"promoCode", promo},
            {"fullName", fullName},
            {"cardNumber", card},
            {"amount", amount},
            {"processed", processed.has_value()},
            {"createdAt", created.toUTC().toString(Qt::ISODate).toStdString()},
            {"processedAt", processed ? boost::json::value(processed->toUTC().toString(Qt::ISODate).toStdString())
                                      : boost::json::value(nullptr)},
        };
        book.requests.push_back(std::move(entry));
    };
    request(businessId, businessName, "MARKAZ23", "Akmal Karimov", "8600140212345678", 600000, today.addDays(-40),
            today.addDays(-38));
    request(QStringLiteral("biz-nur"), QStringLiteral("Nur market"), "NUR5", "Dilshod Rahimov", "9860010198765432",
            750000, today.addDays(-6), std::nullopt);
    request(QStringLiteral("biz-baraka"), QString(), "BARAKA2", "Sardor Tursunov", "5614681200001111", 520000,
            today.addDays(-3), std::nullopt);
    request(businessId, businessName, "MARKAZ23", "Akmal Karimov", "8600140212345678", 500000, today.addDays(-2),
            std::nullopt);

    const auto ownBusiness = [businessId](const Call& call) { return call.path.value(0) == businessId; };
    const auto withdrawSummary = [&book, businessId] {
        const double balance = book.totalEarned - book.sumOf(businessId, true);
        const double pending = book.sumOf(businessId, false);
        return boost::json::object{{"balance", balance},
                                   {"pending", pending},
                                   {"withdrawable", std::max(0.0, balance - pending)},
                                   {"promoCode", toJsonString(book.promoCode)}};
    };

    serve("GET", QStringLiteral("referral/summary/") + segment, [&book, ownBusiness, businessName](const Call& call) {
        if (!ownBusiness(call))
            return referralRefused(404, "Biznes topilmadi");
        return referralOk(boost::json::object{
            {"referrerId", "ref-owner-1"},
            {"referrerName", toJsonString(businessName)},
            {"promoCode", toJsonString(book.promoCode)},
            {"referredCount", static_cast<qint64>(book.referred.size())},
            {"totalEarned", book.totalEarned},
            {"referredList", book.referred},
        });
    });
    serve("GET", QStringLiteral("referral/withdraw/summary/") + segment,
          [ownBusiness, withdrawSummary](const Call& call) {
              if (!ownBusiness(call))
                  return referralRefused(404, "Biznes topilmadi");
              return referralOk(withdrawSummary());
          });
    serve("POST", QStringLiteral("referral/withdraw"),
          [&book, request, withdrawSummary, businessId, businessName](const Call& call) {
              boost::json::value body;
              try {
                  body = call.request.json();
              } catch (const std::exception&) {
                  return referralRefused(400, "So‘rov noto‘g‘ri");
              }
              const boost::json::object* fields = body.if_object();
              const boost::json::value* amount = fields ? fields->if_contains("amount") : nullptr;
              const boost::json::value* owner = fields ? fields->if_contains("businessId") : nullptr;
              if (!amount || !amount->is_number() || !owner || !owner->is_string() ||
                  toolkit::json::toQString(owner->get_string()) != businessId)
                  return referralRefused(400, "So‘rov noto‘g‘ri");
              const double sum = amount->to_number<double>();
              if (sum < kMinimumPayout)
                  return referralRefused(400, "Minimal summa 500 000 so'm");
              if (sum > withdrawSummary().at("withdrawable").to_number<double>())
                  return referralRefused(400, "Yechish mumkin bo‘lgan summadan ko‘p");
              const auto textOf = [fields](std::string_view key) {
                  const boost::json::value* value = fields->if_contains(key);
                  return value && value->is_string() ? std::string(value->get_string()) : std::string();
              };
              const std::string fullName = textOf("fullName");
              const std::string card = textOf("cardNumber");
              request(businessId, businessName, book.promoCode.toStdString().c_str(), fullName.c_str(), card.c_str(),
                      std::floor(sum), QDateTime::currentDateTime(), std::nullopt);
              return referralOk(book.requests.back());
          });
    serve("GET", QStringLiteral("referral/withdraw/2/my/") + segment,
          [&book, ownBusiness, businessId](const Call& call) {
              if (!ownBusiness(call))
                  return referralRefused(404, "Biznes topilmadi");
              boost::json::array own;
              for (const boost::json::value& entry : book.requests) {
                  if (toolkit::json::toQString(entry.at("businessId").get_string()) == businessId)
                      own.push_back(entry);
              }
              return referralOk(std::move(own));
          });
    serve("GET", QStringLiteral("referral/withdraw/2/requests"), [&book](const Call& call) {
        const QString processed = call.request.queryValue(QStringLiteral("processed"));
        boost::json::array shown;
        // Newest first, as the operator works through them.
        for (auto entry = book.requests.rbegin(); entry != book.requests.rend(); ++entry) {
            const bool done = entry->at("processed").get_bool();
            if (processed.isEmpty() || (processed == u"true") == done)
                shown.push_back(*entry);
        }
        return referralOk(std::move(shown));
    });
    serve("POST", QStringLiteral("referral/withdraw/2/process/") + segment, [&book](const Call& call) {
        for (boost::json::value& entry : book.requests) {
            boost::json::object& request = entry.get_object();
            if (toolkit::json::toQString(request.at("id").get_string()) != call.path.value(0))
                continue;
            if (request.at("processed").get_bool())
                return referralRefused(400, "So‘rov allaqachon tasdiqlangan");
            request["processed"] = true;
            request["processedAt"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
            return referralOk(request);
        }
        return referralRefused(404, "So‘rov topilmadi");
    });
}

}  // namespace kavsar::demo
