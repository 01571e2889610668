#pragma once

// A device that always stands at one point, with a permission and service switch the test
// sets; it counts the reads it answered.

#include "kit/map/position_provider.h"

namespace kavsar::testing {

class FixedPositionProvider : public PositionProvider {
public:
    explicit FixedPositionProvider(std::optional<GeoPoint> point = GeoPoint{41.311081, 69.240562}) : point(point) {}

    QCoro::Task<bool> isServiceEnabled() override { co_return serviceEnabled; }
    QCoro::Task<Permission> checkPermission() override { co_return permission; }
    QCoro::Task<Permission> requestPermission() override {
        ++requests;
        permission = answer;
        co_return answer;
    }
    QCoro::Task<std::optional<GeoPoint>> currentPosition() override {
        ++reads;
        co_return point;
    }

    std::optional<GeoPoint> point;
    bool serviceEnabled = true;
    Permission permission = Permission::granted;
    Permission answer = Permission::granted;  // what a request for the permission answers
    int requests = 0;
    int reads = 0;
};

}  // namespace kavsar::testing
