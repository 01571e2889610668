#include "core/storage/user_temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace kavsar {

std::optional<QString> userTemporaryFolder() {
    const QString shared = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
#ifdef Q_OS_WIN
    // The temporary folder of a Windows account is inside its own profile already.
    if (shared.isEmpty() || !QDir().mkpath(shared))
        return std::nullopt;
    return shared;
#else
    const QString folder = QDir(shared).filePath(QStringLiteral("kavsar-") + QString::number(::getuid()));
    QFileInfo info(folder);
    if (!info.exists() && !QDir().mkdir(folder))
        return std::nullopt;
    info = QFileInfo(folder);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
        return std::nullopt;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    if ((info.permissions() & others) &&
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return std::nullopt;
    return info.absoluteFilePath();
#endif
}

std::optional<QString> writeUserTemporaryFile(const QString& fileName, const QByteArray& bytes) {
    if (fileName.isEmpty() || fileName == u"." || fileName == u".." || fileName.contains(u'/') ||
        fileName.contains(u'\\'))
        return std::nullopt;
    const std::optional<QString> folder = userTemporaryFolder();
    if (!folder)
        return std::nullopt;
    const QString path = QDir(*folder).filePath(fileName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    if (file.write(bytes) != bytes.size() || !file.commit())
        return std::nullopt;
    return path;
}

}  // namespace kavsar
