#pragma once

#include "kit/map/position_provider.h"

#include <chrono>
#include <functional>
#include <memory>

class QGeoPositionInfoSource;

namespace kavsar {

// The device position through Qt Positioning. The source is made on first use (the one the
// deployment names, else the platform's default, unless one is given); without a source plugin
// the service counts as switched off.
// A read that gets no answer within the time-out answers none, so nothing waits on it for ever.
class QtPositionProvider : public PositionProvider {
public:
    static constexpr std::chrono::milliseconds kReadTimeout{15000};
    using SourceFactory = std::function<std::unique_ptr<QGeoPositionInfoSource>()>;

    explicit QtPositionProvider(SourceFactory makeSource = {}, std::chrono::milliseconds timeout = kReadTimeout);
    ~QtPositionProvider() override;

    QCoro::Task<bool> isServiceEnabled() override;
    QCoro::Task<Permission> checkPermission() override;
    QCoro::Task<Permission> requestPermission() override;
    QCoro::Task<std::optional<GeoPoint>> currentPosition() override;

    // The source of a deployment's position setting: a GPS receiver's NMEA sentences for
    // "socket://host:port" or "serial:<port>", the platform's default source for none.
    static std::unique_ptr<QGeoPositionInfoSource> sourceFor(const QString& positionSource);

private:
    QGeoPositionInfoSource* source();

    SourceFactory m_makeSource;
    std::chrono::milliseconds m_timeout;
    std::unique_ptr<QGeoPositionInfoSource> m_source;
    bool m_sourceMade = false;
};

}  // namespace kavsar
