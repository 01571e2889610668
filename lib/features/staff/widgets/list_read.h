#pragma once

#include "kit/widgets/widget_fwd.h"

class QString;

namespace kavsar::staff {

// Shows the page of a staff list's read in `body`, whose first page is the busy ring and whose
// second is the list: the ring while the read is out, `failure` (the view of a failed read, or
// none) once it failed, else the list.
void showListRead(QStackedWidget& body, bool loading, QWidget* failure);

// The note a staff list shows among its rows when it has none, centred.
QLabel* emptyListNote(const QString& text, const QString& objectName);

}  // namespace kavsar::staff
