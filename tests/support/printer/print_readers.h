#pragma once

// Reading back what a printer was sent, with tools this project did not write: zint draws a
// barcode command's symbology and data, zbarimg reads the barcodes in a picture, iconv decodes
// text from the code page a job selected. The small splitters below only find the commands in
// a job's bytes; every symbol and every text is decoded by those tools.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar::testing {

// What zbarimg reads in `image`, one "SYMBOLOGY:data" a barcode (e.g. "EAN-13:4600000000015").
QStringList readBarcodes(const QImage& image);

struct DrawnSymbol {
    QStringList read;  // what zbarimg reads in zint's picture of the symbol
    int modules = 0;   // the symbol's width in modules, bars only
    QString error;     // zint's complaint when it refused the data
};

// zint draws `data` as its symbology `zintType` (20 Code 128, 14 EAN with its check digit).
DrawnSymbol drawAndRead(const QString& zintType, const QByteArray& data);

// The iconv name of an ESC t code table, as the printers' manuals number them ("CP866" for 17);
// empty for one no reader here knows.
QString iconvNameOfEscPosTable(int table);

// `bytes` decoded by iconv from `page` (an iconv name: CP866, WINDOWS-1251, UTF-8, ...); none
// when iconv refuses them.
std::optional<QString> iconvDecode(const QByteArray& bytes, const QString& page);

// An ESC/POS job split into what matters for reading it back.
struct EscPosPiece {
    enum Kind { text, command, barcode, raster };
    Kind kind = text;
    QByteArray bytes;     // text: its bytes; command: the whole command; barcode: the data
    int barcodeType = 0;  // GS k m
    QImage band;          // raster: one ESC * 33 band, dots black
};
QList<EscPosPiece> splitEscPos(const QByteArray& job);

// The ESC/POS raster bands of a job stacked into one picture (white paper, black dots).
QImage escPosRasterImage(const QByteArray& job);

}  // namespace kavsar::testing
