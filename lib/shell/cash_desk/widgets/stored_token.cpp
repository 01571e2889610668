#include "shell/cash_desk/widgets/stored_token.h"

#include "core/api_client/api_client.h"

#include <QLoggingCategory>

#include <exception>

namespace kavsar {

QCoro::Task<std::optional<AccessToken>> readStoredToken(const QLoggingCategory& (*category)()) {
    std::optional<AccessToken> token;
    try {
        auto readCall = ApiClient::customStorage().read();
        token = co_await readCall;
    } catch (const std::exception& error) {
        qCWarning(category) << "token read failed:" << error.what();
    }
    co_return token;
}

}  // namespace kavsar
