#include "support/paper/receipt_reader.h"

#include "support/printer/print_readers.h"

#include <algorithm>

namespace kavsar::testing {

namespace {

// The text in `table` as iconv decodes it; a fault when iconv could not.
QString decodeWithIconv(const QByteArray& bytes, int table, QString& fault) {
    const QString name = iconvNameOfEscPosTable(table);
    if (name.isEmpty()) {
        fault = QStringLiteral("text in code table %1, which no reader here knows").arg(table);
        return {};
    }
    const std::optional<QString> text = iconvDecode(bytes, name);
    if (!text)
        fault = QStringLiteral("iconv refused the text in ") + name;
    return text.value_or(QString());
}

}  // namespace

ReadReceipt readReceiptJob(const QByteArray& bytes) {
    ReadReceipt read;
    int table = -1;  // none selected: the printer's power-on table, whatever it is
    QByteArray run;  // text bytes in the current table
    const auto flush = [&] {
        if (run.isEmpty() || !read.fault.isEmpty())
            return;
        if (table < 0) {
            // Line feeds and other controls print no character: they need no code page.
            const bool printable = std::any_of(run.begin(), run.end(), [](char c) { return uchar(c) >= 0x20; });
            if (printable)
                read.fault =
                    QStringLiteral("text before any code page was selected: ") + QString::fromLatin1(run.left(40));
            else
                read.text += QString::fromLatin1(run);
            run.clear();
            return;
        }
        read.text += decodeWithIconv(run, table, read.fault);
        run.clear();
    };
    const auto at = [&bytes](qsizetype i) { return i < bytes.size() ? static_cast<uchar>(bytes[i]) : 0; };
    qsizetype i = 0;
    while (i < bytes.size() && read.fault.isEmpty()) {
        const uchar byte = at(i);
        const uchar next = at(i + 1);
        qsizetype length = 0;
        if (byte == 0x1C && next == '.') {
            length = 2;
        } else if (byte == 0x1B && next == '@') {
            flush();
            table = -1;
            length = 2;
        } else if (byte == 0x1B && next == 't') {
            flush();
            table = at(i + 2);
            length = 3;
        } else if (byte == 0x1B && (next == 'E' || next == 'a')) {
            length = 3;
        } else if (byte == 0x1B && next == 'p') {
            length = 5;
        } else if (byte == 0x1B && next == '*') {
            const qsizetype columns = at(i + 3) + 256 * at(i + 4);
            length = 5 + columns * (at(i + 2) >= 32 ? 3 : 1);
        } else if (byte == 0x1D && next == 'V') {
            length = at(i + 2) >= 65 ? 4 : 3;
        } else if (byte == 0x1D && next == '(' && at(i + 2) == 'k') {
            length = 5 + at(i + 3) + 256 * at(i + 4);
        } else if (byte == 0x1B || byte == 0x1C || byte == 0x1D) {
            read.fault = QStringLiteral("a command this reader does not know at byte %1").arg(i);
            break;
        } else {
            run.append(static_cast<char>(byte));
            ++i;
            continue;
        }
        if (i + length > bytes.size()) {
            read.fault = QStringLiteral("a command cut short at byte %1").arg(i);
            break;
        }
        i += length;
    }
    flush();
    return read;
}

}  // namespace kavsar::testing
