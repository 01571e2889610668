#pragma once

#include <QCoroTask>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::settings {

// The business's edit days on the server ("business/" + business id + "/edit-days"): a
// bare JSON number both ways.
class EditDaysService {
public:
    explicit EditDaysService(ApiClient& client) : m_client(client) {}

    // None without a token, for an answer that is not an integer, or on any failure.
    QCoro::Task<std::optional<qint64>> fetchEditDays();
    // True when the server answered 200 with "success" true; never throws.
    QCoro::Task<bool> updateEditDays(qint64 days);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::settings
