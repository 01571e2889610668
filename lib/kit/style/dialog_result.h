#pragma once

#include <QDialog>
#include <QPointer>

#include <coroutine>
#include <memory>

namespace kavsar {

// `DialogResult closed{dialog}; co_await closed;` resumes with the dialog's result code when it finishes, or
// with QDialog::Rejected when it is destroyed first (its window closed under it), so no
// awaiting coroutine is left hanging. The dialog is shown by whoever created it. Keep it a
// named local: GCC 12 destroys a temporary awaiter of a co_await expression twice.
struct DialogResult {
    QPointer<QDialog> dialog;
    int result = QDialog::Rejected;

    bool await_ready() const noexcept { return dialog.isNull(); }
    void await_suspend(std::coroutine_handle<> handle) {
        auto done = std::make_shared<bool>(false);
        auto finish = [this, handle, done](int code) {
            if (*done)
                return;
            *done = true;
            result = code;
            handle.resume();
        };
        QObject::connect(dialog, &QDialog::finished, dialog, finish);
        QObject::connect(dialog, &QObject::destroyed, [finish] { finish(QDialog::Rejected); });
    }
    int await_resume() const noexcept { return result; }
};

}  // namespace kavsar
