#include "features/ai_sales/beauty_ai/service/picture_gallery.h"

#include <QDir>
#include <QImage>
#include <QSaveFile>
#include <QStandardPaths>

namespace kavsar::ai_sales {

namespace {

GalleryFailure::Kind kindOf(QFileDevice::FileError error) {
    switch (error) {
    case QFileDevice::PermissionsError:
    case QFileDevice::OpenError:
        return GalleryFailure::Kind::accessDenied;
    case QFileDevice::ResourceError:
    case QFileDevice::WriteError:
        return GalleryFailure::Kind::notEnoughSpace;
    default:
        return GalleryFailure::Kind::other;
    }
}

}  // namespace

GalleryFailure::GalleryFailure(Kind kind, QString detail) : m_kind(kind), m_text(detail.toStdString()) {}

FolderPictureGallery::FolderPictureGallery(QString folder) : m_folder(std::move(folder)) {}

QString FolderPictureGallery::save(const QByteArray& picture, const QString& fileName) {
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') || fileName.startsWith(u'.'))
        throw GalleryFailure(GalleryFailure::Kind::other, QStringLiteral("bad file name"));
    QImage image;
    if (!image.loadFromData(picture))
        throw GalleryFailure(GalleryFailure::Kind::unsupportedFormat, QStringLiteral("not a picture"));
    const QString folder =
        m_folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) : m_folder;
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw GalleryFailure(GalleryFailure::Kind::accessDenied, QStringLiteral("no pictures folder"));
    const QString path = QDir(folder).filePath(fileName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw GalleryFailure(kindOf(file.error()), file.errorString());
    if (!image.save(&file, "PNG")) {
        const GalleryFailure::Kind kind = kindOf(file.error());
        file.cancelWriting();
        throw GalleryFailure(kind == GalleryFailure::Kind::other ? GalleryFailure::Kind::notEnoughSpace : kind,
                             file.errorString());
    }
    if (!file.commit())
        throw GalleryFailure(kindOf(file.error()), file.errorString());
    return path;
}

std::shared_ptr<PictureGallery> desktopPictureGallery() {
    return std::make_shared<FolderPictureGallery>();
}

}  // namespace kavsar::ai_sales
