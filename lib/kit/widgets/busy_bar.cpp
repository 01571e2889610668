#include "kit/widgets/busy_bar.h"

#include "kit/widgets/flush_layouts.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace kavsar {

QProgressBar* busyBar(QWidget* parent, const QString& objectName) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(objectName);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    return bar;
}

QWidget* busyBarPage(QWidget* parent, const QString& objectName) {
    auto* page = new QWidget(parent);
    QVBoxLayout* column = flushColumn(page);
    column->addWidget(busyBar(page, objectName));
    column->addStretch();
    return page;
}

}  // namespace kavsar
