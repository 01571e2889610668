#include "kit/images/pick_image.h"

#include "kit/style/open_until_accepted.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace kavsar {

namespace {

QCoro::Task<std::optional<QFileInfo>> pickIn(QWidget* context, QString nameFilter, QString objectName,
                                             QStandardPaths::StandardLocation start) {
    auto* dialog = new QFileDialog(context ? context->window() : nullptr);
    dialog->setObjectName(objectName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (!nameFilter.isEmpty())
        dialog->setNameFilter(nameFilter);
    dialog->setDirectory(QStandardPaths::writableLocation(start));
    const QPointer<QFileDialog> alive(dialog);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    const bool accepted = co_await opening;
    if (!accepted || !alive)
        co_return std::nullopt;
    const QStringList files = alive->selectedFiles();
    if (files.isEmpty())
        co_return std::nullopt;
    co_return QFileInfo(files.first());
}

}  // namespace

QCoro::Task<std::optional<QFileInfo>> pickOneFile(QWidget* context, QString nameFilter, QString objectName) {
    QCoro::Task<std::optional<QFileInfo>> picking =
        pickIn(context, std::move(nameFilter), std::move(objectName), QStandardPaths::DocumentsLocation);
    co_return co_await picking;
}

QCoro::Task<std::optional<QFileInfo>> pickImageFromGallery(QWidget* context) {
    QCoro::Task<std::optional<QFileInfo>> picking =
        pickIn(context, QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"),
               QStringLiteral("pickImageDialog"), QStandardPaths::PicturesLocation);
    co_return co_await picking;
}

}  // namespace kavsar
