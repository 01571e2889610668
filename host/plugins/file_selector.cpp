#include "host/plugins/file_selector.h"

#include "host/host_window.h"
#include "host/platform_services.h"
#include "shell/root/platform_channels.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>

#include <memory>

namespace host {

namespace {

namespace channel = kavsar::platform_channels;
using toolkit::channels::MethodCall;

struct Request {
    QFileDialog::FileMode fileMode = QFileDialog::ExistingFile;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    bool answersList = false;
};

QCoro::Task<QVariant> handleFileSelector(QPointer<HostWindow> window, MethodCall call) {
    const QVariantMap arguments = call.arguments.toMap();
    Request request;
    if (call.method == QLatin1String(channel::file_selector::kOpenFiles)) {
        request.answersList = true;
        request.fileMode = arguments.value(QStringLiteral("multiple")).toBool() ? QFileDialog::ExistingFiles
                                                                                : QFileDialog::ExistingFile;
    } else if (call.method == QLatin1String(channel::file_selector::kSaveFile)) {
        request.fileMode = QFileDialog::AnyFile;
        request.acceptMode = QFileDialog::AcceptSave;
    } else if (call.method == QLatin1String(channel::file_selector::kDirectory)) {
        request.fileMode = QFileDialog::Directory;
    } else {
        throw toolkit::channels::MissingPluginError(call.channel, call.method);
    }
    if (!window) {
        throw toolkit::channels::PlatformError(QStringLiteral("no_window"), QStringLiteral("The main window is gone"));
    }

    // Not deleted on close: the answer is read after the dialog has finished, on a later turn.
    QPointer<QFileDialog> dialog = new QFileDialog(window, arguments.value(QStringLiteral("title")).toString());
    dialog->setFileMode(request.fileMode);
    dialog->setAcceptMode(request.acceptMode);
    if (request.fileMode == QFileDialog::Directory) {
        dialog->setOption(QFileDialog::ShowDirsOnly);
    }
    const QStringList filters = arguments.value(QStringLiteral("filters")).toStringList();
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
    }
    const QString suggested = arguments.value(QStringLiteral("suggestedName")).toString();
    if (!suggested.isEmpty()) {
        dialog->selectFile(suggested);
    }
    // Window-modal and asynchronous: no nested event loop.
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    const QStringList chosen = result == QDialog::Accepted && dialog ? dialog->selectedFiles() : QStringList();
    if (dialog) {
        dialog->deleteLater();
    }
    if (request.answersList) {
        co_return chosen;
    }
    co_return chosen.isEmpty() ? QVariant() : QVariant(chosen.first());
}

}  // namespace

void registerFileSelector(PlatformServices& services) {
    QPointer<HostWindow> window(&services.window());
    services.channels().registerHandler(QLatin1String(channel::kFileSelector), [window](MethodCall call) {
        return handleFileSelector(window, std::move(call));
    });
}

}  // namespace host
