#include "kit/style/color_extensions.h"

#include "kit/style/format_exception.h"

namespace kavsar {

QString ColorExtension::hex(const QColor& color) {
    return u'#' + QStringLiteral("%1").arg(color.rgb() & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QColor StringColorExtention::fromStringToColor(const QString& text) {
    QString digits = text;
    if (digits.size() == 6 || digits.size() == 7)
        digits.prepend(QStringLiteral("ff"));
    if (const qsizetype hash = digits.indexOf(u'#'); hash >= 0)
        digits.remove(hash, 1);
    // More than eight digits would not fit a colour; reading them would silently drop the top.
    bool allHex = !digits.isEmpty() && digits.size() <= 8;
    for (const QChar c : digits)
        allHex = allHex && ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
    if (!allHex)
        throw FormatException("Invalid colour \"" + text.toStdString() + "\"");
    return QColor::fromRgba(digits.toUInt(nullptr, 16));
}

}  // namespace kavsar
