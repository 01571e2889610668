#pragma once

// Text into the code pages printers understand, with tables of our own.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace kavsar {

// Receipt text in code page 866: one byte per UTF-16 code unit. ASCII (control characters
// included) passes unchanged, Russian letters take their code-page bytes, the Uzbek letters
// Ғ ғ Қ қ Ҳ ҳ print as Г г К к Х х, and everything else becomes "?".
QByteArray encodeReceiptCp866(const QString& text);
// The same bytes appended to `bytes`.
void appendReceiptCp866(QByteArray& bytes, QStringView text);

// The text in the named character set ("utf-8", "cp866" or "windows-1251"); none when the
// set is not one of these or a character has no place in it.
std::optional<QByteArray> encodeToCharset(const QString& text, const QString& charset);

// Text in Windows-1251 for devices that take whatever they are sent: accented Latin letters
// go as their base letters and any other character the code page lacks as "?".
QByteArray encodeWindows1251Lossy(const QString& text);
// Windows-1251 bytes as text; the one unassigned byte (0x98) reads as U+FFFD.
QString decodeWindows1251(QByteArrayView bytes);

}  // namespace kavsar
