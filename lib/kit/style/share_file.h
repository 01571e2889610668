#pragma once

// Handing a file the program wrote to the user. The desktop has no share sheet: the user
// picks where a copy of the file is kept, Documents proposed.

#include "kit/widgets/widget_fwd.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar {

// Offers the file at `path` with a short `text` describing it. Throws when the copy cannot
// be written; a user who closes the choice without picking a place has nothing to report.
using FileSharer = std::function<QCoro::Task<void>(QWidget* context, QString path, QString text)>;

QCoro::Task<void> shareFileFromDesktop(QWidget* context, QString path, QString text);

// Asks where to keep `bytes` under the title `title` (a save choice named `dialogName`,
// proposing `fileName` in Documents, `filter` naming the one kind of file offered,
// "PDF (*.pdf)") and writes them there whole. Answers the chosen path, or none when the user
// closed the choice. Throws a PlainException with the reason when the file cannot be written.
QCoro::Task<std::optional<QString>> saveBytesAs(QWidget* context, QString title, QString fileName, QString filter,
                                                QByteArray bytes,
                                                QString dialogName = QStringLiteral("saveBytesDialog"));
// Opens a file the program wrote with the desktop's program for it. Only an existing regular
// file is handed over, always as a file address, so nothing but that file can be opened;
// answers whether the desktop took it.
bool openLocalFile(const QString& path);

// Writes the bytes of the resource `resource` to the temporary folder as `fileName`, flushed
// to disk, and answers the file's path. Throws with the reason when either side fails.
QString copyResourceToTemp(const QString& resource, const QString& fileName);

}  // namespace kavsar
