#pragma once

// The labels the script's cards and panels write their texts and chips with.

#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar::sales_scripts {

// A label of plain text, wrapped at words.
QLabel* scriptLabel(const QString& text, const QString& objectName, QWidget* parent);
// A chip the sheet writes in its tone's colour on a light tint of it, on one line.
QLabel* scriptChip(const QString& text, const char* tone, const QString& objectName, QWidget* parent);

}  // namespace kavsar::sales_scripts
