#include "features/org_structure/utils/role_colour.h"

#include <algorithm>

namespace kavsar::org_structure {

namespace {

bool isHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

}  // namespace

std::optional<QColor> roleColourFromCode(const QString& code) {
    if (code.size() != 7 || code.front() != QLatin1Char('#'))
        return std::nullopt;
    // Checked by hand: the number reader would also take a sign or blanks.
    if (!std::all_of(code.begin() + 1, code.end(), isHexDigit))
        return std::nullopt;
    const uint rgb = QStringView(code).mid(1).toUInt(nullptr, 16);
    return QColor::fromRgb(0xFF000000u | rgb);
}

QString roleColourCode(const QColor& colour) {
    const uint rgb = colour.rgb() & 0xFFFFFFu;
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

}  // namespace kavsar::org_structure
