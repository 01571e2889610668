#include "core/currency/currency_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/server_request.h"
#include "core/records/json/json_converters.h"
#include "core/storage/persistent_storage.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <cmath>
#include <stdexcept>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcCurrency, "kavsar.currency")

const QString kCourseKey = QStringLiteral("currencyCourse");
const QString kLastFetchedKey = QStringLiteral("lastFetched");
// Whose rate the two keys above hold: a rate is one business's, and the computer may be
// used for another business within the day.
const QString kCourseBusinessKey = QStringLiteral("currencyCourseBusinessId");
constexpr qint64 kCacheLifeMs = 86'400'000;

}  // namespace

CurrencyService::CurrencyService(ApiClient& client, PersistentStorage& preferences, Clock now)
    : m_client(client), m_preferences(preferences), m_now(std::move(now)) {}

QCoro::Task<std::optional<double>> CurrencyService::fetchCurrencyCourse() {
    try {
        const QString businessId = co_await m_client.userStorage().fetchBusinessID();
        const std::optional<double> cached = co_await cachedCourse(businessId);
        if (cached)
            co_return cached;
        const std::optional<double> fetched = co_await fetchFromServer(businessId);
        co_return fetched;
    } catch (const std::exception& error) {
        qCWarning(lcCurrency).noquote() << "Error fetching currency data: " + QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<double>> CurrencyService::cachedCourse(QString businessId) const {
    const std::optional<QString> owner = co_await m_preferences.read(kCourseBusinessKey);
    if (businessId.isEmpty() || owner != businessId)
        co_return std::nullopt;
    const std::optional<QString> lastFetched = co_await m_preferences.read(kLastFetchedKey);
    if (!lastFetched)
        co_return std::nullopt;
    const std::optional<qint64> fetchedAt = parseIntegerText(*lastFetched);
    // A stored time later than now counts as fresh too.
    if (!fetchedAt || m_now().toMSecsSinceEpoch() - *fetchedAt >= kCacheLifeMs)
        co_return std::nullopt;
    const std::optional<QString> course = co_await m_preferences.read(kCourseKey);
    if (!course)
        co_return std::nullopt;
    qCInfo(lcCurrency).noquote() << "Using cached currency course: " + *course;
    co_return parseDecimalText(*course);
}

QCoro::Task<std::optional<double>> CurrencyService::fetchFromServer(QString businessId) {
    if (businessId.isEmpty()) {
        qCInfo(lcCurrency) << "No business ID found";
        co_return std::nullopt;
    }
    ServerRequest request = ServerRequest::get(QStringLiteral("currency/") + pathSegment(businessId));
    request.headers = {{"Content-Type", "application/json"}};
    request.needsToken = true;
    std::optional<ServerAnswer> answer;
    try {
        // A refusal is no rate; the layer logs it.
        QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(m_client, std::move(request));
        answer = co_await sending;
    } catch (const NoStoredToken&) {
        qCInfo(lcCurrency) << "No token found";
        co_return std::nullopt;
    }
    if (!answer)
        co_return std::nullopt;
    const boost::json::object* body = answer->body().if_object();
    // "success" counts as given in any form that reads "true" ("true" as text included).
    const boost::json::value* success = successIn(body);
    if (!success || toolkit::json::anyAsText(*success).toLower() != u"true") {
        qCWarning(lcCurrency).noquote() << "Error: " + answer->message().value_or(QString());
        co_return std::nullopt;
    }
    const boost::json::value& object = answer->object();
    const std::optional<double> read =
        object.is_null() ? std::nullopt : toolkit::json::Reader(object, "object").optional<double>("course");
    if (!read)
        throw std::runtime_error("the answer holds no rate");
    const double course = *read;
    if (!std::isfinite(course) || course <= 0) {
        // A rate that cannot convert anything is no rate: the screens would divide by it.
        qCWarning(lcCurrency).noquote() << "Error fetching currency data: the rate is not above 0";
        co_return std::nullopt;
    }
    co_await storeCourse(businessId, course);
    co_return course;
}

QCoro::Task<void> CurrencyService::rememberCourse(double course) {
    if (!std::isfinite(course) || course <= 0)
        co_return;
    const QString businessId = co_await m_client.userStorage().fetchBusinessID();
    if (businessId.isEmpty())
        co_return;
    co_await storeCourse(businessId, course);
}

QCoro::Task<void> CurrencyService::storeCourse(QString businessId, double course) {
    const QString courseText = QString::fromStdString(toolkit::json::toText(boost::json::value(course)));
    co_await m_preferences.write(kCourseKey, courseText);
    const QString now = QString::number(m_now().toMSecsSinceEpoch());
    co_await m_preferences.write(kLastFetchedKey, now);
    co_await m_preferences.write(kCourseBusinessKey, businessId);
}

}  // namespace kavsar
