#include "toolkit/numbers/number_reader.h"

#include <charconv>
#include <cmath>
#include <string>

namespace toolkit::numbers {

namespace {

// On plain UTF-16 units: long lists of numbers (a boundary of 10,000 points) are read here,
// and the unit compares cost nothing where QChar's operators would be calls.
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\u00A0' || c == u'\u202F';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

std::optional<double> read(QStringView text, const Syntax& syntax) {
    const char16_t group = syntax.groupSeparator.unicode();
    const bool grouping = !syntax.groupSeparator.isNull();
    const char16_t separator = syntax.decimalSeparator.unicode();
    if (isDigit(separator) || syntax.decimalSeparator == syntax.groupSeparator)
        return std::nullopt;
    const QStringView trimmed = text.trimmed();
    const char16_t* units = trimmed.utf16();
    const qsizetype size = trimmed.size();
    // The number rewritten in the form from_chars reads: sign, digits, ".", exponent; never
    // longer than the text. Short numbers are rewritten on the stack.
    char onStack[64];
    std::string onHeap;
    if (size >= qsizetype(sizeof onStack))
        onHeap.resize(std::size_t(size));
    char* const normal = onHeap.empty() ? onStack : onHeap.data();
    qsizetype length = 0;
    qsizetype i = 0;
    if (i < size && (units[i] == u'-' || units[i] == u'+')) {
        if (units[i] == u'-')
            normal[length++] = '-';
        ++i;
    }
    // Integer part: with groups, the first holds one to three digits and every later one three.
    qsizetype intDigits = 0;
    qsizetype groupLength = 0;
    bool grouped = false;
    for (; i < size; ++i) {
        const char16_t c = units[i];
        if (isDigit(c)) {
            normal[length++] = char(c);
            ++intDigits;
            ++groupLength;
            continue;
        }
        const bool isGroup = grouping && (c == group || (isBlank(group) && isBlank(c)));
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
    if (i < size && units[i] == separator) {
        normal[length++] = '.';
        for (++i; i < size && isDigit(units[i]); ++i) {
            normal[length++] = char(units[i]);
            ++fractionDigits;
        }
    }
    if (intDigits + fractionDigits == 0)
        return std::nullopt;
    if (syntax.exponent && i < size && (units[i] == u'e' || units[i] == u'E')) {
        normal[length++] = 'e';
        ++i;
        if (i < size && (units[i] == u'-' || units[i] == u'+'))
            normal[length++] = char(units[i++]);
        qsizetype exponentDigits = 0;
        for (; i < size && isDigit(units[i]); ++i, ++exponentDigits)
            normal[length++] = char(units[i]);
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != size)
        return std::nullopt;
    double value = 0;
    const char* end = normal + length;
    const auto [stop, error] = std::from_chars(normal, end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value + 0.0;  // no "-0"
}

}  // namespace toolkit::numbers
