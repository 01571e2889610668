#include "features/attendance/widgets/attendance_texts.h"

#include "core/translation/language_locale.h"
#include "core/translation/tr.h"

namespace kavsar::attendance {

namespace {

QStringList texts(const Tr& tr, const char* prefix, int count) {
    QStringList list;
    for (int index = 1; index <= count; ++index)
        list << tr.text(QString::fromLatin1(prefix) + QString::number(index));
    return list;
}

}  // namespace

QString monthHeading(const QString& language, int year, int month) {
    const QLocale locale = languageLocale(language);
    QString name = locale.standaloneMonthName(month, QLocale::LongFormat);
    if (!name.isEmpty())
        name[0] = locale.toUpper(name.left(1)).at(0);
    return name + u' ' + QString::number(year);
}

DurationWords durationWords(const Tr& tr, bool spaced) {
    DurationWords words;
    words.day = tr.text(QStringLiteral("attendance.unit.day"));
    words.hour =
        tr.text(spaced ? QStringLiteral("attendance.unit.hour") : QStringLiteral("attendance.unit.hour_short"));
    words.minute =
        tr.text(spaced ? QStringLiteral("attendance.unit.minute") : QStringLiteral("attendance.unit.minute_short"));
    words.zero = tr.text(QStringLiteral("attendance.unit.zero"));
    words.spaced = spaced;
    return words;
}

QStringList calendarWeekdays(const Tr& tr) {
    return texts(tr, "attendance.weekday.calendar_", 7);
}

QStringList cardWeekdays(const Tr& tr) {
    return texts(tr, "attendance.weekday.card_", 7);
}

QStringList cardInitials(const Tr& tr) {
    return texts(tr, "attendance.weekday.initial_", 7);
}

}  // namespace kavsar::attendance
