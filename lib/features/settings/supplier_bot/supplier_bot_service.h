#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::settings {

// The token of the business's supplier bot, kept by the server ("supplier-bot-config/" +
// business id). Neither call throws.
class SupplierBotService {
public:
    explicit SupplierBotService(ApiClient& client) : m_client(client) {}

    // The stored token when "success" is exactly true, else none.
    QCoro::Task<std::optional<QString>> fetchBotToken(QString businessId);
    // True when the answer's "success" is exactly true. The token travels as the query value
    // "botToken", encoded, so no character of it changes the request.
    QCoro::Task<bool> saveBotToken(QString businessId, QString token);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::settings
