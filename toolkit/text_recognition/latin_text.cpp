#include "toolkit/text_recognition/latin_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QMutex>
#include <QString>

#include <stdexcept>

namespace toolkit::text {

namespace {

using ReadLatinText = int (*)(const unsigned char* bits, int width, int height, int bytesPerLine,
                              void (*sink)(void* context, const char* utf8), void* context);

// Loaded once and kept for the rest of the run; reads may come from several worker threads.
ReadLatinText recogniser() {
    static QMutex loading;
    static ReadLatinText entry = nullptr;
    const QMutexLocker locked(&loading);
    if (entry)
        return entry;
    const QString name = QFileInfo(QStringLiteral(KAVSAR_TEXT_RECOGNITION_BUILT)).fileName();
    for (const QString& path : {QCoreApplication::applicationDirPath() + u'/' + name,
                                QStringLiteral(KAVSAR_TEXT_RECOGNITION_BUILT)}) {
        if (!QFileInfo::exists(path))
            continue;
        QLibrary module(path);
        entry = reinterpret_cast<ReadLatinText>(module.resolve("kavsar_read_latin_text"));
        if (entry)
            return entry;
        throw std::runtime_error("the text recogniser cannot be loaded: " + module.errorString().toStdString());
    }
    throw std::runtime_error("the text recogniser " + name.toStdString() + " is not installed");
}

void keepText(void* context, const char* utf8) {
    *static_cast<QString*>(context) = QString::fromUtf8(utf8);
}

}  // namespace

QString readLatinText(const QImage& picture) {
    const ReadLatinText read = recogniser();
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QString text;
    if (read(grey.constBits(), grey.width(), grey.height(), static_cast<int>(grey.bytesPerLine()), &keepText, &text) != 0)
        throw std::runtime_error("the text recogniser cannot start");
    return text;
}

}  // namespace toolkit::text
