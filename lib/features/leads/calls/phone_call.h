#pragma once

#include <QCoroTask>
#include <QString>

namespace kavsar {
class PersistentStorage;
class UrlOpener;
}  // namespace kavsar

namespace kavsar::leads {

// The preference entries of the call last started: the lead whose recording is expected next,
// and the number dialled.
inline constexpr char kPendingCallLidIdKey[] = "erp_pending_call_lid_id";
inline constexpr char kPendingCallPhoneKey[] = "erp_pending_call_phone";

// The number a "tel:" link carries: the digits of `phone` with a "+" in front when it had one
// there. Empty when no digit is left, or when a "+" stands anywhere but first, which is no
// plain number.
QString dialableNumber(const QString& phone);

enum class PhoneCallOutcome {
    NoNumber,   // nothing dialable: "Telefon raqami topilmadi", nothing stored
    Opened,     // the system took the link; the call stays pending
    NotOpened,  // nothing opened it; the pending entries were removed again
};

// Remembers the call to `lidId` and hands "tel:" + the number to `opener`, which tests replace
// by one that records instead of launching a program.
QCoro::Task<PhoneCallOutcome> startPhoneCall(PersistentStorage& preferences, UrlOpener& opener, QString lidId,
                                             QString phone);

// Forgets the pending call (after its recording was attached).
QCoro::Task<void> forgetPendingCall(PersistentStorage& preferences);

}  // namespace kavsar::leads
