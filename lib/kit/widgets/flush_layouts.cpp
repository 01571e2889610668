#include "kit/widgets/flush_layouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kavsar {

namespace {

template <typename Layout>
Layout* padded(QWidget* owner, int padding, int spacing) {
    auto* layout = new Layout(owner);
    layout->setContentsMargins(padding, padding, padding, padding);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

}  // namespace

QVBoxLayout* flushColumn(QWidget* owner, int spacing) {
    return padded<QVBoxLayout>(owner, 0, spacing);
}

QHBoxLayout* flushRow(QWidget* owner, int spacing) {
    return padded<QHBoxLayout>(owner, 0, spacing);
}

QVBoxLayout* paddedColumn(QWidget* owner, int padding, int spacing) {
    return padded<QVBoxLayout>(owner, padding, spacing);
}

QHBoxLayout* paddedRow(QWidget* owner, int padding, int spacing) {
    return padded<QHBoxLayout>(owner, padding, spacing);
}

}  // namespace kavsar
