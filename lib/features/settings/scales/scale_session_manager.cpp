#include "features/settings/scales/scale_session_manager.h"

#include "core/api_client/api_client.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace kavsar::settings {

namespace {

Q_LOGGING_CATEGORY(lcScaleSessions, "kavsar.scale.sessions")

}  // namespace

ScaleSessionManager::ScaleSessionManager(ApiClient& client, QObject* parent)
    : ScaleSessionManager(client, ScaleConnectionService(), ScaleSessionSettings(), parent) {}

ScaleSessionManager::ScaleSessionManager(ApiClient& client, ScaleConnectionService connection,
                                         ScaleSessionSettings settings, QObject* parent)
    : QObject(parent),
      m_client(client),
      m_repository(client),
      m_connection(std::move(connection)),
      m_settings(std::move(settings)) {}

ScaleSessionManager::~ScaleSessionManager() = default;

QString ScaleSessionManager::keyOf(const ScaleModel& scale) {
    if (scale.id && !scale.id->isEmpty())
        return *scale.id;
    return scale.ipAddress + QLatin1Char(':') + QString::number(scale.port);
}

QCoro::Task<void> ScaleSessionManager::start() {
    QPointer<ScaleSessionManager> self(this);
    const quint64 generation = ++m_generation;
    m_running = true;
    m_timer.reset();
    auto refreshing = refreshSavedScales();
    co_await std::move(refreshing);
    if (!self || !m_running || m_generation != generation)
        co_return;
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(m_settings.refreshInterval);
    // Ticks do not wait for each other; an overlapping tick still reads the list but finds
    // a pass under way and checks nothing.
    connect(m_timer.get(), &QTimer::timeout, this, [this] { refreshSavedScales(); });
    m_timer->start();
}

void ScaleSessionManager::stop() {
    ++m_generation;
    m_running = false;
    m_timer.reset();
    m_saved.clear();
    m_entries.clear();
    Q_EMIT changed();
}

QCoro::Task<void> ScaleSessionManager::refreshSavedScales() {
    QPointer<ScaleSessionManager> self(this);
    try {
        auto readingId = m_client.userStorage().fetchBusinessID();
        const QString businessId = co_await std::move(readingId);
        if (!self || businessId.isEmpty())
            co_return;
        auto reading = m_repository.getScales(businessId);
        const QList<ScaleModel> scales = co_await std::move(reading);
        if (!self)
            co_return;
        QSet<QString> ids;
        for (const ScaleModel& scale : scales) {
            if (scale.id && !scale.id->isEmpty())
                ids.insert(*scale.id);
        }
        // Entries under an address key belong to scales without an id: they go too.
        for (auto it = m_saved.begin(); it != m_saved.end();)
            it = ids.contains(it.key()) ? std::next(it) : m_saved.erase(it);
        for (auto it = m_entries.begin(); it != m_entries.end();)
            it = ids.contains(it.key()) ? std::next(it) : m_entries.erase(it);
        auto checking = checkScales(scales);
        co_await std::move(checking);
    } catch (const std::exception& error) {
        qCWarning(lcScaleSessions).noquote()
            << QStringLiteral("Tarozi avtomatik ulanish ro‘yxatini yuklashda xato: ") + QString::fromUtf8(error.what());
    }
}

QCoro::Task<void> ScaleSessionManager::checkScales(QList<ScaleModel> scales) {
    for (const ScaleModel& scale : scales) {
        if (scale.id && !scale.id->isEmpty())
            m_saved.insert(*scale.id, scale);
    }
    if (m_checking || scales.isEmpty())
        co_return;
    QPointer<ScaleSessionManager> self(this);
    m_checking = true;
    for (const ScaleModel& scale : scales) {
        auto checking =
            connectEndpoint(scale.ipAddress, scale.port, keyOf(scale), scale.name, m_settings.automaticTimeout);
        co_await std::move(checking);
        if (!self)
            co_return;
    }
    m_checking = false;
}

QCoro::Task<ScaleConnectionResult> ScaleSessionManager::connectScale(ScaleModel scale,
                                                                     std::chrono::milliseconds timeout) {
    auto connecting = connectEndpoint(scale.ipAddress, scale.port, keyOf(scale), scale.name, timeout);
    const ScaleConnectionResult result = co_await std::move(connecting);
    co_return result;
}

QCoro::Task<ScaleConnectionResult> ScaleSessionManager::connectEndpoint(QString ipAddress, int port, QString key,
                                                                        QString name,
                                                                        std::chrono::milliseconds timeout) {
    QPointer<ScaleSessionManager> self(this);
    const quint64 ticket = m_nextTicket++;
    while (m_serving != ticket) {
        auto passed = qCoro(this, &ScaleSessionManager::turnPassed);
        co_await std::move(passed);
        if (!self)
            co_return ScaleConnectionResult{false, QStringLiteral("Ulanishda xatolik: dastur yopilmoqda"), {}, {}, {},
                                            {}};
    }
    ++m_inFlight;
    auto connecting = performConnect(ipAddress, port, key, name, timeout);
    const ScaleConnectionResult result = co_await std::move(connecting);
    if (!self)
        co_return result;
    --m_inFlight;
    ++m_serving;
    // On the next turn of the event loop, so a long queue does not nest resumptions.
    QMetaObject::invokeMethod(this, &ScaleSessionManager::turnPassed, Qt::QueuedConnection);
    co_return result;
}

QCoro::Task<ScaleConnectionResult> ScaleSessionManager::performConnect(QString ipAddress, int port, QString key,
                                                                       QString name,
                                                                       std::chrono::milliseconds timeout) {
    QPointer<ScaleSessionManager> self(this);
    ScaleSessionEntry checking;
    checking.status = ScaleSessionStatus::checking;
    checking.message = name + QStringLiteral(" tekshirilmoqda");
    store(key, checking);
    auto identifying = m_connection.connect(ipAddress, port, timeout);
    const ScaleConnectionResult result = co_await std::move(identifying);
    if (!self)
        co_return result;
    ScaleSessionEntry done;
    done.status = result.success ? ScaleSessionStatus::connected : ScaleSessionStatus::disconnected;
    done.deviceName = result.deviceName;
    done.message = result.message;
    done.checkedAt = m_settings.now();
    store(key, done);
    co_return result;
}

void ScaleSessionManager::store(const QString& key, ScaleSessionEntry entry) {
    m_entries.insert(key, std::move(entry));
    Q_EMIT changed();
}

ScaleSessionEntry ScaleSessionManager::statusFor(const std::optional<QString>& id) const {
    if (!id || id->isEmpty())
        return {};
    return m_entries.value(*id);
}

}  // namespace kavsar::settings
