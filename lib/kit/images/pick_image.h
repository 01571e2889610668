#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QFileInfo>

#include <QCoroTask>

#include <optional>

namespace kavsar {

// Lets the user choose one file matching `nameFilter` (empty: any file), starting in the
// documents folder; completes with it, or with none when cancelled. The dialog is named
// `objectName`.
QCoro::Task<std::optional<QFileInfo>> pickOneFile(QWidget* context, QString nameFilter, QString objectName);

// Lets the user choose a picture file; completes with it, or with none when cancelled.
QCoro::Task<std::optional<QFileInfo>> pickImageFromGallery(QWidget* context);

}  // namespace kavsar
