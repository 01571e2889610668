#include "features/seller_dashboard/service/check_in_devices.h"

#include "kit/map/qt_position_provider.h"

#include <stdexcept>

namespace kavsar::seller_dashboard {

QCoro::Task<QString> NoCameraQrScanner::scan(QWidget*) {
    throw std::runtime_error("Kamera topilmadi");
    co_return QString();
}

CheckInDevices CheckInDevices::withDefaults() const {
    CheckInDevices devices = *this;
    if (!devices.scanner)
        devices.scanner = std::make_shared<NoCameraQrScanner>();
    if (!devices.location)
        devices.location = std::make_shared<QtPositionProvider>();
    return devices;
}

}  // namespace kavsar::seller_dashboard
