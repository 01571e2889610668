#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace kavsar {

// A picture file the user chose, read whole.
struct PickedPicture {
    QString fileName;  // without its folder
    QByteArray bytes;
};

// Lets the user choose a picture file and reads it; completes with none when the user cancels
// or the file cannot be read (the reason is logged), so a caller only deals with bytes.
QCoro::Task<std::optional<PickedPicture>> pickPictureBytes(QWidget* context);

}  // namespace kavsar
