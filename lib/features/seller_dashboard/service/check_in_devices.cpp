#include "features/seller_dashboard/service/check_in_devices.h"

#include "kit/map/qt_position_provider.h"

#include <stdexcept>

namespace kavsar::seller_dashboard {

namespace {

[[noreturn]] void noLocationService() {
    throw std::runtime_error("Joylashuv xizmati mavjud emas");
}

}  // namespace

QCoro::Task<QString> NoCameraQrScanner::scan(QWidget*) {
    throw std::runtime_error("Kamera topilmadi");
    co_return QString();
}

DevicePositionProvider::DevicePositionProvider() : m_device(std::make_unique<QtPositionProvider>()) {}

DevicePositionProvider::~DevicePositionProvider() = default;

namespace {

LocationPermission locationPermission(kavsar::PositionProvider::Permission permission) {
    switch (permission) {
    case kavsar::PositionProvider::Permission::granted:
        return LocationPermission::granted;
    case kavsar::PositionProvider::Permission::deniedForever:
        return LocationPermission::deniedForever;
    case kavsar::PositionProvider::Permission::denied:
        break;
    }
    return LocationPermission::denied;
}

}  // namespace

QCoro::Task<LocationPermission> DevicePositionProvider::checkPermission() {
    QCoro::Task<bool> asking = m_device->isServiceEnabled();
    const bool enabled = co_await asking;
    if (!enabled)
        noLocationService();
    QCoro::Task<kavsar::PositionProvider::Permission> checking = m_device->checkPermission();
    const kavsar::PositionProvider::Permission permission = co_await checking;
    co_return locationPermission(permission);
}

QCoro::Task<LocationPermission> DevicePositionProvider::requestPermission() {
    QCoro::Task<kavsar::PositionProvider::Permission> requesting = m_device->requestPermission();
    const kavsar::PositionProvider::Permission answer = co_await requesting;
    co_return locationPermission(answer);
}

QCoro::Task<DevicePosition> DevicePositionProvider::currentPosition() {
    QCoro::Task<std::optional<GeoPoint>> reading = m_device->currentPosition();
    const std::optional<GeoPoint> point = co_await reading;
    if (!point)
        noLocationService();
    co_return DevicePosition{point->latitude, point->longitude};
}

CheckInDevices CheckInDevices::withDefaults() const {
    CheckInDevices devices = *this;
    if (!devices.scanner)
        devices.scanner = std::make_shared<NoCameraQrScanner>();
    if (!devices.location)
        devices.location = std::make_shared<DevicePositionProvider>();
    return devices;
}

}  // namespace kavsar::seller_dashboard
