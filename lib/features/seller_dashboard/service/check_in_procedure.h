#pragma once

#include "features/seller_dashboard/service/attendance_rules.h"
#include "features/seller_dashboard/service/check_in_devices.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::seller_dashboard {

// What the check-in shows over its context: failures in a red notice bar, the out-of-range
// and success dialogs, and the reason dialog. Each dialog completes when it is closed.
class CheckInPrompts {
public:
    virtual ~CheckInPrompts() = default;
    virtual void showNoticeBar(QWidget* context, const QString& message) = 0;
    virtual QCoro::Task<void> showOutOfRange(QWidget* context) = 0;
    // The reason typed (trimmed, never empty), or none when the dialog was cancelled.
    virtual QCoro::Task<std::optional<QString>> askReason(QWidget* context, AttendanceReason reason, QDateTime now) = 0;
    virtual QCoro::Task<void> showSuccess(QWidget* context, bool isCheckIn) = 0;
};

// What a check-in runs with: the prompts are required; unset devices are this build's own,
// and the clock is the device's local time unless given.
struct CheckInEnvironment {
    CheckInDevices devices;
    std::shared_ptr<CheckInPrompts> prompts;
    std::function<QDateTime()> now;

    CheckInEnvironment withDefaults() const;
};

// One check-in (`isCheckIn`) or check-out: scan the branch's QR code, check the distance,
// ask a reason when late or early, send the record. True once the server recorded it and
// the success dialog was closed; false on every other outcome, each shown to the user. A
// context that goes away ends the run with false and shows nothing more.
QCoro::Task<bool> handleCheckInOrOut(QPointer<QWidget> context, ApiClient& apiClient, bool isCheckIn,
                                     CheckInEnvironment environment);

}  // namespace kavsar::seller_dashboard
