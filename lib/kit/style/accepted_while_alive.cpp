#include "kit/style/accepted_while_alive.h"

#include "kit/style/open_until_accepted.h"

#include <QDialog>
#include <QPointer>

namespace kavsar {

QCoro::Task<bool> acceptedWhileAlive(QDialog* dialog, QObject* owner) {
    const QPointer<QObject> ownerAlive(owner);
    const QPointer<QDialog> dialogAlive(dialog);
    auto asking = acceptedWhenClosed(dialog);
    const bool accepted = co_await asking;
    co_return accepted&& ownerAlive&& dialogAlive;
}

}  // namespace kavsar
