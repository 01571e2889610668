#pragma once

// Conversions between epoch milliseconds (the server's "createdAt" and similar fields), date
// values and texts. Every conversion from epoch milliseconds gives the computer's local time.

#include <QDateTime>
#include <QString>

namespace kavsar {

// Operations on epoch milliseconds. A count beyond ±100,000,000 days from the epoch throws
// std::out_of_range.
struct TimestampToFormattedDate {
    static QString toFormattedDate(qint64 milliseconds);           // "dd.MM.yyyy"
    static QString toFormatDateWithTime(qint64 milliseconds);      // "dd.MM.yyyy H:mm"
    static QString toFormattedDateToBackend(qint64 milliseconds);  // "yyyy-MM-dd"
    static QString fromIntToString(qint64 milliseconds);           // "2024-03-05T09:07:00.000"
};

// Operations on a date-time value, read in its own time zone (local or UTC).
struct FormattedDateX {
    static QString formatDateTimeToUpload(const QDateTime& dateTime);          // "yyyy-MM-dd"
    static QString formatDateTimeToUploadWithSemi(const QDateTime& dateTime);  // "yyyy/MM/dd"
};

// Operations on a text; both give local midnight and throw FormatException for text of
// another form or a day that does not exist.
struct ConvertStringToDateTimeX {
    static QDateTime convertToDate(const QString& text);      // "yyyy-MM-dd"
    static QDateTime convertToDateTime(const QString& text);  // "yyyy/MM/dd"
};

struct AppFormatter {
    // "05.03.2024"; the year as a plain number ("05.03.987").
    static QString date(const QDateTime& dateTime);
};

}  // namespace kavsar
