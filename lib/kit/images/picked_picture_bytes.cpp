#include "kit/images/picked_picture_bytes.h"

#include "kit/images/pick_image.h"

#include <QFile>
#include <QLoggingCategory>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcPickedPicture, "kavsar.image.picked")

}  // namespace

QCoro::Task<std::optional<PickedPicture>> pickPictureBytes(QWidget* context) {
    QCoro::Task<std::optional<QFileInfo>> picking = pickImageFromGallery(context);
    const std::optional<QFileInfo> picked = co_await picking;
    if (!picked)
        co_return std::nullopt;
    QFile file(picked->absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPickedPicture).noquote() << "picture not read:" << file.fileName() << file.errorString();
        co_return std::nullopt;
    }
    co_return PickedPicture{picked->fileName(), file.readAll()};
}

}  // namespace kavsar
