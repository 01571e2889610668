#include "toolkit/numbers/number_reader.h"

#include <QByteArray>

#include <charconv>
#include <cmath>

namespace toolkit::numbers {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

std::optional<double> read(QStringView text, const Syntax& syntax) {
    const QChar group = syntax.groupSeparator;
    if (isDigit(syntax.decimalSeparator) || syntax.decimalSeparator == group)
        return std::nullopt;
    const QStringView trimmed = text.trimmed();
    // The number rewritten in the form from_chars reads: sign, digits, ".", exponent.
    QByteArray normal;
    normal.reserve(trimmed.size());
    qsizetype i = 0;
    if (i < trimmed.size() && (trimmed[i] == u'-' || trimmed[i] == u'+')) {
        if (trimmed[i] == u'-')
            normal += '-';
        ++i;
    }
    // Integer part: with groups, the first holds one to three digits and every later one three.
    qsizetype intDigits = 0;
    qsizetype groupLength = 0;
    bool grouped = false;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (isDigit(c)) {
            normal += char(c.unicode());
            ++intDigits;
            ++groupLength;
            continue;
        }
        const bool isGroup = !group.isNull() && (c == group || (isBlank(group) && isBlank(c)));
        if (!isGroup)
            break;
        if (intDigits == 0 || (grouped ? groupLength != 3 : intDigits > 3))
            return std::nullopt;
        grouped = true;
        groupLength = 0;
    }
    if (grouped && groupLength != 3)
        return std::nullopt;
    qsizetype fractionDigits = 0;
    if (i < trimmed.size() && trimmed[i] == syntax.decimalSeparator) {
        normal += '.';
        for (++i; i < trimmed.size() && isDigit(trimmed[i]); ++i) {
            normal += char(trimmed[i].unicode());
            ++fractionDigits;
        }
    }
    if (intDigits + fractionDigits == 0)
        return std::nullopt;
    if (syntax.exponent && i < trimmed.size() && (trimmed[i] == u'e' || trimmed[i] == u'E')) {
        normal += 'e';
        ++i;
        if (i < trimmed.size() && (trimmed[i] == u'-' || trimmed[i] == u'+'))
            normal += char(trimmed[i++].unicode());
        qsizetype exponentDigits = 0;
        for (; i < trimmed.size() && isDigit(trimmed[i]); ++i, ++exponentDigits)
            normal += char(trimmed[i].unicode());
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != trimmed.size())
        return std::nullopt;
    double value = 0;
    const char* end = normal.constData() + normal.size();
    const auto [stop, error] = std::from_chars(normal.constData(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value + 0.0;  // no "-0"
}

}  // namespace toolkit::numbers
