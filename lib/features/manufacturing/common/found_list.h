#pragma once

// The list under a recipe's or a run's search, showing what it found.

#include "kit/widgets/widget_fwd.h"

#include <QString>

#include <functional>

class QObject;

namespace kavsar::manufacturing {

// The list, at most `maxHeight` tall. A click on a row runs `chosen` with that row at the next
// turn of the event loop, as long as `owner` lives: a choice empties or redraws the list,
// which must not happen inside its own click.
QListWidget* foundList(QWidget* parent, const QString& objectName, int maxHeight, QObject& owner,
                       std::function<void(int row)> chosen);

}  // namespace kavsar::manufacturing
