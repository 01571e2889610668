#include "ui_custom/custom_info_bar.h"

#include <QVBoxLayout>

namespace kavsar {

CustomInfoBar::CustomInfoBar(QWidget* label, QWidget* content, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(label, 0, Qt::AlignLeading);
    layout->addWidget(content, 0, Qt::AlignLeading);
}

}  // namespace kavsar
