#include "kit/style/share_file.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "kit/style/dialog_result.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace kavsar {

namespace {

void writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PlainException(file.errorString());
}

// The desktop's save choice, proposing `fileName` in Documents; answers the chosen path, or
// an empty one when the user closed the choice.
QCoro::Task<QString> askSavePath(QWidget* context, QString title, QString fileName, QString filter, QString dialogName,
                                 QString defaultSuffix) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto* dialog = new QFileDialog(context, title, QDir(documents).filePath(fileName), filter);
    dialog->setObjectName(dialogName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    if (!defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(defaultSuffix);
    auto chosen = std::make_shared<QString>();
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [chosen](const QString& file) { *chosen = file; });
    DialogResult closed{dialog};
    dialog->open();
    co_await closed;
    const QString path = *chosen;
    co_return path;
}

}  // namespace

bool openLocalFile(const QString& path) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

QCoro::Task<void> shareFileFromDesktop(QWidget* context, QString path, QString text) {
    auto asked = askSavePath(context, text, QFileInfo(path).fileName(),
                             QStringLiteral("Excel (*.") + QFileInfo(path).suffix() + u')',
                             QStringLiteral("shareFileDialog"), QString());
    const QString chosen = co_await std::move(asked);
    if (chosen.isEmpty())
        co_return;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        throw PlainException(source.errorString());
    writeWhole(chosen, source.readAll());
}

QCoro::Task<std::optional<QString>> saveBytesAs(QWidget* context, QString title, QString fileName, QString filter,
                                                QByteArray bytes, QString dialogName) {
    const QString suffix = QFileInfo(fileName).suffix();
    auto asked = askSavePath(context, title, fileName, filter, dialogName, suffix);
    const QString chosen = co_await std::move(asked);
    if (chosen.isEmpty())
        co_return std::nullopt;
    writeWhole(chosen, bytes);
    co_return chosen;
}

QString copyResourceToTemp(const QString& resource, const QString& fileName) {
    QFile asset(resource);
    if (!asset.open(QIODevice::ReadOnly))
        throw PlainException(asset.errorString() + QStringLiteral(": ") + resource);
    const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(fileName);
    writeWhole(path, asset.readAll());
    return path;
}

}  // namespace kavsar
