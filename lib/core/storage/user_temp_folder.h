#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kavsar {

// This user's own folder for temporary files (downloads to play, recordings to send): on
// systems whose temporary folder every user shares, a folder in it that only this user may
// enter, refused when someone else owns it or it is a link; created when missing. None when
// it cannot be had.
std::optional<QString> userTemporaryFolder();

// Writes `bytes` whole to `fileName` inside that folder through a save file (flushed and
// renamed into place, so no reader sees half a file) and gives the full path; none when the
// folder cannot be had, the name is not a plain file name ("", ".", "..", a separator) or
// writing fails.
std::optional<QString> writeUserTemporaryFile(const QString& fileName, const QByteArray& bytes);

}  // namespace kavsar
