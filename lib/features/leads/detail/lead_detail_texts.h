#pragma once

#include <QString>

namespace kavsar::leads {

// A recording's size as the sheet's subtitle gives it: bytes below 1 KB, then KB with one
// decimal, from 1 MB on MB with one decimal.
QString formatFileSize(qint64 bytes);

// One or two capital letters from the first two words of a title; each letter is a whole
// user-perceived character, so an emoji or a letter with a combining mark stays whole. "L" when
// the title has no word.
QString leadInitials(const QString& title);

// A playback position or length: whole minutes (not wrapped at an hour, two digits at least),
// then the seconds within the minute.
QString formatPlaybackTime(qint64 milliseconds);

// The letters after each number of a countdown, in the interface language.
struct CountdownUnits {
    QString days = QStringLiteral("k");
    QString hours = QStringLiteral("s");
    QString minutes = QStringLiteral("d");
    QString seconds = QStringLiteral("s");
};

// The two largest units of a span of seconds (its absolute value): "2k 5s", "3s 20d", "4d 9s",
// "42s".
QString formatCountdownSpan(qint64 seconds, const CountdownUnits& units = {});

// A key or a text as the chat search compares it: lower case, and only a-z, 0-9 and the
// Cyrillic and Uzbek letters kept.
QString chatKeyForm(const QString& text);

}  // namespace kavsar::leads
