#include "core/storage/user_temp_file.h"

#include "core/api_client/exceptions/plain_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace kavsar {

QString userTempFolder() {
    const QString system = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
#ifdef Q_OS_WIN
    return system;
#else
    const uint user = ::getuid();
    const QString folder = QDir(system).filePath(QStringLiteral("kavsar-") + QString::number(user));
    QDir().mkpath(folder);
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != user)
        throw PlainException(QStringLiteral("the temporary folder is not the user's own: ") + folder);
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if ((info.permissions() & others) &&
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw PlainException(QStringLiteral("the temporary folder cannot be closed to others: ") + folder);
    return folder;
#endif
}

bool isSafeTempFileName(const QString& name) {
    if (name.isEmpty() || name.size() > 200 || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'.' || c == u'_' || c == u'-';
        if (!plain)
            return false;
    }
    return true;
}

QString writeUserTempFile(const QString& name, const QByteArray& bytes) {
    if (!isSafeTempFileName(name))
        throw PlainException(QStringLiteral("not a safe file name: ") + name);
    const QString path = QDir(userTempFolder()).filePath(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PlainException(file.errorString());
    return path;
}

}  // namespace kavsar
