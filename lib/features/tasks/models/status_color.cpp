#include "features/tasks/models/status_color.h"

namespace kavsar::tasks {

QColor parseStatusColor(const QString& text, QColor fallback) {
    if (text.isEmpty())
        return fallback;
    QString number = text;
    const qsizetype hash = number.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        number.replace(hash, 1, QStringLiteral("0xff"));
    bool ok = false;
    quint64 value = 0;
    if (number.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = number.mid(2).toULongLong(&ok, 16);
    else
        value = number.toULongLong(&ok, 10);
    if (!ok)
        return fallback;
    return QColor::fromRgba(static_cast<QRgb>(value & 0xFFFFFFFFu));
}

QString statusColorText(const QColor& color) {
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace kavsar::tasks
