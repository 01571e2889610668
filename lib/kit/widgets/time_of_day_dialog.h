#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QTime>

#include <QCoroTask>

#include <optional>

namespace kavsar {

class Tr;

// A time of day from `start` in the kit's dialog, titled by the translation of `titleKey`;
// none when cancelled. Its parts are named `namePrefix` + "TimePicker", "TimeEdit",
// "TimeCancel" and "TimeConfirm".
QCoro::Task<std::optional<QTime>> pickTimeOfDay(QWidget* context, const Tr& tr, QString titleKey, QString namePrefix,
                                                QTime start);

}  // namespace kavsar
