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

}  // namespace kavsar
