#include "features/settings/hub/upload_file_part.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <stdexcept>

namespace kavsar::settings {

MultipartField uploadFilePart(const char* name, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    const QString fileName = QFileInfo(path).fileName();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    const QByteArray contentType = type.isDefault() ? QByteArray("application/octet-stream") : type.name().toUtf8();
    return {name, fileName, contentType, file.readAll()};
}

}  // namespace kavsar::settings
