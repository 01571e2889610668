#include "kit/widgets/busy_bar.h"

#include <QProgressBar>

namespace kavsar {

QProgressBar* busyBar(QWidget* parent, const QString& objectName) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(objectName);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    return bar;
}

}  // namespace kavsar
