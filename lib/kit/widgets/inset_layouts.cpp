#include "kit/widgets/inset_layouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kavsar {

namespace {

template <typename Layout>
Layout* inset(QWidget* owner, const QMargins& margins, int spacing) {
    auto* layout = new Layout(owner);
    layout->setContentsMargins(margins);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

}  // namespace

QVBoxLayout* insetColumn(QWidget* owner, int sides, int ends, int spacing) {
    return inset<QVBoxLayout>(owner, QMargins(sides, ends, sides, ends), spacing);
}

QHBoxLayout* insetRow(QWidget* owner, int sides, int ends, int spacing) {
    return inset<QHBoxLayout>(owner, QMargins(sides, ends, sides, ends), spacing);
}

QVBoxLayout* insetColumn(QWidget* owner, const QMargins& margins, int spacing) {
    return inset<QVBoxLayout>(owner, margins, spacing);
}

QHBoxLayout* insetRow(QWidget* owner, const QMargins& margins, int spacing) {
    return inset<QHBoxLayout>(owner, margins, spacing);
}

}  // namespace kavsar
