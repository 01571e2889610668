#pragma once

// Handing a file the program wrote to the user. The desktop has no share sheet: the user
// picks where a copy of the file is kept, Documents proposed.

#include <QCoroTask>
#include <QString>

#include <functional>

class QWidget;

namespace kavsar {

// Offers the file at `path` with a short `text` describing it. Throws when the copy cannot
// be written; a user who closes the choice without picking a place has nothing to report.
using FileSharer = std::function<QCoro::Task<void>(QWidget* context, QString path, QString text)>;

QCoro::Task<void> shareFileFromDesktop(QWidget* context, QString path, QString text);

// Opens a file the program wrote with the desktop's program for it. Only an existing regular
// file is handed over, always as a file address, so nothing but that file can be opened;
// answers whether the desktop took it.
bool openLocalFile(const QString& path);

// Writes the bytes of the resource `resource` to the temporary folder as `fileName`, flushed
// to disk, and answers the file's path. Throws with the reason when either side fails.
QString copyResourceToTemp(const QString& resource, const QString& fileName);

}  // namespace kavsar
