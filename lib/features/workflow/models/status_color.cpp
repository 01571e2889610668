#include "features/workflow/models/status_color.h"

namespace kavsar::workflow {

namespace {

QString withoutFirstHash(QString color) {
    if (const qsizetype hash = color.indexOf(u'#'); hash >= 0)
        color.remove(hash, 1);
    return color;
}

bool allHexDigits(const QString& text) {
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return !text.isEmpty();
}

}  // namespace

QRgb workflowStatusColor(const QString& color) {
    QString digits = withoutFirstHash(color);
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));
    // Digits only: the number reader would also take a sign, spaces or "0x".
    bool read = false;
    const uint value = allHexDigits(digits) ? digits.toUInt(&read, 16) : 0;
    return read ? static_cast<QRgb>(value) : kStatusFallbackColor;
}

QRgb statusGridColor(const QString& color) {
    const QString digits = withoutFirstHash(color);
    if (!allHexDigits(digits))
        return kStatusFallbackColor;
    if (digits.size() == 6)
        return 0xFF000000u | digits.toUInt(nullptr, 16);
    if (digits.size() == 8)
        return static_cast<QRgb>(digits.toUInt(nullptr, 16));
    return kStatusFallbackColor;
}

}  // namespace kavsar::workflow
