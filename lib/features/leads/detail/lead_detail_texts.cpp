#include "features/leads/detail/lead_detail_texts.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <cstdlib>

namespace kavsar::leads {

QString formatFileSize(qint64 bytes) {
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = 1024 * 1024;
    if (bytes < kKilo)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes >= kMega)
        return QString::number(double(bytes) / double(kMega), 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / double(kKilo), 'f', 1) + QStringLiteral(" KB");
}

namespace {

QString firstCharacter(const QString& word) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = finder.toNextBoundary();
    return word.left(end > 0 ? end : word.size());
}

}  // namespace

QString leadInitials(const QString& title) {
    const QStringList words = title.simplified().split(QChar(' '), Qt::SkipEmptyParts);
    QString initials;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        initials += firstCharacter(words.at(i)).toUpper();
    return initials.isEmpty() ? QStringLiteral("L") : initials;
}

QString formatPlaybackTime(qint64 milliseconds) {
    const qint64 total = std::max<qint64>(0, milliseconds) / 1000;
    return QStringLiteral("%1:%2").arg(total / 60, 2, 10, QChar('0')).arg(total % 60, 2, 10, QChar('0'));
}

QString formatCountdownSpan(qint64 seconds, const CountdownUnits& units) {
    const qint64 span = std::llabs(seconds);
    const qint64 days = span / 86400;
    const qint64 hours = (span % 86400) / 3600;
    const qint64 minutes = (span % 3600) / 60;
    const qint64 rest = span % 60;
    if (days > 0)
        return QString::number(days) + units.days + QChar(' ') + QString::number(hours) + units.hours;
    if (hours > 0)
        return QString::number(hours) + units.hours + QChar(' ') + QString::number(minutes) + units.minutes;
    if (minutes > 0)
        return QString::number(minutes) + units.minutes + QChar(' ') + QString::number(rest) + units.seconds;
    return QString::number(rest) + units.seconds;
}

QString chatKeyForm(const QString& text) {
    const QString lower = text.toLower();
    QString kept;
    kept.reserve(lower.size());
    for (const QChar c : lower) {
        const char16_t u = c.unicode();
        const bool latin = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
        const bool cyrillic = (u >= u'а' && u <= u'я') || u == u'ё' || u == u'ғ' || u == u'қ' || u == u'ў' ||
                              u == u'ҳ';
        if (latin || cyrillic)
            kept += c;
    }
    return kept;
}

}  // namespace kavsar::leads
