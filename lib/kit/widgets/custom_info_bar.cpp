#include "kit/widgets/custom_info_bar.h"
#include "kit/widgets/flush_layouts.h"

#include <QVBoxLayout>

namespace kavsar {

CustomInfoBar::CustomInfoBar(QWidget* label, QWidget* content, QWidget* parent) : QWidget(parent) {
    auto* layout = flushColumn(this);
    layout->setSpacing(4);
    if (label)
        layout->addWidget(label, 0, Qt::AlignLeading);
    // A content that may grow (a row of fields) takes the bar's width; one that may not keeps
    // its own width at the start edge (unaligned, the layout would centre it).
    const bool grows = (content->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag) &&
                       content->maximumWidth() == QWIDGETSIZE_MAX;
    layout->addWidget(content, 0, grows ? Qt::Alignment() : Qt::AlignLeading);
}

}  // namespace kavsar
