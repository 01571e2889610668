#include "features/bot_posts/campaigns/campaign_api_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/records/json/json_converters.h"
#include "toolkit/json/json.h"

#include <cmath>

namespace kavsar::bot_posts {

namespace {

using toolkit::json::toJsonString;

std::optional<double> parsedNumber(const QString& text) {
    return parseDecimalText(text);
}

// The rule of the summary's counts: a number as it is, text parsed (whole or real), else 0.
boost::json::value countOf(const boost::json::value& value) {
    if (value.is_int64() || value.is_uint64() || value.is_double())
        return value;
    const QString text = looseText(&value);
    if (const std::optional<qint64> integer = parseIntegerText(text))
        return boost::json::value(*integer);
    const std::optional<double> real = parsedNumber(text);
    return real ? boost::json::value(*real) : boost::json::value(0);
}

const boost::json::value* firstPresent(const boost::json::object& answer, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        const boost::json::value* value = answer.if_contains(key);
        if (value && !value->is_null())
            return value;
    }
    return nullptr;
}

// A refusal told by `lead` and its status.
ServerRequest refusedWithStatus(ServerRequest request, QString lead) {
    request.refused = [lead = std::move(lead)](const ServerRefusal& refusal) {
        throw PlainException(lead + QString::number(refusal.status()));
    };
    return request;
}

QString numberText(double value) {
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(value, 'f', 1);
    return QString::number(value, 'g', 17);
}

}  // namespace

bool isAbsent(const boost::json::value* value) {
    return !value || value->is_null();
}

QString looseText(const boost::json::value* value) {
    if (isAbsent(value))
        return QStringLiteral("null");
    if (value->is_string())
        return toolkit::json::toQString(value->get_string());
    if (value->is_int64())
        return QString::number(value->get_int64());
    if (value->is_uint64())
        return QString::number(value->get_uint64());
    if (value->is_double())
        return numberText(value->get_double());
    if (value->is_bool())
        return value->get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    QStringList parts;
    if (value->is_array()) {
        for (const boost::json::value& entry : value->get_array())
            parts << looseText(&entry);
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    for (const auto& entry : value->get_object())
        parts << toolkit::json::toQString(entry.key()) + QStringLiteral(": ") + looseText(&entry.value());
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

qint64 asInt(const boost::json::value* value) {
    if (isAbsent(value))
        return 0;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64())
        return static_cast<qint64>(value->get_uint64());
    if (value->is_double()) {
        const double number = value->get_double();
        return std::isfinite(number) && std::abs(number) < 9e18 ? static_cast<qint64>(std::trunc(number)) : 0;
    }
    return parseIntegerText(looseText(value)).value_or(0);
}

double asDouble(const boost::json::value* value) {
    if (isAbsent(value))
        return 0.0;
    if (value->is_number())
        return value->to_number<double>();
    return parsedNumber(looseText(value)).value_or(0.0);
}

std::optional<double> numberOnly(const boost::json::value* value) {
    if (!value || !value->is_number())
        return std::nullopt;
    return value->to_number<double>();
}

QString typeFrom(const boost::json::object& campaign) {
    const boost::json::value* value = firstPresent(campaign, {"destinationType", "type"});
    const QString type = value ? looseText(value).toUpper() : QStringLiteral("LINK");
    if (type == QStringLiteral("BOT") || type == QStringLiteral("GROUP") || type == QStringLiteral("CHANNEL"))
        return type;
    return QStringLiteral("LINK");
}

QString fmtPercent(const boost::json::value* value) {
    return QString::number(asDouble(value), 'f', 1) + u'%';
}

QString fmtMoney(const boost::json::value* value) {
    return QString::number(asDouble(value), 'f', 2);
}

CampaignApiService::CampaignApiService(ApiClient& client) : m_client(client) {}

boost::json::object CampaignApiService::summaryFrom(const boost::json::object& answer) {
    struct Key {
        std::string_view name;
        std::string_view first;
        std::string_view second;
        enum { count, optional, text } kind;
    };
    static const Key keys[] = {
        {"totalClicks", "totalClicks", "clicks", Key::count},
        {"totalBotStarts", "totalBotStarts", "botStarts", Key::count},
        {"totalJoinsGroup", "totalJoinsGroup", "joinsGroup", Key::count},
        {"totalJoinsChannel", "totalJoinsChannel", "joinsChannel", Key::count},
        {"totalUniqueUsers", "totalUniqueUsers", "uniqueUsers", Key::count},
        {"totalAudience", "totalAudience", {}, Key::count},
        {"totalUniqueClicks", "totalUniqueClicks", {}, Key::count},
        {"totalCustomers", "totalCustomers", {}, Key::count},
        {"totalTrades", "totalTrades", {}, Key::count},
        {"tradesTotalSum", "tradesTotalSum", {}, Key::count},
        {"tradesTotalProfit", "tradesTotalProfit", {}, Key::count},
        {"roas", "roas", {}, Key::optional},
        {"paybackPercent", "paybackPercent", {}, Key::optional},
        {"cac", "cac", {}, Key::optional},
        {"aov", "aov", {}, Key::optional},
        {"profitMargin", "profitMargin", {}, Key::optional},
        {"currency", "currency", {}, Key::text},
    };
    boost::json::object summary;
    for (const Key& key : keys) {
        const boost::json::value* found = key.second.empty() ? firstPresent(answer, {key.first})
                                                             : firstPresent(answer, {key.first, key.second});
        switch (key.kind) {
        case Key::count:
            summary[key.name] = found ? countOf(*found) : boost::json::value(0);
            break;
        case Key::optional:
            summary[key.name] = found ? countOf(*found) : boost::json::value();
            break;
        case Key::text:
            summary[key.name] = toJsonString(found ? looseText(found) : QStringLiteral("UZS"));
            break;
        }
    }
    return summary;
}

QCoro::Task<QList<boost::json::object>> CampaignApiService::list(QString businessId) {
    const QString lead = QStringLiteral("Yaroqsiz javob: ");
    QCoro::Task<ServerAnswer> asking = sendRequest(
        m_client, refusedWithStatus(ServerRequest::get(QStringLiteral("/campaigns"),
                                                       {{QStringLiteral("businessId"), businessId}}, Accepts::json()),
                                    lead));
    const ServerAnswer answer = co_await asking;
    if (!answer.body().is_array())
        throw PlainException(lead + QString::number(answer.status()));
    QList<boost::json::object> campaigns;
    for (const boost::json::value& entry : answer.body().get_array())
        campaigns.append(entry.is_object() ? entry.get_object() : boost::json::object());
    co_return campaigns;
}

QCoro::Task<boost::json::object> CampaignApiService::summary(QString businessId) {
    const QString lead = QStringLiteral("Invalid summary payload: ");
    // The summary may come as the text of an object, so the body is read here.
    QCoro::Task<ServerAnswer> asking = sendRequest(
        m_client,
        refusedWithStatus(ServerRequest::get(QStringLiteral("/campaigns/summary"),
                                             {{QStringLiteral("businessId"), businessId}}, Accepts::statusOnly()),
                          lead));
    const ServerAnswer answer = co_await asking;
    boost::json::value body = answer.body();
    if (body.is_string()) {
        try {
            body = toolkit::json::parse(std::string_view(body.get_string()));
        } catch (const std::exception&) {
            throw PlainException(QStringLiteral("JSON parse error: summary response is not valid JSON"));
        }
    }
    // An error answer with a message would read as a summary of zeros.
    if (!body.is_object())
        throw PlainException(lead + QString::number(answer.status()));
    boost::json::object totals = summaryFrom(body.get_object());
    co_return totals;
}

QCoro::Task<boost::json::object> CampaignApiService::create(boost::json::object body) {
    // Only a 200 with the campaign created it; any other answer below 500 (a 201 included) is a
    // refusal, told by the server's message, else its status, never by its body.
    Accepts accepts = Accepts::json();
    accepts.otherAnswersRefuse = true;
    const QString lead = QStringLiteral("Yaratilmadi: ");
    ServerRequest request = ServerRequest::post(QStringLiteral("/campaigns"), boost::json::value(std::move(body)), accepts);
    request.refused = [lead](const ServerRefusal& refusal) {
        throw PlainException(lead + refusal.serverMessage().value_or(QString::number(refusal.status())));
    };
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (!answer.body().is_object())
        throw PlainException(lead + QString::number(answer.status()));
    boost::json::object created = answer.body().get_object();
    co_return created;
}

QCoro::Task<boost::json::object> CampaignApiService::getTelegramSettings(QString businessId) {
    QCoro::Task<boost::json::object> asking = objectAt(
        QStringLiteral("/business/") + pathSegment(businessId) + QStringLiteral("/telegram-settings"),
        QStringLiteral("Settings topilmadi: "));
    co_return co_await asking;
}

QCoro::Task<boost::json::object> CampaignApiService::getBinding(QString businessId) {
    QCoro::Task<boost::json::object> asking =
        objectAt(QStringLiteral("/social/telegram/binding/") + pathSegment(businessId),
                 QStringLiteral("Binding topilmadi: "));
    co_return co_await asking;
}

QCoro::Task<boost::json::object> CampaignApiService::objectAt(QString path, QString lead) {
    QCoro::Task<ServerAnswer> asking =
        sendRequest(m_client, refusedWithStatus(ServerRequest::get(std::move(path), {}, Accepts::json()), lead));
    const ServerAnswer answer = co_await asking;
    if (!answer.body().is_object())
        throw PlainException(lead + QString::number(answer.status()));
    boost::json::object found = answer.body().get_object();
    co_return found;
}

}  // namespace kavsar::bot_posts
