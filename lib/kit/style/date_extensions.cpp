#include "kit/style/date_extensions.h"

#include "kit/style/format_exception.h"

#include <QRegularExpression>

#include <stdexcept>

namespace kavsar {

namespace {

// The range of date-time values the server's other clients accept: 100,000,000 days.
constexpr qint64 kMaxEpochMilliseconds = 8'640'000'000'000'000;

QDateTime localFromMilliseconds(qint64 milliseconds) {
    if (milliseconds > kMaxEpochMilliseconds || milliseconds < -kMaxEpochMilliseconds)
        throw std::out_of_range("epoch milliseconds out of range: " + std::to_string(milliseconds));
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime);
}

// "yyyy" of the date patterns: at least four digits, a sign for years before year 1.
QString fourDigitYear(int year) {
    const QString digits = QStringLiteral("%1").arg(qAbs(year), 4, 10, QLatin1Char('0'));
    return year < 0 ? u'-' + digits : digits;
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString dateText(const QDate& date, QChar separator, bool dayFirst) {
    if (dayFirst)
        return twoDigits(date.day()) + separator + twoDigits(date.month()) + separator + fourDigitYear(date.year());
    return fourDigitYear(date.year()) + separator + twoDigits(date.month()) + separator + twoDigits(date.day());
}

QDateTime parseLocalMidnight(const QString& text, QChar separator) {
    const QRegularExpression shape(
        QStringLiteral("^([0-9]{4})%1([0-9]{1,2})%1([0-9]{1,2})$").arg(QRegularExpression::escape(QString(separator))));
    const QRegularExpressionMatch match = shape.match(text);
    const QDate date = match.hasMatch()
                           ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
                           : QDate();
    if (!date.isValid())
        throw FormatException("Trying to read date from \"" + text.toStdString() + "\"");
    return QDateTime(date, QTime(0, 0), Qt::LocalTime);
}

}  // namespace

QString TimestampToFormattedDate::toFormattedDate(qint64 milliseconds) {
    return dateText(localFromMilliseconds(milliseconds).date(), u'.', true);
}

QString TimestampToFormattedDate::toFormatDateWithTime(qint64 milliseconds) {
    const QDateTime local = localFromMilliseconds(milliseconds);
    return dateText(local.date(), u'.', true) + u' ' + QString::number(local.time().hour()) + u':' +
           twoDigits(local.time().minute());
}

QString TimestampToFormattedDate::toFormattedDateToBackend(qint64 milliseconds) {
    return dateText(localFromMilliseconds(milliseconds).date(), u'-', false);
}

QString TimestampToFormattedDate::fromIntToString(qint64 milliseconds) {
    const QDateTime local = localFromMilliseconds(milliseconds);
    const QTime time = local.time();
    return dateText(local.date(), u'-', false) + u'T' + twoDigits(time.hour()) + u':' + twoDigits(time.minute()) +
           u':' + twoDigits(time.second()) + u'.' + QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
}

QString FormattedDateX::formatDateTimeToUpload(const QDateTime& dateTime) {
    return dateText(dateTime.date(), u'-', false);
}

QString FormattedDateX::formatDateTimeToUploadWithSemi(const QDateTime& dateTime) {
    return dateText(dateTime.date(), u'/', false);
}

QDateTime ConvertStringToDateTimeX::convertToDate(const QString& text) {
    return parseLocalMidnight(text, u'-');
}

QDateTime ConvertStringToDateTimeX::convertToDateTime(const QString& text) {
    return parseLocalMidnight(text, u'/');
}

QString AppFormatter::date(const QDateTime& dateTime) {
    const QDate date = dateTime.date();
    return twoDigits(date.day()) + u'.' + twoDigits(date.month()) + u'.' + QString::number(date.year());
}

}  // namespace kavsar
