#pragma once

// The fixed-width text forms shared by the sale receipt and the return receipt: line width
// from the paper, pairs, centred lines, table cells, word wrap and the number forms.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace kavsar {
struct PrinterSettings;
}

namespace kavsar::sales {

// ESC/POS allows 2.5 mm of paper width per character.
class ReceiptLayout {
public:
    explicit ReceiptLayout(const PrinterSettings& settings);

    int width() const { return m_width; }          // W
    int cellWidth() const { return m_cellWidth; }  // I

    // Each of these appends one line with its LF to `out`.
    void rule(QString& out) const;
    void border(QString& out) const;
    void pair(QString& out, QStringView label, QStringView value) const;
    void centred(QString& out, QStringView text) const;
    // A fifth of the spare width in front, not a half.
    void section(QString& out, QStringView text) const;
    void cell(QString& out, QStringView text) const;
    // One cell per line of the wrapped text.
    void wrappedCells(QString& out, QStringView text) const;

private:
    int m_width = 0;
    int m_cellWidth = 1;
};

// The quantity text: "3", "1.5", "0.25" (two decimals at most, trailing zeros dropped).
QString receiptNumber(double value);

// "#,##0" or "#,##0.00" in the en_US symbols, the amount rounded to the shown decimals.
QString receiptMoney(double value, bool withDecimals);

// Lines of at most `width` characters, broken at blanks; a word longer than a line is cut.
// An empty text is the one line "-".
QStringList wrapReceiptText(const QString& text, int width);
// The same lines, each handed to `emitLine` (valid only during the call).
void forEachWrappedLine(QStringView text, int width, const std::function<void(QStringView)>& emitLine);

// Server texts go into the printer's byte stream: control characters (C0, DEL, C1) would
// become printer commands, so they are dropped; tabs and line breaks become blanks.
QString withoutControlCharacters(const QString& text);

}  // namespace kavsar::sales
