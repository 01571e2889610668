#include "kit/images/pick_image.h"

#include "kit/style/dialog_result.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace kavsar {

QCoro::Task<std::optional<QFileInfo>> pickImageFromGallery(QWidget* context) {
    auto* dialog = new QFileDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("pickImageDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"));
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    const QPointer<QFileDialog> alive(dialog);
    dialog->open();
    DialogResult closed{dialog};
    const int result = co_await closed;
    if (result != QDialog::Accepted || !alive)
        co_return std::nullopt;
    const QStringList files = alive->selectedFiles();
    if (files.isEmpty())
        co_return std::nullopt;
    co_return QFileInfo(files.first());
}

}  // namespace kavsar
