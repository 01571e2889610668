#pragma once

#include <QString>

class QProgressBar;
class QWidget;

namespace kavsar {

// A progress bar that only says "busy": it runs without an end and shows no text.
QProgressBar* busyBar(QWidget* parent, const QString& objectName = {});

}  // namespace kavsar
