#pragma once

// Text into the code pages printers understand, with tables of our own.
//
// One rule for every printer: a letter the page holds goes as its own byte; a letter it lacks
// goes in its nearest printable form (Ғ ғ Қ қ Ҳ ҳ Ў ў as Г г К к Х х У у, the Uzbek
// apostrophes ‘ ’ ʻ ʼ as ', typographic quotes and dashes as " and -, an accented Latin letter
// as its base letter); only what has no such form becomes "?".

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace kavsar {

enum class PrinterCodePage { ascii, cp437, cp850, cp866, windows1251, utf8 };

// The page a stored name stands for ("utf-8", "cp866", "windows-1251", "cp437", "cp850");
// none for any other name.
std::optional<PrinterCodePage> printerCodePageNamed(const QString& name);

// The text in `page` by the rule above, one character (code point) at a time; in UTF-8 every
// character has its bytes and only a lone surrogate becomes "?".
QByteArray encodeForPrinter(QStringView text, PrinterCodePage page);

// Receipt text in code page 866 by the same rule, one byte per UTF-16 code unit, as the
// receipt's columns count them: ASCII (control characters included) passes unchanged and each
// half of a surrogate pair becomes "?".
QByteArray encodeReceiptCp866(const QString& text);
// The same bytes appended to `bytes`.
void appendReceiptCp866(QByteArray& bytes, QStringView text);

// Text in Windows-1251 for devices that take whatever they are sent (the label scales).
QByteArray encodeWindows1251Lossy(const QString& text);
// Windows-1251 bytes as text; the one unassigned byte (0x98) reads as U+FFFD.
QString decodeWindows1251(QByteArrayView bytes);

}  // namespace kavsar
