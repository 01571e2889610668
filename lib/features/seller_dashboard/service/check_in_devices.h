#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>

#include <memory>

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

// The devices of a check-in; what is left unset is this build's own.
struct CheckInDevices {
    std::shared_ptr<AttendanceQrScanner> scanner;
    std::shared_ptr<PositionProvider> location;

    CheckInDevices withDefaults() const;
};

}  // namespace kavsar::seller_dashboard
