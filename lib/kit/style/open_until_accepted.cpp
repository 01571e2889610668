#include "kit/style/open_until_accepted.h"

#include "kit/style/dialog_result.h"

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

}  // namespace kavsar
