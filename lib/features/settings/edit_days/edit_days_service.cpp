#include "features/settings/edit_days/edit_days_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

namespace kavsar::settings {

namespace {

Q_LOGGING_CATEGORY(lcEditDays, "kavsar.settings.edit_days")

QString editDaysPath() {
    return QStringLiteral("business/") + kBusinessIdSlot + QStringLiteral("/edit-days");
}

// Signed with the stored token; any answer but the one accepted is none.
QCoro::Task<std::optional<ServerAnswer>> askEditDays(ApiClient& client, ServerRequest request) {
    request.needsToken = true;
    request.headers = {{"Content-Type", "application/json"}};
    try {
        QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(client, std::move(request));
        co_return co_await sending;
    } catch (const NoStoredToken&) {
        qCInfo(lcEditDays) << "No token found";
    }
    co_return std::nullopt;
}

}  // namespace

QCoro::Task<std::optional<qint64>> EditDaysService::fetchEditDays() {
    try {
        QCoro::Task<std::optional<ServerAnswer>> asking =
            askEditDays(m_client, ServerRequest::get(editDaysPath(), {}, Accepts::json()));
        const std::optional<ServerAnswer> answer = co_await asking;
        if (!answer)
            co_return std::nullopt;
        if (const std::int64_t* days = answer->body().if_int64())
            co_return qint64(*days);
        if (const std::uint64_t* large = answer->body().if_uint64(); large && *large <= std::uint64_t(INT64_MAX))
            co_return qint64(*large);
    } catch (const std::exception& error) {
        qCWarning(lcEditDays).noquote() << "Error fetching edit days: " + QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

QCoro::Task<bool> EditDaysService::updateEditDays(qint64 days) {
    try {
        QCoro::Task<std::optional<ServerAnswer>> sending = askEditDays(
            m_client,
            ServerRequest::put(editDaysPath(), boost::json::value(std::int64_t(days)), Accepts::successTrue()));
        const std::optional<ServerAnswer> answer = co_await sending;
        co_return answer.has_value();
    } catch (const std::exception& error) {
        qCWarning(lcEditDays).noquote() << "Error updating edit days: " + QString::fromUtf8(error.what());
    }
    co_return false;
}

}  // namespace kavsar::settings
