#include "trade/trade_info/receipt_layout.h"

#include "printer/printer_settings.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

#include <cmath>

namespace kavsar::trade {

ReceiptLayout::ReceiptLayout(const printer::PrinterSettings& settings) {
    const double usable = settings.paperWidthMm - settings.marginLeftMm - settings.marginRightMm;
    const double characters = std::floor(usable / 2.5);
    // Settings beyond any paper still give a line the text can be built in.
    m_width = std::isfinite(characters) ? static_cast<int>(std::clamp(characters, -1000.0, 1000.0)) : 0;
    m_cellWidth = m_width > 4 ? m_width - 4 : 1;
}

QString ReceiptLayout::rule() const {
    return QString(qMax(0, m_width), u'-') + u'\n';
}

QString ReceiptLayout::border() const {
    if (m_width >= 2)
        return u'+' + QString(m_width - 2, u'-') + u'+' + u'\n';
    return rule();
}

QString ReceiptLayout::pair(const QString& label, const QString& value) const {
    const qsizetype gap = qMax<qsizetype>(1, m_width - label.size() - value.size());
    return label + QString(gap, u' ') + value + u'\n';
}

QString ReceiptLayout::centred(const QString& text) const {
    if (text.size() < m_width)
        return QString((m_width - text.size()) / 2, u' ') + text + u'\n';
    return text + u'\n';
}

QString ReceiptLayout::section(const QString& text) const {
    if (text.size() < m_width)
        return QString((m_width - text.size()) / 5, u' ') + text + u'\n';
    return text + u'\n';
}

QString ReceiptLayout::cell(const QString& text) const {
    return QStringLiteral("| ") + text.left(m_cellWidth).leftJustified(m_cellWidth, u' ') + QStringLiteral(" |\n");
}

QString ReceiptLayout::wrappedCells(const QString& text) const {
    QString out;
    for (const QString& line : wrapReceiptText(text, m_cellWidth))
        out += cell(line);
    return out;
}

QString receiptNumber(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == std::trunc(value))
        return QString::number(value, 'f', 0);
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

QString receiptMoney(double value, bool withDecimals) {
    const int decimals = withDecimals ? 2 : 0;
    const double scale = withDecimals ? 100.0 : 1.0;
    double rounded = std::isfinite(value) ? std::round(value * scale) / scale : 0.0;
    if (rounded == 0)
        rounded = 0;  // no "-0"
    QLocale english(QLocale::English, QLocale::UnitedStates);
    english.setNumberOptions(QLocale::DefaultNumberOptions);
    return english.toString(rounded, 'f', decimals);
}

QStringList wrapReceiptText(const QString& text, int width) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {QStringLiteral("-")};
    width = qMax(1, width);
    QStringList lines;
    QString current;
    for (QString word : trimmed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (word.size() > width) {
            if (!current.isEmpty())
                lines << current;
            while (word.size() > width) {
                lines << word.left(width);
                word = word.mid(width);
            }
            current = word;
        } else if (current.isEmpty()) {
            current = word;
        } else if (current.size() + 1 + word.size() > width) {
            lines << current;
            current = word;
        } else {
            current += u' ' + word;
        }
    }
    if (!current.isEmpty())
        lines << current;
    if (lines.isEmpty())
        lines << QStringLiteral("-");
    return lines;
}

QString withoutControlCharacters(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code == u'\t' || code == u'\n' || code == u'\r')
            out += u' ';
        else if (code >= 0x20 && (code < 0x7F || code > 0x9F))
            out += ch;
    }
    return out;
}

}  // namespace kavsar::trade
