#include "kit/widgets/inset_layouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kavsar {

namespace {

template <typename Layout>
Layout* inset(QWidget* owner, int sides, int ends, int spacing) {
    auto* layout = new Layout(owner);
    layout->setContentsMargins(sides, ends, sides, ends);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

}  // namespace

QVBoxLayout* insetColumn(QWidget* owner, int sides, int ends, int spacing) {
    return inset<QVBoxLayout>(owner, sides, ends, spacing);
}

QHBoxLayout* insetRow(QWidget* owner, int sides, int ends, int spacing) {
    return inset<QHBoxLayout>(owner, sides, ends, spacing);
}

}  // namespace kavsar
