#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

class QWidget;

namespace kavsar {
class PositionProvider;
}

namespace kavsar::seller_dashboard {

// The camera QR scanner of the check-in: the text read, empty text when the user cancels;
// it throws when it cannot scan at all.
class AttendanceQrScanner {
public:
    virtual ~AttendanceQrScanner() = default;
    virtual QCoro::Task<QString> scan(QWidget* context) = 0;
};

// This build has no camera: every scan fails with "Kamera topilmadi".
class NoCameraQrScanner : public AttendanceQrScanner {
public:
    QCoro::Task<QString> scan(QWidget* context) override;
};

enum class LocationPermission { granted, denied, deniedForever };

struct DevicePosition {
    double latitude = 0;
    double longitude = 0;
};

// The device position behind the platform's location permission.
class PositionProvider {
public:
    virtual ~PositionProvider() = default;
    virtual QCoro::Task<LocationPermission> checkPermission() = 0;
    virtual QCoro::Task<LocationPermission> requestPermission() = 0;
    // With high accuracy; throws when the position cannot be read.
    virtual QCoro::Task<DevicePosition> currentPosition() = 0;
};

// The device's own position through the application's position provider. Without a location
// service, or when no position could be read, a call fails with "Joylashuv xizmati mavjud emas".
class DevicePositionProvider : public PositionProvider {
public:
    DevicePositionProvider();
    ~DevicePositionProvider() override;

    QCoro::Task<LocationPermission> checkPermission() override;
    QCoro::Task<LocationPermission> requestPermission() override;
    QCoro::Task<DevicePosition> currentPosition() override;

private:
    std::unique_ptr<kavsar::PositionProvider> m_device;
};

// The devices of a check-in; what is left unset is this build's own.
struct CheckInDevices {
    std::shared_ptr<AttendanceQrScanner> scanner;
    std::shared_ptr<PositionProvider> location;

    CheckInDevices withDefaults() const;
};

}  // namespace kavsar::seller_dashboard
