#include "app_ui/number_reader.h"

#include <QLocale>
#include <QString>

#include <cmath>

namespace kavsar {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

std::optional<double> parseNumber(QStringView text, QChar decimalSeparator, QChar groupSeparator) {
    if (isDigit(decimalSeparator) || decimalSeparator == groupSeparator)
        return std::nullopt;
    const QStringView trimmed = text.trimmed();
    qsizetype i = 0;
    QString normal;
    if (i < trimmed.size() && (trimmed[i] == u'-' || trimmed[i] == u'+')) {
        if (trimmed[i] == u'-')
            normal += u'-';
        ++i;
    }
    // Integer part: digits, with groups of exactly three after the first when grouped.
    qsizetype intDigits = 0;
    qsizetype groupLength = 0;  // digits since the last group separator
    bool grouped = false;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (isDigit(c)) {
            normal += c;
            ++intDigits;
            if (grouped)
                ++groupLength;
            continue;
        }
        const bool isGroup = c == groupSeparator || (isBlank(groupSeparator) && isBlank(c));
        if (!isGroup)
            break;
        // The first group holds one to three digits, every later one exactly three.
        if (intDigits == 0 || (grouped ? groupLength != 3 : intDigits > 3))
            return std::nullopt;
        grouped = true;
        groupLength = 0;
    }
    if (grouped && groupLength != 3)
        return std::nullopt;
    qsizetype fractionDigits = 0;
    if (i < trimmed.size() && trimmed[i] == decimalSeparator) {
        normal += u'.';
        for (++i; i < trimmed.size() && isDigit(trimmed[i]); ++i) {
            normal += trimmed[i];
            ++fractionDigits;
        }
    }
    if (i != trimmed.size() || intDigits + fractionDigits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(normal, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value + 0.0;
}

}  // namespace kavsar
