#include "features/leads/calls/phone_call.h"

#include "core/storage/persistent_storage.h"
#include "shell/update/url_opener.h"

#include <QRegularExpression>
#include <QUrl>

namespace kavsar::leads {

QString dialableNumber(const QString& phone) {
    static const QRegularExpression notDialled(QStringLiteral("[^0-9+]"));
    static const QRegularExpression plain(QStringLiteral("^\\+?[0-9]+$"));
    QString cleaned = phone;
    cleaned.remove(notDialled);
    return plain.match(cleaned).hasMatch() ? cleaned : QString();
}

QCoro::Task<PhoneCallOutcome> startPhoneCall(PersistentStorage& preferences, UrlOpener& opener, QString lidId,
                                             QString phone) {
    const QString number = dialableNumber(phone);
    if (number.isEmpty())
        co_return PhoneCallOutcome::NoNumber;
    QCoro::Task<void> storingLead = preferences.write(QLatin1String(kPendingCallLidIdKey), lidId);
    co_await storingLead;
    QCoro::Task<void> storingPhone = preferences.write(QLatin1String(kPendingCallPhoneKey), number);
    co_await storingPhone;
    QUrl link;
    link.setScheme(QStringLiteral("tel"));
    link.setPath(number);
    if (opener.open(link))
        co_return PhoneCallOutcome::Opened;
    QCoro::Task<void> forgetting = forgetPendingCall(preferences);
    co_await forgetting;
    co_return PhoneCallOutcome::NotOpened;
}

QCoro::Task<void> forgetPendingCall(PersistentStorage& preferences) {
    QCoro::Task<void> removingLead = preferences.remove(QLatin1String(kPendingCallLidIdKey));
    co_await removingLead;
    QCoro::Task<void> removingPhone = preferences.remove(QLatin1String(kPendingCallPhoneKey));
    co_await removingPhone;
}

}  // namespace kavsar::leads
