#include "features/tasks/detail/attachment_store.h"

#include "core/api_client/api_client.h"

#include <boost/json/object.hpp>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <stdexcept>

namespace kavsar::tasks {

namespace {

constexpr qsizetype kLongestAttachmentName = 150;

bool sameBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.size() != bytes.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == bytes;
}

QString numbered(const QString& name, int number) {
    const QFileInfo info(name);
    const QString suffix = info.completeSuffix();
    const QString base = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    const QString numberedBase = QStringLiteral("%1 (%2)").arg(base).arg(number);
    return suffix.isEmpty() ? numberedBase : numberedBase + QLatin1Char('.') + suffix;
}

}  // namespace

AttachmentStore AttachmentStore::standard(ApiClient& client) {
    AttachmentStore store;
    store.folder = qEnvironmentVariable("KAVSAR_DOCUMENTS_DIR");
    if (store.folder.isEmpty())
        store.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    store.open = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    store.player = makeDefaultAudioPlayer;
    // The client's download joins the path to the server's own address, the only place the
    // bearer token is sent.
    store.pictures = [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); };
    return store;
}

QString safeAttachmentName(const QString& fileName) {
    QString name = fileName.mid(std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))) + 1);
    QString kept;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            QStringLiteral("<>:\"|?*").contains(c))
            continue;
        kept.append(c);
    }
    // Windows drops trailing dots and blanks, which would make "a.exe." run as "a.exe".
    while (!kept.isEmpty() && (kept.back() == QLatin1Char('.') || kept.back().isSpace()))
        kept.chop(1);
    while (!kept.isEmpty() && kept.front().isSpace())
        kept.remove(0, 1);
    if (kept.size() > kLongestAttachmentName) {
        const QString suffix = QFileInfo(kept).suffix().left(16);
        kept = suffix.isEmpty() ? kept.left(kLongestAttachmentName)
                                : kept.left(kLongestAttachmentName - suffix.size() - 1) + QLatin1Char('.') + suffix;
    }
    if (kept.isEmpty() || kept == u"." || kept == u"..")
        return QStringLiteral("file.dat");
    static const QStringList reserved{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL")};
    const QString stem = kept.section(QLatin1Char('.'), 0, 0).toUpper();
    const bool numberedDevice = (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
                                stem.size() == 4 && stem.at(3).isDigit();
    if (reserved.contains(stem) || numberedDevice)
        kept.prepend(QLatin1Char('_'));
    return kept;
}

bool isExecutableName(const QString& fileName) {
    static const QStringList programs{
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("msi"), QStringLiteral("msp"), QStringLiteral("scr"), QStringLiteral("pif"),
        QStringLiteral("cpl"), QStringLiteral("hta"), QStringLiteral("jar"), QStringLiteral("js"),
        QStringLiteral("jse"), QStringLiteral("vbs"), QStringLiteral("vbe"), QStringLiteral("wsf"),
        QStringLiteral("wsh"), QStringLiteral("ps1"), QStringLiteral("psm1"), QStringLiteral("lnk"),
        QStringLiteral("url"), QStringLiteral("reg"), QStringLiteral("dll"), QStringLiteral("sh"),
        QStringLiteral("run"), QStringLiteral("bin"), QStringLiteral("desktop"), QStringLiteral("appimage"),
        QStringLiteral("app"), QStringLiteral("command"), QStringLiteral("py"), QStringLiteral("pl")};
    return programs.contains(QFileInfo(fileName).suffix().toLower());
}

QString saveAttachment(const AttachmentStore& store, const QString& fileName, const QByteArray& bytes) {
    const QDir folder(store.folder);
    if (store.folder.isEmpty() || !folder.mkpath(QStringLiteral(".")))
        throw std::runtime_error("no folder to save the file in");
    const QString name = safeAttachmentName(fileName);
    QString path = folder.filePath(name);
    for (int number = 1; QFileInfo::exists(path) && !sameBytes(path, bytes); ++number)
        path = folder.filePath(numbered(name, number));
    if (!QFileInfo::exists(path)) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw std::runtime_error(file.errorString().toStdString());
    }
    return path;
}

SavedAttachment saveAndOpenAttachment(const AttachmentStore& store, const QString& fileName, const QByteArray& bytes) {
    SavedAttachment saved{saveAttachment(store, fileName, bytes), false};
    if (isExecutableName(saved.path))
        return saved;
    if (!store.open || !store.open(saved.path))
        throw std::runtime_error("the file could not be opened");
    saved.opened = true;
    return saved;
}

QByteArray attachmentBytes(const boost::json::object& entry) {
    const boost::json::value* data = entry.if_contains("fileData");
    if (!data || !data->is_string())
        throw std::runtime_error("the file has no data");
    const boost::json::string& text = data->get_string();
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())),
                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw std::runtime_error("the file's data is not Base64");
    return *decoded;
}

}  // namespace kavsar::tasks
