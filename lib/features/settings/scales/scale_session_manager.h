#pragma once

// Watches the business's label scales while a user is signed in: re-reads them from the
// server every 45 s and checks each with the identify exchange, one at a time. Every
// identify of the program, automatic or started from a screen, goes through its queue, so
// at most one is in flight.

#include "features/settings/scales/scale_connection_service.h"
#include "features/settings/scales/scale_repository.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace kavsar {
class ApiClient;
}

namespace kavsar::settings {

enum class ScaleSessionStatus { unknown, checking, connected, disconnected };

struct ScaleSessionEntry {
    ScaleSessionStatus status = ScaleSessionStatus::unknown;
    std::optional<QString> deviceName;
    QString message;
    std::optional<QDateTime> checkedAt;

    bool operator==(const ScaleSessionEntry&) const = default;
};

struct ScaleSessionSettings {
    std::chrono::milliseconds refreshInterval{std::chrono::seconds(45)};
    std::chrono::milliseconds automaticTimeout{1000};
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

inline constexpr std::chrono::milliseconds kInteractiveScaleTimeout{1200};

class ScaleSessionManager : public QObject {
    Q_OBJECT

public:
    explicit ScaleSessionManager(ApiClient& client, QObject* parent = nullptr);
    ScaleSessionManager(ApiClient& client, ScaleConnectionService connection, ScaleSessionSettings settings,
                        QObject* parent = nullptr);
    ~ScaleSessionManager() override;

    // Completes after the first refresh; then refreshes on every tick while running.
    QCoro::Task<void> start();
    // Stops the ticks and forgets every scale and entry.
    void stop();
    // Never fails: a failure is logged and the saved scales and entries stay as they were.
    QCoro::Task<void> refreshSavedScales();
    // Registers the scales and, unless a pass is already under way, checks them in order.
    QCoro::Task<void> checkScales(QList<ScaleModel> scales);
    QCoro::Task<ScaleConnectionResult> connectScale(ScaleModel scale,
                                                    std::chrono::milliseconds timeout = kInteractiveScaleTimeout);
    QCoro::Task<ScaleConnectionResult> connectEndpoint(QString ipAddress, int port, QString key, QString name,
                                                       std::chrono::milliseconds timeout = kInteractiveScaleTimeout);

    // The unknown entry for none, an empty id or an id never checked.
    ScaleSessionEntry statusFor(const std::optional<QString>& id) const;

    bool isRunning() const { return m_running; }
    bool hasTimer() const { return m_timer != nullptr; }
    // The identify exchanges running now (0 or 1) and waiting in the queue.
    int identifiesInFlight() const { return m_inFlight; }
    int identifiesWaiting() const { return static_cast<int>(m_nextTicket - m_serving) - m_inFlight; }
    const QHash<QString, ScaleModel>& savedScales() const { return m_saved; }

    // The scale's key: its id, else its address, ":" and port.
    static QString keyOf(const ScaleModel& scale);

Q_SIGNALS:
    // An entry was stored (twice per identify), or everything was forgotten.
    void changed();
    // A turn in the identify queue ended.
    void turnPassed();

private:
    QCoro::Task<ScaleConnectionResult> performConnect(QString ipAddress, int port, QString key, QString name,
                                                      std::chrono::milliseconds timeout);
    void store(const QString& key, ScaleSessionEntry entry);

    ApiClient& m_client;
    ScaleRepository m_repository;
    ScaleConnectionService m_connection;
    ScaleSessionSettings m_settings;
    QHash<QString, ScaleSessionEntry> m_entries;
    QHash<QString, ScaleModel> m_saved;
    std::unique_ptr<QTimer> m_timer;
    // The queue: each identify takes a ticket and runs when its number is served.
    quint64 m_nextTicket = 0;
    quint64 m_serving = 0;
    int m_inFlight = 0;
    bool m_running = false;
    bool m_checking = false;
    quint64 m_generation = 0;
};

}  // namespace kavsar::settings
