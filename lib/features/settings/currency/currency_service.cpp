#include "features/settings/currency/currency_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/currency/currency_service.h"
#include "core/storage/persistent_storage.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::settings {

namespace {

Q_LOGGING_CATEGORY(lcSettingsCurrency, "kavsar.settings.currency")

// Status 200 with "success" true; any other answer is none.
QCoro::Task<std::optional<ServerAnswer>> confirmed(ApiClient& client, ServerRequest request) {
    request.accepts = Accepts::successTrue();
    QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(client, std::move(request));
    co_return co_await sending;
}

}  // namespace

QCoro::Task<std::optional<double>> CurrencyService::fetchCurrency(QString businessId) {
    qCInfo(lcSettingsCurrency).noquote() << "Fetching currency for Business ID: " + businessId;
    try {
        QCoro::Task<std::optional<ServerAnswer>> asking =
            confirmed(m_client, ServerRequest::get(QStringLiteral("currency/") + pathSegment(businessId)));
        const std::optional<ServerAnswer> answer = co_await asking;
        if (!answer || !answer->hasObject())
            co_return std::nullopt;
        const std::optional<double> course = answer->read(
            [&answer] { return toolkit::json::Reader(answer->object(), "object").optional<double>("course"); });
        co_return course;
    } catch (const std::exception& error) {
        qCWarning(lcSettingsCurrency).noquote() << "fetchCurrency xatolik: " + QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

QCoro::Task<bool> CurrencyService::updateCurrency(QString businessId, double rate) {
    // The rate comes from a person's typing: nothing that is not a finite number goes out.
    if (!std::isfinite(rate))
        co_return false;
    try {
        QCoro::Task<std::optional<ServerAnswer>> sending =
            confirmed(m_client, ServerRequest::put(QStringLiteral("currency/") + pathSegment(businessId),
                                                   boost::json::value(boost::json::object{{"course", rate}})));
        const std::optional<ServerAnswer> answer = co_await sending;
        if (!answer)
            co_return false;
    } catch (const std::exception& error) {
        qCWarning(lcSettingsCurrency).noquote() << "updateCurrency xatolik: " + QString::fromUtf8(error.what());
        co_return false;
    }
    // The rate kept for the day and the pages already open take the new rate at once.
    try {
        PersistentStorage preferences(ApiClient::preferences());
        kavsar::CurrencyService kept(m_client, preferences);
        co_await kept.rememberCourse(rate);
    } catch (const std::exception& error) {
        qCWarning(lcSettingsCurrency).noquote()
            << "updateCurrency: the rate was not kept: " + QString::fromUtf8(error.what());
    }
    Q_EMIT m_client.dollarRateChanged(rate);
    co_return true;
}

}  // namespace kavsar::settings
