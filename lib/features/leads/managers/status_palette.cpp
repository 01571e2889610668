#include "features/leads/managers/status_palette.h"

#include "kit/style/data_colours.h"

#include <QRegularExpression>

namespace kavsar::leads {

std::optional<QString> normalizeHex(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^#?([0-9a-fA-F]{6})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return QChar('#') + match.captured(1).toUpper();
}

QColor managerStatusColor(const QString& text) {
    const QString hex = normalizeHex(text).value_or(StatusPalette::leadStatuses().constFirst());
    bool ok = false;
    const uint rgb = hex.mid(1).toUInt(&ok, 16);
    return ok ? QColor::fromRgba(0xFF000000u | rgb) : QColor::fromRgba(0xFF0A84FFu);
}

const QStringList& statusPalette() {
    return StatusPalette::leadStatuses();
}

}  // namespace kavsar::leads
