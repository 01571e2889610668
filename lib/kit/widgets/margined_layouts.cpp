#include "kit/widgets/margined_layouts.h"

#include <QHBoxLayout>
#include <QMargins>
#include <QVBoxLayout>

namespace kavsar {

namespace {

template <typename Layout>
Layout* margined(QWidget* owner, const QMargins& margins, int spacing) {
    auto* layout = new Layout(owner);
    layout->setContentsMargins(margins);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

}  // namespace

QVBoxLayout* marginedColumn(QWidget* owner, const QMargins& margins, int spacing) {
    return margined<QVBoxLayout>(owner, margins, spacing);
}

QHBoxLayout* marginedRow(QWidget* owner, const QMargins& margins, int spacing) {
    return margined<QHBoxLayout>(owner, margins, spacing);
}

}  // namespace kavsar
