#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::settings {

// The business's dollar rate on the server ("currency/" + business id) as the settings read
// and change it. A confirmed change replaces the rate the computer keeps for the day and is
// announced on the client, so that no screen goes on converting with the old rate.
class CurrencyService {
public:
    explicit CurrencyService(ApiClient& client) : m_client(client) {}

    // None when the server gave no rate or the read failed; never throws.
    QCoro::Task<std::optional<double>> fetchCurrency(QString businessId);
    // True only when the server confirmed the change; never throws.
    QCoro::Task<bool> updateCurrency(QString businessId, double rate);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::settings
