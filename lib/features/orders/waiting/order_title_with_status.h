#pragma once

#include <QColor>
#include <QString>

namespace kavsar::orders {

// The colour in which an order's status name is shown, guessed from the usual words of the
// status names ("Yangi", "Yetkazildi"); other names are blue.
QColor getStatusColor(const QString& statusName);

}  // namespace kavsar::orders
