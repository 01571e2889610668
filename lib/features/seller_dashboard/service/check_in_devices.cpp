#include "features/seller_dashboard/service/check_in_devices.h"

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

QCoro::Task<LocationPermission> NoPositionProvider::checkPermission() {
    noLocationService();
    co_return LocationPermission::denied;
}

QCoro::Task<LocationPermission> NoPositionProvider::requestPermission() {
    noLocationService();
    co_return LocationPermission::denied;
}

QCoro::Task<DevicePosition> NoPositionProvider::currentPosition() {
    noLocationService();
    co_return DevicePosition{};
}

CheckInDevices CheckInDevices::withDefaults() const {
    CheckInDevices devices = *this;
    if (!devices.scanner)
        devices.scanner = std::make_shared<NoCameraQrScanner>();
    if (!devices.location)
        devices.location = std::make_shared<NoPositionProvider>();
    return devices;
}

}  // namespace kavsar::seller_dashboard
