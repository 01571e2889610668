#include "toolkit/charts/chart_labels.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace toolkit::charts {

namespace {

QString notFinite(double value) {
    if (std::isnan(value))
        return QString();
    return value > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
}

}  // namespace

QString fixedNumber(double value, int decimals) {
    if (!std::isfinite(value))
        return notFinite(value);
    decimals = std::max(decimals, 0);
    // The shortest decimal text of the value is what a person sees as its digits, so the
    // rounding is done on those digits rather than on the binary fraction.
    QString digits = QString::number(std::abs(value), 'f', QLocale::FloatingPointShortest);
    qsizetype point = digits.indexOf(u'.');
    if (point < 0) {
        point = digits.size();
        digits += u'.';
    }
    digits.remove(point, 1);
    const qsizetype kept = point + decimals;
    while (digits.size() <= kept)
        digits += u'0';
    const bool up = digits[kept] >= u'5';
    digits.truncate(kept);
    qsizetype wholeDigits = point;
    if (up) {
        qsizetype i = kept - 1;
        for (; i >= 0 && digits[i] == u'9'; --i)
            digits[i] = u'0';
        if (i >= 0) {
            digits[i] = QChar(digits[i].unicode() + 1);
        } else {
            digits.prepend(u'1');
            ++wholeDigits;
        }
    }
    QString text = digits.left(wholeDigits);
    if (text.isEmpty())
        text = QStringLiteral("0");
    if (decimals > 0)
        text += u'.' + digits.mid(wholeDigits);
    const bool zero = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'0' || c == u'.'; });
    return value < 0 && !zero ? u'-' + text : text;
}

QString compactNumber(double value) {
    if (!std::isfinite(value))
        return notFinite(value);
    const double magnitude = std::abs(value);
    if (magnitude >= 1'000'000)
        return fixedNumber(value / 1'000'000, 1) + u'M';
    if (magnitude >= 1'000)
        return fixedNumber(value / 1'000, 1) + u'K';
    return fixedNumber(value, 0);
}

QString shortestNumber(double value) {
    if (!std::isfinite(value))
        return notFinite(value);
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

}  // namespace toolkit::charts
