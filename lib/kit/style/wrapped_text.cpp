#include "kit/style/wrapped_text.h"

#include "kit/style/plain_label.h"

#include <QLabel>

namespace kavsar {

QLabel* wrappedText(const QString& text, QWidget* parent, const QString& style) {
    QLabel* label = plainLabel(text, parent, LabelWrap::Words);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

}  // namespace kavsar
