#pragma once

// Temporary files the program hands to the user (a QR picture to share, a recording, a
// downloaded attachment). They go to a folder of this user only, never straight into a
// temporary folder that every account on the machine can write to, where another account
// could have planted a link under the name first.

#include <QByteArray>
#include <QString>

namespace kavsar {

// The user's own temporary folder, created when missing: the system's temporary folder on
// Windows (already per user there); elsewhere "kavsar-" + the user id inside it, readable by
// its owner alone. Throws a PlainException when it cannot be made or is not the user's own.
QString userTempFolder();

// Whether `name` can be used as a file name inside that folder as it stands: not empty, at most
// 200 characters, and only letters, digits, '.', '_' and '-', without "..", so that no outside
// text can lead the file into another folder.
bool isSafeTempFileName(const QString& name);

// Writes `bytes` whole as `name` in the user's temporary folder (through QSaveFile, so a failed
// write leaves no half-written file) and answers its path. Throws a PlainException with the
// reason when the name is not safe or the file cannot be written.
QString writeUserTempFile(const QString& name, const QByteArray& bytes);

}  // namespace kavsar
