#include "features/sales/receipts/receipt_layout.h"

#include "core/printer/printer_settings.h"

#include <QLocale>

#include <algorithm>

#include <cmath>

namespace kavsar::sales {

ReceiptLayout::ReceiptLayout(const PrinterSettings& settings) {
    const double usable = settings.paperWidthMm - settings.marginLeftMm - settings.marginRightMm;
    const double characters = std::floor(usable / 2.5);
    // Settings beyond any paper still give a line the text can be built in.
    m_width = std::isfinite(characters) ? static_cast<int>(std::clamp(characters, -1000.0, 1000.0)) : 0;
    m_cellWidth = m_width > 4 ? m_width - 4 : 1;
}

void ReceiptLayout::rule(QString& out) const {
    out.resize(out.size() + qMax(0, m_width), u'-');
    out += u'\n';
}

void ReceiptLayout::border(QString& out) const {
    if (m_width < 2)
        return rule(out);
    out += u'+';
    out.resize(out.size() + m_width - 2, u'-');
    out += u'+';
    out += u'\n';
}

void ReceiptLayout::pair(QString& out, QStringView label, QStringView value) const {
    out += label;
    out.resize(out.size() + qMax<qsizetype>(1, m_width - label.size() - value.size()), u' ');
    out += value;
    out += u'\n';
}

void ReceiptLayout::centred(QString& out, QStringView text) const {
    if (text.size() < m_width)
        out.resize(out.size() + (m_width - text.size()) / 2, u' ');
    out += text;
    out += u'\n';
}

void ReceiptLayout::section(QString& out, QStringView text) const {
    if (text.size() < m_width)
        out.resize(out.size() + (m_width - text.size()) / 5, u' ');
    out += text;
    out += u'\n';
}

void ReceiptLayout::cell(QString& out, QStringView text) const {
    const QStringView shown = text.left(m_cellWidth);
    out += u"| ";
    out += shown;
    out.resize(out.size() + m_cellWidth - shown.size(), u' ');
    out += u" |\n";
}

void ReceiptLayout::wrappedCells(QString& out, QStringView text) const {
    forEachWrappedLine(text, m_cellWidth, [&](QStringView line) { cell(out, line); });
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
    // Building a locale costs more than formatting with it; a receipt formats hundreds.
    static const QLocale english = [] {
        QLocale locale(QLocale::English, QLocale::UnitedStates);
        locale.setNumberOptions(QLocale::DefaultNumberOptions);
        return locale;
    }();
    return english.toString(rounded, 'f', decimals);
}

void forEachWrappedLine(QStringView text, int width, const std::function<void(QStringView)>& emitLine) {
    const QStringView trimmed = text.trimmed();
    width = qMax(1, width);
    // Most receipt texts already are their one line: no blank but single spaces, and short.
    if (!trimmed.isEmpty() && trimmed.size() <= width) {
        bool single = true;
        for (qsizetype i = 0; i < trimmed.size() && single; ++i) {
            const QChar ch = trimmed.at(i);
            single = !ch.isSpace() || (ch == u' ' && !trimmed.at(i + 1).isSpace());
        }
        if (single) {
            emitLine(trimmed);
            return;
        }
    }
    bool emitted = false;
    const auto emitOne = [&](QStringView line) {
        emitted = true;
        emitLine(line);
    };
    // The line being filled; words are joined by one blank whatever separated them.
    QString current;
    current.reserve(width + 1);
    const auto place = [&](QStringView word) {
        if (word.size() > width) {
            if (!current.isEmpty())
                emitOne(current);
            while (word.size() > width) {
                emitOne(word.left(width));
                word = word.mid(width);
            }
            current.resize(0);
            current += word;
        } else if (current.isEmpty()) {
            current += word;
        } else if (current.size() + 1 + word.size() > width) {
            emitOne(current);
            // Emptied in place: the line keeps its memory for the next.
            current.resize(0);
            current += word;
        } else {
            current += u' ';
            current += word;
        }
    };
    qsizetype start = -1;
    for (qsizetype i = 0; i <= trimmed.size(); ++i) {
        const bool blank = i == trimmed.size() || trimmed.at(i).isSpace();
        if (blank && start >= 0) {
            place(trimmed.mid(start, i - start));
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    if (!current.isEmpty())
        emitOne(current);
    if (!emitted)
        emitLine(u"-");
}

QStringList wrapReceiptText(const QString& text, int width) {
    QStringList lines;
    forEachWrappedLine(text, width, [&lines](QStringView line) { lines << line.toString(); });
    return lines;
}

QString withoutControlCharacters(const QString& text) {
    // Most server texts have none: the text is shared, not copied.
    const QChar* const begin = text.constData();
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t code = begin[i].unicode();
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
            break;
    }
    if (i == text.size())
        return text;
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

}  // namespace kavsar::sales
