#include "kit/map/qt_position_provider.h"

#include "core/config/deployment_config.h"

#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QTcpSocket>
#include <QUrl>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <coroutine>

Q_LOGGING_CATEGORY(lcPosition, "kavsar.position")

namespace kavsar {

namespace {

// Resumes with the first of: a position, an error, the source going away, the time-out.
struct PositionRead {
    QGeoPositionInfoSource* source;
    std::chrono::milliseconds timeout;
    std::optional<GeoPoint> point;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        auto* context = new QObject;
        auto done = std::make_shared<bool>(false);
        auto finish = [this, handle, context, done](std::optional<GeoPoint> answer) {
            if (*done)
                return;
            *done = true;
            point = answer;
            context->deleteLater();
            handle.resume();
        };
        QObject::connect(source, &QGeoPositionInfoSource::positionUpdated, context,
                         [finish](const QGeoPositionInfo& info) {
                             if (!info.isValid() || !info.coordinate().isValid()) {
                                 finish(std::nullopt);
                                 return;
                             }
                             finish(GeoPoint{info.coordinate().latitude(), info.coordinate().longitude()});
                         });
        QObject::connect(source, &QGeoPositionInfoSource::errorOccurred, context,
                         [finish](QGeoPositionInfoSource::Error error) {
                             qCWarning(lcPosition) << "position not read:" << error;
                             finish(std::nullopt);
                         });
        QObject::connect(source, &QObject::destroyed, context, [finish] { finish(std::nullopt); });
        QTimer::singleShot(timeout, context, [finish] {
            qCWarning(lcPosition) << "position not read: no answer in time";
            finish(std::nullopt);
        });
        source->requestUpdate(int(timeout.count()));
    }
    std::optional<GeoPoint> await_resume() const noexcept { return point; }
};

}  // namespace

QtPositionProvider::QtPositionProvider(SourceFactory makeSource, std::chrono::milliseconds timeout)
    : m_makeSource(std::move(makeSource)), m_timeout(timeout) {}

QtPositionProvider::~QtPositionProvider() = default;

QGeoPositionInfoSource* QtPositionProvider::source() {
    if (!m_sourceMade) {
        m_sourceMade = true;
        m_source = m_makeSource ? m_makeSource() : sourceFor(DeploymentConfig::current().positionSource);
        if (m_source) {
            const auto methods = m_source->supportedPositioningMethods();
            m_source->setPreferredPositioningMethods(methods & QGeoPositionInfoSource::SatellitePositioningMethods
                                                         ? QGeoPositionInfoSource::SatellitePositioningMethods
                                                         : QGeoPositionInfoSource::AllPositioningMethods);
        }
    }
    return m_source.get();
}

std::unique_ptr<QGeoPositionInfoSource> QtPositionProvider::sourceFor(const QString& positionSource) {
    if (positionSource.isEmpty())
        return std::unique_ptr<QGeoPositionInfoSource>(QGeoPositionInfoSource::createDefaultSource(nullptr));
    const QUrl feed(positionSource);
    if (feed.scheme() == u"socket") {
        // Read here rather than through the platform's NMEA plugin, which a test process
        // never loads.
        auto source = std::make_unique<QNmeaPositionInfoSource>(QNmeaPositionInfoSource::RealTimeMode);
        auto* socket = new QTcpSocket(source.get());
        socket->connectToHost(feed.host(), quint16(feed.port()));
        source->setDevice(socket);
        return source;
    }
    const QVariantMap parameters{{QStringLiteral("nmea.source"), positionSource}};
    std::unique_ptr<QGeoPositionInfoSource> receiver(
        QGeoPositionInfoSource::createSource(QStringLiteral("nmea"), parameters, nullptr));
    if (!receiver)
        qCWarning(lcPosition).noquote() << "no position source for" << positionSource;
    return receiver;
}

QCoro::Task<bool> QtPositionProvider::isServiceEnabled() {
    QGeoPositionInfoSource* device = source();
    co_return device && device->supportedPositioningMethods() != QGeoPositionInfoSource::NoPositioningMethods;
}

QCoro::Task<PositionProvider::Permission> QtPositionProvider::checkPermission() {
    QGeoPositionInfoSource* device = source();
    co_return device && device->error() != QGeoPositionInfoSource::AccessError ? Permission::granted
                                                                               : Permission::denied;
}

// The platform asks the user itself when a source first reads; what it answered shows as an
// access error of the source.
QCoro::Task<PositionProvider::Permission> QtPositionProvider::requestPermission() {
    QCoro::Task<Permission> checking = checkPermission();
    co_return co_await checking;
}

QCoro::Task<std::optional<GeoPoint>> QtPositionProvider::currentPosition() {
    QGeoPositionInfoSource* device = source();
    if (!device)
        co_return std::nullopt;
    PositionRead reading{device, m_timeout, std::nullopt};
    co_return co_await reading;
}

}  // namespace kavsar
