#pragma once

#include <QCoroTask>

#include <QDateTime>

#include <functional>
#include <optional>

namespace kavsar {
class ApiClient;
class PersistentStorage;

// The dollar rate (som per US dollar) of the session's business, kept for 24 hours in the
// preferences store ("currencyCourse", "lastFetched", and whose rate it is under
// "currencyCourseBusinessId") so that screens opened often do not ask the server each time;
// another business's stored rate is never given. Made whenever a screen needs the rate;
// holds nothing of its own.
class CurrencyService {
public:
    using Clock = std::function<QDateTime()>;

    CurrencyService(
        ApiClient& client, PersistentStorage& preferences, Clock now = [] { return QDateTime::currentDateTime(); });

    // None when no rate is known: no token, no business, a refused or failed read. Never
    // throws; an expired stored rate is never given as a fallback.
    QCoro::Task<std::optional<double>> fetchCurrencyCourse();
    // Keeps a rate the server has just confirmed as the session's business's rate read now,
    // so that no screen converts with the one it replaced for the rest of the day.
    QCoro::Task<void> rememberCourse(double course);

private:
    QCoro::Task<std::optional<double>> cachedCourse(QString businessId) const;
    QCoro::Task<std::optional<double>> fetchFromServer(QString businessId);
    QCoro::Task<void> storeCourse(QString businessId, double course);

    ApiClient& m_client;
    PersistentStorage& m_preferences;
    Clock m_now;
};

}  // namespace kavsar
