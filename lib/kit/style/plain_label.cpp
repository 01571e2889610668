#include "kit/style/plain_label.h"

#include <QLabel>

namespace kavsar {

QLabel* plainLabel(const QString& text, QWidget* parent, const QString& objectName, LabelWrap wrap) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap == LabelWrap::Words);
    label->setText(text);
    return label;
}

QLabel* plainLabel(const QString& text, QWidget* parent, LabelWrap wrap) {
    return plainLabel(text, parent, QString(), wrap);
}

}  // namespace kavsar
