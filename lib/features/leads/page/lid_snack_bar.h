#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace kavsar::leads {

// The leads page's message bar: the text (plain) on `background` along the bottom of `host`
// for four seconds; a new message replaces the one shown.
void showLidSnackBar(QWidget* host, const QString& message, QColor background);

}  // namespace kavsar::leads
