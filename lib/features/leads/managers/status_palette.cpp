#include "features/leads/managers/status_palette.h"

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
    const QString hex = normalizeHex(text).value_or(QStringLiteral("#0A84FF"));
    bool ok = false;
    const uint rgb = hex.mid(1).toUInt(&ok, 16);
    return ok ? QColor::fromRgba(0xFF000000u | rgb) : QColor::fromRgba(0xFF0A84FFu);
}

const QStringList& statusPalette() {
    static const QStringList palette{
        QStringLiteral("#0A84FF"), QStringLiteral("#12B76A"), QStringLiteral("#F79009"), QStringLiteral("#F04438"),
        QStringLiteral("#7A5AF8"), QStringLiteral("#06AED4"), QStringLiteral("#2E90FA"), QStringLiteral("#6172F3"),
        QStringLiteral("#17B26A"), QStringLiteral("#D444F1"), QStringLiteral("#344054"), QStringLiteral("#667085"),
    };
    return palette;
}

}  // namespace kavsar::leads
