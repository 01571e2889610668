#include "support/printer/print_readers.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

namespace kavsar::testing {

namespace {

QByteArray runTool(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                   int* exitCode = nullptr, QByteArray* errors = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        qFatal("%s did not start (scripts/setup installs it)", qPrintable(program));
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitCode();
    if (errors)
        *errors = process.readAllStandardError();
    return process.readAllStandardOutput();
}

QStringList zbarLines(const QString& path) {
    const QByteArray out = runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), path});
    QStringList lines = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

}  // namespace

QStringList readBarcodes(const QImage& image) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    // A light margin round the picture, as the paper has beyond the print.
    QImage framed(image.width() + 40, image.height() + 40, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter painter(&framed);
    painter.drawImage(20, 20, image);
    painter.end();
    framed.save(path);
    return zbarLines(path);
}

DrawnSymbol drawAndRead(const QString& zintType, const QByteArray& data) {
    QTemporaryDir folder;
    DrawnSymbol symbol;
    const QString bars = folder.filePath(QStringLiteral("bars.png"));
    int exit = 0;
    QByteArray errors;
    runTool(QStringLiteral("zint"),
            {QStringLiteral("-b"), zintType, QStringLiteral("--noquietzones"), QStringLiteral("--notext"),
             QStringLiteral("--scale=0.5"), QStringLiteral("--esc"), QStringLiteral("-o"), bars, QStringLiteral("-d"),
             QString::fromLatin1(data).replace(u'\\', QStringLiteral("\\\\"))},
            {}, &exit, &errors);
    if (exit != 0) {
        symbol.error = QString::fromUtf8(errors).trimmed();
        return symbol;
    }
    symbol.modules = QImage(bars).width();
    const QString picture = folder.filePath(QStringLiteral("symbol.png"));
    runTool(QStringLiteral("zint"),
            {QStringLiteral("-b"), zintType, QStringLiteral("--quietzones"), QStringLiteral("--scale=2"),
             QStringLiteral("--esc"), QStringLiteral("-o"), picture, QStringLiteral("-d"),
             QString::fromLatin1(data).replace(u'\\', QStringLiteral("\\\\"))});
    symbol.read = zbarLines(picture);
    return symbol;
}

QString iconvNameOfEscPosTable(int table) {
    switch (table) {
    case 0:
        return QStringLiteral("CP437");
    case 2:
        return QStringLiteral("CP850");
    case 17:
        return QStringLiteral("CP866");
    case 46:
        return QStringLiteral("WINDOWS-1251");
    default:
        return {};
    }
}

std::optional<QString> iconvDecode(const QByteArray& bytes, const QString& page) {
    int exit = 0;
    const QByteArray out =
        runTool(QStringLiteral("iconv"), {QStringLiteral("-f"), page, QStringLiteral("-t"), QStringLiteral("UTF-8")},
                bytes, &exit);
    if (exit != 0)
        return std::nullopt;
    return QString::fromUtf8(out);
}

QList<EscPosPiece> splitEscPos(const QByteArray& job) {
    QList<EscPosPiece> pieces;
    const auto at = [&job](qsizetype i) { return i < job.size() ? static_cast<uchar>(job[i]) : 0; };
    const auto command = [&pieces, &job](qsizetype from, qsizetype length) {
        pieces.append({EscPosPiece::command, job.mid(from, length), 0, {}});
    };
    qsizetype i = 0;
    while (i < job.size()) {
        const uchar byte = at(i);
        if (byte == 0x1B) {
            const uchar c = at(i + 1);
            if (c == '*') {
                const int columns = at(i + 3) + 256 * at(i + 4);
                QImage band(columns, 24, QImage::Format_RGB32);
                band.fill(Qt::white);
                for (int x = 0; x < columns; ++x) {
                    for (int row = 0; row < 24; ++row) {
                        if (at(i + 5 + 3 * x + row / 8) & (0x80 >> (row % 8)))
                            band.setPixel(x, row, qRgb(0, 0, 0));
                    }
                }
                pieces.append({EscPosPiece::raster, job.mid(i, 5 + 3 * columns), 0, band});
                i += 5 + 3 * columns;
                continue;
            }
            const qsizetype length = (c == '@' || c == '2') ? 2 : 3;
            command(i, length);
            i += length;
        } else if (byte == 0x1C) {
            command(i, 2);
            i += 2;
        } else if (byte == 0x1D) {
            const uchar c = at(i + 1);
            if (c == 'k') {
                const int type = at(i + 2);
                if (type >= 65) {
                    const int length = at(i + 3);
                    pieces.append({EscPosPiece::barcode, job.mid(i + 4, length), type, {}});
                    i += 4 + length;
                } else {
                    const qsizetype end = job.indexOf('\0', i + 3);
                    pieces.append({EscPosPiece::barcode, job.mid(i + 3, end - i - 3), type, {}});
                    i = end + 1;
                }
                continue;
            }
            command(i, 3);
            i += 3;
        } else if (byte == 0x0A || byte == 0x0C) {
            command(i, 1);
            ++i;
        } else {
            if (pieces.isEmpty() || pieces.last().kind != EscPosPiece::text)
                pieces.append({EscPosPiece::text, {}, 0, {}});
            pieces.last().bytes.append(static_cast<char>(byte));
            ++i;
        }
    }
    return pieces;
}

QImage escPosRasterImage(const QByteArray& job) {
    QList<QImage> bands;
    int width = 0;
    for (const EscPosPiece& piece : splitEscPos(job)) {
        if (piece.kind == EscPosPiece::raster) {
            bands.append(piece.band);
            width = qMax(width, piece.band.width());
        }
    }
    QImage image(width, 24 * int(bands.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (qsizetype k = 0; k < bands.size(); ++k)
        painter.drawImage(0, 24 * int(k), bands[k]);
    return image;
}

}  // namespace kavsar::testing
