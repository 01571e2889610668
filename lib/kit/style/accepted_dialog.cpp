#include "kit/style/accepted_dialog.h"

#include "kit/style/dialog_result.h"

namespace kavsar {

QCoro::Task<bool> acceptedWhenClosed(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    DialogResult closed{dialog};
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

}  // namespace kavsar
