#pragma once

#include <QCoroTask>

#include <optional>

namespace kavsar {

struct GeoPoint {
    double latitude = 0;
    double longitude = 0;

    bool operator==(const GeoPoint&) const = default;
};

// The device position as the platform's geolocation facility gives it.
class PositionProvider {
public:
    enum class Permission { denied, deniedForever, granted };

    virtual ~PositionProvider() = default;
    virtual QCoro::Task<bool> isServiceEnabled() = 0;
    virtual QCoro::Task<Permission> checkPermission() = 0;
    virtual QCoro::Task<Permission> requestPermission() = 0;
    // At high accuracy; none when it cannot be read.
    virtual QCoro::Task<std::optional<GeoPoint>> currentPosition() = 0;
};

// A computer without a location service: the service counts as switched off, so the user
// picks the place on the map.
class NoPositionProvider : public PositionProvider {
public:
    QCoro::Task<bool> isServiceEnabled() override { co_return false; }
    QCoro::Task<Permission> checkPermission() override { co_return Permission::denied; }
    QCoro::Task<Permission> requestPermission() override { co_return Permission::denied; }
    QCoro::Task<std::optional<GeoPoint>> currentPosition() override { co_return std::nullopt; }
};

}  // namespace kavsar
