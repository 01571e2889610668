#include "features/settings/hub/settings_cubit.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "features/settings/business/session_business.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QPointer>

namespace kavsar::settings {

namespace {

Q_LOGGING_CATEGORY(lcSettings, "kavsar.settings")

}  // namespace

QString toString(SettingsStatus status) {
    switch (status) {
    case SettingsStatus::initial:
        return QStringLiteral("SettingsStatus.initial");
    case SettingsStatus::loading:
        return QStringLiteral("SettingsStatus.loading");
    case SettingsStatus::success:
        return QStringLiteral("SettingsStatus.success");
    case SettingsStatus::error:
        return QStringLiteral("SettingsStatus.error");
    }
    return {};
}

SettingsState SettingsState::copyWith(SettingsStatus nextStatus, SettingsChanges changes) const {
    SettingsState next = *this;
    next.status = nextStatus;
    if (changes.saleMinus)
        next.saleMinus = *changes.saleMinus;
    if (changes.hideSell)
        next.hideSell = *changes.hideSell;
    if (changes.errorMessage)
        next.errorMessage = std::move(changes.errorMessage);
    return next;
}

SettingsCubit::SettingsCubit(ApiClient& client, QObject* parent) : QObject(parent), m_client(client) {}

void SettingsCubit::publish(SettingsState next) {
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

QCoro::Task<void> SettingsCubit::fetchSaleMinusWithUserId() {
    QPointer<SettingsCubit> self(this);
    publish(m_state.copyWith(SettingsStatus::loading));
    try {
        const QString userId = co_await m_client.userStorage().fetchUserId();
        if (!self)
            co_return;
        if (userId.isEmpty()) {
            publish(m_state.copyWith(SettingsStatus::error, {.errorMessage = QStringLiteral("User ID topilmadi!")}));
            co_return;
        }
        co_await fetchSaleMinus(userId);
    } catch (const std::exception&) {
        if (self)
            publish(m_state.copyWith(SettingsStatus::error, {.errorMessage = shownReason(std::current_exception())}));
    }
}

QCoro::Task<void> SettingsCubit::fetchSaleMinus(QString userId) {
    QPointer<SettingsCubit> self(this);
    publish(m_state.copyWith(SettingsStatus::loading));
    try {
        ServerRequest request =
            ServerRequest::get(QStringLiteral("business/myAllBusiness"), {{QStringLiteral("userId"), userId}});
        request.needsToken = true;
        std::optional<ServerAnswer> read;
        try {
            // A 200 without the list (a proxy's page, another shape) fails below with a plain word.
            QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
            read = co_await sending;
        } catch (const NoStoredToken&) {
            if (self)
                publish(
                    m_state.copyWith(SettingsStatus::error, {.errorMessage = QStringLiteral("Token mavjud emas!")}));
            co_return;
        } catch (const ServerRefusal& refusal) {
            // The switches keep their values; the page is told the load did not work instead of
            // waiting in the loading state.
            if (self)
                publish(m_state.copyWith(SettingsStatus::error,
                                         {.errorMessage = QStringLiteral("Ma'lumot olishda xatolik: ") +
                                                          QString::number(refusal.statusCode().value_or(0))}));
            co_return;
        }
        if (!self)
            co_return;
        const ServerAnswer& answer = *read;
        const boost::json::value businesses = answer.objectArray();
        const QString sessionBusiness = co_await m_client.userStorage().fetchBusinessID();
        if (!self)
            co_return;
        const boost::json::object* business = sessionBusinessOf(businesses, sessionBusiness);
        if (!business) {
            // No business of this session: the defaults stand.
            publish(m_state.copyWith(SettingsStatus::success));
            co_return;
        }
        const toolkit::json::Reader first(*business);
        qCDebug(lcSettings) << "=== BACKENDDAN KELGAN BIZNES MA'LUMOTI ===";
        const bool saleMinus = first.optional<bool>("saleMinus").value_or(true);
        const char* hideKey = first.object().contains("hideSell") ? "hideSell" : "hide_sell";
        const bool hideSell = first.optional<bool>(hideKey).value_or(false);
        qCDebug(lcSettings).noquote() << "=== CUBITDAGI HIDE_SELL QIYMATI: " << hideSell << " ===";
        publish(m_state.copyWith(SettingsStatus::success, {.saleMinus = saleMinus, .hideSell = hideSell}));
    } catch (const std::exception&) {
        if (self)
            publish(m_state.copyWith(SettingsStatus::error, {.errorMessage = shownReason(std::current_exception())}));
    }
}

}  // namespace kavsar::settings
