#include "kit/widgets/flush_layouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kavsar {

QVBoxLayout* flushColumn(QWidget* owner) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

QHBoxLayout* flushRow(QWidget* owner) {
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

}  // namespace kavsar
