#include "kit/style/open_until_accepted.h"

#include "kit/style/dialog_result.h"

#include <QPointer>

namespace kavsar {

QCoro::Task<bool> openUntilAccepted(QDialog* dialog) {
    dialog->open();
    DialogResult closed{dialog};
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

QCoro::Task<bool> acceptedWhenClosed(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return openUntilAccepted(dialog);
}

QCoro::Task<bool> acceptedWhileAlive(QDialog* dialog, QObject* owner) {
    const QPointer<QObject> ownerAlive(owner);
    const QPointer<QDialog> dialogAlive(dialog);
    auto asking = acceptedWhenClosed(dialog);
    const bool accepted = co_await asking;
    const bool bothThere = !ownerAlive.isNull() && !dialogAlive.isNull();
    co_return accepted&& bothThere;
}

}  // namespace kavsar
