#include "kit/widgets/line_field.h"

#include "kit/widgets/translated_text.h"

#include <QLineEdit>

namespace kavsar {

QLineEdit* lineField(QWidget* parent, const QString& objectName, const QString& placeholder) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    return field;
}

QLineEdit* lineField(QWidget* parent, const QString& objectName, const Tr& tr, const QString& placeholderKey) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    bindPlaceholder(*field, tr, placeholderKey);
    return field;
}

}  // namespace kavsar
