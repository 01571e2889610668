#pragma once

#include <QFileInfo>

#include <QCoroTask>

#include <optional>

class QWidget;

namespace kavsar {

// Lets the user choose a picture file; completes with it, or with none when cancelled.
QCoro::Task<std::optional<QFileInfo>> pickImageFromGallery(QWidget* context);

}  // namespace kavsar
