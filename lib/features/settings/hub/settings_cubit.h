#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::settings {

enum class SettingsStatus { initial, loading, success, error };

// "SettingsStatus." and the value's name.
QString toString(SettingsStatus status);

// What SettingsState::copyWith changes besides the status.
struct SettingsChanges {
    std::optional<bool> saleMinus = {};
    std::optional<bool> hideSell = {};
    std::optional<QString> errorMessage = {};
};

struct SettingsState {
    SettingsStatus status = SettingsStatus::initial;
    bool saleMinus = true;
    bool hideSell = false;
    std::optional<QString> errorMessage;

    // The status always changes; the other fields keep their value unless given, so an
    // error message stays until another replaces it.
    SettingsState copyWith(SettingsStatus nextStatus, SettingsChanges changes = {}) const;

    bool operator==(const SettingsState&) const = default;
};

// The two business switches the point of sale needs (hide the sale process, sell below zero
// stock), loaded once by the counter page that owns it.
class SettingsCubit : public QObject {
    Q_OBJECT

public:
    explicit SettingsCubit(ApiClient& client, QObject* parent = nullptr);

    const SettingsState& state() const { return m_state; }

    // The session's business among the signed-in user's businesses; "User ID topilmadi!"
    // without a signed-in user.
    QCoro::Task<void> fetchSaleMinusWithUserId();
    QCoro::Task<void> fetchSaleMinus(QString userId);

Q_SIGNALS:
    void stateChanged();

private:
    void publish(SettingsState next);

    ApiClient& m_client;
    SettingsState m_state;
};

}  // namespace kavsar::settings
